// The generation run checks every file it builds against the CFOP and model tables of the
// installation; these tests run without one, so the shipped tables stand in for it.

#include "common/TClaPath.h"

#include "TestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

class AmbienteTabelas : public ::testing::Environment {
public:
    void SetUp() override {
        pasta_ = std::make_unique<QTemporaryDir>();
        path_ = std::make_unique<TClaPath>(pasta_->path());
        path_->TabPath = SourceTabelasPath();
        TClaPath::SetInstance(path_.get());
    }
    void TearDown() override {
        TClaPath::SetInstance(nullptr);
        path_.reset();
        pasta_.reset();
    }

private:
    std::unique_ptr<QTemporaryDir> pasta_;
    std::unique_ptr<TClaPath> path_;
};

[[maybe_unused]] const auto* const kAmbiente = ::testing::AddGlobalTestEnvironment(new AmbienteTabelas);

} // namespace
