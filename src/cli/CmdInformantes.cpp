// zep-cli informantes [PASTA]: the informants found in the data folder (by default the
// installation's Dados/), the same list the program builds at start-up. One line per informant,
// fields separated by tabs: UF, CNPJ, IE, razão social, file.
#include "app/ZepInformantes.h"
#include "cli/CliCommand.h"
#include "common/TClaPath.h"
#include "common/ZepDialogs.h"
#include "db/TDMZep.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

namespace {

int CmdInformantes(const QStringList& args) {
    if (args.size() > 1) {
        std::fprintf(stderr, "uso: zep-cli informantes [PASTA]\n");
        return 2;
    }
    QString pasta;
    if (args.isEmpty()) {
        const TClaPath path(QCoreApplication::applicationDirPath());
        pasta = path.DadosPath;
    } else {
        pasta = QFileInfo(args.first()).absoluteFilePath();
        if (!QFileInfo(pasta).isDir()) {
            std::fprintf(stderr, "zep-cli: pasta não encontrada: %s\n", qUtf8Printable(pasta));
            return 1;
        }
    }
    TDMZep dm;
    // Files that cannot be opened are reported on stderr and left out.
    MostraAvisos(CreateClienteDataSet(dm, pasta));
    const TClaMemTable& lista = dm.CDSINF();
    for (int row = 0; row < lista.count(); ++row) {
        const QStringList campos{lista.text(row, QStringLiteral("UF")), lista.text(row, QStringLiteral("CNPJ")),
                                 lista.text(row, QStringLiteral("IE")), lista.text(row, QStringLiteral("RAZSOCIAL")),
                                 lista.text(row, QStringLiteral("FILENAME"))};
        std::printf("%s\n", qUtf8Printable(campos.join(QLatin1Char('\t'))));
    }
    return 0;
}

} // namespace

ZEP_CLI_COMMAND(informantes, "informantes", "informantes [PASTA]         lista os informantes da pasta de dados",
                CmdInformantes);
