// The fiscal-note screen driven as a user would: the exit checks of the header, a whole note typed
// with the keyboard alone (Enter as Tab) and generated, reopening and saving again, the items with
// their editor, closing, an imported note, the consultation's navigator and the printed page.
#include "GuiTestSupport.h"
#include "ScriptedDialogs.h"
#include "TempDatabase.h"
#include "TestSupport.h"
#include "app/gui/TFormMain.h"
#include "common/GlobalState.h"
#include "common/TClaPath.h"
#include "common/gui/TZepNavigator.h"
#include "common/gui/ZepForms.h"
#include "db/TClaMemTable.h"
#include "db/ZepDinheiro.h"
#include "documents/gui/TFormCadNewITNF.h"
#include "documents/gui/TFormCadNewPro.h"
#include "documents/gui/TFormNF.h"
#include "documents/gui/TFormSelNF.h"
#include "documents/gui/TFormSelParticipante.h"
#include "sintegra/TClaGeraArquivo.h"
#include "view/gui/TFormViewText.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The one participant CNPJ shared by the TBPART row inserted in SetUp, the CNPJ typed in
// identifica, the imported and listed notes' rows, and the expected start of register 50, so that
// all of them point at the same participant.
const QString kCnpj = QStringLiteral("11444777000161");

// Picks the first row of a list screen with its OK button.
template <class Lista> int escolhePrimeiro(QDialog& d) {
    auto& l = dynamic_cast<Lista&>(d);
    ShowActive(l);
    l.BitBtnOK->click();
    const int r = l.result();
    // Hidden once the result is read, so that the calling screen can be made active again by the
    // next ShowActive.
    l.hide();
    return r;
}

// Each test gets a fresh temporary directory, path instance, database and scripted dialogs.
// Members are built in declaration order, so dir must stay declared before path, whose initializer
// reads dir.path().
class NotaFiscalTela : public ::testing::Test {
protected:
    void SetUp() override {
        // Cleared here and again in TearDown, so that global state left by one test never reaches
        // the next.
        GlobalState().Clear();
        path.TabPath = SourceTabelasPath();
        // The temporary folder is created up front, since the printing test reads arquivo.txt from
        // it.
        QDir().mkpath(path.TempPath);
        TClaPath::SetInstance(&path);
        // Every screen opened modally goes to the test's responder; none blocks the run.
        SetModalRunner([this](QDialog& d) { return responder ? responder(d) : int(QDialog::Rejected); });
        // A fatal assertion in SetUp stops the test before any screen opens on a database that
        // failed.
        ASSERT_TRUE(banco.ok());
        // exec returns an empty string on success, which is why each insert is compared to
        // QString(). LAP1 is the product that the item editor tests look up.
        ASSERT_EQ(banco.exec(QStringLiteral("INSERT INTO TBPR (PRODUTO, DESCRICAO, UNIDADE, NCM) VALUES ('LAP1', "
                                            "'LAPIS', 'UN', '96091000')")),
                  QString());
        // This participant is the only row in TBPART, so "pick the first" in escolhePrimeiro
        // always lands on it.
        ASSERT_EQ(banco.exec(QStringLiteral("INSERT INTO TBPART (IDPART, NOME, CNPJ, CPF, IE, UF) VALUES (0, "
                                            "'PAPEIS SA', :C, '', 'ISENTO', 'SP')"),
                             {{":C", kCnpj}}),
                  QString());
    }
    void TearDown() override {
        // The runner lambda captures this, so it is removed before the fixture's members are
        // destroyed. The path instance is unregistered for the same reason.
        SetModalRunner(nullptr);
        TClaPath::SetInstance(nullptr);
        GlobalState().Clear();
    }

    // Types into the focused field and presses Enter, as the user does.
    static void digita(const QString& texto) {
        // A fatal assertion inside a void helper returns only from digita; the test carries on,
        // and its later checks report the failure.
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        // Empty text sends only Enter, which is how the walk passes over combo boxes and buttons.
        if (!texto.isEmpty())
            QTest::keyClicks(w, texto);
        QTest::keyClick(w, Qt::Key_Return);
        // Events are processed so that the exit check of the field just left, and any message box
        // it opens, finish before the next key.
        QApplication::processEvents();
    }
    // Gives the focused widget's objectName, so checks compare names; it is an empty string when
    // nothing has focus.
    static QString foco() {
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }

    // Fills the key with the checks off and identifies the note by leaving the date.
    void identifica(TFormNF& f, const QString& modelo, const QString& numero, const QDate& dia) {
        // The period is typed as MMyyyy, so 5 March 2024 becomes "032024"; the mask later shows it
        // as "03/2024".
        TypeText(f.MaskEditMesAno, dia.toString(QStringLiteral("MMyyyy")));
        TypeText(f.EditModelo, modelo);
        TypeText(f.EditSerie, QStringLiteral("1"));
        TypeText(f.EditNumNF, numero);
        // Leaving the number opens the participant list; the first one is picked.
        responder = [](QDialog& d) { return escolhePrimeiro<TFormSelParticipante>(d); };
        MoveFocus(f.EditCGC);
        QApplication::processEvents();
        responder = nullptr;
        // The participant list took activation, so the note screen is activated again before
        // typing continues.
        ShowActive(f);
        TypeText(f.EditCGC, kCnpj);
        TypeText(f.EditUF, QStringLiteral("SP"));
        TypeText(f.EditIE, QStringLiteral("ISENTO"));
        // The emission date is typed as ddMMyyyy, so 5 March 2024 becomes "05032024".
        TypeText(f.DateEditEmissao, dia.toString(QStringLiteral("ddMMyyyy")));
        // The Yes answer is queued before leaving the date, because moving to the CFOP is what
        // asks for confirmation of the identification.
        dialogs.confirmAnswers.enqueue(true);
        MoveFocus(f.EditCFOP);
        QApplication::processEvents();
    }

    // Rows in TBNF. Tests use it to see whether a note was stored, kept or deleted.
    int notas() { return banco.scalar(QStringLiteral("SELECT COUNT(*) FROM TBNF")).toInt(); }

    // Called by the modal runner for each screen opened modally. Its return value becomes that
    // screen's result.
    ModalRunner responder;
    QTemporaryDir dir;
    TClaPath path{dir.path() + QStringLiteral("/ZEP/Bin")};
    TempDatabase banco;
    // Stands in for message boxes: confirmAnswers is consumed in order by questions, and events
    // records every message shown, which texts(), lastText() and clear() read.
    ScriptedDialogs dialogs;
};

// The item editor filled with the keyboard: product, CFOP, CST, quantity, value, base, base ST,
// rate, IPI, discount, then Enter on OK.
ModalRunner itemPeloTeclado(const QString& produto, const QString& cfop, const QString& valor,
                            const QString& desconto = QStringLiteral("0")) {
    // The values are captured by copy, because the runner is called after itemPeloTeclado has
    // returned.
    return [=](QDialog& d) {
        auto* e = dynamic_cast<TFormCadNewITNF*>(&d);
        // Any other screen is rejected without typing, so keystrokes meant for the editor never
        // reach an unexpected dialog.
        if (!e)
            return int(QDialog::Rejected);
        ShowActive(*e);
        // Ten values in field order, with the CST "000", quantity 10, base equal to the value,
        // base ST 0, rate 18 and IPI 0 fixed. With value 100 this gives an item of 10 units, and
        // the grid later shows "10,000".
        for (const QString& t : {produto, cfop, QStringLiteral("000"), QStringLiteral("10"), valor, valor,
                                 QStringLiteral("0"), QStringLiteral("18"), QStringLiteral("0"), desconto}) {
            QWidget* w = QApplication::focusWidget();
            QTest::keyClicks(w, t);
            QTest::keyClick(w, Qt::Key_Return);
            QApplication::processEvents();
        }
        // EXPECT rather than ASSERT, so the editor is still closed by Enter on OK even when the
        // field walk went astray.
        EXPECT_EQ(QApplication::focusWidget(), e->ButtonOK);
        QTest::keyClick(e->ButtonOK, Qt::Key_Return);
        QApplication::processEvents();
        const int r = e->result();
        e->hide();
        return r;
    };
}

} // namespace

TEST_F(NotaFiscalTela, ChecagensAoSairDosCampos) {
    // Dates are computed from today, so the upper limit in the message and the cases "today
    // accepted, tomorrow refused" hold on any day the test runs.
    const QString hoje = QDate::currentDate().toString(QStringLiteral("ddMMyyyy"));
    const QString amanha = QDate::currentDate().addDays(1).toString(QStringLiteral("ddMMyyyy"));
    const QString mesHoje = QDate::currentDate().toString(QStringLiteral("MMyyyy"));
    const QString limite = QStringLiteral("A data deve ser posterior a 01/01/1995 e menor que ") +
                           QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    const QString pergunta = QStringLiteral("Confirma a identificação da Nota Fiscal?");
    // Each case optionally fills one earlier field, then types into one field and moves focus to
    // the next. It expects either no message, or exactly the joined texts of the messages shown.
    const struct {
        const char* antes; // filled first, with what it holds
        QString textoAntes;
        const char* campo; // then this one is typed and left for the next
        QString texto;
        const char* proximo;
        QString mensagem; // empty: accepted
    } casos[] = {
        {nullptr, {}, "MaskEditMesAno", QStringLiteral("132024"), "EditModelo", QStringLiteral("Mês inválido: 13")},
        {nullptr,
         {},
         "EditModelo",
         QStringLiteral("07"),
         "EditSerie",
         QStringLiteral("Modelo impróprio para Registro 50\r\rModelos válidos são: 01, 04, 06, 21, 22 e 55")},
        {"EditModelo", QStringLiteral("04"), "EditSerie", QStringLiteral("1"), "EditNumNF", QString()},
        {"EditModelo", QStringLiteral("04"), "EditSerie", QStringLiteral("U"), "EditNumNF", QString()},
        {"EditModelo", QStringLiteral("04"), "EditSerie", QStringLiteral("X"), "EditNumNF",
         QStringLiteral("Série inválida\rSéries válidas para o modelo 04: em branco, só algarismos, U, B, C, E, BU, "
                        "CU ou EU")},
        {"EditModelo", QStringLiteral("01"), "EditSerie", QStringLiteral("A"), "EditNumNF",
         QStringLiteral("Série imprópria para Modelo 01\rInforme só algarismos ou deixe em branco.")},
        {nullptr, {}, "EditNumNF", QStringLiteral("12X"), "EditCGC", QStringLiteral("Conteúdo inválido.")},
        {nullptr, {}, "EditCGC", QStringLiteral("1234"), "EditUF", QStringLiteral("CNPJ ou CPF inválido!")},
        {nullptr, {}, "EditUF", QStringLiteral("XX"), "EditIE", QStringLiteral("UF Inválida!")},
        {"MaskEditMesAno", QStringLiteral("011995"), "DateEditEmissao", QStringLiteral("01011995"), "EditCFOP",
         pergunta},
        {"MaskEditMesAno", QStringLiteral("121994"), "DateEditEmissao", QStringLiteral("31121994"), "EditCFOP", limite},
        {"MaskEditMesAno", mesHoje, "DateEditEmissao", hoje, "EditCFOP", pergunta},
        {"MaskEditMesAno", mesHoje, "DateEditEmissao", amanha, "EditCFOP", limite},
        {"MaskEditMesAno", QStringLiteral("022024"), "DateEditEmissao", QStringLiteral("05032024"), "EditCFOP",
         QStringLiteral("A data de emissão ou recebimento da nota fiscal: \r05/03/2024 deve estar incluída no "
                        "Período de Apuração: 02/2024")},
    };
    for (const auto& c : casos) {
        // Each case uses a new form, so nothing typed in one case affects the next.
        TFormNF f;
        ShowActive(f);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Notas Fiscais"));
        auto* campo = f.findChild<QLineEdit*>(QLatin1String(c.campo));
        ASSERT_NE(campo, nullptr) << c.campo;
        // Every field other than the period first gets period 032024; the period case types its
        // own value instead.
        if (campo != f.MaskEditMesAno)
            TypeText(f.MaskEditMesAno, QStringLiteral("032024")); // the screen opens on the period
        if (c.antes)
            TypeText(f.findChild<QLineEdit*>(QLatin1String(c.antes)), c.textoAntes);
        // Cleared after the preparatory fills, so only the messages raised by leaving the tested
        // field are compared.
        dialogs.clear();
        dialogs.confirmAnswers.enqueue(false); // the identification question, when it comes, is declined
        TypeText(campo, c.texto);
        MoveFocus(f.findChild<QWidget*>(QLatin1String(c.proximo)));
        QApplication::processEvents();
        // Accepted cases, and the question case, let focus move on. Refused cases keep focus in
        // the field with its text intact.
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(dialogs.events.isEmpty()) << qPrintable(c.texto + ": " + dialogs.texts().join('|'));
        } else {
            EXPECT_EQ(dialogs.texts().join('|'), c.mensagem) << qPrintable(c.texto);
        }
        if (c.mensagem.isEmpty() || c.mensagem == pergunta) {
            EXPECT_NE(QApplication::focusWidget(), campo) << qPrintable(c.texto);
        } else {
            EXPECT_EQ(QApplication::focusWidget(), campo) << qPrintable(c.texto);
            // The mask inserts slashes, so "05/03/2024" is compared as "05032024".
            EXPECT_EQ(campo->text().remove('/'), c.texto) << "what was typed stays";
        }
        // Cases that never asked leave their queued No unused; it is dropped so it cannot answer a
        // later question.
        dialogs.confirmAnswers.clear();
        f.ButtonFechar->click();
    }
    // Every identification was declined or refused, so no note row was written.
    EXPECT_EQ(notas(), 0);
}

// Fourteen zeros pass the check digits but not the repeated-digit test, unless the UF is "EX";
// a model 55 note numbered zero is never identified.
TEST_F(NotaFiscalTela, DigitosRepetidosENumeroZeroDoModelo55) {
    TFormNF f;
    ShowActive(f);
    TypeText(f.MaskEditMesAno, QStringLiteral("032024"));
    // Fourteen zeros with UF "SP" are refused, and focus returns to the CNPJ.
    TypeText(f.EditCGC, QStringLiteral("00000000000000"));
    TypeText(f.EditUF, QStringLiteral("SP"));
    TypeText(f.EditIE, QStringLiteral("ISENTO"));
    MoveFocus(f.DateEditEmissao);
    QApplication::processEvents();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("CNPJ ou CPF inválido!")});
    EXPECT_EQ(QApplication::focusWidget(), f.EditCGC);

    dialogs.clear();
    // Only the UF changes; the zero CNPJ is kept. With "EX" the same exit raises no message and
    // focus reaches the date.
    TypeText(f.EditUF, QStringLiteral("EX"));
    TypeText(f.EditIE, QStringLiteral("ISENTO"));
    MoveFocus(f.DateEditEmissao);
    QApplication::processEvents();
    EXPECT_TRUE(dialogs.events.isEmpty()) << qPrintable(dialogs.texts().join('|'));
    EXPECT_EQ(QApplication::focusWidget(), f.DateEditEmissao);

    dialogs.clear();
    identifica(f, QStringLiteral("55"), QStringLiteral("000"), QDate(2024, 3, 5));
    // Number "000" on model 55 is reported with the error kind, not as a question. The note stays
    // unidentified, so nothing is stored.
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Número de nota inválido para este modelo"));
    EXPECT_EQ(dialogs.events.last().kind, DialogKind::Error);
    EXPECT_FALSE(f.Identificada());
    EXPECT_EQ(notas(), 0);
    f.ButtonFechar->click();
}

// A whole note typed with the keyboard alone, its item through the editor, saved and generated;
// then reopened from the list, changed and saved again with the typed values kept.
TEST_F(NotaFiscalTela, NotaDigitadaPeloTecladoChegaAoArquivo) {
    // The only TBID row in the database. The generation further down runs with it present and is
    // expected to succeed.
    ASSERT_EQ(banco.exec(QStringLiteral(
                  "INSERT INTO TBID (CNPJ, IE, RAZSOCIAL, LOGRADOURO, NUMERO, COMPLETO, BAIRRO, MUNICIPIO, UF, FAX, "
                  "CEP, CONTATO, FONE, CONTIPI) VALUES ('11222333000181', '110042490114', 'PAPELARIA LTDA', 'RUA "
                  "DAS FLORES', '123', '', 'CENTRO', 'SAO PAULO', 'SP', '', '01001000', 'MARIA', '1133335555', 'N')")),
              QString());
    TFormNF f;
    ShowActive(f);
    // The screen opens with focus on the period, which is where the Enter chain starts.
    ASSERT_EQ(foco(), QStringLiteral("MaskEditMesAno"));
    {
        responder = [](QDialog& d) { return escolhePrimeiro<TFormSelParticipante>(d); };
        // Enter moves from period to model to series to number. Leaving the number opens the
        // participant list, which the responder answers.
        digita(QStringLiteral("032024"));
        digita(QStringLiteral("01"));
        digita(QStringLiteral("1"));
        digita(QStringLiteral("123")); // the participant list opens and the pick fills CNPJ, UF and IE
    }
    // The list took activation, so the note screen is made active again before the focus checks.
    ShowActive(f);
    EXPECT_EQ(f.EditCGC->text(), kCnpj);
    EXPECT_EQ(f.EditIE->text(), QStringLiteral("ISENTO"));
    ASSERT_EQ(foco(), QStringLiteral("DateEditEmissao"));
    digita(QStringLiteral("05032024")); // the identification question is answered with its default, Yes
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Confirma a identificação da Nota Fiscal?")});
    ASSERT_TRUE(f.Identificada());
    // The typed number 123 is shown padded to nine digits, "000000123", which is also how it is
    // stored and listed.
    EXPECT_EQ(f.EditNumNF->text(), QStringLiteral("000000123"));
    ASSERT_EQ(foco(), QStringLiteral("EditCFOP"));
    // The CFOP 5102 selects "P - Própria" in cbemissao and fills a shortened description label.
    digita(QStringLiteral("5102"));
    EXPECT_EQ(f.cbemissao->currentText(), QStringLiteral("P - Própria"));
    EXPECT_TRUE(f.LabelDescCFOP->text().endsWith(QStringLiteral("...")));
    digita(QString()); // cbemissao
    ASSERT_EQ(foco(), QStringLiteral("cbSituacao"));
    // One Down key selects the first entry, "Nota Fiscal Ativa", which is stored as SITUACAO 1 in
    // the query below.
    QTest::keyClick(f.cbSituacao, Qt::Key_Down);
    EXPECT_EQ(f.cbSituacao->currentText(), QStringLiteral("Nota Fiscal Ativa"));
    digita(QString());
    // BC, ICMS, BC-ST, ICMS-ST, products, freight, insurance, other, IPI, total, discount, PIS, service, complement
    for (const char* v : {"100", "18", "0", "0", "100", "0", "0", "0", "0", "100", "0", "0", "0", "0"})
        digita(QString::fromLatin1(v));
    // Enter does not stop at the empty item grid: the next stop is "Incluir".
    ASSERT_EQ(foco(), QStringLiteral("BtIncluirProduto"));
    {
        responder = itemPeloTeclado(QStringLiteral("lap1"), QStringLiteral("5102"), QStringLiteral("100"));
        // Enter on the focused Incluir button opens the item editor, which the responder fills
        // field by field.
        QTest::keyClick(f.BtIncluirProduto, Qt::Key_Return);
    }
    ShowActive(f);
    ASSERT_EQ(f.Lista->rowCount(), 1);
    EXPECT_EQ(f.Lista->item(0, 1)->text(), QStringLiteral("LAP1"));
    EXPECT_EQ(f.Lista->item(0, 2)->text(), QStringLiteral("LAPIS"));
    // Column 6 shows the quantity, 10, with three decimals and a comma separator.
    EXPECT_EQ(f.Lista->item(0, 6)->text(), QStringLiteral("10,000"));
    dialogs.clear();
    // Focus is put on OK directly, so that Enter there saves the note.
    f.ButtonOK->setFocus();
    QTest::keyClick(f.ButtonOK, Qt::Key_Return);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Operação realizada com sucesso!")});
    EXPECT_FALSE(f.Identificada());
    // The next note starts with the same period, model and series, on its number.
    EXPECT_EQ(f.MaskEditMesAno->text(), QStringLiteral("03/2024"));
    EXPECT_EQ(f.EditModelo->text(), QStringLiteral("01"));
    EXPECT_EQ(f.EditSerie->text(), QStringLiteral("1"));
    EXPECT_TRUE(f.EditNumNF->text().isEmpty());
    EXPECT_EQ(foco(), QStringLiteral("EditNumNF"));
    // The database keeps dot decimals with two places. TIPO is "DIG" for a typed note, unlike
    // "NFE" on the imported note further down.
    EXPECT_EQ(banco
                  .scalar(QStringLiteral("SELECT CFOP || '|' || TIPOEMISSAO || '|' || SITUACAO || '|' || TIPO || "
                                         "'|' || VLRBC || '|' || VLRICMS || '|' || VLRTOTAL FROM TBNF"))
                  .toString(),
              QStringLiteral("5102|P|1|DIG|100.00|18.00|100.00"));

    TClaGeraArquivo g(banco.db());
    const bool gerou = g.GeraArquivo({QStringLiteral("03/2024"), 3, 1, dir.path()});
    // The generator's messages are shown before the assertion, so that a failure prints them
    // through dialogs.texts().
    MostraAvisos(g.Mensagens());
    ASSERT_TRUE(gerou) << qPrintable(dialogs.texts().join('|'));
    QStringList tipos;
    for (const QString& r : g.Registros())
        tipos << r.left(2);
    // One record of each type, in this order, so index 2 is record 50 and index 3 is record 54.
    EXPECT_EQ(tipos, (QStringList{"10", "11", "50", "54", "75", "88", "90"}));
    const QString r50 = g.Registros().value(2);
    // Record 50 starts with "50", then the participant's CNPJ and IE. It also carries the date
    // 20240305, the UF SP and the model 01.
    EXPECT_TRUE(r50.startsWith(QStringLiteral("50") + kCnpj + QStringLiteral("ISENTO"))) << qPrintable(r50);
    EXPECT_TRUE(r50.contains(QStringLiteral("20240305SP01"))) << qPrintable(r50);
    EXPECT_TRUE(g.Registros().value(3).contains(QStringLiteral("LAP1"))) << qPrintable(g.Registros().value(3));

    // Reopened from the list: every typed value is back; a change is saved and the rest kept.
    {
        // Localizar opens the note list; its first row is the only note stored.
        responder = [](QDialog& d) { return escolhePrimeiro<TFormSelNF>(d); };
        f.ButtonLocalizar->click();
    }
    ASSERT_TRUE(f.Identificada());
    EXPECT_EQ(f.EditNumNF->text(), QStringLiteral("000000123"));
    // The reopened note's number is disabled, so its key cannot be changed on a saved note.
    EXPECT_FALSE(f.EditNumNF->isEnabled());
    EXPECT_EQ(f.CEIcms->text(), QStringLiteral("18,00"));
    EXPECT_EQ(f.CETotalNF->text(), QStringLiteral("100,00"));
    // Index 0 is the "Nota Fiscal Ativa" chosen when the note was typed.
    EXPECT_EQ(f.cbSituacao->currentIndex(), 0);
    EXPECT_EQ(f.Lista->rowCount(), 1);
    dialogs.clear();
    // Only PIS/COFINS changes. After saving, it reads 1.50, while CFOP, BC, ICMS and total keep
    // their first values.
    TypeText(f.CVrPisCofins, QStringLiteral("1,50"));
    f.ButtonOK->click();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Operação realizada com sucesso!")});
    EXPECT_EQ(banco
                  .scalar(QStringLiteral("SELECT CFOP || '|' || VLRBC || '|' || VLRICMS || '|' || VLRTOTAL || '|' "
                                         "|| VLRPISCOF FROM TBNF"))
                  .toString(),
              QStringLiteral("5102|100.00|18.00|100.00|1.50"));
    // The item row is unchanged by the second save: 10 units of LAP1 worth 100.
    EXPECT_EQ(banco.scalar(QStringLiteral("SELECT PRODUTO || '|' || QTD || '|' || VLRPROD || '|' || VLRBC FROM TBITNF"))
                  .toString(),
              QStringLiteral("LAP1|10.00|100.00|100.00"));
    // Still one note, so the second OK updated the row instead of inserting a new one.
    EXPECT_EQ(notas(), 1);
    f.ButtonFechar->click();
}

// Items through the screen: "Repetir CFOP e CST" takes the first item's pair, deleting item 2 of
// 4 renumbers the rest in order, OK spreads the freight 2,50/7,50, and a total 0,06 away asks.
TEST_F(NotaFiscalTela, ItensRepeticaoExclusaoRateioETolerancia) {
    TFormNF f;
    ShowActive(f);
    identifica(f, QStringLiteral("01"), QStringLiteral("44"), QDate(2024, 3, 5));
    ASSERT_TRUE(f.Identificada());
    {
        responder = itemPeloTeclado(QStringLiteral("LAP1"), QStringLiteral("5102"), QStringLiteral("100"));
        f.BtIncluirProduto->click();
    }
    ShowActive(f);
    // Checked before items 2 to 4, so each of them takes the CFOP and CST of item 1.
    f.CheckCstCfopNota->setChecked(true);
    // With item 1 worth 100, these give items of 7, 300 and 9, four rows in all.
    for (const char* valor : {"7", "300", "9"}) {
        // Only the product is typed: the CFOP and CST come from the note's first item.
        responder = [valor](QDialog& d) {
            auto& e = dynamic_cast<TFormCadNewITNF&>(d);
            ShowActive(e);
            TypeText(e.EditProduto, QStringLiteral("LAP1"));
            // Leaving the product is what fills the CFOP and CST from the note's first item.
            MoveFocus(e.EditCfop);
            QApplication::processEvents();
            EXPECT_EQ(e.EditCfop->text(), QStringLiteral("5102"));
            EXPECT_EQ(e.EditCST->text(), QStringLiteral("000"));
            TypeText(e.EditValor, QString::fromLatin1(valor));
            TypeText(e.EditBcIcms, QString::fromLatin1(valor));
            TypeText(e.EditAliqIcms, QStringLiteral("18"));
            e.ButtonOK->click();
            const int r = e.result();
            e.hide();
            return r;
        };
        f.BtIncluirProduto->click();
    }
    ShowActive(f);
    ASSERT_EQ(f.Lista->rowCount(), 4);
    dialogs.clear();
    // Row index 1 is the second row.
    f.Lista->selectRow(1); // item 2, of 7,00
    dialogs.confirmAnswers.enqueue(true);
    f.BtExcluirProduto->click();
    // The confirmation lists the item. Its quantity reads 0,00 because no quantity was typed for
    // items 2 to 4.
    EXPECT_EQ(dialogs.texts().value(0),
              QStringLiteral("Produto..: LAP1\rDescrição: LAPIS\rUnidade..: UN\rCFOP   ..: 5102\rCST    ..: "
                             "000\rQuantid..: 0,00\rValor  ..: 7,00\rTem certeza da exclusão do item desta nota "
                             "fiscal?"));
    ASSERT_EQ(f.Lista->rowCount(), 3);
    QStringList numerados;
    for (int r = 0; r < 3; ++r)
        numerados << f.Lista->item(r, 0)->text() + QLatin1Char('=') + f.Lista->item(r, 7)->text();
    EXPECT_EQ(numerados, (QStringList{"1=100,00", "2=300,00", "3=9,00"}));
    // Row index 2, the item of 9, is also deleted. That leaves 100 and 300, so products 400, and
    // ICMS 72 at 18%.
    f.Lista->selectRow(2);
    dialogs.confirmAnswers.enqueue(true);
    f.BtExcluirProduto->click();
    ASSERT_EQ(f.Lista->rowCount(), 2);

    // BC 400 and ICMS 72 match the items; freight 10 makes the total 410.
    TypeText(f.EditCFOP, QStringLiteral("5102"));
    // Index 0 on both combos, as the keyboard walk chose in the test above.
    f.cbemissao->setCurrentIndex(0);
    f.cbSituacao->setCurrentIndex(0);
    TypeText(f.CETotProd, QStringLiteral("400"));
    TypeText(f.CEFrete, QStringLiteral("10"));
    TypeText(f.CEBCIcms, QStringLiteral("400"));
    TypeText(f.CEIcms, QStringLiteral("72"));
    // The expected total is 400 plus freight 10, which is 410,00. Typing 410,06 is 0,06 off, so
    // saving asks first.
    TypeText(f.CETotalNF, QStringLiteral("410,06"));
    dialogs.clear();
    // Declining keeps the note open and unsaved, with focus back on the total.
    dialogs.confirmAnswers.enqueue(false);
    f.ButtonOK->click();
    QApplication::processEvents();
    ASSERT_EQ(dialogs.events.size(), 1) << qPrintable(dialogs.texts().join('|'));
    EXPECT_TRUE(dialogs.lastText().startsWith(QStringLiteral("Valores divergentes em: 0,06\rValor Total Nota = "
                                                             "410,06")))
        << qPrintable(dialogs.lastText());
    EXPECT_EQ(QApplication::focusWidget(), f.CETotalNF);
    EXPECT_TRUE(f.Identificada());
    // Column 15 holds each item's share of the freight, split by item value: 10 × 100/400 = 2,50
    // and 10 × 300/400 = 7,50. The split is already applied even though the save was declined.
    EXPECT_EQ(f.Lista->item(0, 15)->text(), QStringLiteral("2,50"));
    EXPECT_EQ(f.Lista->item(1, 15)->text(), QStringLiteral("7,50"));

    dialogs.clear();
    // 410,05 is 0,05 off and saves with no question, so the limit lies between 0,05 and 0,06.
    TypeText(f.CETotalNF, QStringLiteral("410,05"));
    f.ButtonOK->click();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Operação realizada com sucesso!")});
    f.ButtonFechar->click();
}

// The editor: a lower-case code finds the product, an unknown one is registered through the
// product editor, a CSOSN needs model 55 from 01/10/2010, a rate above 99 is refused.
TEST_F(NotaFiscalTela, EditorDeItem) {
    // Only the model and the emission date of the key are set; the CST checks below depend on
    // those two.
    TChaveNF nota;
    nota.modelo = QStringLiteral("01");
    nota.emissao = QDate(2024, 3, 5);
    {
        TFormCadNewITNF e(nullptr, nota);
        ShowActive(e);
        EXPECT_EQ(e.windowTitle(), QStringLiteral("Itens da Nota Fiscal"));
        // The lower-case code is found with no message and shown upper-cased along with its
        // description.
        TypeText(e.EditProduto, QStringLiteral("lap1"));
        MoveFocus(e.EditCfop);
        QApplication::processEvents();
        EXPECT_TRUE(dialogs.events.isEmpty()) << qPrintable(dialogs.texts().join('|'));
        EXPECT_EQ(e.EditProduto->text(), QStringLiteral("LAP1"));
        EXPECT_EQ(e.EditDescricao->text(), QStringLiteral("LAPIS"));
        // A rate above 99 keeps the editor open.
        TypeText(e.EditCfop, QStringLiteral("5102"));
        TypeText(e.EditCST, QStringLiteral("000"));
        TypeText(e.EditAliqIcms, QStringLiteral("150"));
        dialogs.clear();
        e.ButtonOK->click();
        EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Aliquota com valor inválido.")});
        EXPECT_TRUE(e.isVisible());
        // reject closes the editor without keeping the item.
        e.reject();
    }
    {
        TFormCadNewITNF e(nullptr, nota);
        ShowActive(e);
        dialogs.clear();
        // Yes to "Deseja cadastrar?", which opens the product editor handled by the responder.
        dialogs.confirmAnswers.enqueue(true);
        responder = [](QDialog& d) {
            auto& p = dynamic_cast<TFormCadNewPro&>(d);
            ShowActive(p);
            // The product editor opens with the code already upper-cased from "borr".
            EXPECT_EQ(p.EditProduto->text(), QStringLiteral("BORR"));
            TypeText(p.EditDescricao, QStringLiteral("BORRACHA"));
            TypeText(p.EditUnidade, QStringLiteral("PC"));
            TypeText(p.EditNCM, QStringLiteral("40169200"));
            p.ButtonOK->click();
            const int r = p.result();
            p.hide();
            return r;
        };
        TypeText(e.EditProduto, QStringLiteral("borr"));
        MoveFocus(e.EditCfop);
        QApplication::processEvents();
        EXPECT_EQ(dialogs.texts().value(0), QStringLiteral("Produto não existente. Deseja cadastrar?"));
        EXPECT_EQ(e.EditDescricao->text(), QStringLiteral("BORRACHA"));
        // The product editor's OK stored the new product, and its description came back into the
        // item editor.
        EXPECT_EQ(banco.scalar(QStringLiteral("SELECT COUNT(*) FROM TBPR WHERE PRODUTO = 'BORR'")).toInt(), 1);
        e.reject();
    }
    const struct {
        const char* modelo;
        QDate dia;
        const char* cst;
        const char* mensagem;
    } csts[] = {{"01", QDate(2024, 3, 5), "101", "CSOSN inválido para este modelo e/ou data"},
                {"55", QDate(2010, 9, 30), "101", "CSOSN inválido para este modelo e/ou data"},
                {"55", QDate(2010, 10, 1), "101", ""},
                {"01", QDate(2024, 3, 5), "000", ""},
                {"01", QDate(2024, 3, 5), "999", "CST e/ou CSOSN inválidos"}};
    for (const auto& c : csts) {
        nota.modelo = QLatin1String(c.modelo);
        nota.emissao = c.dia;
        TFormCadNewITNF e(nullptr, nota);
        ShowActive(e);
        TypeText(e.EditProduto, QStringLiteral("LAP1"));
        TypeText(e.EditCfop, QStringLiteral("5102"));
        dialogs.clear();
        TypeText(e.EditCST, QLatin1String(c.cst));
        // Leaving the CST runs its check against the key's model and date.
        MoveFocus(e.EditQuantidade);
        QApplication::processEvents();
        // An empty expected message means no message at all, since the joined list is then empty.
        EXPECT_EQ(dialogs.texts().join('|'), QString::fromUtf8(c.mensagem)) << c.modelo << c.cst;
        e.reject();
    }
}

// Closing: an empty screen asks nothing; a new note not saved asks, No keeps it, Yes deletes it.
TEST_F(NotaFiscalTela, FecharTelaVaziaENotaNova) {
    {
        // A screen with nothing typed closes without any question.
        TFormNF f;
        ShowActive(f);
        f.ButtonFechar->click();
        EXPECT_TRUE(dialogs.events.isEmpty()) << qPrintable(dialogs.texts().join('|'));
        EXPECT_FALSE(f.isVisible());
    }
    TFormNF f;
    ShowActive(f);
    identifica(f, QStringLiteral("01"), QStringLiteral("9"), QDate(2024, 3, 5));
    // After identification and one item, the note row already exists, as the count of 1 after
    // declining shows.
    ASSERT_TRUE(f.Identificada());
    {
        responder = itemPeloTeclado(QStringLiteral("LAP1"), QStringLiteral("5102"), QStringLiteral("5"));
        f.BtIncluirProduto->click();
    }
    ShowActive(f);
    dialogs.clear();
    // Answering No to the cancel question keeps the screen open with focus on the total, and the
    // note stays stored.
    dialogs.confirmAnswers.enqueue(false);
    f.ButtonFechar->click();
    QApplication::processEvents();
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Atenção. Os dados referente a nota fiscal\r ainda não foram salvos. "
                                                 "Deseja cancelar a\r a mesma?"));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), f.CETotalNF);
    EXPECT_EQ(notas(), 1);
    // Yes closes the screen and deletes both the note and its items.
    dialogs.confirmAnswers.enqueue(true);
    f.ButtonFechar->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(notas(), 0);
    EXPECT_EQ(banco.scalar(QStringLiteral("SELECT COUNT(*) FROM TBITNF")).toInt(), 0);
}

// An imported NF-e opens read-only; closing it asks nothing; printing writes the 80-column page.
TEST_F(NotaFiscalTela, NotaImportadaSomenteLeituraEImpressao) {
    // An imported note: TIPO "NFE" with an access key, and one item row of 2 units worth 50.
    ASSERT_EQ(banco.exec(QStringLiteral("INSERT INTO TBNF (ID, CNPJ, NUMNF, MODELO, SERIE, DTEMISSAO, IE, UF, CFOP, "
                                        "VLRBC, VLRICMS, VLRPROD, VLRTOTAL, MESANOAPU, SITUACAO, TIPO, TIPOEMISSAO, "
                                        "CHAVENFE) VALUES (0, :C, '000000777', '55', '1', '2024-03-05', 'ISENTO', "
                                        "'SP', '5102', 50, 9, 50, 50, '032024', '1', 'NFE', 'P', "
                                        "'35-24/03-11.444.777/0001-61-55-001-000.000.777-100.000.777-1')"),
                         {{":C", kCnpj}}),
              QString());
    ASSERT_EQ(banco.exec(QStringLiteral("INSERT INTO TBITNF (ID, CNPJ, IE, UF, NUMNF, MODELO, SERIE, DTEMISSAO, "
                                        "NUMITEM, PRODUTO, CFOP, CST, QTD, VLRPROD, ALIQICMS, VLRBC) VALUES (0, :C, "
                                        "'ISENTO', 'SP', '000000777', '55', '1', '2024-03-05', 1, 'LAP1', '5102', "
                                        "'000', 2, 50, 18, 50)"),
                         {{":C", kCnpj}}),
              QString());
    TFormNF f;
    ShowActive(f);
    {
        responder = [](QDialog& d) { return escolhePrimeiro<TFormSelNF>(d); };
        f.ButtonLocalizar->click();
    }
    // Read-only mode disables editing, saving, adding items and the repeat check box, but leaves
    // deleting, printing and closing enabled.
    EXPECT_TRUE(f.SomenteLeitura());
    EXPECT_EQ(f.EditNumNF->text(), QStringLiteral("000000777"));
    for (QWidget* w : std::initializer_list<QWidget*>{f.EditCFOP, f.cbemissao, f.cbSituacao, f.CEBCIcms, f.CETotalNF,
                                                      f.EditNumNF, f.ButtonOK, f.BtIncluirProduto, f.CheckCstCfopNota})
        EXPECT_FALSE(w->isEnabled()) << qPrintable(w->objectName());
    for (QWidget* w : std::initializer_list<QWidget*>{f.ButtonExcluir, f.ButtonImprimir, f.ButtonFechar})
        EXPECT_TRUE(w->isEnabled()) << qPrintable(w->objectName());
    ASSERT_EQ(f.Lista->rowCount(), 1);

    bool viu = false;
    {
        // Printing opens the text viewer modally. The responder only records that it was that
        // screen, then rejects it.
        responder = [&viu](QDialog& d) {
            viu = dynamic_cast<TFormViewText*>(&d) != nullptr;
            return int(QDialog::Rejected);
        };
        f.ButtonImprimir->click();
    }
    EXPECT_TRUE(viu);
    // The printed page is written to arquivo.txt in TempPath, read as Latin-1 and split on CRLF.
    QFile arquivo(QDir(path.TempPath).filePath(QStringLiteral("arquivo.txt")));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromLatin1(arquivo.readAll()).split(QStringLiteral("\r\n"));
    ASSERT_GT(linhas.size(), 10);
    // Every line, the empty trailing one included, must fit in 80 columns.
    for (const QString& l : linhas)
        EXPECT_LE(l.size(), 80) << qPrintable(l);
    EXPECT_TRUE(linhas.filter(QStringLiteral("Modelo: 55")).size() == 1) << qPrintable(linhas.join('\n'));
    EXPECT_EQ(linhas.filter(QStringLiteral("LAPIS")).size(), 1);

    dialogs.clear();
    f.ButtonFechar->click();
    EXPECT_TRUE(dialogs.events.isEmpty()) << qPrintable(dialogs.texts().join('|'));
    EXPECT_FALSE(f.isVisible());
    // Closing the imported note keeps it in the database.
    EXPECT_EQ(notas(), 1);
}

// Consultation: read-only with the navigator over the list's notes; each move loads that note.
TEST_F(NotaFiscalTela, ConsultaComNavegador) {
    // Three notes that differ only in their number, so each navigator move can be seen through
    // EditNumNF.
    for (const char* numero : {"000000001", "000000002", "000000003"})
        ASSERT_EQ(banco.exec(QStringLiteral("INSERT INTO TBNF (ID, CNPJ, NUMNF, MODELO, SERIE, DTEMISSAO, IE, UF, "
                                            "CFOP, VLRTOTAL, MESANOAPU, SITUACAO, TIPO) VALUES (0, :C, :N, '01', '1', "
                                            "'2024-03-05', 'ISENTO', 'SP', '5102', 10, '032024', '1', 'DIG')"),
                             {{":C", kCnpj}, {":N", QString::fromLatin1(numero)}}),
                  QString());
    // Stays empty if the list returns no choice, which the next assertion catches.
    std::optional<TNotaEscolhida> escolhida;
    {
        TFormSelNF lista;
        // While the guard lives, this runner answers the list's modal run and takes its first row.
        ModalRunnerGuard runner([](QDialog& d) {
            auto& l = dynamic_cast<TFormSelNF&>(d);
            ShowActive(l);
            l.BitBtnOK->click();
            return l.result();
        });
        escolhida = lista.Escolhe();
    }
    ASSERT_TRUE(escolhida);
    // Built with the chosen key. AbreNotaDaLista loads it, and the checks that follow show
    // consultation mode: navigator shown, saving and deleting off.
    TFormNF f(nullptr, true, escolhida->chave);
    ASSERT_TRUE(f.AbreNotaDaLista());
    ShowActive(f);
    EXPECT_TRUE(f.BarraNavega->isVisible());
    EXPECT_FALSE(f.ButtonOK->isEnabled());
    EXPECT_FALSE(f.ButtonExcluir->isEnabled());
    EXPECT_FALSE(f.CETotalNF->isEnabled());
    const QString primeiro = f.EditNumNF->text();
    // Each move loads another note: next, then last, then first again, whose number matches the
    // first one read.
    f.BarraNavega->Proximo->click();
    const QString segundo = f.EditNumNF->text();
    EXPECT_NE(segundo, primeiro);
    f.BarraNavega->Ultimo->click();
    EXPECT_NE(f.EditNumNF->text(), segundo);
    f.BarraNavega->Primeiro->click();
    EXPECT_EQ(f.EditNumNF->text(), primeiro);
    // VLRTOTAL 10 from the insert is shown as "10,00".
    EXPECT_EQ(f.CETotalNF->text(), QStringLiteral("10,00"));
    EXPECT_FALSE(f.ButtonOK->isEnabled());
    dialogs.clear();
    f.ButtonFechar->click();
    EXPECT_TRUE(dialogs.events.isEmpty());
}

// The main window: "Manutenção" opens the screen empty; "Consulta" shows the list and opens the
// chosen note read-only with the navigator.
TEST_F(NotaFiscalTela, MenusDoMenuPrincipal) {
    ASSERT_EQ(banco.exec(QStringLiteral("INSERT INTO TBNF (ID, CNPJ, NUMNF, MODELO, SERIE, DTEMISSAO, IE, UF, CFOP, "
                                        "VLRTOTAL, MESANOAPU, SITUACAO, TIPO) VALUES (0, :C, '000000042', '01', '1', "
                                        "'2024-03-05', 'ISENTO', 'SP', '5102', 10, '032024', '1', 'DIG')"),
                         {{":C", kCnpj}}),
              QString());
    QTemporaryDir tmp;
    // A separate temporary folder for the main window, apart from the fixture's path.
    TFormMain main(tmp.path() + QStringLiteral("/ZEP/Bin"));
    main.HabilitaItensMenu();
    QStringList abertas;
    QString numero;
    bool navegador = false, gravavel = true;
    // Records each modal screen's objectName in order. The list picks its first row, and the note
    // screen's state is read while it is open, then rejected.
    responder = [&](QDialog& d) {
        abertas << d.objectName();
        if (auto* lista = dynamic_cast<TFormSelNF*>(&d))
            return escolhePrimeiro<TFormSelNF>(*lista);
        if (auto* nota = dynamic_cast<TFormNF*>(&d)) {
            numero = nota->EditNumNF->text();
            // isHidden rather than isVisible, because a screen handed to the runner is not shown;
            // only an explicit hide marks the navigator as hidden.
            navegador = !nota->BarraNavega->isHidden();
            gravavel = nota->ButtonOK->isEnabled();
        }
        return int(QDialog::Rejected);
    };
    // Maintenance opens only the note screen, with an empty number and no navigator.
    main.findChild<QAction*>(QStringLiteral("MenuNotaFiscalManutencao"))->trigger();
    EXPECT_EQ(abertas, QStringList{QStringLiteral("FormNF")});
    EXPECT_TRUE(numero.isEmpty());
    EXPECT_FALSE(navegador);
    abertas.clear();
    // Consultation opens the list, then the note screen, with the chosen note 000000042, the
    // navigator shown and OK disabled.
    main.findChild<QAction*>(QStringLiteral("MenuNotaFiscalConsulta"))->trigger();
    EXPECT_EQ(abertas, (QStringList{QStringLiteral("FormSelNF"), QStringLiteral("FormNF")}));
    EXPECT_EQ(numero, QStringLiteral("000000042"));
    EXPECT_TRUE(navegador);
    EXPECT_FALSE(gravavel);
}
