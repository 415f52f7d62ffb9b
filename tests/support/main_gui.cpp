// Test entry for screen tests: one QApplication per binary on the offscreen platform.
#include "common/gui/ZepQtDialogs.h"
#include "db/ClaApiFdb.h"

#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings the screens keep go to a test folder, not the user's.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    PreparaAplicacao(); // as the program does: Fusion, pt-BR, Qt's pt_BR translations
    ::testing::InitGoogleTest(&argc, argv);
    const int rc = RUN_ALL_TESTS();
    ClaApiFdb::EncerraMotor();
    return rc;
}
