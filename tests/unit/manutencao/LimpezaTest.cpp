/*
 * Tests ZepLimpeza, which lists the periods and inventories present in a database, removes one
 * period or inventory (LimpezaParcial), or empties the document tables (LimpezaTotal). Banco
 * extends TempDatabase with one insert helper per kind of document and, in preenche, builds a
 * fixed set where notes of two periods share a key, an item lacks its IE and an inventory is named
 * like a period. The tests read table contents back to check what each cleanup removed and kept,
 * that a failing statement undoes the whole partial cleanup, and that the total cleanup restarts
 * the IDs drawn on insert.
 */
#include "ScriptedDialogs.h"
#include "TempDatabase.h"
#include "manutencao/ZepLimpeza.h"

#include <QDate>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// The 44 digits as the note header keeps them, formatted with the access-key mask.
QString chaveFormatada(const QString& digitos) {
    // Each '9' in the mask takes the next digit in order, and the mask has 44 of them, so digitos
    // must hold at least 44 characters; kChave1 becomes '35-20/01-11.111.111/0001-...'.
    QString mascara = QStringLiteral("99-99/99-99.999.999/9999-99-99-999-999.999.999-999.999.999-9");
    int i = 0;
    for (QChar& c : mascara)
        if (c == QLatin1Char('9'))
            c = digitos.at(i++);
    return mascara;
}

// Raw 44-digit keys: notes store them through chaveFormatada, while cancellations store them as
// they are.
const QString kChave1 = QStringLiteral("35200111111111000191550010000000011000000010");
const QString kChave2 = QStringLiteral("35200222222222000191550010000000021000000020");

// Each helper inserts through exec and asserts it returned no error; a failed insert ends the
// helper and marks the test failed.
struct Banco : TempDatabase {
    // Inserts one note of CNPJ '11111111000191', model 55, series 1 with ID 0; an empty chave
    // stores a null string-typed value in CHAVENFE instead of a formatted key.
    void nota(const QString& ie, const QString& numnf, const QDate& emissao, const QString& mes,
              const QString& chave = {}) {
        ASSERT_EQ(exec(QStringLiteral("insert into TBNF (ID, CNPJ, IE, NUMNF, MODELO, SERIE, DTEMISSAO, MESANOAPU, "
                                      "CHAVENFE) values (0, '11111111000191', :IE, :NUMNF, '55', '1', :DT, :MES, :CH)"),
                       {{QStringLiteral("IE"), ie},
                        {QStringLiteral("NUMNF"), numnf},
                        {QStringLiteral("DT"), emissao},
                        {QStringLiteral("MES"), mes},
                        {QStringLiteral("CH"),
                         chave.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(chaveFormatada(chave))}}),
                  QString());
    }
    // Item rows carry no period; they match their note by IE, NUMNF, model, series and issue date,
    // bound here as midnight of that day.
    void item(const QString& ie, const QString& numnf, const QDate& emissao, int numitem) {
        ASSERT_EQ(exec(QStringLiteral("insert into TBITNF (ID, CNPJ, IE, NUMNF, MODELO, SERIE, DTEMISSAO, NUMITEM) "
                                      "values (0, '11111111000191', :IE, :NUMNF, '55', '1', :DT, :N)"),
                       {{QStringLiteral("IE"), ie},
                        {QStringLiteral("NUMNF"), numnf},
                        {QStringLiteral("DT"), QDateTime(emissao, QTime(0, 0))},
                        {QStringLiteral("N"), numitem}}),
                  QString());
    }
    // Adds a note and its single item to the TBNF61 pair with the same parameters; the issue date
    // is day 5 of 2020 in the month taken from mes, so '022020' gives 2020-02-05 and '052021'
    // gives 2020-05-05.
    void consumidor(const QString& numnf, const QString& mes) {
        const QVariantMap p = {{QStringLiteral("N"), numnf},
                               {QStringLiteral("DT"), QDate(2020, mes.left(2).toInt(), 5)},
                               {QStringLiteral("MES"), mes}};
        ASSERT_EQ(exec(QStringLiteral("insert into TBNF61 (ID, MODELO, SERIE, SUBSERIE, NUMNF, DTEMISSAO, MESANOAPU) "
                                      "values (0, '02', 'D', '1', :N, :DT, :MES)"),
                       p),
                  QString());
        ASSERT_EQ(exec(QStringLiteral("insert into TBITNF61 (ID, MODELO, SERIE, SUBSERIE, NUMNF, DTEMISSAO, NUMITEM, "
                                      "MESANOAPU) values (0, '02', 'D', '1', :N, :DT, 1, :MES)"),
                       p),
                  QString());
    }
    // Transport documents record their period in MESANO rather than MESANOAPU.
    void transporte(const QString& mes) {
        ASSERT_EQ(exec(QStringLiteral("insert into TBCTRC (ID, MESANO, NUMCTRC) values (0, :MES, '1')"),
                       {{QStringLiteral("MES"), mes}}),
                  QString());
    }
    // One inventory header and one item pointing to it through IDINV.
    void inventario(int id, const QString& descricao) {
        ASSERT_EQ(exec(QStringLiteral("insert into TBPRINV (ID, DESCRICAO) values (:ID, :D)"),
                       {{QStringLiteral("ID"), id}, {QStringLiteral("D"), descricao}}),
                  QString());
        ASSERT_EQ(exec(QStringLiteral("insert into TBPRINVITEM (IDINV, IDITEM, PRODUTO) values (:ID, 1, 'P')"),
                       {{QStringLiteral("ID"), id}}),
                  QString());
    }
    void cancelamento(const QString& chave) {
        ASSERT_EQ(
            exec(QStringLiteral("insert into TBNFCANC (ID, CHAVE) values (0, :C)"), {{QStringLiteral("C"), chave}}),
            QString());
    }
    // Rows in query order, compared whole against expected lists.
    QList<QVariantList> lista(const QString& sql) { return rows(sql); }

    // Two periods, 01/2020 and 02/2020, sharing a note key across them; a transport document alone
    // in 03/2020; an inventory named like a period.
    void preenche() {
        const QDate dia(2020, 1, 10);
        nota(QStringLiteral("I1"), QStringLiteral("000000001"), dia, QStringLiteral("012020"), kChave1);
        nota(QStringLiteral("I2"), QStringLiteral("000000001"), dia, QStringLiteral("012020"));
        nota(QStringLiteral("I1"), QStringLiteral("000000001"), dia, QStringLiteral("022020")); // twin of the first
        nota(QStringLiteral("I1"), QStringLiteral("000000002"), QDate(2020, 2, 3), QStringLiteral("022020"), kChave2);
        item(QStringLiteral("I1"), QStringLiteral("000000001"), dia, 1);
        item(QStringLiteral("I1"), QStringLiteral("000000001"), dia, 2);
        item(QStringLiteral("I2"), QStringLiteral("000000001"), dia, 1);
        // Items 1 and 2 of I1 000000001 match both the 01/2020 note and its 02/2020 twin, since
        // items carry no period.
        item(QStringLiteral("I1"), QStringLiteral("000000002"), QDate(2020, 2, 3), 1);
        // An item kept before items carried the IE belongs to its note whatever the note's IE.
        nota(QStringLiteral("I3"), QStringLiteral("000000003"), dia, QStringLiteral("012020"));
        item(QString(), QStringLiteral("000000003"), dia, 1);
        // Both keyed notes are cancelled: kChave1 belongs to 01/2020 and kChave2 to 02/2020.
        cancelamento(kChave1);
        cancelamento(kChave2);
        consumidor(QStringLiteral("000001"), QStringLiteral("012020"));
        consumidor(QStringLiteral("000002"), QStringLiteral("022020"));
        transporte(QStringLiteral("012020"));
        transporte(QStringLiteral("032020"));
        // Inventory 1 shares its name with period 01/2020; inventory 2 is named like a period that
        // has no documents.
        inventario(1, QStringLiteral("01/2020"));
        inventario(2, QStringLiteral("12/2019"));
        // The GNRE row sits in 01/2020 yet must survive both cleanups; the TBPR product is a
        // register row that must survive too.
        ASSERT_EQ(exec(QStringLiteral("insert into TBGNRE (ID, MESANO) values (0, '012020')")), QString());
        ASSERT_EQ(exec(QStringLiteral("insert into TBPR (PRODUTO, DESCRICAO) values ('P', 'CANETA')")), QString());
    }
    // Count narrowed to int for the comparisons; ClaApiFdbConta reads count(*) as a 64-bit value.
    int conta(const QString& tabela) { return static_cast<int>(ClaApiFdbConta(tabela)); }
    qint64 ClaApiFdbConta(const QString& tabela) {
        return scalar(QStringLiteral("select count(*) from ") + tabela).toLongLong();
    }
};

} // namespace

TEST(Limpeza, ListsThePeriodsOfEveryDocumentTableThenTheInventories) {
    Banco banco;
    ASSERT_TRUE(banco.ok());
    banco.preenche();
    const QStringList lista = ZepLimpeza::PeriodosDisponiveis(banco.db());
    // Four entries: the three document periods first, in any order, then inventory descriptions
    // not already listed.
    ASSERT_EQ(lista.size(), 4) << qPrintable(lista.join(QLatin1Char(' ')));
    const QStringList periodos = lista.mid(0, 3);
    EXPECT_EQ(QSet<QString>(periodos.begin(), periodos.end()),
              QSet<QString>({QStringLiteral("01/2020"), QStringLiteral("02/2020"), QStringLiteral("03/2020")}));
    // "01/2020" is also an inventory: listed once.
    EXPECT_EQ(lista.last(), QStringLiteral("12/2019"));
    // PeriodoGravado turns the shown MM/YYYY form into the stored MMYYYY form.
    EXPECT_EQ(ZepLimpeza::PeriodoGravado(QStringLiteral("01/2020")), QStringLiteral("012020"));
}

TEST(Limpeza, PartialRemovesOnlyThePeriodsDocumentsAndTheirCancellations) {
    Banco banco;
    ASSERT_TRUE(banco.ok());
    banco.preenche();
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ZepLimpeza::LimpezaParcial(banco.db(), QStringLiteral("01/2020")));
    // Success raises no dialog; the result alone reports it.
    EXPECT_TRUE(dialogs.events.isEmpty()) << qPrintable(dialogs.lastText());

    // Both notes of the period went, whatever their IE; the twin of another period stayed.
    EXPECT_EQ(banco.lista(QStringLiteral("select IE, NUMNF, MESANOAPU from TBNF order by NUMNF")),
              (QList<QVariantList>{{QStringLiteral("I1"), QStringLiteral("000000001"), QStringLiteral("022020")},
                                   {QStringLiteral("I1"), QStringLiteral("000000002"), QStringLiteral("022020")}}));
    // The twin keeps the items of its key; the removed note of IE I2 took its item along.
    EXPECT_EQ(banco.lista(QStringLiteral("select IE, NUMNF, NUMITEM from TBITNF order by NUMNF, NUMITEM")),
              (QList<QVariantList>{{QStringLiteral("I1"), QStringLiteral("000000001"), 1},
                                   {QStringLiteral("I1"), QStringLiteral("000000001"), 2},
                                   {QStringLiteral("I1"), QStringLiteral("000000002"), 1}}));
    // Only kChave2's cancellation remains: kChave1's went with its 01/2020 note, though the note
    // holds the key formatted and the cancellation holds bare digits.
    EXPECT_EQ(banco.lista(QStringLiteral("select CHAVE from TBNFCANC")), (QList<QVariantList>{{kChave2}}));
    // Consumer notes of 01/2020 and their items are gone from both TBNF61 tables.
    EXPECT_EQ(banco.lista(QStringLiteral("select NUMNF from TBNF61")),
              (QList<QVariantList>{{QStringLiteral("000002")}}));
    EXPECT_EQ(banco.lista(QStringLiteral("select NUMNF from TBITNF61")),
              (QList<QVariantList>{{QStringLiteral("000002")}}));
    // The 01/2020 transport document is gone; the 03/2020 one stays.
    EXPECT_EQ(banco.lista(QStringLiteral("select MESANO from TBCTRC")),
              (QList<QVariantList>{{QStringLiteral("032020")}}));
    // The inventory named like the period went with it, its items too.
    EXPECT_EQ(banco.lista(QStringLiteral("select ID from TBPRINV")), (QList<QVariantList>{{2}}));
    EXPECT_EQ(banco.lista(QStringLiteral("select IDINV from TBPRINVITEM")), (QList<QVariantList>{{2}}));
    // The GNRE row of 01/2020 and the product stay, so the partial cleanup reaches only the tables
    // checked above.
    EXPECT_EQ(banco.conta(QStringLiteral("TBGNRE")), 1);
    EXPECT_EQ(banco.conta(QStringLiteral("TBPR")), 1);

    // A period only transport documents have removes only them.
    ASSERT_TRUE(ZepLimpeza::LimpezaParcial(banco.db(), QStringLiteral("03/2020")));
    EXPECT_EQ(banco.conta(QStringLiteral("TBCTRC")), 0);
    EXPECT_EQ(banco.conta(QStringLiteral("TBNF")), 2);
    EXPECT_EQ(banco.conta(QStringLiteral("TBNF61")), 1);
    // Inventory 2 is untouched, since '03/2020' names no inventory.
    EXPECT_EQ(banco.conta(QStringLiteral("TBPRINV")), 1);

    // An inventory description removes that inventory only.
    ASSERT_TRUE(ZepLimpeza::LimpezaParcial(banco.db(), QStringLiteral("12/2019")));
    EXPECT_EQ(banco.conta(QStringLiteral("TBPRINV")), 0);
    EXPECT_EQ(banco.conta(QStringLiteral("TBPRINVITEM")), 0);
    // Notes are untouched because no document has period 12/2019.
    EXPECT_EQ(banco.conta(QStringLiteral("TBNF")), 2);
}

TEST(Limpeza, AFailingStatementUndoesTheWholePartialCleanup) {
    Banco banco;
    ASSERT_TRUE(banco.ok());
    banco.preenche();
    // A trigger that refuses deleting transport documents makes the cleanup fail midway.
    ASSERT_EQ(banco.exec(QStringLiteral("create exception EXC_TESTE 'recusado'")), QString());
    // Makes the cleanup fail once it reaches TBCTRC; any rows it deleted before then must come
    // back.
    ASSERT_EQ(banco.exec(QStringLiteral("create trigger TRIG_TESTE for TBCTRC before delete as begin "
                                        "exception EXC_TESTE; end")),
              QString());
    ScriptedDialogs dialogs;
    const TResultado r = ZepLimpeza::LimpezaParcial(banco.db(), QStringLiteral("01/2020"));
    ASSERT_FALSE(r);
    EXPECT_EQ(r.Aviso().tipo, DialogKind::Error);
    // The error text opens with 'Erro DSQL: ' and a carriage return, then carries the exception
    // message 'recusado'.
    EXPECT_TRUE(r.Texto().startsWith(QStringLiteral("Erro DSQL: \r"))) << qPrintable(r.Texto());
    EXPECT_TRUE(r.Texto().contains(QStringLiteral("recusado"))) << qPrintable(r.Texto());
    // The failure comes back in the result instead of a dialog.
    EXPECT_TRUE(dialogs.events.isEmpty());
    // Counts match preenche: five notes (four plus I3's), five items, two cancellations and two
    // consumer notes, so no earlier delete survived.
    EXPECT_EQ(banco.conta(QStringLiteral("TBNF")), 5);
    EXPECT_EQ(banco.conta(QStringLiteral("TBITNF")), 5);
    EXPECT_EQ(banco.conta(QStringLiteral("TBNFCANC")), 2);
    EXPECT_EQ(banco.conta(QStringLiteral("TBNF61")), 2);
}

TEST(Limpeza, TotalEmptiesTheDocumentsKeepsTheRegistersAndRestartsTheNumbering) {
    Banco banco;
    ASSERT_TRUE(banco.ok());
    banco.preenche();
    // A TBSTGER row, so the total cleanup is seen to empty that table too.
    ASSERT_EQ(banco.exec(QStringLiteral("insert into TBSTGER (TIPO, REGISTRO, MESANO) values ('50', 'X', '012020')")),
              QString());
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ZepLimpeza::LimpezaTotal(banco.db()));
    EXPECT_TRUE(dialogs.events.isEmpty()) << qPrintable(dialogs.lastText());
    // Every document table, both inventory tables and TBSTGER must be empty.
    for (const char* tabela :
         {"TBNF", "TBITNF", "TBSTGER", "TBNFCANC", "TBPRINV", "TBPRINVITEM", "TBNF61", "TBITNF61", "TBCTRC"})
        EXPECT_EQ(banco.conta(QLatin1String(tabela)), 0) << tabela;
    // The product register and the GNRE row survive the total cleanup.
    EXPECT_EQ(banco.conta(QStringLiteral("TBPR")), 1);
    EXPECT_EQ(banco.conta(QStringLiteral("TBGNRE")), 1);

    // Documents inserted with ID 0 must each read back ID 1, showing each table's numbering
    // started over instead of continuing past the removed rows.
    banco.nota(QStringLiteral("I1"), QStringLiteral("000000009"), QDate(2021, 5, 1), QStringLiteral("052021"));
    banco.item(QStringLiteral("I1"), QStringLiteral("000000009"), QDate(2021, 5, 1), 1);
    banco.consumidor(QStringLiteral("000009"), QStringLiteral("052021"));
    banco.transporte(QStringLiteral("052021"));
    banco.cancelamento(kChave1);
    for (const char* tabela : {"TBNF", "TBITNF", "TBNF61", "TBITNF61", "TBCTRC", "TBNFCANC"})
        EXPECT_EQ(banco.scalar(QStringLiteral("select ID from ") + QLatin1String(tabela)).toInt(), 1) << tabela;
}
