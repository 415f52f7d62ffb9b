#include "db/ClaApiFdb.h"
#include "ScriptedDialogs.h"
#include "TempDatabase.h"
#include "db/TDMZep.h"
#include "db/ZepSql.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

const QString kFalhaConexao = QStringLiteral("\r\rNão consegui conectar com Banco de Dados.\r");

QString abreArquivoTexto(const QString& caminho, const QByteArray& conteudo) {
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
    return caminho;
}

} // namespace

TEST(ConectaBanco, MissingFileIsCreatedAsEmptyUtf8Dialect3Database) {
    ScriptedDialogs dialogs;
    TempDatabase banco({.conteudo = TempDatabase::Conteudo::Nenhum});
    // A folder with an accent and an apostrophe: the name must reach the engine intact.
    const QString pasta = banco.path(QStringLiteral("Contribuição d'Oeste"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    const QString arquivo = pasta + QStringLiteral("/NOVO_ZEP.FDB");
    ASSERT_FALSE(QFile::exists(arquivo));

    ASSERT_TRUE(banco.dm().ConectaBanco(arquivo));
    EXPECT_TRUE(dialogs.events.isEmpty()) << qPrintable(dialogs.texts().join("|"));
    EXPECT_TRUE(QFile::exists(arquivo));
    EXPECT_TRUE(banco.dm().Conectado());
    EXPECT_EQ(banco.scalar("SELECT MON$SQL_DIALECT FROM MON$DATABASE").toInt(), 3);
    EXPECT_EQ(banco.scalar("SELECT RDB$CHARACTER_SET_NAME FROM RDB$DATABASE").toString().trimmed(), "UTF8");
    EXPECT_EQ(banco.scalar("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0").toInt(), 0);

    // Opening the same file again reuses it.
    ASSERT_EQ(banco.exec("CREATE TABLE T1 (A INTEGER)"), "");
    ASSERT_TRUE(banco.dm().ConectaBanco(arquivo));
    EXPECT_TRUE(ClaApiFdb::TableExists(banco.db(), "T1"));
    banco.desconecta();
}

TEST(ConectaBanco, FileThatIsNotADatabaseShowsTheConnectionFailure) {
    TempDatabase banco({.conteudo = TempDatabase::Conteudo::Nenhum});
    struct Caso {
        const char* nome;
        QByteArray conteudo;
        const char* explicacao; // the line in Portuguese before the engine's text
    };
    const Caso casos[] = {{"TEXTO.FDB", "isto nao e um banco\n", "O arquivo do banco de dados está incompleto"},
                          {"VAZIO.FDB", "", "O arquivo do banco de dados está incompleto"},
                          {"LIXO.FDB", QByteArray(64 * 1024, '\x5a'), "O arquivo não é um banco de dados do ZEP"}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ScriptedDialogs dialogs;
        const QString arquivo = abreArquivoTexto(banco.path(caso.nome), caso.conteudo);
        const TResultado r = banco.dm().ConectaBanco(arquivo);
        EXPECT_FALSE(r);
        EXPECT_FALSE(banco.dm().Conectado());
        EXPECT_TRUE(dialogs.events.isEmpty());
        EXPECT_EQ(r.Aviso().tipo, DialogKind::PlainMessage);
        const QString texto = r.Texto();
        ASSERT_TRUE(texto.startsWith(arquivo + kFalhaConexao)) << qPrintable(texto);
        EXPECT_GT(texto.size(), (arquivo + kFalhaConexao).size()) << "the engine's text is missing";
        // What it means for the user, then the engine's own words on the next line.
        const QString depois = texto.mid((arquivo + kFalhaConexao).size());
        EXPECT_TRUE(depois.startsWith(QString::fromUtf8(caso.explicacao))) << qPrintable(depois);
        EXPECT_TRUE(depois.section(QLatin1Char('\r'), 1).contains(arquivo)) << qPrintable(depois);
        // The file is left as it was: a failed open never overwrites it.
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), caso.conteudo);
    }
}

TEST(ConectaBanco, CreationFailureShowsTheClientApiErrorText) {
    ScriptedDialogs dialogs;
    TempDatabase banco({.conteudo = TempDatabase::Conteudo::Nenhum});
    const QString arquivo = banco.path("NAO_EXISTE/X.FDB");
    const TResultado r = banco.dm().ConectaBanco(arquivo);
    EXPECT_FALSE(r);
    EXPECT_TRUE(dialogs.events.isEmpty());
    EXPECT_EQ(r.Aviso().tipo, DialogKind::PlainMessage);
    const QString esperado = arquivo + kFalhaConexao + QStringLiteral("SQL Code: -902, Message: ");
    EXPECT_TRUE(r.Texto().startsWith(esperado)) << qPrintable(r.Texto());
    EXPECT_GT(r.Texto().size(), esperado.size());
    EXPECT_FALSE(QFile::exists(arquivo));
}

TEST(ConectaBanco, ClosesTheConnectionBeforeOpeningAnother) {
    TempDatabase banco;
    ASSERT_TRUE(banco.ok());
    TempDatabase outro({.conteudo = TempDatabase::Conteudo::Vazio, .conectar = false});
    ASSERT_TRUE(banco.dm().ConectaBanco(outro.filePath()));
    EXPECT_TRUE(QFileInfo(banco.dm().NomeBanco()) == QFileInfo(outro.filePath()));
    EXPECT_FALSE(ClaApiFdb::TableExists(banco.db(), "TBID"));
    ASSERT_TRUE(banco.conecta());
    EXPECT_TRUE(ClaApiFdb::TableExists(banco.db(), "TBID"));
}

TEST(Executa, FailureCarriesStatementAndEngineTextAndShowsNothing) {
    TempDatabase banco;
    ASSERT_TRUE(banco.ok());
    ScriptedDialogs dialogs;
    for (const QVariantMap& params : {QVariantMap(), QVariantMap{{QStringLiteral(":A"), 1}}}) {
        const QString sql = params.isEmpty() ? QStringLiteral("INSERT INTO TBNAOEXISTE (A) VALUES (1)")
                                             : QStringLiteral("INSERT INTO TBNAOEXISTE (A) VALUES (:A)");
        const TResultado r = ZepSql::Executa(banco.db(), sql, params);
        EXPECT_FALSE(r);
        EXPECT_EQ(r.Aviso().tipo, DialogKind::Error);
        const QString prefixo = QStringLiteral("Erro DSQL: \r") + sql + QStringLiteral("\n\r");
        const QString texto = r.Texto();
        ASSERT_TRUE(texto.startsWith(prefixo)) << qPrintable(texto);
        EXPECT_TRUE(texto.mid(prefixo.size()).contains("TBNAOEXISTE")) << qPrintable(texto);
    }
    EXPECT_TRUE(dialogs.events.isEmpty());
}

TEST(Executa, SuccessCommitsAndBindsParameters) {
    TempDatabase banco;
    ASSERT_TRUE(banco.ok());
    ScriptedDialogs dialogs;
    EXPECT_TRUE(ZepSql::Executa(banco.db(), "INSERT INTO TBPR (PRODUTO, DESCRICAO) VALUES ('1', 'UM')"));
    // Text with a quote and a colon travels as a value, not as SQL.
    EXPECT_TRUE(ZepSql::Executa(banco.db(), "INSERT INTO TBPR (PRODUTO, DESCRICAO) VALUES (:P, :D)",
                                {{":P", "2"}, {":D", "D'AGUA: 1/2"}}));
    EXPECT_TRUE(dialogs.events.isEmpty());
    // Committed: a second connection to the same file sees both rows.
    QSqlDatabase outra = QSqlDatabase::addDatabase("QIBASE", "ClaApiFdbTest_outra");
    ASSERT_TRUE(ClaApiFdb::ConectaBanco(outra, banco.filePath(), "SYSDBA", "x"));
    {
        QSqlQuery q(outra);
        ASSERT_TRUE(q.exec("SELECT DESCRICAO FROM TBPR ORDER BY PRODUTO"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), "UM");
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), "D'AGUA: 1/2");
    }
    outra.close();
    outra = QSqlDatabase();
    QSqlDatabase::removeDatabase("ClaApiFdbTest_outra");
}

TEST(Metadados, AnswerInAnyCaseAndNeverBreakOnOddNames) {
    TempDatabase banco;
    ASSERT_TRUE(banco.ok());
    const QSqlDatabase db = banco.db();
    EXPECT_TRUE(ClaApiFdb::TableExists(db, "tbid"));
    EXPECT_TRUE(ClaApiFdb::TableExists(db, "TbNotaInuti"));
    EXPECT_FALSE(ClaApiFdb::TableExists(db, "TBXYZ"));
    EXPECT_FALSE(ClaApiFdb::TableExists(db, "TBID' OR '1'='1"));
    EXPECT_TRUE(ClaApiFdb::FieldExists(db, "tbnf", "vlrpiscof"));
    EXPECT_FALSE(ClaApiFdb::FieldExists(db, "TBNF", "RATEIO"));
    EXPECT_FALSE(ClaApiFdb::FieldExists(db, "TBITNF", "VLRPISCOF"));
    EXPECT_TRUE(ClaApiFdb::IndexExists(db, "tbpart_cpf_idx"));
    EXPECT_FALSE(ClaApiFdb::IndexExists(db, "TBNF_CFOP_IDX"));
    EXPECT_TRUE(ClaApiFdb::GeneratorExists(db, "gen_tbnfcac_id"));
    EXPECT_FALSE(ClaApiFdb::GeneratorExists(db, "GEN_TBNFCANC_ID"));
    EXPECT_TRUE(ClaApiFdb::TriggerExists(db, "trig_tbpart_bi"));
    EXPECT_FALSE(ClaApiFdb::TriggerExists(db, "TRIG_TBPR_BI"));
}

TEST(Metadados, GetQtdRecordCountsOnlyTheSchemaTables) {
    TempDatabase banco;
    ASSERT_TRUE(banco.ok());
    ASSERT_EQ(banco.exec("INSERT INTO TBPR (PRODUTO, DESCRICAO) VALUES ('1', 'A')"), "");
    ASSERT_EQ(banco.exec("INSERT INTO TBPR (PRODUTO, DESCRICAO) VALUES ('2', 'B')"), "");
    EXPECT_EQ(ClaApiFdb::GetQtdRecord(banco.db(), "tbpr"), 2);
    EXPECT_EQ(ClaApiFdb::GetQtdRecord(banco.db(), "TBIMP"), 1);
    EXPECT_EQ(ClaApiFdb::GetQtdRecord(banco.db(), "TBPART"), 0);
    EXPECT_EQ(ClaApiFdb::GetQtdRecord(banco.db(), "RDB$RELATIONS"), -1);
    EXPECT_EQ(ClaApiFdb::GetQtdRecord(banco.db(), "TBPR; DELETE FROM TBPR"), -1);
    EXPECT_EQ(ClaApiFdb::GetQtdRecord(banco.db(), "TBPR"), 2);
}
