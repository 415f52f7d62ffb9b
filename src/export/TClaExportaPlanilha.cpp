/*
 * Sends a list export to the writer that matches the file's lowercase extension and turns the
 * writer's outcome into a Resultado with its message. Lists longer than an .xls or .xlsx sheet
 * holds are refused before any writer runs. Grava sizes the shared gauge to the row count, hands
 * the writer a callback that advances it one step per row, and closes it afterwards.
 * ExportaArquivo runs the same path with no callback, so it never ends as Cancelada.
 */
#include "export/TClaExportaPlanilha.h"

#include "common/TGaugeCla.h"
#include "common/ZepUtil.h"
#include "export/TClaArquivoCsv.h"
#include "export/TClaPlanilhaXls.h"
#include "export/TClaPlanilhaXlsx.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Each call checks the gauge's cancel first and returns false without advancing; otherwise it
// advances by one, so a full export moves the gauge by exactly the row count given to Init.
TAvancoExportacao avancoGauge() {
    return [] {
        TGaugeCla& g = TGaugeCla::Instance();
        if (g.IsCancelado())
            return false;
        g.Atualiza(1);
        return true;
    };
}

TClaExportaPlanilha::Resultado escreve(const QString& arquivo, const QList<TColunaExportacao>& colunas,
                                       const TFonteExportacao& fonte, const QString& titulo,
                                       const TAvancoExportacao& avanco) {
    using R = TClaExportaPlanilha::Resultado;
    R r;
    r.arquivo = arquivo;
    const int n = fonte.Linhas();
    // Returns a copy of r marked Recusada with a warning; at that point nothing has been opened or
    // deleted.
    auto recusa = [&r](const QString& texto) {
        r.situacao = R::Recusada;
        r.aviso = Mensagem(DialogKind::Warning, texto);
        return r;
    };
    const QString sufixo = QFileInfo(arquivo).suffix().toLower();
    // The title rows sit above the data, so a sheet holds a few rows less than its size.
    const int limiteXlsx = TClaExportaPlanilha::kLimiteXlsx - TLeiauteFolha::PrimeiraLinhaDados;
    if (sufixo == QLatin1String("xls") && n > TClaPlanilhaXls::MaxLinhasDados)
        return recusa(QStringLiteral("Quantidade de registros maior que %1.\rEscolha o formato .xlsx ou .csv.")
                          .arg(TClaPlanilhaXls::MaxLinhasDados));
    if (sufixo == QLatin1String("xlsx") && n > limiteXlsx)
        return recusa(
            QStringLiteral("Quantidade de registros limitado em %1.\rEscolha o formato .csv.").arg(limiteXlsx));
    TResultadoEscrita escrita;
    if (sufixo == QLatin1String("xls"))
        escrita = TClaPlanilhaXls::Escreve(arquivo, colunas, fonte, titulo, avanco);
    else if (sufixo == QLatin1String("xlsx"))
        escrita = TClaPlanilhaXlsx::Escreve(arquivo, colunas, fonte, titulo, avanco);
    else if (sufixo == QLatin1String("csv"))
        escrita = TClaArquivoCsv::Escreve(arquivo, colunas, fonte, avanco);
    else
        return recusa(QStringLiteral("Extensão não reconhecida (use .xlsx, .xls ou .csv): ") + arquivo);
    // A cancelled or failed write removes the file, even one that existed before; a Recusada
    // result returns earlier and leaves the file alone. Only Falhou gets an error message, so
    // Cancelada comes back with an empty aviso.
    r.situacao = escrita == TResultadoEscrita::Ok          ? R::Gerada
                 : escrita == TResultadoEscrita::Cancelado ? R::Cancelada
                                                           : R::Falhou;
    // Half a list is not what was asked for.
    if (r.situacao != R::Gerada)
        QFile::remove(arquivo);
    if (r.situacao == R::Falhou)
        r.aviso = Mensagem(DialogKind::Error, QStringLiteral("Erro gravando o arquivo : ") + arquivo);
    return r;
}

} // namespace

QString TClaExportaPlanilha::FiltroFormatos() {
    return QStringLiteral("Pasta de trabalho do Excel (*.xlsx);;Pasta de trabalho do Excel 97-2003 (*.xls);;"
                          "Texto separado por ponto e vírgula (*.csv)");
}

// The check ignores case: "lista.CSV" is kept, while "lista" and "lista.txt" become "lista.xlsx"
// and "lista.txt.xlsx".
QString TClaExportaPlanilha::ComExtensao(const QString& arquivo) {
    const QString sufixo = QFileInfo(arquivo).suffix().toLower();
    if (sufixo == QLatin1String("xlsx") || sufixo == QLatin1String("xls") || sufixo == QLatin1String("csv"))
        return arquivo;
    return arquivo + QStringLiteral(".xlsx");
}

TClaExportaPlanilha::Resultado TClaExportaPlanilha::Grava(const QString& arquivo,
                                                          const QList<TColunaExportacao>& colunas,
                                                          const TFonteExportacao& fonte, const QString& titulo) {
    TGaugeCla& gauge = TGaugeCla::Instance();
    gauge.Init(fonte.Linhas(), QStringLiteral("Exportar"), ShortenPath(arquivo, 70));
    const Resultado r = escreve(arquivo, colunas, fonte, titulo, avancoGauge());
    // Reached on every outcome, since escreve always returns a Resultado.
    gauge.Finalize();
    return r;
}

bool TClaExportaPlanilha::ExportaArquivo(const QString& arquivo, const QList<TColunaExportacao>& colunas,
                                         const TFonteExportacao& fonte, const QString& titulo, QString* erro) {
    const Resultado r = escreve(arquivo, colunas, fonte, titulo, {});
    // erro is filled only when the file was not produced and a pointer was given.
    if (r.situacao != Resultado::Gerada && erro)
        *erro = r.aviso.texto;
    return r.situacao == Resultado::Gerada;
}
