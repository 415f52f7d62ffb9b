/*
 * GUI tests for the participant editor (TFormZepParticipante) and the participant list
 * (TFormSelParticipante), driven through real widgets, keystrokes and clicks against a temporary
 * database. Each test gets a fresh TempDatabase and a ScriptedDialogs recorder from the fixture.
 * Every message a form raises is recorded there as a text and a kind, and answers to confirmations
 * are queued in advance through confirmAnswers. Participants are seeded with LocalizaParticipante
 * and read back through kTodos. Editors that the list opens modally are driven by a
 * ModalRunnerGuard callback, which works the dialog and returns its result for the list to act on.
 */
#include "GuiTestSupport.h"
#include "ScriptedDialogs.h"
#include "TempDatabase.h"
#include "app/gui/TFormMain.h"
#include "common/GlobalState.h"
#include "common/gui/TFieldChecks.h"
#include "common/gui/ZepForms.h"
#include "db/TClaMemTable.h"
#include "documents/LocalizaParticipante.h"
#include "documents/gui/TFormSelParticipante.h"
#include "documents/gui/TFormZepParticipante.h"

#include <QAction>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Linhas = QList<QVariantList>;
// Document numbers that the editor accepts. kCPF passes the CPF check, while the same digits
// ending in 36 are refused in the tests below. kIESP is accepted as an IE together with UF SP.
const QString kCPF = QStringLiteral("11144477735");
const QString kCNPJ = QStringLiteral("11222333000181");
const QString kIESP = QStringLiteral("110042490114");
// Ordered by IDPART, so the expected rows compare in a fixed order. A participant without a given
// document comes back with an empty string in that column, as the expected rows show.
const QString kTodos = QStringLiteral("SELECT NOME, CNPJ, CPF, IE, UF FROM TBPART ORDER BY IDPART");

class ParticipantesTest : public ::testing::Test {
protected:
    // Global state is cleared both before and after each test, so nothing one form sets carries
    // into the next test. If the database did not open, the test stops here.
    void SetUp() override {
        GlobalState().Clear();
        ASSERT_TRUE(banco.ok());
    }
    void TearDown() override { GlobalState().Clear(); }

    // Used where a test only needs to know whether anything was written, for example 0 after a
    // refused OK.
    int contaLinhas() { return banco.scalar(QStringLiteral("SELECT COUNT(*) FROM TBPART")).toInt(); }

    TempDatabase banco;
    ScriptedDialogs dialogs;
};

// Sorts the display texts of one grid column, so the comparisons do not depend on the grid's row
// order. An empty grid gives an empty list.
QStringList coluna(TFormSelParticipante& lista, int col) {
    QStringList out;
    for (int r = 0; r < lista.DBGrid1->model()->rowCount(); ++r)
        out << lista.DBGrid1->model()->index(r, col).data().toString();
    out.sort();
    return out;
}

} // namespace

// Leaving a document box runs its check, shows the message and takes focus back to the box. Moving
// to Cancelar runs no check.
TEST_F(ParticipantesTest, EditorExitChecksRefocusAndSkipCancel) {
    TFormZepParticipante editor;
    ShowActive(editor);
    EXPECT_EQ(QApplication::focusWidget(), editor.EditCGC);
    // 11144477736 differs from kCPF only in the last digit, so its check fails.
    TypeText(editor.EditCGC, QStringLiteral("11144477736"));
    MoveFocus(editor.EditCnpjEmp);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("CPF inválido")});
    EXPECT_EQ(QApplication::focusWidget(), editor.EditCGC);
    // Towards Cancelar nothing is checked.
    MoveFocus(editor.ButtonCancelar);
    // The count is still 1 after focus moves to Cancelar, which shows that no second check ran.
    EXPECT_EQ(dialogs.events.size(), 1);

    dialogs.clear();
    TypeText(editor.EditCGC, QString());
    // The UF box uppercases its input as it is typed, so "xx" is checked as "XX".
    TypeText(editor.EditUF, QStringLiteral("xx"));
    EXPECT_EQ(editor.EditUF->text(), QStringLiteral("XX"));
    MoveFocus(editor.EditRazSocial);
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("UF inválida!\rInforme a sigla de um estado ou EX para o exterior.")});
    EXPECT_EQ(QApplication::focusWidget(), editor.EditUF);
    // Enter acts as Tab.
    TypeText(editor.EditUF, QStringLiteral("SP"));
    // With a valid UF, Return moves on to the next box instead of submitting the form.
    QTest::keyClick(editor.EditUF, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), editor.EditRazSocial);
}

// With neither a CPF nor a CNPJ, and an IE that fails its check, OK raises both messages in this
// order. Focus then lands on the IE box, the dialog stays open and no row is written.
TEST_F(ParticipantesTest, SavingWithoutDocumentsAndABadIeShowsBothMessagesAndSavesNothing) {
    TFormZepParticipante editor;
    ShowActive(editor);
    TypeText(editor.EditIE, QStringLiteral("123"));
    TypeText(editor.EditUF, QStringLiteral("SP"));
    TypeText(editor.EditRazSocial, QStringLiteral("FULANO"));
    editor.ButtonOK->click();
    QApplication::processEvents();
    EXPECT_EQ(dialogs.texts(), (QStringList{QStringLiteral("Para cadastrar a empresa é necessário CPF ou CNPJ"),
                                            QStringLiteral("Inscrição Estadual inválida.")}));
    EXPECT_EQ(QApplication::focusWidget(), editor.EditIE);
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(contaLinhas(), 0);
}

// The mouse click takes focus off EditCGC first, so the exit check fires. Only one message is
// expected, which means OK does not repeat the CPF check.
TEST_F(ParticipantesTest, AMouseClickOnOKAfterARefusedBoxSaysItOnceAndSavesNothing) {
    TFormZepParticipante editor;
    ShowActive(editor);
    TypeText(editor.EditIE, kIESP);
    TypeText(editor.EditUF, QStringLiteral("SP"));
    TypeText(editor.EditRazSocial, QStringLiteral("FULANO"));
    TypeText(editor.EditCGC, QStringLiteral("11144477736"));
    dialogs.clear();
    QTest::mouseClick(editor.ButtonOK, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("CPF inválido")});
    EXPECT_EQ(QApplication::focusWidget(), editor.EditCGC);
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(contaLinhas(), 0);

    TypeText(editor.EditCGC, kCPF);
    dialogs.clear();
    QTest::mouseClick(editor.ButtonOK, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Dados salvos com sucesso")});
    // The CNPJ column stays empty because only a CPF was given.
    EXPECT_EQ(banco.rows(kTodos), (Linhas{{"FULANO", "", kCPF, kIESP, "SP"}}));
}

// Return inside an edit moves focus on, but Return on a focused button presses it. The first block
// checks this for OK, which saves and accepts the dialog.
TEST_F(ParticipantesTest, EnterOnAFocusedButtonPressesIt) {
    {
        TFormZepParticipante editor;
        ShowActive(editor);
        TypeText(editor.EditCGC, kCPF);
        TypeText(editor.EditIE, QStringLiteral("ISENTO"));
        TypeText(editor.EditUF, QStringLiteral("SP"));
        // Enter in an edit still moves on: from the name to OK.
        TypeText(editor.EditRazSocial, QStringLiteral("FULANO"));
        QTest::keyClick(editor.EditRazSocial, Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), editor.ButtonOK);
        QTest::keyClick(editor.ButtonOK, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Dados salvos com sucesso")});
        EXPECT_EQ(editor.result(), QDialog::Accepted);
        EXPECT_EQ(contaLinhas(), 1);
    }
    dialogs.clear();
    TFormZepParticipante editor;
    ShowActive(editor);
    MoveFocus(editor.ButtonCancelar);
    // Keypad Enter on Cancelar also presses it. The dialog is rejected without any message.
    QTest::keyClick(editor.ButtonCancelar, Qt::Key_Enter, Qt::KeypadModifier);
    QApplication::processEvents();
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(editor.result(), QDialog::Rejected);
    EXPECT_TRUE(dialogs.events.isEmpty());
}

// "Novo" with a stored CPF, or a stored CNPJ with its IE, says so when the key is left: "Não" goes
// back to the box and nothing is saved; "Sim" opens the stored participant, whose change OK saves on
// its own row.
TEST_F(ParticipantesTest, NovoWithStoredKeysOffersTheStoredParticipantAndNeverOverwritesIt) {
    // Seeds one participant keyed by CPF and one keyed by CNPJ plus IE, which the "Novo" editor
    // should recognise.
    ASSERT_TRUE(LocalizaParticipante(banco.db(), QString(), kCPF, QStringLiteral("ISENTO"), QStringLiteral("SP"),
                                     QStringLiteral("JOSE")));
    ASSERT_TRUE(
        LocalizaParticipante(banco.db(), kCNPJ, QString(), kIESP, QStringLiteral("SP"), QStringLiteral("EMPRESA")));
    const QString pergunta = QStringLiteral("Participante já cadastrado!\r\rDeseja abri-lo para alteração?");
    const Linhas antes{{"JOSE", "", kCPF, "ISENTO", "SP"}, {"EMPRESA", kCNPJ, "", kIESP, "SP"}};
    {
        TFormZepParticipante editor;
        ShowActive(editor);
        // The answer is queued before the key box is left, because the question is asked during
        // the exit check.
        dialogs.confirmAnswers << false;
        TypeText(editor.EditCGC, kCPF);
        QTest::keyClick(editor.EditCGC, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(dialogs.texts(), QStringList{pergunta});
        EXPECT_EQ(dialogs.events.value(0).kind, DialogKind::ConfirmYes);
        EXPECT_EQ(QApplication::focusWidget(), editor.EditCGC);
        // A click on OK from the box asks once (leaving the box) and saves nothing.
        dialogs.clear();
        dialogs.confirmAnswers << false;
        // The click on OK takes focus off the box, and that exit asks the question once more. It
        // is answered No again, so both stored rows stay as they were.
        QTest::mouseClick(editor.ButtonOK, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(dialogs.texts(), QStringList{pergunta});
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(banco.rows(kTodos), antes);
    }
    dialogs.clear();
    TFormZepParticipante editor;
    ShowActive(editor);
    // This time the answer is Sim. A CNPJ matches a stored participant only once its IE is typed
    // as well, so the question comes when the IE box is left.
    dialogs.confirmAnswers << true;
    TypeText(editor.EditCnpjEmp, kCNPJ);
    TypeText(editor.EditIE, kIESP);
    QTest::keyClick(editor.EditIE, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(dialogs.texts(), QStringList{pergunta});
    // Sim loads the stored name and UF into the form and puts focus on the name box.
    EXPECT_EQ(editor.EditRazSocial->text(), QStringLiteral("EMPRESA"));
    EXPECT_EQ(editor.EditUF->text(), QStringLiteral("SP"));
    EXPECT_EQ(QApplication::focusWidget(), editor.EditRazSocial);
    TypeText(editor.EditRazSocial, QStringLiteral("EMPRESA NOVA"));
    dialogs.clear();
    editor.ButtonOK->click();
    QApplication::processEvents();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Dados salvos com sucesso")});
    // The change is saved on the stored row for EMPRESA. No third row is added and JOSE is
    // untouched.
    EXPECT_EQ(banco.rows(kTodos),
              (Linhas{{"JOSE", "", kCPF, "ISENTO", "SP"}, {"EMPRESA NOVA", kCNPJ, "", kIESP, "SP"}}));
}

// Punctuation pasted into the document boxes is dropped before their length counts.
TEST_F(ParticipantesTest, PastedPunctuationIsDroppedFromTheDocumentBoxes) {
    TFormZepParticipante editor;
    ShowActive(editor);
    // Each case gives the box, the text pasted into it and the text expected to remain. In the
    // last case, letters pasted into the IE box are kept and uppercased.
    const struct {
        QLineEdit* campo;
        const char* colado;
        const char* fica;
    } casos[] = {{editor.EditCGC, "111.444.777-35", "11144477735"},
                 {editor.EditCnpjEmp, "11.222.333/0001-81", "11222333000181"},
                 {editor.EditIE, "110.042.490.114", "110042490114"},
                 {editor.EditIE, "isento", "ISENTO"}};
    for (const auto& c : casos) {
        c.campo->clear();
        c.campo->setFocus();
        // The text goes through the clipboard and the Paste shortcut, so the box's own paste
        // handling is what is tested.
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.colado));
        QTest::keySequence(c.campo, QKeySequence::Paste);
        EXPECT_EQ(c.campo->text(), QString::fromUtf8(c.fica)) << c.colado;
    }
}

// The name is saved uppercased with its quote and accent intact. After the save the editor is
// expected to hold IdParticipante 0 and an empty CNPJ box.
TEST_F(ParticipantesTest, NewParticipantWithAQuoteIsSavedIntactAndFoundByName) {
    {
        TFormZepParticipante editor;
        ShowActive(editor);
        TypeText(editor.EditCnpjEmp, kCNPJ);
        TypeText(editor.EditIE, kIESP);
        TypeText(editor.EditUF, QStringLiteral("SP"));
        TypeText(editor.EditRazSocial, QStringLiteral("o'brien "));
        editor.EditRazSocial->insert(QStringLiteral("comércio")); // QTest types ASCII only
        editor.ButtonOK->click();
        QApplication::processEvents();
        EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Dados salvos com sucesso")});
        EXPECT_EQ(editor.result(), QDialog::Accepted);
        EXPECT_EQ(editor.IdParticipante, 0);
        EXPECT_TRUE(editor.EditCnpjEmp->text().isEmpty());
    }
    EXPECT_EQ(banco.rows(kTodos), (Linhas{{"O'BRIEN COMÉRCIO", kCNPJ, "", kIESP, "SP"}}));

    TFormSelParticipante lista;
    ShowActive(lista);
    // Index 2 searches by name, as the match on "O'B" below shows.
    lista.SetItemIndex(2);
    TypeText(lista.edLocalizar, QStringLiteral("o'b"));
    // The search box uppercases its input as it is typed.
    EXPECT_EQ(lista.edLocalizar->text(), QStringLiteral("O'B"));
    // The quote in the search text matches literally. Column 4 holds the name, and column 0 shows
    // the CNPJ formatted with its punctuation.
    EXPECT_EQ(coluna(lista, 4), QStringList{QStringLiteral("O'BRIEN COMÉRCIO")});
    EXPECT_EQ(coluna(lista, 0), QStringList{QStringLiteral("11.222.333/0001-81")});
}

// Three participants: ZETA (CNPJ starting 0), ALFA (CPF starting 0) and OMEGA (kCNPJ, IE 0123).
// They show which column each radio index searches by prefix.
TEST_F(ParticipantesTest, SearchRunsAtEachKeystrokeNotOnTheRadioAlone) {
    ASSERT_TRUE(LocalizaParticipante(banco.db(), QStringLiteral("01234567000199"), QString(), QStringLiteral("ISENTO"),
                                     QStringLiteral("SP"), QStringLiteral("ZETA")));
    ASSERT_TRUE(LocalizaParticipante(banco.db(), QString(), QStringLiteral("09876543210"), QString(),
                                     QStringLiteral("SP"), QStringLiteral("ALFA")));
    ASSERT_TRUE(LocalizaParticipante(banco.db(), kCNPJ, QString(), QStringLiteral("0123"), QStringLiteral("SP"),
                                     QStringLiteral("OMEGA")));
    TFormSelParticipante lista;
    ShowActive(lista);
    EXPECT_EQ(lista.windowTitle(), QStringLiteral("Localizar Participantes"));
    EXPECT_EQ(lista.ItemIndex(), 0);
    EXPECT_EQ(lista.Lista().count(), 3); // activation lists everyone
    // Column 2 shows the CPF formatted. The two participants that have a CNPJ show an empty CPF.
    EXPECT_EQ(coluna(lista, 2), (QStringList{"", "", "098.765.432-10"}));
    EXPECT_EQ(lista.DBGrid1->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Inscrição Estadual"));
    EXPECT_TRUE(lista.DBGrid1->isColumnHidden(5));

    lista.edLocalizar->setFocus();
    QTest::keyClick(lista.edLocalizar, Qt::Key_0);
    // Index 0 matches either document by prefix: "0" begins both ZETA's CNPJ and ALFA's CPF.
    EXPECT_EQ(coluna(lista, 4), (QStringList{"ALFA", "ZETA"}));
    QTest::keyClick(lista.edLocalizar, Qt::Key_1);
    // "01" is a prefix of ZETA's CNPJ only.
    EXPECT_EQ(coluna(lista, 4), QStringList{"ZETA"});
    QTest::keyClick(lista.edLocalizar, Qt::Key_Backspace);
    EXPECT_EQ(coluna(lista, 4), (QStringList{"ALFA", "ZETA"}));

    // Switching to "IE" alone does not search again; the next keystroke does.
    lista.SetItemIndex(1);
    EXPECT_EQ(coluna(lista, 4), (QStringList{"ALFA", "ZETA"}));
    // In IE mode the text becomes "01", which is a prefix of OMEGA's IE "0123".
    QTest::keyClick(lista.edLocalizar, Qt::Key_1);
    EXPECT_EQ(coluna(lista, 4), QStringList{"OMEGA"});
    // A search longer than the CPF column is no error.
    TypeText(lista.edLocalizar, QStringLiteral("01234567000199"));
    lista.SetItemIndex(0);
    // After the backspace, 13 digits remain. They are still a prefix of ZETA's CNPJ, and no
    // message is raised.
    QTest::keyClick(lista.edLocalizar, Qt::Key_Backspace);
    EXPECT_EQ(coluna(lista, 4), QStringList{"ZETA"});
    EXPECT_TRUE(dialogs.events.isEmpty());
}

// In view-only mode, OK, Incluir and Alterar are hidden and Cancelar reads Fechar. A double-click
// still picks the row and closes the list with mrOk.
TEST_F(ParticipantesTest, ViewOnlyHidesTheEditingButtonsAndDoubleClickStillPicks) {
    ASSERT_TRUE(
        LocalizaParticipante(banco.db(), kCNPJ, QString(), kIESP, QStringLiteral("SP"), QStringLiteral("EMPRESA")));
    TFormSelParticipante lista(nullptr, TFormSelParticipante::Modo::Consulta);
    ShowActive(lista);
    EXPECT_TRUE(lista.SoConsulta());
    EXPECT_TRUE(lista.Escolhido().CNPJ.isEmpty());
    EXPECT_FALSE(lista.BitBtnOK->isVisible());
    EXPECT_FALSE(lista.ButtonIncluir->isVisible());
    EXPECT_FALSE(lista.ButtonAlterar->isVisible());
    EXPECT_EQ(lista.ButtonCancelar->text(), QStringLiteral("&Fechar"));
    // The grid's signal is emitted directly on row 0, so the pick does not depend on where the row
    // is painted.
    emit lista.DBGrid1->doubleClicked(lista.DBGrid1->model()->index(0, 0));
    EXPECT_EQ(lista.result(), mrOk);
    EXPECT_EQ(lista.Escolhido().CNPJ, kCNPJ);
    EXPECT_EQ(lista.Escolhido().IE, kIESP);
    EXPECT_EQ(lista.Escolhido().UF, QStringLiteral("SP"));
}

// With nothing listed, OK leaves the form open. Cancelar closes it with mrClose.
TEST_F(ParticipantesTest, CancelarClosesWithTheCloseResult) {
    TFormSelParticipante lista;
    ShowActive(lista);
    EXPECT_TRUE(lista.BitBtnOK->isVisible());
    lista.BitBtnOK->click(); // nothing listed, nothing picked
    EXPECT_TRUE(lista.isVisible());
    lista.ButtonCancelar->click();
    EXPECT_EQ(lista.result(), TFormSelParticipante::mrClose);
}

// Alterar opens the editor with the stored values and raises no message while filling it. Novo()
// is false, focus starts on the name, and OK updates the same row.
TEST_F(ParticipantesTest, AlterarFillsTheEditorSilentlyAndSavesOnTheSameRow) {
    ASSERT_TRUE(LocalizaParticipante(banco.db(), QString(), kCPF, QStringLiteral("ISENTO"), QStringLiteral("SP"),
                                     QStringLiteral("JOSE")));
    TFormSelParticipante lista;
    ShowActive(lista);
    QStringList vistos;
    {
        ModalRunnerGuard runner([&](QDialog& d) {
            auto& editor = dynamic_cast<TFormZepParticipante&>(d);
            EXPECT_FALSE(editor.Novo());
            ShowActive(editor);
            vistos << editor.EditCGC->text() << editor.EditIE->text() << editor.EditUF->text()
                   << editor.EditRazSocial->text();
            EXPECT_EQ(QApplication::focusWidget(), editor.EditRazSocial)
                << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
            TypeText(editor.EditRazSocial, QStringLiteral("JOSE DA SILVA"));
            editor.ButtonOK->click();
            QApplication::processEvents();
            const int r = editor.result();
            editor.hide();
            return r;
        });
        lista.ButtonAlterar->click();
    }
    EXPECT_EQ(vistos, (QStringList{kCPF, "ISENTO", "SP", "JOSE"}));
    // The only message recorded is the save confirmation, which shows that the fields were filled
    // without any question being asked.
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Dados salvos com sucesso")});
    EXPECT_EQ(banco.rows(kTodos), (Linhas{{"JOSE DA SILVA", "", kCPF, "ISENTO", "SP"}}));
    EXPECT_EQ(lista.Lista().text(0, QStringLiteral("NOME")), QStringLiteral("JOSE DA SILVA")); // searched again
}

// A participant with UF EX may go without documents, but only if it has a name. Without one, OK
// warns and puts focus on the name box.
TEST_F(ParticipantesTest, ForeignParticipantWithoutDocumentsIsSavedAndEditedByName) {
    {
        TFormZepParticipante editor;
        ShowActive(editor);
        TypeText(editor.EditUF, QStringLiteral("EX"));
        editor.ButtonOK->click();
        QApplication::processEvents();
        EXPECT_EQ(dialogs.texts(),
                  QStringList{QStringLiteral(
                      "Para cadastrar empresa do exterior sem CPF ou CNPJ é necessária a Razão Social")});
        EXPECT_EQ(QApplication::focusWidget(), editor.EditRazSocial);
        dialogs.clear();
        TypeText(editor.EditRazSocial, QStringLiteral("ACME INC"));
        editor.ButtonOK->click();
        QApplication::processEvents();
        EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Dados salvos com sucesso")});
    }
    // The participant is saved with every document column empty.
    EXPECT_EQ(banco.rows(kTodos), (Linhas{{"ACME INC", "", "", "", "EX"}}));

    TFormSelParticipante lista;
    ShowActive(lista);
    // With no document to find it by, the participant opened from the list is recognised by its
    // name. The IE added here is saved on the same row.
    ModalRunnerGuard runner([&](QDialog& d) {
        auto& editor = dynamic_cast<TFormZepParticipante&>(d);
        ShowActive(editor);
        EXPECT_EQ(editor.EditRazSocial->text(), QStringLiteral("ACME INC"));
        TypeText(editor.EditIE, QStringLiteral("ISENTO"));
        editor.ButtonOK->click();
        QApplication::processEvents();
        return editor.result();
    });
    lista.ButtonAlterar->click();
    EXPECT_EQ(banco.rows(kTodos), (Linhas{{"ACME INC", "", "", "ISENTO", "EX"}}));
}

// Each menu action opens the participant list, one in view-only mode and one for maintenance. The
// runner rejects each dialog at once, so both triggers return and only the SoConsulta flag is
// collected.
TEST_F(ParticipantesTest, MainWindowOpensTheListViewOnlyOrForMaintenance) {
    QTemporaryDir tmp;
    // The path lies under a temporary directory that QTemporaryDir removes when tmp goes out of
    // scope.
    TFormMain main(tmp.path() + QStringLiteral("/ZEP/Bin"));
    main.HabilitaItensMenu();
    QList<bool> consultas;
    ModalRunnerGuard runner([&](QDialog& d) {
        consultas << dynamic_cast<TFormSelParticipante&>(d).SoConsulta();
        return int(QDialog::Rejected);
    });
    main.findChild<QAction*>(QStringLiteral("MenuParticipantesConsulta"))->trigger();
    main.findChild<QAction*>(QStringLiteral("MenuParticipantesManutencao"))->trigger();
    EXPECT_EQ(consultas, (QList<bool>{true, false}));
}
