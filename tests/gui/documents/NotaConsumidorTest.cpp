// The consumer-note screen driven as a user would: the key's exit checks, identification on
// leaving the date, items through the editor, the consistency check of OK and deletion.
#include "GuiTestSupport.h"
#include "ScriptedDialogs.h"
#include "TempDatabase.h"
#include "common/GlobalState.h"
#include "common/gui/ZepForms.h"
#include "db/TClaMemTable.h"
#include "db/ZepDinheiro.h"
#include "documents/gui/TFormCadNewITNF61.h"
#include "documents/gui/TFormNF61.h"
#include "documents/gui/TFormSelNF61.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Each test starts with cleared global state and a temporary database holding one product.
class NotaConsumidorTela : public ::testing::Test {
protected:
    void SetUp() override {
        GlobalState().Clear();
        ASSERT_TRUE(banco.ok());
        // Product LAP1 with an empty NCM, looked up by the item editor.
        ASSERT_EQ(banco.exec(QStringLiteral(
                      "INSERT INTO TBPR (PRODUTO, DESCRICAO, UNIDADE, NCM) VALUES ('LAP1', 'LAPIS', 'UN', '')")),
                  QString());
    }
    void TearDown() override { GlobalState().Clear(); }

    // Types the key of a note of last month and leaves the date (answering the question).
    void digitaChave(TFormNF61& f, const QString& numero) {
        // Leaving each key field triggers its check: the period proposes model and series, the
        // number fills the UF, and leaving the date asks the identification question, whose answer
        // the caller must queue beforehand.
        const QDate dia = QDate::currentDate().addMonths(-1);
        TypeText(f.MaskEditMesAno, dia.toString(QStringLiteral("MMyyyy")));
        MoveFocus(f.EditModelo);
        QApplication::processEvents();
        TypeText(f.EditNumNF, numero);
        MoveFocus(f.EditUF);
        QApplication::processEvents();
        TypeText(f.DateEditEmissao, dia.toString(QStringLiteral("ddMMyyyy")));
        MoveFocus(f.CEBCIcms);
        QApplication::processEvents();
    }

    TempDatabase banco;
    ScriptedDialogs dialogs;
};

// Fills the item editor and presses OK.
ModalRunner item(const QString& produto, const QString& valor, const QString& aliq) {
    // Captures by value because the runner is called after item() has returned.
    return [=](QDialog& d) {
        auto& e = dynamic_cast<TFormCadNewITNF61&>(d);
        ShowActive(e);
        TypeText(e.EditProduto, produto);
        MoveFocus(e.EditQuantidade);
        // Quantity is always 3, which the list shows as "3,00".
        TypeText(e.EditQuantidade, QStringLiteral("3"));
        TypeText(e.EditValor, valor);
        TypeText(e.EditAliqIcms, aliq);
        e.ButtonOK->click();
        QApplication::processEvents();
        const int r = e.result();
        // Hidden so the note screen regains activity; its result goes back to the button that
        // opened it.
        e.hide();
        return r;
    };
}

} // namespace

TEST_F(NotaConsumidorTela, ChecagensDaChaveAoSairDosCampos) {
    TFormNF61 f;
    ShowActive(f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Notas Fiscais - Consumidor"));
    // A valid period proposes model 02 and series D and goes to the subseries.
    TypeText(f.MaskEditMesAno, QStringLiteral("032024"));
    MoveFocus(f.EditModelo);
    QApplication::processEvents();
    EXPECT_EQ(f.EditModelo->text(), QStringLiteral("02"));
    EXPECT_EQ(f.EditSerie->text(), QStringLiteral("D"));
    EXPECT_EQ(QApplication::focusWidget(), f.edSubSerie);

    // For each case the bad text is typed, the focus is moved to the next field, and the check
    // must show the message, pull the focus back and keep the typed text.
    const struct {
        QLineEdit* campo;
        const char* texto;
        QWidget* proximo;
        const char* mensagem;
    } casos[] = {
        {f.EditModelo, "01", f.EditSerie,
         "Modelo impróprio para Registro 61\r\rModelos válidos são: 02, 13, 14, 15 e 16"},
        {f.EditModelo, "", f.EditSerie, "Modelo da Nota Fiscal requerido!"},
        {f.edSubSerie, "ABC", f.EditNumNF, "A sub série não pode conter mais que dois caracteres"},
        {f.EditNumNF, "1234567", f.EditUF, "Numero da nota fiscal deve possuir até 6 caracteres"},
        {f.EditNumNF, "12X", f.EditUF, "Conteúdo inválido."},
    };
    for (const auto& c : casos) {
        dialogs.clear();
        TypeText(c.campo, QString::fromUtf8(c.texto));
        MoveFocus(c.proximo);
        QApplication::processEvents();
        EXPECT_EQ(dialogs.lastText(), QString::fromUtf8(c.mensagem)) << c.texto;
        EXPECT_EQ(QApplication::focusWidget(), c.campo) << c.texto;
        EXPECT_EQ(c.campo->text(), QString::fromUtf8(c.texto)); // what was typed stays
        // A valid value is restored before the next case so the earlier field's exit check does
        // not fire again; the last case leaves "12" in the number.
        TypeText(c.campo, c.campo == f.EditModelo ? QStringLiteral("02") : QStringLiteral("12"));
    }
    // The number accepted fills the home UF and goes to the date.
    dialogs.clear();
    // Leaving the number box holding "12" raises no dialog.
    MoveFocus(f.EditUF);
    QApplication::processEvents();
    EXPECT_TRUE(dialogs.events.isEmpty()) << qPrintable(dialogs.texts().join('|'));
    EXPECT_EQ(f.EditUF->text(), QStringLiteral("SP"));
    EXPECT_EQ(QApplication::focusWidget(), f.DateEditEmissao);
    f.ButtonFechar->click();
}

// A zero number is refused after the question; a good one is identified (the number padded, the
// key locked), items are added, numbered and the header checked against them before it is saved.
TEST_F(NotaConsumidorTela, IdentificaIncluiItensEGrava) {
    TFormNF61 f;
    ShowActive(f);
    // The Yes is consumed by the question before the zero number is refused.
    dialogs.confirmAnswers.enqueue(true);
    digitaChave(f, QStringLiteral("000"));
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Número de nota fiscal inválido!"));
    EXPECT_FALSE(f.Identificada());
    EXPECT_EQ(banco.scalar(QStringLiteral("SELECT COUNT(*) FROM TBNF61")).toInt(), 0);

    dialogs.clear();
    dialogs.confirmAnswers.enqueue(true);
    digitaChave(f, QStringLiteral("12"));
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Confirma a identificação da Nota Fiscal?")});
    ASSERT_TRUE(f.Identificada());
    // "12" is padded with zeros to six digits.
    EXPECT_EQ(f.EditNumNF->text(), QStringLiteral("000012"));
    EXPECT_FALSE(f.EditNumNF->isEnabled());
    // Identification already stores the note, under the id the screen reports.
    EXPECT_EQ(banco.scalar(QStringLiteral("SELECT ID FROM TBNF61 WHERE NUMNF = '000012'")).toInt(), f.IdNota());

    {
        // The editor runner is in force only inside these braces; both clicks add an item of 3 ×
        // 100,00 at 18.
        ModalRunnerGuard editor(item(QStringLiteral("LAP1"), QStringLiteral("100,00"), QStringLiteral("18")));
        f.BtIncluirProduto->click();
        f.BtIncluirProduto->click();
    }
    ShowActive(f);
    ASSERT_EQ(f.Lista->rowCount(), 2);
    // Column 0 holds the item number, column 4 the quantity.
    EXPECT_EQ(f.Lista->item(1, 0)->text(), QStringLiteral("2"));
    EXPECT_EQ(f.Lista->item(1, 4)->text(), QStringLiteral("3,00"));

    // The ICMS 0,06 away from the items' 36,00 stops the save; the typed amounts stay.
    dialogs.clear();
    // Items sum to 200,00 and ICMS 2 × 100,00 × 18 % = 36,00, so 36,06 differs by 0,06.
    TypeText(f.CETotalNF, QStringLiteral("200,00"));
    TypeText(f.CEIcms, QStringLiteral("36,06"));
    f.ButtonOK->click();
    QApplication::processEvents();
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Valores divergentes em: 0,06\rValor Total ICMS = 36,06\rSomatória "
                                                 "dos Valores de ICMS nos Itens\rFormula utilizada VrBC * Aliquota = "
                                                 "36,00"));
    EXPECT_EQ(QApplication::focusWidget(), f.CEIcms);
    EXPECT_EQ(f.CEIcms->text(), QStringLiteral("36,06"));
    EXPECT_TRUE(f.Identificada());

    dialogs.clear();
    TypeText(f.CEIcms, QStringLiteral("36,00"));
    f.ButtonOK->click();
    QApplication::processEvents();
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Operação realizada com sucesso!"));
    // A successful save leaves the screen unidentified with the key editable again.
    EXPECT_FALSE(f.Identificada());
    EXPECT_TRUE(f.EditNumNF->isEnabled());
    // 200,00 and 36,00 are read back as 20000 and 3600 cents.
    EXPECT_EQ(LeCentavos(banco.scalar(QStringLiteral("SELECT VLRTOTAL FROM TBNF61 WHERE NUMNF = '000012'"))), 20000);
    EXPECT_EQ(LeCentavos(banco.scalar(QStringLiteral("SELECT VLRICMS FROM TBNF61 WHERE NUMNF = '000012'"))), 3600);
    f.ButtonFechar->click();
}

// The same key again finds the stored note without a question; deleting an item renumbers the
// rest; deleting the note removes it with its items.
TEST_F(NotaConsumidorTela, ExcluiItemENota) {
    TFormNF61 f;
    ShowActive(f);
    dialogs.confirmAnswers.enqueue(true);
    digitaChave(f, QStringLiteral("7"));
    ASSERT_TRUE(f.Identificada());
    {
        ModalRunnerGuard editor(item(QStringLiteral("LAP1"), QStringLiteral("10,00"), QStringLiteral("7")));
        // Three identical items numbered 1 to 3.
        for (int i = 0; i < 3; ++i)
            f.BtIncluirProduto->click();
    }
    ASSERT_EQ(f.Lista->rowCount(), 3);
    dialogs.clear();
    // Yes for the item deletion question, whose text is checked below.
    dialogs.confirmAnswers.enqueue(true);
    f.Lista->selectRow(0);
    f.BtExcluirProduto->click();
    EXPECT_EQ(dialogs.texts().value(0), QStringLiteral("Produto..: LAP1\rDescrição: LAPIS\rUnidade..: UN\rQuantid..: "
                                                       "3,00\rValor  ..: 10,00\rTem certeza da exclusão do item desta "
                                                       "nota fiscal?"));
    // Deleting row 0 renumbers the remaining items from 1.
    ASSERT_EQ(f.Lista->rowCount(), 2);
    EXPECT_EQ(f.Lista->item(0, 0)->text(), QStringLiteral("1"));
    EXPECT_EQ(f.Lista->item(1, 0)->text(), QStringLiteral("2"));

    dialogs.clear();
    dialogs.confirmAnswers.enqueue(true);
    f.ButtonExcluir->click();
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Operação realizada com sucesso!"));
    // The note's deletion also removes its items.
    EXPECT_EQ(banco.scalar(QStringLiteral("SELECT COUNT(*) FROM TBNF61")).toInt(), 0);
    EXPECT_EQ(banco.scalar(QStringLiteral("SELECT COUNT(*) FROM TBITNF61")).toInt(), 0);
    EXPECT_FALSE(f.Identificada());
    f.ButtonFechar->click();
}

// Closing after identifying a new note asks whether to drop it; Yes removes it.
TEST_F(NotaConsumidorTela, FecharNotaNovaPerguntaECancela) {
    TFormNF61 f;
    ShowActive(f);
    dialogs.confirmAnswers.enqueue(true);
    digitaChave(f, QStringLiteral("9"));
    ASSERT_TRUE(f.Identificada());
    dialogs.clear();
    // No keeps the screen open and the already stored note in place.
    dialogs.confirmAnswers.enqueue(false);
    f.ButtonFechar->click();
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Atenção. Os dados referente a nota fiscal\r ainda não foram salvos. "
                                                 "Deseja cancelar a\r a mesma?"));
    EXPECT_TRUE(f.isVisible());
    // Identification stored the row, so it exists before any save.
    EXPECT_EQ(banco.scalar(QStringLiteral("SELECT COUNT(*) FROM TBNF61")).toInt(), 1);
    dialogs.confirmAnswers.enqueue(true);
    f.ButtonFechar->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(banco.scalar(QStringLiteral("SELECT COUNT(*) FROM TBNF61")).toInt(), 0);
}

// The list holds the consumer notes and the imported NFC-e, the NFC-e with the month of its date
// as period; the number search finds either width; an NFC-e opens read-only with its amounts.
TEST_F(NotaConsumidorTela, ListaENfceSomenteLeitura) {
    // One consumer note stored directly with total 10, giving the list its first row.
    ASSERT_EQ(banco.exec(QStringLiteral("INSERT INTO TBNF61 (ID, MODELO, SERIE, SUBSERIE, NUMNF, UF, DTEMISSAO, "
                                        "MESANOAPU, VLRTOTAL) VALUES (0, '02', 'D', '', '000031', 'SP', "
                                        "'2024-03-05', '032024', 10)")),
              QString());
    // An NFC-e in the fiscal-note table with a nine-digit number and empty period, so the period
    // shown must come from its date.
    ASSERT_EQ(banco.exec(QStringLiteral("INSERT INTO TBNF (ID, CNPJ, NUMNF, MODELO, SERIE, DTEMISSAO, IE, UF, "
                                        "VLRBC, VLRICMS, VLROUTDESP, VLRFRETE, VLRSEGURO, VLRDESC, VLRTOTAL, "
                                        "MESANOAPU, SITUACAO, TIPO) VALUES (0, '', '000000457', '65', '1', "
                                        "'2024-04-09', '', 'SP', 50, 9, 1, 2, 3, 0, 56, '', '1', 'NFE')")),
              QString());
    ASSERT_EQ(banco.exec(QStringLiteral("INSERT INTO TBITNF (ID, CNPJ, IE, NUMNF, MODELO, SERIE, DTEMISSAO, "
                                        "NUMITEM, PRODUTO, QTD, VLRPROD, ALIQICMS, VLRBC, VLROUTDESP) VALUES (0, '', "
                                        "'', '000000457', '65', '1', '2024-04-09', 1, 'LAP1', 2, 50, 18, 50, 1)")),
              QString());
    TFormNF61 f;
    ShowActive(f);
    QString periodoNfce;
    {
        ModalRunnerGuard lista([&](QDialog& d) {
            auto& l = dynamic_cast<TFormSelNF61&>(d);
            ShowActive(l);
            EXPECT_EQ(l.windowTitle(), QStringLiteral("Localizar Nota Fiscal - Consumidor"));
            // Two rows: the consumer note and the NFC-e.
            EXPECT_EQ(l.Lista().count(), 2);
            // "457" finds the nine-digit "000000457".
            TypeText(l.EditNumNF, QStringLiteral("457"));
            l.SpeedButton1->click();
            periodoNfce = l.TextoAtual(QStringLiteral("MESANOAPU"));
            l.BitBtnOK->click();
            const int r = l.result();
            l.hide();
            return r;
        });
        f.ButtonLocalizar->click();
    }
    // Taken from the date 2024-04-09.
    EXPECT_EQ(periodoNfce, QStringLiteral("042024"));
    EXPECT_EQ(f.EditNumNF->text(), QStringLiteral("000000457"));
    EXPECT_FALSE(f.EditNumNF->isEnabled());
    EXPECT_FALSE(f.ButtonOK->isEnabled());
    EXPECT_FALSE(f.BtIncluirProduto->isEnabled());
    EXPECT_FALSE(f.ButtonExcluir->isEnabled());
    // The inserted row has VLROUTDESP 1; the expected 5,00 equals its freight 2 plus insurance 3,
    // and its total 56 is 50 + 1 + 2 + 3.
    EXPECT_EQ(f.edValorOutras->text(), QStringLiteral("1,00"));
    EXPECT_EQ(f.edValorNaoTributado->text(), QStringLiteral("5,00"));
    EXPECT_EQ(f.CETotalNF->text(), QStringLiteral("56,00"));
    ASSERT_EQ(f.Lista->rowCount(), 1);
    // Column 2 shows the product description from TBPR.
    EXPECT_EQ(f.Lista->item(0, 2)->text(), QStringLiteral("LAPIS"));
    // Closing a read-only NFC-e asks nothing.
    dialogs.clear();
    f.ButtonFechar->click();
    EXPECT_TRUE(dialogs.events.isEmpty()) << qPrintable(dialogs.texts().join('|'));
    EXPECT_FALSE(f.isVisible());
}

// The item editor: an unknown product asks to register it (No keeps the focus there), a rate
// above 99 is refused and keeps the editor open, an empty value is named on OK, and a taxed item
// takes its value as its ICMS base.
TEST_F(NotaConsumidorTela, EditorDeItemConfereProdutoEAliquota) {
    TFormCadNewITNF61 e;
    ShowActive(e);
    EXPECT_EQ(e.windowTitle(), QStringLiteral("Itens da Nota Fiscal - Consumidor"));
    EXPECT_TRUE(e.EditBcIcms->isVisible());
    EXPECT_TRUE(e.EditBcIcms->isEnabled());
    // No to registering the unknown product keeps the focus on the product box.
    dialogs.confirmAnswers.enqueue(false);
    TypeText(e.EditProduto, QStringLiteral("NOVO"));
    MoveFocus(e.EditQuantidade);
    QApplication::processEvents();
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Produto não existente. Deseja cadastrar?"));
    EXPECT_EQ(QApplication::focusWidget(), e.EditProduto);

    TypeText(e.EditProduto, QStringLiteral("LAP1"));
    MoveFocus(e.EditQuantidade);
    QApplication::processEvents();
    EXPECT_EQ(e.EditDescricao->text(), QStringLiteral("LAPIS"));
    dialogs.clear();
    // A rate of 150 is refused and the editor stays open.
    TypeText(e.EditAliqIcms, QStringLiteral("150"));
    e.ButtonOK->click();
    QApplication::processEvents();
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Aliquota com valor inválido."));
    EXPECT_TRUE(e.isVisible());
    TypeText(e.EditAliqIcms, QStringLiteral("18"));
    // An emptied value is reported on OK with the focus returned to it.
    TypeText(e.EditValor, QString());
    dialogs.clear();
    e.ButtonOK->click();
    QApplication::processEvents();
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Valor inválido"));
    EXPECT_EQ(QApplication::focusWidget(), e.EditValor);
    TypeText(e.EditValor, QStringLiteral("12,34"));
    e.ButtonOK->click();
    QApplication::processEvents();
    EXPECT_EQ(e.result(), QDialog::Accepted);
    // Rate 18 is stored as 1800, in hundredths like the amounts, and the value 12,34 is copied
    // into the ICMS base.
    EXPECT_EQ(e.Item().vlrProd, 1234);
    EXPECT_EQ(e.Item().aliq, 1800);
    EXPECT_EQ(e.EditBcIcms->text(), QStringLiteral("12,34"));
    EXPECT_EQ(e.Item().bc, 1234);
}
