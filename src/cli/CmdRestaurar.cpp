// zep-cli restaurar: puts back the backup copy of a database found in a folder, as the restore
// screen does; the database is replaced only by a copy that opens and holds its informant.
#include "cli/CliCommand.h"
#include "cli/CliOpcoes.h"
#include "manutencao/ZepCopiaSeguranca.h"

#include <QFileInfo>
#include <cstdio>

namespace {

int CmdRestaurar(const QStringList& args) {
    const auto opcoes = LeOpcoes(args, {QStringLiteral("--banco"), QStringLiteral("--pasta")});
    if (!opcoes || opcoes->value(QStringLiteral("--banco")).isEmpty() ||
        opcoes->value(QStringLiteral("--pasta")).isEmpty()) {
        std::fputs("uso: zep-cli restaurar --banco ARQUIVO.FDB --pasta PASTA\n", stderr);
        return kSaidaUso;
    }
    const QString banco = QFileInfo(opcoes->value(QStringLiteral("--banco"))).absoluteFilePath();
    QString erro;
    switch (ZepCopiaSeguranca::Restaura(opcoes->value(QStringLiteral("--pasta")), banco,
                                        ZepCopiaSeguranca::ChaveDoNome(banco), {}, erro)) {
    case TResultadoCopia::Feita:
        std::printf("Operação realizada com sucesso!\n");
        return kSaidaOk;
    case TResultadoCopia::NaoEncontrada:
    case TResultadoCopia::Cancelada:
        std::fprintf(stderr, "Cópia de segurança não foi encontrada!\n");
        return kSaidaNadaFeito;
    case TResultadoCopia::Falhou:
        break;
    }
    std::fprintf(stderr, "%s\n", qUtf8Printable(QString(erro).replace(QLatin1Char('\r'), QLatin1Char('\n'))));
    return kSaidaFalha;
}

} // namespace

ZEP_CLI_COMMAND(restaurar, "restaurar",
                "restaurar --banco ARQUIVO.FDB --pasta PASTA   restaura a cópia de segurança do banco", CmdRestaurar);
