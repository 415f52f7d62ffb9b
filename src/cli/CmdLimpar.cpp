// zep-cli limpar: removes the documents of one period, one inventory, or all documents, as the
// cleanup screen and menu do (without their questions).
#include "cli/CliCommand.h"
#include "cli/CliOpcoes.h"
#include "common/ZepDialogs.h"
#include "db/TDMZep.h"
#include "db/ZepCriTab.h"
#include "manutencao/ZepLimpeza.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <cstdio>

namespace {

int uso() {
    std::fputs("uso: zep-cli limpar --banco ARQUIVO.FDB (--periodo MM/AAAA | --inventario DESCRICAO | --tudo)\n",
               stderr);
    return kSaidaUso;
}

int CmdLimpar(const QStringList& args) {
    const auto opcoes =
        LeOpcoes(args, {QStringLiteral("--banco"), QStringLiteral("--periodo"), QStringLiteral("--inventario")},
                 {QStringLiteral("--tudo")});
    if (!opcoes || opcoes->value(QStringLiteral("--banco")).isEmpty())
        return uso();
    const QString periodo = opcoes->value(QStringLiteral("--periodo"));
    const QString inventario = opcoes->value(QStringLiteral("--inventario")).trimmed();
    const bool tudo = opcoes->contains(QStringLiteral("--tudo"));
    if (int(!periodo.isEmpty()) + int(!inventario.isEmpty()) + int(tudo) != 1)
        return uso();
    static const QRegularExpression mesAno(QStringLiteral("^(0[1-9]|1[0-2])/[0-9]{4}$"));
    if (!periodo.isEmpty() && !mesAno.match(periodo).hasMatch())
        return uso();

    // Opening a missing file would create an empty database; a typing mistake must not do that.
    const QFileInfo arquivo(opcoes->value(QStringLiteral("--banco")));
    if (!arquivo.isFile()) {
        std::fprintf(stderr, "Banco de dados não encontrado: %s\n", qUtf8Printable(arquivo.filePath()));
        return kSaidaFalha;
    }
    const QString banco = arquivo.absoluteFilePath();
    if (!Sucesso(ZepCriTab::Executa(banco)))
        return kSaidaFalha;
    TDMZep dm;
    if (!Sucesso(dm.ConectaBanco(banco)))
        return kSaidaFalha;
    TResultado r;
    if (tudo)
        r = ZepLimpeza::LimpezaTotal(dm.IBCConnection());
    else if (!periodo.isEmpty())
        r = ZepLimpeza::LimpezaParcial(dm.IBCConnection(), periodo);
    else
        r = ZepLimpeza::LimpezaInventario(dm.IBCConnection(), inventario);
    dm.Desconecta();
    if (!r) {
        MostraAviso(r.Aviso());
        return kSaidaFalha;
    }
    std::printf("Operação realizada com sucesso!\n");
    return kSaidaOk;
}

} // namespace

ZEP_CLI_COMMAND(limpar, "limpar",
                "limpar --banco ARQUIVO.FDB (--periodo MM/AAAA | --inventario DESCRICAO | --tudo)"
                "   apaga os documentos guardados",
                CmdLimpar);
