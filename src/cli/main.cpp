// zep-cli: the core of ZEP from a terminal, for batch work and automation.
#include "cli/CliCommand.h"
#include "common/ZepDialogs.h"
#include "common/ZepUtil.h"

#include <QCoreApplication>
#include <QLocale>
#include <QMap>
#include <algorithm>
#include <cstdio>

namespace {
QMap<QString, CliCommand>& registry() {
    static QMap<QString, CliCommand> commands;
    return commands;
}

void printUsage() {
    std::fprintf(stderr, "uso: zep-cli COMANDO [ARGUMENTOS]\n\ncomandos:\n");
    for (const auto& c : CliCommands())
        std::fprintf(stderr, "  %s\n", c.usage);
}
} // namespace

bool RegisterCliCommand(const CliCommand& command) {
    registry().insert(QString::fromLatin1(command.name), command);
    return true;
}

const CliCommand* FindCliCommand(const QString& name) {
    auto it = registry().constFind(name);
    return it == registry().constEnd() ? nullptr : &it.value();
}

QList<CliCommand> CliCommands() {
    return registry().values();
}

int main(int argc, char** argv) {
    RestringeArquivosNovos();
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    SetDialogHandler(&TerminalDialogHandler());
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.first() == QLatin1String("ajuda") || args.first() == QLatin1String("--help")) {
        printUsage();
        return args.isEmpty() ? 2 : 0;
    }
    const QString name = args.takeFirst();
    const CliCommand* command = FindCliCommand(name);
    if (!command) {
        std::fprintf(stderr, "zep-cli: comando desconhecido: %s\n", qUtf8Printable(name));
        printUsage();
        return 2;
    }
    return command->handler(args);
}
