/*
 * Drives the export of a grid. It picks a starting folder (the stored one, else Documents, else
 * home), asks for a file name and stores the chosen folder. It then writes the model's rows
 * through TClaExportaPlanilha under a busy cursor and offers to open the result. The opener sits
 * in a function-local static that SetAbreArquivoExportado can swap and ExportaGrade calls.
 */
#include "export/gui/ZepExportaGrade.h"

#include "common/GlobalState.h"
#include "common/ZepDialogs.h"
#include "export/TClaExportaPlanilha.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTableView>
#include <QUrl>
#include <cstdio>

namespace {

bool abrePadrao(const QString& arquivo) {
    const QString plataforma = QGuiApplication::platformName();
    // Offscreen and minimal platforms have no desktop to hand the file to, so the path is printed
    // to stderr and the file counts as opened.
    if (plataforma == QLatin1String("offscreen") || plataforma == QLatin1String("minimal")) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(QDir::toNativeSeparators(arquivo)));
        return true;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
}

TAbreArquivo& abre() {
    // Being a function-local static, the opener is initialised on first use and is shared by
    // SetAbreArquivoExportado and ExportaGrade.
    static TAbreArquivo a = abrePadrao;
    return a;
}

QString pastaInicial() {
    const QString guardada = QSettings().value(QLatin1String(kChavePastaExportacao)).toString();
    // A stored folder that no longer exists is ignored.
    if (!guardada.isEmpty() && QFileInfo(guardada).isDir())
        return guardada;
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documentos).isDir() ? documentos : QDir::homePath();
}

} // namespace

void SetAbreArquivoExportado(TAbreArquivo a) {
    // An empty function restores the default opener, since calling an empty std::function would
    // throw.
    abre() = a ? std::move(a) : TAbreArquivo(abrePadrao);
}

QString ExportaGrade(QTableView* grade, const QList<TColunaExportacao>& colunas, const QString& nome) {
    const QAbstractItemModel* modelo = grade->model();
    // With no model or no rows, nothing is asked and nothing is written.
    if (!modelo || modelo->rowCount() == 0)
        return QString();
    const QString escolhido = SaveFileDialog(
        {QStringLiteral("Exportar"), pastaInicial(), TClaExportaPlanilha::FiltroFormatos(), nome + ".xlsx"});
    if (escolhido.isEmpty())
        return QString();
    const QString arquivo = TClaExportaPlanilha::ComExtensao(escolhido);
    // The folder is stored before writing, so it is remembered even when the write fails or is
    // cancelled.
    QSettings().setValue(QLatin1String(kChavePastaExportacao), QFileInfo(arquivo).absolutePath());

    // The grid is not repainted while its rows are walked.
    grade->setUpdatesEnabled(false);
    SetBusyCursor(true);
    const TClaExportaPlanilha::Resultado r =
        TClaExportaPlanilha::Grava(arquivo, colunas, TFonteModelo(*modelo), GlobalState().RazSocial);
    SetBusyCursor(false);
    grade->setUpdatesEnabled(true);
    if (r.situacao != TClaExportaPlanilha::Resultado::Gerada) {
        MostraAviso(r.aviso);
        return QString();
    }
    const QString caminho = QDir::toNativeSeparators(arquivo);
    // The opener is only called after the user answers yes; a false from it leads to the message
    // giving the path.
    if (ConfirmDefaultYes(QStringLiteral("Arquivo gravado:\r%1\r\rDeseja abri-lo?").arg(caminho)) && !abre()(arquivo))
        ShowMessageKind(DialogKind::Information,
                        QStringLiteral("Nenhum programa abriu o arquivo. Ele está em:\r%1").arg(caminho));
    return arquivo;
}
