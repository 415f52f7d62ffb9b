/*
 * Drives the text viewer TFormViewText through its keys, menus and buttons, over small files
 * written to a temporary folder or read from fixtures. ViewerFixture::open builds the viewer and
 * routes its find dialog through RunFindDialog, so queued FindAnswer entries fill it and then
 * accept or cancel it; it then waits for the window to be active. After that, key() sends F2
 * (find), F3 (next), F4 (go to line) and F7/F8 (zoom) to the text view. Checks compare TextView's
 * 0-based caret with the 1-based status line, and read the message, input, file and font dialogs
 * recorded by ScriptedDialogs, whose answer queues each test fills beforehand.
 */
#include "ScriptedDialogs.h"
#include "TestSupport.h"
#include "view/gui/TFormFindDlg.h"
#include "view/gui/TFormViewText.h"
#include "view/gui/TZepTextView.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Sets how the scripted find dialog is filled. backward picks RadioButton2 over RadioButton1, and
// whole checks CheckBox2, which the WholeFile test shows searches the whole file instead of from
// the caret. accept false cancels after filling.
struct FindAnswer {
    QString text;
    bool backward = false;
    bool whole = false;
    bool accept = true;
};

class ViewerFixture : public ::testing::Test {
protected:
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    std::unique_ptr<TFormViewText> form;
    // findAnswers is consumed one entry per dialog shown. textsSeenInDialog gets the dialog's text
    // as it was on opening, before the answer overwrites it.
    QList<FindAnswer> findAnswers;
    QStringList textsSeenInDialog;

    // Returns the full path, for open() or for Inicialize.
    QString write(const QString& name, const QByteArray& content) {
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return path;
    }

    // Opens the viewer on a file and shows it active, as a caller would before exec().
    void open(const QString& path) {
        form = std::make_unique<TFormViewText>();
        // An empty queue cancels the dialog, so a key that opens it without a queued answer
        // searches nothing.
        form->RunFindDialog = [this](TFormFindDlg& dlg) {
            textsSeenInDialog << dlg.Edit1->text();
            if (findAnswers.isEmpty())
                return int(QDialog::Rejected);
            const FindAnswer a = findAnswers.takeFirst();
            dlg.Edit1->setText(a.text);
            (a.backward ? dlg.RadioButton2 : dlg.RadioButton1)->setChecked(true);
            dlg.CheckBox2->setChecked(a.whole);
            return int(a.accept ? QDialog::Accepted : QDialog::Rejected);
        };
        // Inicialize loads the file and returns false when it cannot, so the test stops here
        // rather than checking an empty viewer.
        ASSERT_TRUE(form->Inicialize(path));
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(form->TextView, k, m);
        // processEvents lets updates queued by the key, such as the status line, apply before
        // anything is checked.
        QApplication::processEvents();
    }
    QString status() const { return form->StatusLine->text(); }
    // The caret is 0-based: TextPosition{1, 11} shows as "Linha: 2  Coluna: 12".
    TextPosition caret() const { return form->TextView->caret(); }
};

QByteArray numberedLines(int count, int hitLine, const QByteArray& hit) {
    QByteArray out;
    for (int i = 1; i <= count; ++i)
        out += "registro " + QByteArray::number(i) + (i == hitLine ? " " + hit : QByteArray()) + "\r\n";
    return out;
}

TEST_F(ViewerFixture, MenuToolBarAndCaptionAreThoseOfTheScreen) {
    const QString path = write(QStringLiteral("a.txt"), "um\r\ndois\r\n");
    open(path);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Visualizar Arquivo: ") + path);
    const struct {
        QAction* action;
        const char* text;
        QKeySequence key;
    } items[] = {{form->Localiza1, "&Localiza", Qt::Key_F2},
                 {form->Proxima1, "&Próxima", Qt::Key_F3},
                 {form->VaiParaLinha1, "&Vai para Linha ...", Qt::Key_F4},
                 {form->Aproximar1, "&Aproximar (Zoom in)", Qt::Key_F7},
                 {form->Afastar1, "A&fastar (Zoom out)", Qt::Key_F8},
                 {form->Salvar1, "&Salvar", {}},
                 {form->Fonte1, "F&onte", {}},
                 {form->Fechar1, "&Fechar", {}}};
    for (const auto& item : items) {
        EXPECT_EQ(item.action->text(), QString::fromUtf8(item.text));
        EXPECT_EQ(item.action->shortcut(), item.key) << item.text;
    }
    EXPECT_EQ(form->MenuLocalizar->title(), QStringLiteral("&Localizar"));
    EXPECT_EQ(form->MenuZoom->title(), QStringLiteral("&Zoom"));
    // The tool buttons are found by their SpeedButton name prefix, and hints gives their expected
    // order.
    const QList<QToolButton*> buttons = form->ToolBar1->findChildren<QToolButton*>(QRegularExpression("^SpeedButton"));
    ASSERT_EQ(buttons.size(), 7);
    const QStringList hints = {"Localizar", "Localizar Próxima", "Vai para linha", "Aproximar",
                               "Afastar",   "Tipo de Letra",     "Salvar"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(buttons[i]->toolTip(), hints[i]);
        EXPECT_EQ(buttons[i]->size(), QSize(30, 30));
    }
    EXPECT_EQ(status(), QStringLiteral("Linha: 1  Coluna: 1"));
    EXPECT_TRUE(form->TextView->hasFocus());
    EXPECT_EQ(form->TextView->font().pointSize(), 10);
}

TEST_F(ViewerFixture, EmptyFileKeepsTheFindItemsDisabled) {
    open(write(QStringLiteral("vazio.txt"), ""));
    // MenuLocalizarPopup is called by hand to refresh the items' enabled state, as opening the
    // menu would.
    form->MenuLocalizarPopup();
    EXPECT_FALSE(form->Localiza1->isEnabled());
    EXPECT_FALSE(form->Proxima1->isEnabled());
    EXPECT_FALSE(form->VaiParaLinha1->isEnabled());
    EXPECT_FALSE(form->SpeedButtonLocalizar->isEnabled());
    // The queued answer stays unused: on an empty file neither F2 nor F4 opens anything.
    findAnswers << FindAnswer{QStringLiteral("x")};
    key(Qt::Key_F2);
    key(Qt::Key_F4);
    EXPECT_TRUE(textsSeenInDialog.isEmpty()); // the dialog never opened
    EXPECT_TRUE(dialogs.events.isEmpty());
}

TEST_F(ViewerFixture, NextIsEnabledOnceTheDialogHasAText) {
    open(write(QStringLiteral("a.txt"), "um\r\ndois\r\n"));
    EXPECT_TRUE(form->Localiza1->isEnabled());
    EXPECT_TRUE(form->VaiParaLinha1->isEnabled());
    // Next and the find button start disabled until a search text exists.
    EXPECT_FALSE(form->Proxima1->isEnabled());
    EXPECT_FALSE(form->SpeedButtonLocalizar->isEnabled());
    // accept false types the text and then cancels; the text alone is enough to enable Next.
    findAnswers << FindAnswer{QStringLiteral("dois"), false, false, false}; // typed, then cancelled
    key(Qt::Key_F2);
    form->MenuLocalizarPopup();
    EXPECT_TRUE(form->Proxima1->isEnabled());
    EXPECT_TRUE(form->SpeedButtonLocalizar->isEnabled());
    EXPECT_EQ(caret(), (TextPosition{0, 0})); // a cancelled dialog searches nothing
}

TEST_F(ViewerFixture, WholeFileFindsAHitBeforeTheCaretThatFindNextDoesNot) {
    open(write(QStringLiteral("a.txt"), numberedLines(10, 2, "alvo")));
    dialogs.inputAnswers << QStringLiteral("8");
    key(Qt::Key_F4);
    ASSERT_EQ(caret().line, 7);

    // A forward search starts at the caret, so the hit above it is missed. The dialog's message
    // ends with a period; F3's does not.
    findAnswers << FindAnswer{QStringLiteral("ALVO")};
    key(Qt::Key_F2);
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Texto 'ALVO' não encontrado."));
    EXPECT_EQ(dialogs.events.last().kind, DialogKind::Information);
    key(Qt::Key_F3);
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Texto 'ALVO' não encontrado"));
    EXPECT_EQ(caret().line, 7);

    // With whole set, the search covers the file and finds "alvo" although "ALVO" was typed, so
    // matching ignores case, and no message comes up.
    findAnswers << FindAnswer{QStringLiteral("ALVO"), false, true};
    dialogs.clear();
    key(Qt::Key_F2);
    EXPECT_TRUE(dialogs.events.isEmpty());
    EXPECT_EQ(caret(), (TextPosition{1, 11}));
    EXPECT_EQ(form->TextView->selectedText(), QStringLiteral("alvo"));
    EXPECT_EQ(status(), QStringLiteral("Linha: 2  Coluna: 12"));
    EXPECT_EQ(textsSeenInDialog.last(), QStringLiteral("ALVO")); // the dialog remembers its text
}

TEST_F(ViewerFixture, BackwardSearchWalksTowardsTheStart) {
    open(write(QStringLiteral("a.txt"), "Nota 1\r\nnada\r\nnota 2 e NOTA 3\r\nfim\r\n"));
    // Ctrl+End lands after "fim" at {3,3}; the final CRLF adds no line.
    key(Qt::Key_End, Qt::ControlModifier);
    ASSERT_EQ(caret(), (TextPosition{3, 3}));
    // Searching backward from there finds "NOTA 3" at column 9 of "nota 2 e NOTA 3", then "nota 2"
    // at 0, then "Nota 1". A fourth press finds nothing and shows the F3 message.
    findAnswers << FindAnswer{QStringLiteral("nota"), true};
    key(Qt::Key_F2);
    EXPECT_EQ(caret(), (TextPosition{2, 9}));
    key(Qt::Key_F3);
    EXPECT_EQ(caret(), (TextPosition{2, 0}));
    key(Qt::Key_F3);
    EXPECT_EQ(caret(), (TextPosition{0, 0}));
    EXPECT_TRUE(dialogs.events.isEmpty());
    key(Qt::Key_F3);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Texto 'nota' não encontrado")});
    // And forward again from there: the hit under the caret is not found twice.
    findAnswers << FindAnswer{QStringLiteral("nota")};
    key(Qt::Key_F2);
    EXPECT_EQ(caret(), (TextPosition{2, 0}));
}

TEST_F(ViewerFixture, GoToLineIgnoresTextThatIsNotAWholeNumber) {
    open(write(QStringLiteral("a.txt"), numberedLines(1500, 0, {})));
    dialogs.inputAnswers << QStringLiteral("1234");
    key(Qt::Key_F4);
    // The input box's prompt gives the range, from 1 to the file's 1500 lines.
    ASSERT_EQ(dialogs.events.size(), 1);
    EXPECT_EQ(dialogs.events[0].title, QStringLiteral("Vai para linha"));
    EXPECT_EQ(dialogs.events[0].text, QStringLiteral("Número da Linha (1 até 1500)"));
    EXPECT_EQ(caret(), (TextPosition{1233, 0}));
    EXPECT_EQ(status(), QStringLiteral("Linha: 1.234  Coluna: 1"));
    EXPECT_LE(form->TextView->topLine(), 1233);
    EXPECT_GT(form->TextView->topLine() + form->TextView->visibleLines(), 1233);

    // Text that is not a whole number, empty text included, leaves the caret where it was. So does
    // a cancelled box, which has no queued answer; a number past the end moves the caret to the
    // last line, 1499.
    for (const char* typed : {"abc", "12x", "", "1,5"}) {
        dialogs.inputAnswers << QString::fromLatin1(typed);
        key(Qt::Key_F4);
        EXPECT_EQ(caret(), (TextPosition{1233, 0})) << typed;
    }
    key(Qt::Key_F4); // cancelled
    EXPECT_EQ(caret().line, 1233);
    dialogs.inputAnswers << QStringLiteral("999999");
    key(Qt::Key_F4);
    EXPECT_EQ(caret().line, 1499);
}

TEST_F(ViewerFixture, ReportWithFormFeedLinesAndAccentsIsShownAsItIs) {
    open(FixturePath(QStringLiteral("view/relatorio_ff.txt")));
    TClaTextFile* file = form->TextView->textFile();
    // One of the fixture's six lines holds only a form feed, which displayText draws as a single
    // cell.
    ASSERT_EQ(form->TextView->lineCount(), 6);
    EXPECT_EQ(file->line(2), QStringLiteral("\f"));
    EXPECT_EQ(TZepTextView::displayText(file->line(2)).size(), 1); // one visible cell
    EXPECT_EQ(file->line(0).left(9), QStringLiteral("RELATÓRIO"));
    // The lowercase accented search finds the uppercase text, so case folding covers accented
    // letters too.
    findAnswers << FindAnswer{QStringLiteral("açúcar e café")};
    key(Qt::Key_F2);
    EXPECT_EQ(caret(), (TextPosition{4, 16}));
    EXPECT_EQ(form->TextView->selectedText(), QStringLiteral("AÇÚCAR E CAFÉ"));
}

TEST_F(ViewerFixture, Windows1252FileWithAccents) {
    open(FixturePath(QStringLiteral("view/acentos_1252.txt")));
    // The fixture is read as Windows-1252. "João da " is 8 characters, so the hit is at column 8,
    // and End on the 17-character line gives column 18.
    EXPECT_EQ(form->TextView->textFile()->line(0), QStringLiteral("João da Conceição"));
    findAnswers << FindAnswer{QStringLiteral("CONCEIÇÃO")};
    key(Qt::Key_F2);
    EXPECT_EQ(caret(), (TextPosition{0, 8}));
    key(Qt::Key_End);
    EXPECT_EQ(status(), QStringLiteral("Linha: 1  Coluna: 18"));
}

TEST_F(ViewerFixture, SaveCopiesTheFileByteForByteIntoANewFolder) {
    // The hit line holds raw bytes, so the copy is compared byte for byte. The target's folders do
    // not exist yet, and the save creates them.
    const QByteArray content = numberedLines(50, 3, "\xe7\xe3o\x0c");
    open(write(QStringLiteral("a.txt"), content));
    const QString target = dir.filePath(QStringLiteral("nova/pasta/copia.TXT"));
    dialogs.fileAnswers << QStringList{target};
    form->Salvar1->trigger();
    ASSERT_EQ(dialogs.events.size(), 2);
    EXPECT_EQ(dialogs.events[0].kind, DialogKind::SaveFile);
    EXPECT_EQ(dialogs.events[0].title, QStringLiteral("Selecione o Arquivo Texto para Gravar"));
    EXPECT_EQ(dialogs.events[1].kind, DialogKind::Information);
    // The success message appends the target after two '\r' characters.
    EXPECT_EQ(dialogs.events[1].text, QStringLiteral("Arquivo gravado com sucesso!\r\r") + target);
    EXPECT_TRUE(dialogs.events[1].yesButton);
    QFile copy(target);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), content);

    // Saving again over the copy replaces it.
    dialogs.clear();
    dialogs.fileAnswers << QStringList{target};
    form->SpeedButtonSalvar->click();
    EXPECT_EQ(dialogs.events.last().kind, DialogKind::Information);
}

TEST_F(ViewerFixture, SaveFailureShowsTheErrorAndLeavesNothing) {
    open(write(QStringLiteral("a.txt"), "abc\r\n"));
    // A plain file named "arquivo" stands where a folder is needed, so creating the path fails.
    write(QStringLiteral("arquivo"), "x"); // a file where a folder would have to be
    const QString target = dir.filePath(QStringLiteral("arquivo/sub/copia.txt"));
    dialogs.fileAnswers << QStringList{target};
    form->Salvar1->trigger();
    ASSERT_EQ(dialogs.events.size(), 2);
    EXPECT_EQ(dialogs.events[1].kind, DialogKind::Error);
    EXPECT_TRUE(dialogs.events[1].yesButton);
    EXPECT_EQ(dialogs.events[1].text, QStringLiteral("Erro Salvando Arquivo: ") + target +
                                          QStringLiteral("\rVerifique se há espaço suficiente em disco."));
    EXPECT_FALSE(QFile::exists(target));

    dialogs.clear();
    // No file answer is queued, so the save dialog is cancelled and it is the only event.
    form->Salvar1->trigger(); // cancelled: nothing else happens
    EXPECT_EQ(dialogs.events.size(), 1);
}

TEST_F(ViewerFixture, ZoomAndFontChangeTheViewerFont) {
    open(write(QStringLiteral("a.txt"), "abc\r\n"));
    // F7 and SpeedButtonAumentar each add one point and F8 removes one: 10 goes to 11, down to 9,
    // then back to 10.
    key(Qt::Key_F7);
    EXPECT_EQ(form->TextView->font().pointSize(), 11);
    key(Qt::Key_F8);
    key(Qt::Key_F8);
    EXPECT_EQ(form->TextView->font().pointSize(), 9);
    form->SpeedButtonAumentar->click();
    EXPECT_EQ(form->TextView->font().pointSize(), 10);

    // The family and size chosen in the font dialog replace the zoomed font.
    dialogs.fontAnswers << FontChoice{QStringLiteral("DejaVu Sans Mono"), 14};
    form->SpeedButtonFont->click();
    ASSERT_EQ(dialogs.events.size(), 1);
    EXPECT_EQ(dialogs.events[0].kind, DialogKind::Font);
    EXPECT_EQ(dialogs.events[0].text, QStringLiteral("fixed")); // fixed-pitch fonts only
    EXPECT_EQ(form->TextView->font().family(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(form->TextView->font().pointSize(), 14);
    form->Fonte1->trigger(); // cancelled: the font stays
    EXPECT_EQ(form->TextView->font().pointSize(), 14);
}

TEST_F(ViewerFixture, WithoutANameTheUserPicksTheFile) {
    form = std::make_unique<TFormViewText>();
    // With an empty name, Inicialize asks for a file; with no answer queued it is cancelled and
    // returns false. Once a path is answered, it opens that file, and both ftxt and the title take
    // it.
    EXPECT_FALSE(form->Inicialize(QString()));
    EXPECT_EQ(dialogs.events.last().kind, DialogKind::OpenFile);
    const QString path = write(QStringLiteral("b.txt"), "x\n");
    dialogs.fileAnswers << QStringList{path};
    EXPECT_TRUE(form->Inicialize(QString()));
    EXPECT_EQ(form->ftxt, path);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Visualizar Arquivo: ") + path);
}

TEST_F(ViewerFixture, AFileThatCannotBeOpenedIsReported) {
    form = std::make_unique<TFormViewText>();
    // A file that does not exist gives false and exactly one error message.
    EXPECT_FALSE(form->Inicialize(dir.filePath(QStringLiteral("nao-existe.txt"))));
    ASSERT_EQ(dialogs.events.size(), 1);
    EXPECT_EQ(dialogs.events[0].kind, DialogKind::Error);
    EXPECT_TRUE(dialogs.events[0].text.startsWith(QStringLiteral("Não foi possível abrir o arquivo ")));
}

TEST_F(ViewerFixture, FindDialogSelectsItsTextWhenShown) {
    open(write(QStringLiteral("a.txt"), "abc\r\n"));
    // FindDlg is the viewer's own dialog, which is why text typed in one search is still there at
    // the next.
    TFormFindDlg* dlg = form->FindDlg;
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Localizar"));
    EXPECT_EQ(dlg->size(), QSize(311, 209));
    EXPECT_EQ(dlg->Edit1->maxLength(), 60);
    EXPECT_TRUE(dlg->RadioButton1->isChecked());
    EXPECT_FALSE(dlg->CheckBox2->isChecked());
    dlg->Edit1->setText(QStringLiteral("anterior"));
    // Showing the dialog focuses and selects the old text, so typing replaces it; Return accepts,
    // and text() returns the new value.
    dlg->show();
    dlg->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg));
    QApplication::processEvents();
    EXPECT_TRUE(dlg->Edit1->hasFocus());
    EXPECT_EQ(dlg->Edit1->selectedText(), QStringLiteral("anterior"));
    QTest::keyClicks(dlg->Edit1, QStringLiteral("novo"));
    QTest::keyClick(dlg->Edit1, Qt::Key_Return);
    EXPECT_EQ(dlg->result(), int(QDialog::Accepted));
    EXPECT_EQ(dlg->text(), QStringLiteral("novo"));
}

TEST(TextViewStatus, LineUsesThousandsSeparatorsColumnDoesNot) {
    EXPECT_EQ(TFormViewText::StatusText(1, 5), QStringLiteral("Linha: 1  Coluna: 5"));
    // The line number gets '.' thousands separators and the column none: 1234567 shows as
    // "1.234.567", while 1234 stays "1234".
    EXPECT_EQ(TFormViewText::StatusText(1234567, 1234), QStringLiteral("Linha: 1.234.567  Coluna: 1234"));
}

} // namespace
