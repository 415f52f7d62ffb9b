// zep-cli copiar: the backup copy "COPIA_" + the database's name in a folder, as the backup
// screen makes it. An existing copy is replaced only with --substituir.
#include "cli/CliCommand.h"
#include "cli/CliOpcoes.h"
#include "manutencao/ZepCopiaSeguranca.h"

#include <QFileInfo>
#include <cstdio>

namespace {

int CmdCopiar(const QStringList& args) {
    const auto opcoes =
        LeOpcoes(args, {QStringLiteral("--banco"), QStringLiteral("--pasta")}, {QStringLiteral("--substituir")});
    if (!opcoes || opcoes->value(QStringLiteral("--banco")).isEmpty() ||
        opcoes->value(QStringLiteral("--pasta")).isEmpty()) {
        std::fputs("uso: zep-cli copiar --banco ARQUIVO.FDB --pasta PASTA [--substituir]\n", stderr);
        return kSaidaUso;
    }
    const QFileInfo banco(opcoes->value(QStringLiteral("--banco")));
    if (!banco.isFile()) {
        std::fprintf(stderr, "Banco de dados não encontrado: %s\n", qUtf8Printable(banco.filePath()));
        return kSaidaFalha;
    }
    const bool substituir = opcoes->contains(QStringLiteral("--substituir"));
    TAcompanhamentoCopia acompanha;
    acompanha.substituir = [substituir](const QString& copia) {
        if (!substituir)
            std::fprintf(stderr, "A cópia já existe (use --substituir): %s\n", qUtf8Printable(copia));
        return substituir;
    };
    QString erro;
    switch (ZepCopiaSeguranca::Grava(banco.absolutePath(), banco.absoluteFilePath(),
                                     opcoes->value(QStringLiteral("--pasta")), acompanha, erro)) {
    case TResultadoCopia::Feita:
        std::printf("Operação realizada com sucesso!\n");
        return kSaidaOk;
    case TResultadoCopia::Cancelada:
        return kSaidaNadaFeito;
    case TResultadoCopia::NaoEncontrada:
        std::fprintf(stderr, "Banco de dados não encontrado: %s\n", qUtf8Printable(banco.filePath()));
        return kSaidaFalha;
    case TResultadoCopia::Falhou:
        break;
    }
    std::fprintf(stderr, "%s\n", qUtf8Printable(QString(erro).replace(QLatin1Char('\r'), QLatin1Char('\n'))));
    return kSaidaFalha;
}

} // namespace

ZEP_CLI_COMMAND(copiar, "copiar",
                "copiar --banco ARQUIVO.FDB --pasta PASTA [--substituir]   grava a cópia de segurança", CmdCopiar);
