#include "ScriptedDialogs.h"
#include "TempDatabase.h"
#include "db/ClaApiFdb.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

struct Saida {
    int codigo = -1;
    QString out;
    QString err;
};

Saida zepCli(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(ZEP_CLI_PATH), args);
    Saida s;
    if (!p.waitForFinished(120000))
        return s;
    s.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    s.out = QString::fromUtf8(p.readAllStandardOutput());
    s.err = QString::fromUtf8(p.readAllStandardError());
    return s;
}

} // namespace

TEST(CmdEsquema, CreatesThenUpgradesADatabase) {
    TempDatabase banco({.conteudo = TempDatabase::Conteudo::Nenhum});
    Saida s = zepCli({"esquema", banco.filePath()});
    ASSERT_EQ(s.codigo, 0) << qPrintable(s.err);
    EXPECT_EQ(s.err, "");
    ASSERT_TRUE(banco.conecta());
    for (const QString& t : ClaApiFdb::TabelasDoEsquema())
        EXPECT_TRUE(ClaApiFdb::TableExists(banco.db(), t)) << qPrintable(t);
    EXPECT_EQ(banco.scalar("SELECT IMPORTOU FROM TBIMP").toString(), "S");
    banco.desconecta();
    // Again on the same file: nothing to do, still success.
    s = zepCli({"esquema", banco.filePath()});
    EXPECT_EQ(s.codigo, 0) << qPrintable(s.err);
}

TEST(CmdEsquema, FailuresGoToStderrWithNonZeroExit) {
    TempDatabase banco({.conteudo = TempDatabase::Conteudo::Nenhum});
    Saida s = zepCli({"esquema", banco.path("NAO_HA/X.FDB")});
    EXPECT_EQ(s.codigo, 1);
    EXPECT_TRUE(s.err.contains("Não consegui conectar com Banco de Dados.")) << qPrintable(s.err);
    s = zepCli({"esquema"});
    EXPECT_EQ(s.codigo, 2);
    EXPECT_TRUE(s.err.contains("esquema ARQUIVO.FDB"));
}
