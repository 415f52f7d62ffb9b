// zep-cli notas: the fiscal-note list of the screen (every model but 65), optionally only entries or
// exits. Without --exportar, one note per line with the grid's columns separated by tabs; with it,
// the list (all its fields) exported to .xls, .xlsx or .csv by the file's extension.
#include "cli/CliCommand.h"
#include "common/ZepDialogs.h"
#include "common/ZepUtil.h"
#include "db/TClaMemTable.h"
#include "db/TDMZep.h"
#include "db/ZepCriTab.h"
#include "documents/TClaListaNF.h"
#include "export/TClaExportaPlanilha.h"

#include <QFileInfo>
#include <cstdio>
#include <memory>

namespace {

constexpr const char* kUso = "uso: zep-cli notas --banco ARQUIVO.FDB [--entradas|--saidas] [--exportar ARQUIVO]\n";

int uso() {
    std::fputs(kUso, stderr);
    return 2;
}

// The rows the filter keeps, in the list's order.
class FonteFiltrada : public TFonteExportacao {
public:
    FonteFiltrada(const TClaMemTable& lista, QList<int> linhas) : lista_(lista), linhas_(std::move(linhas)) {}
    int Linhas() const override { return int(linhas_.size()); }
    QVariant Valor(int linha, int coluna) const override { return lista_.value(linhas_.at(linha), coluna); }

private:
    const TClaMemTable& lista_;
    QList<int> linhas_;
};

int CmdNotas(const QStringList& args) {
    QString banco, exportar;
    auto filtro = TClaListaNF::Filtro::Todas;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (a == QLatin1String("--entradas") || a == QLatin1String("--saidas")) {
            if (filtro != TClaListaNF::Filtro::Todas)
                return uso();
            filtro = a == QLatin1String("--entradas") ? TClaListaNF::Filtro::Entradas : TClaListaNF::Filtro::Saidas;
            continue;
        }
        if (i + 1 >= args.size())
            return uso();
        const QString valor = args.at(++i);
        if (a == QLatin1String("--banco"))
            banco = valor;
        else if (a == QLatin1String("--exportar"))
            exportar = valor;
        else
            return uso();
    }
    if (banco.isEmpty())
        return uso();
    // Opening a missing file would create an empty database; a typing mistake must not do that.
    const QFileInfo arquivoBanco(banco);
    if (!arquivoBanco.isFile()) {
        std::fprintf(stderr, "Banco de dados não encontrado: %s\n", qUtf8Printable(banco));
        return 1;
    }
    const QString nomeBanco = arquivoBanco.absoluteFilePath();
    if (!Sucesso(ZepCriTab::Executa(nomeBanco)))
        return 1;
    TDMZep dm;
    if (!Sucesso(dm.ConectaBanco(nomeBanco)))
        return 1;

    std::unique_ptr<TClaMemTable> lista(TClaListaNF::CriaLista());
    if (const TResultado carga = TClaListaNF::Carrega(dm.IBCConnection(), *lista); !carga) {
        MostraAviso(carga.Aviso());
        return 1;
    }
    QList<int> linhas;
    for (int r = 0; r < lista->count(); ++r)
        if (TClaListaNF::Aceita(filtro, lista->text(r, QStringLiteral("CFOP"))))
            linhas << r;

    if (!exportar.isEmpty()) {
        // The sheet's title is the informant's name, as on the screen.
        QString titulo;
        if (const TResultado leitura = TClaListaNF::TituloExportacao(dm.IBCConnection(), titulo); !leitura)
            MostraAviso(leitura.Aviso());
        QString erro;
        const bool ok = TClaExportaPlanilha::ExportaArquivo(exportar, TClaListaNF::ColunasExportacao(*lista),
                                                            FonteFiltrada(*lista, linhas), titulo, &erro);
        dm.Desconecta();
        if (!ok) {
            std::fprintf(stderr, "%s\n", qUtf8Printable(erro));
            return 1;
        }
        std::printf("%s\n", qUtf8Printable(QFileInfo(exportar).absoluteFilePath()));
        return 0;
    }

    for (int r : linhas) {
        QStringList campos;
        for (const char* campo : {"MODELO", "SERIE", "NUMNF", "CNPJ", "IE"})
            campos << lista->text(r, QLatin1String(campo));
        campos << lista->value(r, QStringLiteral("DTEMISSAO")).toDate().toString(QStringLiteral("dd/MM/yyyy"));
        campos << lista->text(r, QStringLiteral("UF")) << lista->text(r, QStringLiteral("CFOP"));
        campos << FormatMoney(lista->value(r, QStringLiteral("VLRTOTAL")).toLongLong());
        std::printf("%s\n", qUtf8Printable(campos.join(QLatin1Char('\t'))));
    }
    dm.Desconecta();
    return 0;
}

} // namespace

ZEP_CLI_COMMAND(notas, "notas",
                "notas --banco ARQUIVO.FDB [--entradas|--saidas] [--exportar ARQUIVO]"
                "   lista as notas fiscais ou as exporta (.xls, .xlsx, .csv)",
                CmdNotas);
