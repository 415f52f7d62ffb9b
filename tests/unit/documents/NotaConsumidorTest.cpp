// The consumer note's checks, identification, items, apportionment, consistency and deletion on
// a real taxpayer database.
#include "ScriptedDialogs.h"
#include "TempDatabase.h"
#include "TestSupport.h"
#include "db/ZepDinheiro.h"
#include "documents/TClaNotaConsumidor.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace NotaConsumidor;

namespace {

// A consumer-note key in period 032024, model 02, series D, state SP, issued 10/03/2024. The tests
// vary only the number.
TChaveNF61 chave(const QString& numero = QStringLiteral("12")) {
    return {QStringLiteral("032024"), QStringLiteral("02"), QStringLiteral("D"), QString(), numero,
            QStringLiteral("SP"),     QDate(2024, 3, 10)};
}

// An item with quantity 100. Values are in cents, and aliq is in hundredths of a percent: 1800 is
// the 18 % the consistency test computes with.
TItemNF61 item(const QString& produto, qint64 prod, qint64 aliq = 1800) {
    TItemNF61 it;
    it.produto = produto;
    it.qtd = 100;
    it.vlrProd = prod;
    it.aliq = aliq;
    return it;
}

// Writes items as "numItem:produto" pairs, so both order and numbering can be compared in one
// string.
QString numeros(const QList<TItemNF61>& itens) {
    QStringList s;
    for (const TItemNF61& it : itens)
        s << QStringLiteral("%1:%2").arg(it.numItem).arg(it.produto);
    return s.join(QLatin1Char(' '));
}

// The id Identifica gives the key (0 when it failed).
int identifica(TempDatabase& banco, TChaveNF61& k) {
    // Starts at 0 so a failed Identifica reads as "no id", which the callers' ASSERT_GT rejects.
    int id = 0;
    EXPECT_TRUE(Identifica(banco.db(), k, id));
    return id;
}

} // namespace

// Each Confere function returns an empty string when the value passes and its message otherwise;
// the messages use CR as the line break. Only models 02, 13, 14, 15 and 16 pass, the subseries
// takes at most two characters and the number at most six digits.
TEST(NotaConsumidor, ChecagensDaChave) {
    const struct {
        QString (*check)(const QString&);
        const char* valor;
        const char* mensagem;
    } casos[] = {
        {ConfereModelo, "", "Modelo da Nota Fiscal requerido!"},
        {ConfereModelo, "01", "Modelo impróprio para Registro 61\r\rModelos válidos são: 02, 13, 14, 15 e 16"},
        {ConfereModelo, "65", "Modelo impróprio para Registro 61\r\rModelos válidos são: 02, 13, 14, 15 e 16"},
        {ConfereModelo, "02", ""},
        {ConfereModelo, "16", ""},
        {ConfereSubSerie, "AB", ""},
        {ConfereSubSerie, "ABC", "A sub série não pode conter mais que dois caracteres"},
        {ConfereNumero, " ", "Número da Nota Fiscal requerido!"},
        {ConfereNumero, "12A", "Conteúdo inválido."},
        {ConfereNumero, "1234567", "Numero da nota fiscal deve possuir até 6 caracteres"},
        {ConfereNumero, "123456", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(c.check(QString::fromUtf8(c.valor)), QString::fromUtf8(c.mensagem)) << c.valor;

    // NumeroArmazenado pads to six digits. VerificaNumeroNota is true for the zero strings shown,
    // up to nine characters, and false for empty text, non-zero numbers and ten zeros.
    EXPECT_EQ(NumeroArmazenado(QStringLiteral("12")), QStringLiteral("000012"));
    for (const char* zeros : {"0", "00", "000000", "000000000"})
        EXPECT_TRUE(VerificaNumeroNota(QLatin1String(zeros))) << zeros;
    for (const char* outro : {"", "10", "000001", "0000000000"})
        EXPECT_FALSE(VerificaNumeroNota(QLatin1String(outro))) << outro;
}

// A new note's id comes from its own insert; the same key again finds that row without a question.
TEST(NotaConsumidor, IdentificacaoSemPergunta) {
    // The row with id 500 and number 000001 must not be taken for the new note. Identifica inserts
    // a row, returns that row's own id and writes the padded 000012 back into k.numnf. The padded
    // key then finds the same row, so the table still has two rows and no question was asked.
    TempDatabase banco;
    ASSERT_TRUE(banco.ok());
    ScriptedDialogs dialogs;
    // A row with a larger id already there: the new note's id must not be confused with it.
    ASSERT_EQ(banco.exec(QStringLiteral("INSERT INTO TBNF61 (ID, MODELO, SERIE, NUMNF, MESANOAPU) VALUES "
                                        "(500, '02', 'D', '000001', '032024')")),
              QString());
    TChaveNF61 k = chave();
    const int id = identifica(banco, k);
    ASSERT_GT(id, 0);
    EXPECT_NE(id, 500);
    EXPECT_EQ(k.numnf, QStringLiteral("000012"));
    EXPECT_EQ(banco.scalar(QStringLiteral("SELECT NUMNF FROM TBNF61 WHERE ID = :ID"), {{":ID", id}}).toString(),
              QStringLiteral("000012"));

    TChaveNF61 outra = chave(QStringLiteral("000012"));
    EXPECT_EQ(identifica(banco, outra), id);
    EXPECT_EQ(banco.scalar(QStringLiteral("SELECT COUNT(*) FROM TBNF61")).toInt(), 2);
    EXPECT_TRUE(dialogs.events.isEmpty()) << qPrintable(dialogs.texts().join(QLatin1Char('|')));
}

// Items take the next number; deleting one renumbers the rest in their stored order, atomically.
TEST(NotaConsumidor, ItensNumeradosERenumeradosNaExclusao) {
    TempDatabase banco;
    ASSERT_TRUE(banco.ok());
    ScriptedDialogs dialogs;
    TChaveNF61 k = chave();
    ASSERT_GT(identifica(banco, k), 0);
    // IncluiItem gives each item the number after the last. ExcluiItem takes both number and
    // product. The rest close the gap in their stored order, so A, C, D become 1, 2, 3 and the
    // next item, E, is 4.
    for (const char* p : {"A", "B", "C", "D"})
        ASSERT_TRUE(IncluiItem(banco.db(), k, item(QLatin1String(p), 1000)));
    QList<TItemNF61> itens;
    ASSERT_TRUE(Itens(banco.db(), k, itens));
    EXPECT_EQ(numeros(itens), QStringLiteral("1:A 2:B 3:C 4:D"));

    ASSERT_TRUE(ExcluiItem(banco.db(), k, 2, QStringLiteral("B")));
    ASSERT_TRUE(Itens(banco.db(), k, itens));
    EXPECT_EQ(numeros(itens), QStringLiteral("1:A 2:C 3:D"));
    ASSERT_TRUE(IncluiItem(banco.db(), k, item(QStringLiteral("E"), 1000)));

    // AlteraItem finds the item by numItem 2 and rewrites its value and rate without touching the
    // numbering.
    TItemNF61 mudado = item(QStringLiteral("C"), 2550, 700);
    mudado.numItem = 2;
    ASSERT_TRUE(AlteraItem(banco.db(), k, mudado));
    ASSERT_TRUE(Itens(banco.db(), k, itens));
    EXPECT_EQ(numeros(itens), QStringLiteral("1:A 2:C 3:D 4:E"));
    EXPECT_EQ(itens[1].vlrProd, 2550);
    EXPECT_EQ(itens[1].aliq, 700);
    EXPECT_TRUE(dialogs.events.isEmpty()) << qPrintable(dialogs.texts().join(QLatin1Char('|')));

    // Deleting the note takes its items with it.
    ASSERT_TRUE(ExcluiNota(banco.db(), k));
    EXPECT_EQ(banco.scalar(QStringLiteral("SELECT COUNT(*) FROM TBITNF61")).toInt(), 0);
    EXPECT_EQ(banco.scalar(QStringLiteral("SELECT COUNT(*) FROM TBNF61")).toInt(), 0);
}

// 100, 100 and 200 with a header discount of 40: 10, 10 and 20. An uneven split keeps the total. The
// shares are computed in memory and stored only with the header, in its transaction.
TEST(NotaConsumidor, RateioDoDesconto) {
    // Spread in proportion to the product values: 40,00 over 100, 100 and 200 gives 10, 10 and 20.
    // For 1,00 over three equal items the rounded shares are 33 and 33, and the last item takes 34
    // so the shares add back to 100.
    TempDatabase banco;
    ASSERT_TRUE(banco.ok());
    ScriptedDialogs dialogs;
    const struct {
        QList<qint64> valores;
        qint64 desconto;
        QList<qint64> esperado;
    } casos[] = {
        {{10000, 10000, 20000}, 4000, {1000, 1000, 2000}},
        {{100, 100, 100}, 100, {33, 33, 34}},
    };
    int n = 0;
    for (const auto& c : casos) {
        TChaveNF61 k = chave(QString::number(++n));
        ASSERT_GT(identifica(banco, k), 0);
        for (qint64 v : c.valores)
            ASSERT_TRUE(IncluiItem(banco.db(), k, item(QStringLiteral("P"), v)));
        // Reads the discounts as stored. This separates what RateiaDesconto changed in memory from
        // what SalvaCabecalho wrote.
        const auto descontos = [&banco, &k] {
            QList<TItemNF61> itens;
            EXPECT_TRUE(Itens(banco.db(), k, itens));
            QList<qint64> l;
            for (const TItemNF61& it : std::as_const(itens))
                l << it.desc;
            return l;
        };
        QList<TItemNF61> rateados;
        ASSERT_TRUE(Itens(banco.db(), k, rateados));
        // RateiaDesconto changes only the list in memory and returns true when it assigned shares.
        ASSERT_TRUE(RateiaDesconto(rateados, c.desconto));
        QList<qint64> calculados;
        for (const TItemNF61& it : std::as_const(rateados))
            calculados << it.desc;
        EXPECT_EQ(calculados, c.esperado) << n;
        EXPECT_EQ(descontos(), QList<qint64>(c.valores.size(), 0)) << n; // nothing written yet
        // SalvaCabecalho writes the header's discount and the item shares together. Before this
        // call the stored discounts were still zero.
        ASSERT_TRUE(SalvaCabecalho(banco.db(), k, {.desc = c.desconto}, rateados));
        EXPECT_EQ(descontos(), c.esperado) << n;
        EXPECT_EQ(
            LeCentavos(banco.scalar(QStringLiteral("SELECT VLRDESC FROM TBNF61 WHERE NUMNF = :N"), {{":N", k.numnf}})),
            c.desconto);
        // Items already carrying the discount are left alone.
        QList<TItemNF61> outra;
        ASSERT_TRUE(Itens(banco.db(), k, outra));
        // Items read back already carry the stored shares for this discount, so spreading again
        // changes nothing and returns false.
        EXPECT_FALSE(RateiaDesconto(outra, c.desconto));
    }
    EXPECT_TRUE(dialogs.events.isEmpty()) << qPrintable(dialogs.texts().join(QLatin1Char('|')));
}

// Discounts spread from the header follow the items when one is added, changed or removed; discounts
// typed item by item are never respread.
TEST(NotaConsumidor, RateioAcompanhaOsItens) {
    // Builds items with the given product values and discounts, both in cents.
    const auto comDescontos = [](const QList<qint64>& valores, const QList<qint64>& descontos) {
        QList<TItemNF61> l;
        for (qsizetype i = 0; i < valores.size(); ++i) {
            TItemNF61 it = item(QStringLiteral("P"), valores.at(i));
            it.desc = descontos.at(i);
            l << it;
        }
        return l;
    };
    const auto descontos = [](const QList<TItemNF61>& l) {
        QList<qint64> d;
        for (const TItemNF61& it : l)
            d << it.desc;
        return d;
    };
    // Over three equal values, 333, 333 and 334 are exactly what a spread of 10,00 gives, so
    // DescontosRateados takes them as spread shares. RefazRateio then spreads the earlier list's
    // total of 1000 over the new values: 100, 200, 100 give 250, 500, 250. With one item removed,
    // the two left get 500 each, even though they held only 666.
    const QList<TItemNF61> rateados = comDescontos({10000, 10000, 10000}, {333, 333, 334});
    ASSERT_TRUE(DescontosRateados(rateados));
    // Changed: the second item is now worth 200.
    QList<TItemNF61> depois = comDescontos({10000, 20000, 10000}, {333, 333, 334});
    ASSERT_TRUE(RefazRateio(rateados, depois));
    EXPECT_EQ(descontos(depois), QList<qint64>({250, 500, 250}));
    // Removed: the two left take the whole discount.
    depois = comDescontos({10000, 10000}, {333, 333});
    ASSERT_TRUE(RefazRateio(rateados, depois));
    EXPECT_EQ(descontos(depois), QList<qint64>({500, 500}));
    // Typed discounts stay as they are.
    const QList<TItemNF61> digitados = comDescontos({10000, 10000}, {900, 100});
    // 900 and 100 over equal values are not in proportion, so they count as typed. RefazRateio
    // returns false and leaves the new list as it was, including the added item's 0.
    EXPECT_FALSE(DescontosRateados(digitados));
    depois = comDescontos({10000, 10000, 5000}, {900, 100, 0});
    EXPECT_FALSE(RefazRateio(digitados, depois));
    EXPECT_EQ(descontos(depois), QList<qint64>({900, 100, 0}));
    // A new header discount respreads shares, never typed discounts above it.
    QList<TItemNF61> novo = rateados;
    // A new header discount replaces spread shares, so 600 over three equal items is 200 each.
    // Over typed discounts RateiaDesconto returns false and keeps 900 and 100.
    ASSERT_TRUE(RateiaDesconto(novo, 600));
    EXPECT_EQ(descontos(novo), QList<qint64>({200, 200, 200}));
    QList<TItemNF61> acima = digitados;
    EXPECT_FALSE(RateiaDesconto(acima, 600));
    EXPECT_EQ(descontos(acima), QList<qint64>({900, 100}));
}

// Item a: product 100,00, discount 10,00, rate 18 %. Item b: product 50,00, rate 7 %, exempt 3,00.
// The expected header has base 90 + 50 = 140,00, exempt 3,00, discount 10,00 and total 150 - 10 =
// 140,00.
TEST(NotaConsumidor, ConsistenciaCabecalhoContraItens) {
    TItemNF61 a = item(QStringLiteral("A"), 10000);
    a.desc = 1000;
    TItemNF61 b = item(QStringLiteral("B"), 5000, 700);
    b.isenta = 300;
    const QList<TItemNF61> itens{a, b};
    // (100 - 10) x 18 % + 50 x 7 % = 16,20 + 3,50 = 19,70
    const TTotaisNF61 certo{.bc = 14000, .icms = 1970, .isento = 300, .desc = 1000, .total = 14000};
    EXPECT_TRUE(ConfereConsistencia(certo, itens).Ok()) << qPrintable(ConfereConsistencia(certo, itens).mensagem);
    // A difference of 0,05 is tolerated. At 0,06 (1976 against 1970) the check points at the ICMS
    // field, and its message gives the difference, the header value and the items' sum.
    TTotaisNF61 quase = certo;
    quase.icms = 1975; // 0,05 is tolerated
    EXPECT_TRUE(ConfereConsistencia(quase, itens).Ok());

    TTotaisNF61 icms = certo;
    icms.icms = 1976;
    const TDivergenciaNF61 d = ConfereConsistencia(icms, itens);
    EXPECT_EQ(d.campo, TCampoNF61::Icms);
    EXPECT_EQ(d.mensagem,
              QStringLiteral("Valores divergentes em: 0,06\rValor Total ICMS = 19,76\rSomatória dos Valores "
                             "de ICMS nos Itens\rFormula utilizada VrBC * Aliquota = 19,70"));

    // A header total of 150,00 against the items' products less discount, 140,00, points at the
    // total. The message shows a difference of -10,00.
    TTotaisNF61 total = certo;
    total.total = 15000;
    EXPECT_EQ(ConfereConsistencia(total, itens).campo, TCampoNF61::TotalNF);
    EXPECT_EQ(ConfereConsistencia(total, itens).mensagem,
              QStringLiteral("Valores divergentes em: -10,00\rValor Total = 150,00\rSomatória dos valores: "
                             "Vr.Produtos - Vr.Desconto\r nos itens =140,00"));
    TTotaisNF61 isento = certo;
    isento.isento = 0;
    EXPECT_EQ(ConfereConsistencia(isento, itens).campo, TCampoNF61::Isento);
    TTotaisNF61 semBase = certo;
    // With bc at zero the header is not compared with the items, so the other mismatches are not
    // reached either.
    semBase.bc = 0; // a header without a base is not compared
    EXPECT_TRUE(ConfereConsistencia(semBase, itens).Ok());

    // An empty header with no items passes. A header total with no items points at the item list
    // and asks for items.
    EXPECT_TRUE(ConfereConsistencia({}, {}).Ok());
    const TDivergenciaNF61 semItens = ConfereConsistencia({.total = 100}, {});
    EXPECT_EQ(semItens.campo, TCampoNF61::Lista);
    EXPECT_EQ(semItens.mensagem, QStringLiteral("Entre com os dados referentes aos itens"));
}

// The values are stored from cents into numeric columns, and LeCentavos reads them back unchanged.
TEST(NotaConsumidor, SalvaCabecalho) {
    TempDatabase banco;
    ASSERT_TRUE(banco.ok());
    ScriptedDialogs dialogs;
    TChaveNF61 k = chave();
    const int id = identifica(banco, k);
    ASSERT_GT(id, 0);
    ASSERT_TRUE(SalvaCabecalho(banco.db(), k, {.bc = 12345, .icms = 2222, .total = 12345}));
    const auto linhas =
        banco.rows(QStringLiteral("SELECT VLRBC, VLRICMS, VLRTOTAL FROM TBNF61 WHERE ID = :ID"), {{":ID", id}});
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(LeCentavos(linhas[0][0]), 12345);
    EXPECT_EQ(LeCentavos(linhas[0][1]), 2222);
    EXPECT_EQ(LeCentavos(linhas[0][2]), 12345);
}
