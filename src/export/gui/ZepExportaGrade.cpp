#include "export/gui/ZepExportaGrade.h"

#include "common/GlobalState.h"
#include "common/TClaPath.h"
#include "common/ZepDialogs.h"
#include "common/gui/ZepForms.h"
#include "export/TClaExportaPlanilha.h"
#include "export/gui/TFormGetVersaoExcel.h"

#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QTableView>
#include <QUrl>
#include <cstdio>

namespace {

void abrePadrao(const QString& arquivo) {
    const QString plataforma = QGuiApplication::platformName();
    if (plataforma == QLatin1String("offscreen") || plataforma == QLatin1String("minimal")) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(QDir::toNativeSeparators(arquivo)));
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
}

TAbreArquivo& abre() {
    static TAbreArquivo a = abrePadrao;
    return a;
}

} // namespace

void SetAbreArquivoExportado(TAbreArquivo a) {
    abre() = a ? std::move(a) : TAbreArquivo(abrePadrao);
}

QString ExportaGrade(QTableView* grade, const QList<TColunaExportacao>& colunas) {
    const QAbstractItemModel* modelo = grade->model();
    if (!modelo || modelo->rowCount() == 0)
        return QString();
    QString versao;
    {
        TFormGetVersaoExcel form(grade->window());
        if (ShowFormModalResult(form) != mrOk)
            return QString();
        versao = form.Versao();
    }
    const TClaPath* path = TClaPath::Instance();
    const QString pastaTemp = path ? path->TempPath : QDir::tempPath();
    // The grid is not repainted while its rows are walked.
    grade->setUpdatesEnabled(false);
    SetBusyCursor(true);
    const TClaExportaPlanilha::Resultado r =
        TClaExportaPlanilha::Exporta(colunas, TFonteModelo(*modelo), versao, pastaTemp, GlobalState().RazSocial);
    SetBusyCursor(false);
    grade->setUpdatesEnabled(true);
    if (!r.aviso.texto.isEmpty())
        MostraAviso(r.aviso);
    if (!r.abrir)
        return QString();
    abre()(r.arquivo);
    return r.arquivo;
}
