/*
 * Checks the money helpers and the transaction guard against a temporary database. LeEscalado
 * turns decimal text, doubles and integers into whole units at a given number of decimal places.
 * ParamCentavos and LeCentavos carry cents into a column and back under either numeric precision
 * policy. TClaTransacao keeps a transaction open until Commit and rolls it back when it leaves
 * scope uncommitted.
 */
#include "db/ZepDinheiro.h"
#include "TempDatabase.h"
#include "db/TClaTransacao.h"
#include "db/TDMZep.h"
#include "db/ZepSql.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

// Each case pairs an input with its scale and the expected integer: "7" at 2 places gives 700,
// "12.3" at 4 places pads to 123000, and both a null and non-numeric text read as 0.
TEST(ZepDinheiro, ReadsDecimalTextAndDoublesAsExactUnits) {
    struct Caso {
        QVariant valor;
        int casas;
        qint64 esperado;
    };
    const Caso casos[] = {
        {QVariant("1234567890123.45"), 2, 123456789012345},
        {QVariant("-0.12"), 2, -12},
        {QVariant("7"), 2, 700},
        {QVariant("0.125"), 2, 13}, // half away from zero, decided on the decimal digits
        {QVariant("-0.125"), 2, -13},
        {QVariant("0.1249"), 2, 12},
        {QVariant("12.3456"), 4, 123456},
        {QVariant("12.3"), 4, 123000},
        {QVariant(0.29), 2, 29},  // 0.28999999999999998 as a double
        {QVariant(1.15), 2, 115}, // 1.149999999999999911 as a double
        {QVariant(9999999999999.99), 2, 999999999999999},
        {QVariant(-0.07), 2, -7},
        {QVariant(qint64(5)), 2, 500},
        {QVariant(), 2, 0},
        {QVariant("abc"), 2, 0},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(LeEscalado(c.valor, c.casas), c.esperado) << qPrintable(c.valor.toString());
}

TEST(ZepDinheiro, CentsSurviveTheRoundTripThroughTheDatabase) {
    TempDatabase banco;
    ASSERT_TRUE(banco.ok());
    // The values reach fifteen digits at both signs and include cents whose decimal form, such as
    // 0.29 and 1.15, has no exact double.
    const qint64 valores[] = {0, 1, 29, 115, 28, -1, -12, 100050, 123456789012345, 999999999999999, -999999999999999};
    int id = 1;
    for (qint64 v : valores) {
        QSqlQuery q(banco.db());
        ASSERT_TRUE(q.prepare("INSERT INTO TBNF (ID, VLRTOTAL) VALUES (:ID, :V)"));
        q.bindValue(":ID", id++);
        q.bindValue(":V", ParamCentavos(v));
        ASSERT_TRUE(q.exec()) << v;
    }
    // LowPrecisionDouble returns doubles and HighPrecision returns text, so LeCentavos must give
    // the same cents from either form.
    for (const QSql::NumericalPrecisionPolicy politica : {QSql::LowPrecisionDouble, QSql::HighPrecision}) {
        QSqlQuery q(banco.db());
        q.setNumericalPrecisionPolicy(politica);
        ASSERT_TRUE(q.exec("SELECT VLRTOTAL FROM TBNF ORDER BY ID"));
        for (qint64 v : valores) {
            ASSERT_TRUE(q.next());
            EXPECT_EQ(LeCentavos(q.value(0)), v) << "policy " << politica;
        }
    }
    // Sums come back exact too.
    QSqlQuery soma(banco.db());
    soma.setNumericalPrecisionPolicy(QSql::HighPrecision);
    // IDs 1 to 8 hold the first eight values, which sum to 0+1+29+115+28-1-12+100050 = 100210
    // cents.
    ASSERT_TRUE(soma.exec("SELECT SUM(VLRTOTAL) FROM TBNF WHERE ID <= 8"));
    ASSERT_TRUE(soma.next());
    EXPECT_EQ(LeCentavos(soma.value(0)), 0 + 1 + 29 + 115 + 28 - 1 - 12 + 100050);
}

TEST(TClaTransacao, RollsBackUnlessCommitted) {
    TempDatabase banco;
    ASSERT_TRUE(banco.ok());
    {
        TClaTransacao transacao(banco.db());
        ASSERT_TRUE(transacao.Ativa()) << qPrintable(transacao.Erro());
        ASSERT_TRUE(ZepSql::Executa(banco.db(), "INSERT INTO TBPR (PRODUTO, DESCRICAO) VALUES ('1', 'A')"));
        ASSERT_TRUE(ZepSql::Executa(banco.db(), "INSERT INTO TBPR (PRODUTO, DESCRICAO) VALUES ('2', 'B')"));
        // Leaving the scope early, as a failing import would.
    }
    // The first guard was destroyed without Commit, so both of its inserts were rolled back and
    // the count is 0.
    EXPECT_EQ(banco.scalar("SELECT COUNT(*) FROM TBPR").toInt(), 0);
    {
        TClaTransacao transacao(banco.db());
        ASSERT_TRUE(ZepSql::Executa(banco.db(), "INSERT INTO TBPR (PRODUTO, DESCRICAO) VALUES ('3', 'C')"));
        EXPECT_TRUE(transacao.Commit());
        EXPECT_FALSE(transacao.Ativa());
    }
    EXPECT_EQ(banco.scalar("SELECT COUNT(*) FROM TBPR").toInt(), 1);
    // Back to auto-commit after the guard: a statement alone is kept.
    ASSERT_TRUE(ZepSql::Executa(banco.db(), "INSERT INTO TBPR (PRODUTO, DESCRICAO) VALUES ('4', 'D')"));
    // Reconnecting shows that the fourth insert was committed on its own and not left in an open
    // transaction.
    banco.desconecta();
    ASSERT_TRUE(banco.conecta());
    EXPECT_EQ(banco.scalar("SELECT COUNT(*) FROM TBPR").toInt(), 2);
}
