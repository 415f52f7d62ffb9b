// zep-cli conferir: checks SINTEGRA files (any program's) from a terminal. Prints every problem
// and the summary per register type; exit 0 without errors, 1 with errors, 2 when a file cannot
// be read (or on a usage error).
#include "cli/CliCommand.h"
#include "common/TClaPath.h"
#include "sintegra/TClaConferenteSintegra.h"
#include "sintegra/ZepProblemasSintegra.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

int CmdConferir(const QStringList& args) {
    if (args.isEmpty()) {
        std::fputs("uso: zep-cli conferir ARQUIVO...\n", stderr);
        return 2;
    }
    // The tables beside the program, found without creating the installation's folders.
    const QString tabelas = TClaPath::AppPathFor(QCoreApplication::applicationDirPath()) + QStringLiteral("Tabelas/");
    TClaConferenteSintegra conferente(tabelas);
    bool ilegivel = false, comErros = false;
    for (const QString& arquivo : args) {
        if (!conferente.ConfereArquivo(arquivo)) {
            std::fprintf(stderr, "%s\n", qUtf8Printable(conferente.ErroLeitura()));
            ilegivel = true;
            continue;
        }
        std::printf("%s\n", qUtf8Printable(QStringLiteral("%1: %2 linhas").arg(arquivo).arg(conferente.Linhas())));
        for (const TProblemaSintegra& p : conferente.Problemas())
            std::printf("%s\n", qUtf8Printable(p.Texto()));
        const qint64 todos = conferente.Erros() + conferente.Avisos();
        if (todos > conferente.Problemas().size())
            std::printf("%s\n", qUtf8Printable(ProblemasNaoListados(todos - conferente.Problemas().size())));
        for (const QString& linha : conferente.ResumoPorTipo())
            std::printf("  %s\n", qUtf8Printable(linha));
        std::printf("%s\n", qUtf8Printable(QStringLiteral("Total: ") +
                                           ContagemProblemas(conferente.Erros(), conferente.Avisos())));
        comErros = comErros || conferente.Erros() > 0;
    }
    std::fflush(stdout);
    return ilegivel ? 2 : comErros ? 1 : 0;
}

} // namespace

ZEP_CLI_COMMAND(conferir, "conferir", "conferir ARQUIVO...", CmdConferir);
