// zep-cli compactar: rebuilds a database through the engine's backup and restore, as the
// compaction screen does, printing the engine's lines as they come.
#include "cli/CliCommand.h"
#include "cli/CliOpcoes.h"
#include "common/ZepDialogs.h"
#include "manutencao/ZepCompactacao.h"

#include <QFileInfo>
#include <cstdio>

namespace {

int CmdCompactar(const QStringList& args) {
    const auto opcoes = LeOpcoes(args, {QStringLiteral("--banco")});
    if (!opcoes || opcoes->value(QStringLiteral("--banco")).isEmpty()) {
        std::fputs("uso: zep-cli compactar --banco ARQUIVO.FDB\n", stderr);
        return kSaidaUso;
    }
    const QString banco = QFileInfo(opcoes->value(QStringLiteral("--banco"))).absoluteFilePath();
    const TResultado r = ZepCompactacao::Compacta(banco, [](const QString& linha) {
        std::printf("%s\n", qUtf8Printable(linha));
        std::fflush(stdout);
    });
    MostraAviso(r.Aviso());
    return r ? kSaidaOk : kSaidaFalha;
}

} // namespace

ZEP_CLI_COMMAND(compactar, "compactar", "compactar --banco ARQUIVO.FDB   compacta o banco de dados", CmdCompactar);
