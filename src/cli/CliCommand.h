#pragma once
// Sub-commands of zep-cli. Each command lives in its own file and registers itself with
// ZEP_CLI_COMMAND, so adding one never touches the dispatcher.

#include <QStringList>

using CliHandler = int (*)(const QStringList& args);

struct CliCommand {
    const char* name;
    const char* usage; // one line, shown by "zep-cli ajuda"
    CliHandler handler;
};

bool RegisterCliCommand(const CliCommand& command);
const CliCommand* FindCliCommand(const QString& name);
QList<CliCommand> CliCommands();

#define ZEP_CLI_COMMAND(id, name, usage, fn)                                                                           \
    static const bool zep_cli_registered_##id = RegisterCliCommand(CliCommand{name, usage, fn})
