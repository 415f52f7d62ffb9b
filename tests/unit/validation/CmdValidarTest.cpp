// zep-cli validar, run as the user runs it.
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

struct Saida {
    int status = -1;
    QString out;
};

Saida rodar(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(ZEP_CLI_PATH), QStringList{QStringLiteral("validar")} + args);
    Saida s;
    if (!p.waitForFinished(30000))
        return s;
    s.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    s.out = QString::fromUtf8(p.readAllStandardOutput());
    return s;
}

} // namespace

TEST(CmdValidar, UmaLinhaPorNumeroEStatus) {
    Saida s = rodar({"cnpj", "11222333000181", "00000000000191"});
    EXPECT_EQ(s.status, 0);
    EXPECT_EQ(s.out, QStringLiteral("11222333000181 válido\n00000000000191 válido\n"));

    s = rodar({"cnpj", "11222333000181", "11222333000182"});
    EXPECT_EQ(s.status, 1);
    EXPECT_EQ(s.out, QStringLiteral("11222333000181 válido\n11222333000182 inválido\n"));

    s = rodar({"cpf", "52998224725", "5299822472"});
    EXPECT_EQ(s.status, 1);
    EXPECT_EQ(s.out, QStringLiteral("52998224725 válido\n5299822472 inválido\n"));

    s = rodar({"ie", "SP", "110042490114", "P011004243002"});
    EXPECT_EQ(s.status, 0);
    EXPECT_EQ(s.out, QStringLiteral("110042490114 válido\nP011004243002 válido\n"));

    s = rodar({"ie", "mg", "PR123"});
    EXPECT_EQ(s.status, 1);
    EXPECT_EQ(s.out, QStringLiteral("PR123 inválido\n"));
}

TEST(CmdValidar, ErroDeUso) {
    const QList<QStringList> erradas = {{},           {"cnpj"}, {"cpf"}, {"ie"}, {"ie", "SP"}, {"ie", "EX", "123"},
                                        {"rg", "123"}};
    for (const QStringList& args : erradas) {
        const Saida s = rodar(args);
        EXPECT_EQ(s.status, 2) << qPrintable(args.join(' '));
        EXPECT_TRUE(s.out.isEmpty()) << qPrintable(args.join(' '));
    }
}
