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

TAvancoExportacao avancoGauge() {
    return [] {
        TGaugeCla& g = TGaugeCla::Instance();
        if (g.IsCancelado())
            return false;
        g.Atualiza(1);
        return true;
    };
}

} // namespace

TClaExportaPlanilha::Resultado TClaExportaPlanilha::Exporta(const QList<TColunaExportacao>& colunas,
                                                            const TFonteExportacao& fonte, const QString& versao,
                                                            const QString& pastaTemp, const QString& titulo) {
    Resultado r;
    const int n = fonte.Linhas();
    if (n == 0)
        return r;
    const bool xls = versao == kVersaoXls;
    const QDir pasta(pastaTemp);
    const QString planilha = pasta.filePath(xls ? QStringLiteral("aetmp.xls") : QStringLiteral("aetmp.xlsx"));
    // The title rows sit above the data, so a 97-2003 sheet holds a few rows less than its size.
    const int limite = xls ? TClaPlanilhaXls::MaxLinhasDados : kLimiteXlsx;

    if (QFileInfo::exists(planilha) && !QFile::remove(planilha)) {
        r.aviso = Mensagem(DialogKind::Warning, QStringLiteral("O arquivo : ") + planilha + QStringLiteral("\r\r") +
                                                    QStringLiteral("Está sendo usado por outra aplicação. "));
        r.situacao = Resultado::Recusada;
        return r;
    }
    if (n > limite) {
        r.aviso = Mensagem(DialogKind::Warning, (xls ? QStringLiteral("Quantidade de registros maior que ")
                                                     : QStringLiteral("Quantidade de registros limitado em ")) +
                                                    QString::number(limite));
        r.situacao = Resultado::Recusada;
        return r;
    }

    TGaugeCla& gauge = TGaugeCla::Instance();
    TResultadoEscrita escrita;
    if (n <= kLimitePlanilha) {
        r.arquivo = planilha;
        gauge.Init(n, QStringLiteral("Exportar para Excel"), ShortenPath(planilha, 70));
        escrita = xls ? TClaPlanilhaXls::Escreve(planilha, colunas, fonte, titulo, avancoGauge())
                      : TClaPlanilhaXlsx::Escreve(planilha, colunas, fonte, titulo, avancoGauge());
        gauge.Finalize();
        r.abrir = escrita == TResultadoEscrita::Ok;
    } else {
        r.arquivo = pasta.filePath(QStringLiteral("temp.csv"));
        gauge.Init(n, QStringLiteral("Exportar para Excel"), QString());
        escrita = TClaArquivoCsv::Escreve(r.arquivo, colunas, fonte, avancoGauge());
        gauge.Finalize();
        r.abrir = escrita != TResultadoEscrita::Falhou;
    }
    r.situacao = escrita == TResultadoEscrita::Ok          ? Resultado::Gerada
                 : escrita == TResultadoEscrita::Cancelado ? Resultado::Cancelada
                                                           : Resultado::Falhou;
    if (escrita == TResultadoEscrita::Falhou)
        r.aviso = Mensagem(DialogKind::Error, QStringLiteral("Erro gravando o arquivo : ") + r.arquivo);
    return r;
}

bool TClaExportaPlanilha::ExportaArquivo(const QString& arquivo, const QList<TColunaExportacao>& colunas,
                                         const TFonteExportacao& fonte, const QString& titulo, QString* erro) {
    const QString sufixo = QFileInfo(arquivo).suffix().toLower();
    TResultadoEscrita escrita;
    if (sufixo == QLatin1String("xls")) {
        if (fonte.Linhas() > TClaPlanilhaXls::MaxLinhasDados) {
            if (erro)
                *erro = QStringLiteral("Quantidade de registros maior que ") +
                        QString::number(TClaPlanilhaXls::MaxLinhasDados);
            return false;
        }
        escrita = TClaPlanilhaXls::Escreve(arquivo, colunas, fonte, titulo);
    } else if (sufixo == QLatin1String("xlsx")) {
        if (fonte.Linhas() > kLimiteXlsx - TLeiauteFolha::PrimeiraLinhaDados) {
            if (erro)
                *erro = QStringLiteral("Quantidade de registros limitado em ") +
                        QString::number(kLimiteXlsx - TLeiauteFolha::PrimeiraLinhaDados);
            return false;
        }
        escrita = TClaPlanilhaXlsx::Escreve(arquivo, colunas, fonte, titulo);
    } else if (sufixo == QLatin1String("csv")) {
        escrita = TClaArquivoCsv::Escreve(arquivo, colunas, fonte);
    } else {
        if (erro)
            *erro = QStringLiteral("Extensão não reconhecida (use .xls, .xlsx ou .csv): ") + arquivo;
        return false;
    }
    if (escrita != TResultadoEscrita::Ok && erro)
        *erro = QStringLiteral("Erro gravando o arquivo : ") + arquivo;
    return escrita == TResultadoEscrita::Ok;
}
