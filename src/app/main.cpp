// The desktop program.
#include "app/gui/TFormMain.h"
#include "common/TGaugeCla.h"
#include "common/ZepUtil.h"
#include "common/gui/TFormGauge.h"
#include "common/gui/ZepQtDialogs.h"

#include <QApplication>

int main(int argc, char** argv) {
    RestringeArquivosNovos();
    QApplication app(argc, argv);
    // No application display name: the platform would append it to every title, and message
    // boxes would show it cut short instead of their own captions.
    PreparaAplicacao();

    ZepQtDialogs dialogs;
    SetDialogHandler(&dialogs);
    InstallGaugeWindow();

    TFormMain main(QCoreApplication::applicationDirPath());
    main.show();
    const int rc = app.exec();
    SetDialogHandler(nullptr);
    return rc;
}
