// zep-cli validar: checks lists of CNPJ, CPF or state registrations from a terminal.
// One line per number on stdout; exit 0 when all are valid, 1 otherwise, 2 on a usage error.
#include "cli/CliCommand.h"
#include "validation/ZepDigito.h"

#include <cstdio>

namespace {

int usoValidar(const char* motivo) {
    std::fprintf(stderr, "zep-cli validar: %s\n", motivo);
    std::fprintf(stderr, "uso: zep-cli validar cnpj NUMERO...\n"
                         "     zep-cli validar cpf NUMERO...\n"
                         "     zep-cli validar ie UF NUMERO...\n");
    return 2;
}

int validar(const QStringList& args) {
    if (args.isEmpty())
        return usoValidar("falta o tipo (cnpj, cpf ou ie)");
    const QString tipo = args.first().toLower();
    QStringList numeros = args.mid(1);
    QString uf;
    if (tipo == QLatin1String("ie")) {
        if (numeros.isEmpty())
            return usoValidar("falta a UF");
        // A terminal user may type the UF in lower case; the rule itself is chosen by the upper-case code.
        uf = numeros.takeFirst().toUpper();
        if (!UFsComRegraIE().contains(uf))
            return usoValidar(qUtf8Printable(QStringLiteral("UF desconhecida: %1").arg(uf)));
    } else if (tipo != QLatin1String("cnpj") && tipo != QLatin1String("cpf")) {
        return usoValidar(qUtf8Printable(QStringLiteral("tipo desconhecido: %1").arg(args.first())));
    }
    if (numeros.isEmpty())
        return usoValidar("falta o NUMERO");

    bool todosValidos = true;
    for (const QString& numero : numeros) {
        bool valido = false;
        if (tipo == QLatin1String("cnpj"))
            valido = ChkCNPJ(numero);
        else if (tipo == QLatin1String("cpf"))
            valido = ChkCPF(numero);
        else
            valido = ChkIE(numero, uf);
        todosValidos = todosValidos && valido;
        std::printf("%s\n",
                    qUtf8Printable(numero + (valido ? QStringLiteral(" válido") : QStringLiteral(" inválido"))));
    }
    std::fflush(stdout);
    return todosValidos ? 0 : 1;
}

} // namespace

ZEP_CLI_COMMAND(validar, "validar", "validar cnpj|cpf NUMERO...  |  validar ie UF NUMERO...", validar);
