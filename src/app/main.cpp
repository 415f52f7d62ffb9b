// The desktop program.
#include "common/TGaugeCla.h"
#include "common/gui/TFormGauge.h"
#include "app/gui/TFormMain.h"
#include "common/gui/ZepQtDialogs.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setApplicationDisplayName(QStringLiteral("ZEP- ") + TFormMain::LongTitle());
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));

    ZepQtDialogs dialogs;
    SetDialogHandler(&dialogs);
    InstallGaugeWindow();

    TFormMain main(QCoreApplication::applicationDirPath());
    main.show();
    const int rc = app.exec();
    SetDialogHandler(nullptr);
    return rc;
}
