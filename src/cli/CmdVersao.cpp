// zep-cli versao: the version of this build.
#include "cli/CliCommand.h"
#include "common/ZepVersion.h"

#include <cstdio>

namespace {
int versao(const QStringList&) {
    std::printf("%s\n", qUtf8Printable(ZepVersion4()));
    return 0;
}
} // namespace

ZEP_CLI_COMMAND(versao, "versao", "versao                      mostra a versão do programa", versao);
