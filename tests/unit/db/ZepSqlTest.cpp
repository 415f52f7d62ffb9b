/*
 * Exercises the ZepSql query helpers on a temporary database, with ScriptedDialogs recording any
 * dialog so the test can check that none is shown. A bound select is read back through TColunas
 * and the text readers, a failing statement is checked for the error it returns, and the format of
 * MensagemErroDSQL's message is fixed.
 */
#include "db/ZepSql.h"
#include "ScriptedDialogs.h"
#include "TempDatabase.h"

#include <gtest/gtest.h>

TEST(ZepSql, AbreBindsReadsTrimmedTextAndNullAndReportsAFailure) {
    TempDatabase banco;
    ASSERT_TRUE(banco.ok());
    ScriptedDialogs dialogs;
    // CHAR pads with blanks; a bound null text stays null and reads as "".
    ASSERT_EQ(banco.exec(QStringLiteral("INSERT INTO TBPR (PRODUTO, DESCRICAO, CODRUV) VALUES (:P, :D, :C)"),
                         {{QStringLiteral(":P"), QStringLiteral("A1")},
                          {QStringLiteral(":D"), QStringLiteral(" LEITE ")},
                          {QStringLiteral(":C"), ZepSql::TextoNulo()}}),
              QString());
    QSqlQuery query;
    // banco.exec above names its parameters with the colon, while this Executa call takes them
    // without it.
    ASSERT_TRUE(ZepSql::Executa(banco.db(), query,
                                QStringLiteral("SELECT CAST(PRODUTO AS CHAR(10)) AS P, DESCRICAO, CODRUV FROM TBPR "
                                               "WHERE PRODUTO = :P"),
                                {{QStringLiteral("P"), QStringLiteral("A1")}}));
    const ZepSql::TColunas colunas(query);
    EXPECT_EQ(colunas["P"], 0);
    EXPECT_EQ(colunas["CODRUV"], 2);
    // Columns are found by their result name, including the alias P, and an unknown name gives -1.
    EXPECT_EQ(colunas["NAOHA"], -1);
    ASSERT_TRUE(query.next());
    EXPECT_EQ(ZepSql::Texto(query, 0), QStringLiteral("A1"));
    // Only trailing blanks are dropped, so " LEITE " reads back as " LEITE".
    EXPECT_EQ(colunas.Texto("DESCRICAO"), QStringLiteral(" LEITE"));
    EXPECT_TRUE(colunas.Valor("CODRUV").isNull());
    EXPECT_EQ(colunas.Texto("CODRUV"), QString());
    EXPECT_FALSE(query.next());
    EXPECT_TRUE(dialogs.events.isEmpty());

    // A failed statement returns a false TResultado with an Error notice whose text names the
    // table, and it shows no dialog itself.
    const TResultado r = ZepSql::Executa(banco.db(), query, QStringLiteral("SELECT * FROM TBNAOEXISTE"));
    EXPECT_FALSE(r);
    EXPECT_EQ(r.Aviso().tipo, DialogKind::Error);
    EXPECT_TRUE(r.Texto().contains(QStringLiteral("TBNAOEXISTE"))) << qPrintable(r.Texto());
    EXPECT_TRUE(dialogs.events.isEmpty());
}

TEST(ZepSql, TheRunnersMessageEndsTheStatementWithOneLineBreak) {
    EXPECT_EQ(ZepSql::MensagemErroDSQL(QStringLiteral("SELECT 1"), QStringLiteral("erro")),
              QStringLiteral("Erro DSQL: \rSELECT 1\n\rerro"));
    // A statement that already ends in a line break gets no second one.
    EXPECT_EQ(ZepSql::MensagemErroDSQL(QStringLiteral("SELECT 1\n"), QStringLiteral("erro")),
              QStringLiteral("Erro DSQL: \rSELECT 1\n\rerro"));
}
