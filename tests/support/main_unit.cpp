// Test entry for core tests: a QCoreApplication so Qt SQL drivers and locale work.
#include "db/ClaApiFdb.h"

#include <QCoreApplication>
#include <QLocale>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    ::testing::InitGoogleTest(&argc, argv);
    const int rc = RUN_ALL_TESTS();
    ClaApiFdb::EncerraMotor();
    return rc;
}
