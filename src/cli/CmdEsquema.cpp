// zep-cli esquema ARQUIVO.FDB: creates the taxpayer database or brings it to the current schema.
#include "cli/CliCommand.h"
#include "common/ZepDialogs.h"
#include "db/ZepCriTab.h"

#include <QFileInfo>
#include <cstdio>

namespace {

int CmdEsquema(const QStringList& args) {
    if (args.size() != 1 || args.first().isEmpty()) {
        std::fprintf(stderr, "uso: zep-cli esquema ARQUIVO.FDB\n");
        return 2;
    }
    const QString arquivo = QFileInfo(args.first()).absoluteFilePath();
    // Failures have already been written to stderr by the terminal dialog handler.
    if (!Sucesso(ZepCriTab::Executa(arquivo)))
        return 1;
    std::printf("Esquema atualizado: %s\n", qUtf8Printable(arquivo));
    return 0;
}

} // namespace

ZEP_CLI_COMMAND(esquema, "esquema", "esquema ARQUIVO.FDB   cria o banco ou atualiza o seu esquema", CmdEsquema);
