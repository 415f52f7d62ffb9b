#include "ScriptedDialogs.h"
#include "TempDatabase.h"
#include "TestSupport.h"
#include "db/ClaApiFdb.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

SaidaCli zepCli(const QStringList& args) {
    return RodaZepCli(args);
}

} // namespace

TEST(CmdEsquema, CreatesThenUpgradesADatabase) {
    TempDatabase banco({.conteudo = TempDatabase::Conteudo::Nenhum});
    SaidaCli s = zepCli({"esquema", banco.filePath()});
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
    SaidaCli s = zepCli({"esquema", banco.path("NAO_HA/X.FDB")});
    EXPECT_EQ(s.codigo, 1);
    EXPECT_TRUE(s.err.contains("Não consegui conectar com Banco de Dados.")) << qPrintable(s.err);
    s = zepCli({"esquema"});
    EXPECT_EQ(s.codigo, 2);
    EXPECT_TRUE(s.err.contains("esquema ARQUIVO.FDB"));
}
