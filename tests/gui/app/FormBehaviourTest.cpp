/*
 * These tests cover four pieces of form behaviour: per-field checks that run when focus leaves a
 * field, Enter handling, the first-show hook, edit widths sized from field length, and
 * header-click sorting of a grid. Each test builds its own widgets, and ScriptedDialogs records
 * every message instead of showing it. The tests then compare the recorded texts and the widget
 * that holds focus.
 */
#include "GuiTestSupport.h"
#include "ScriptedDialogs.h"
#include "common/gui/OrdenaCampoGrid.h"
#include "common/gui/TFieldChecks.h"
#include "common/gui/ZepControles.h"
#include "common/gui/ZepForms.h"

#include <QDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {
// Screen is a dialog with edits `a` and `b`, a cancel button and an OK button whose clicks are
// counted in `oks`. Its TFieldChecks validates `a` (non-empty) and `b` (exactly "OK").
struct Screen {
    QDialog form;
    QLineEdit* a = new QLineEdit(&form);
    QLineEdit* b = new QLineEdit(&form);
    QPushButton* cancelar = new QPushButton(QStringLiteral("&Cancelar"), &form);
    QPushButton* ok = CriaBotao(&form, "ok", QStringLiteral("&OK"));
    TFieldChecks* checks = new TFieldChecks(&form);
    int oks = 0;
    Screen() {
        auto* l = new QVBoxLayout(&form);
        l->addWidget(a);
        l->addWidget(b);
        l->addWidget(cancelar);
        l->addWidget(ok);
        QObject::connect(ok, &QPushButton::clicked, [this] { ++oks; });
        // This check is added without a failure mode, so on failure the text stays and focus only
        // returns to `a`.
        checks->addCheck(a, [this] {
            if (a->text().isEmpty()) {
                ShowMessageKind(DialogKind::Warning, QStringLiteral("A requerido!"));
                return false;
            }
            return true;
        });
        // `b` passes only on the exact text "OK". With ClearAndRefocus a failure also empties the
        // field, as the first test checks.
        checks->addCheck(
            b,
            [this] {
                if (b->text() != QStringLiteral("OK")) {
                    ShowMessageKind(DialogKind::Warning, QStringLiteral("B inválido."));
                    return false;
                }
                return true;
            },
            TFieldChecks::OnFailure::ClearAndRefocus);
        // Focus moving onto `cancelar` runs no check, so the field can be left empty to cancel.
        checks->setSkipButtons({cancelar});
        form.show();
        form.activateWindow();
        // The tests depend on focus moves, so the window must be active before any of them run.
        if (!QTest::qWaitForWindowActive(&form))
            ADD_FAILURE() << "window not active";
    }
};
} // namespace

TEST(TFieldChecks, LeavingAFieldRunsItsCheckAndReturnsTheFocus) {
    ScriptedDialogs dialogs;
    Screen s;
    s.a->setFocus();
    QApplication::processEvents();
    // `a` is empty, so leaving it runs its check. That shows one warning and puts focus back on
    // `a`.
    MoveFocus(s.b);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("A requerido!")});
    EXPECT_EQ(QApplication::focusWidget(), s.a);

    // Towards the cancel button no check runs.
    MoveFocus(s.cancelar);
    // Still one event: the skip button suppressed the check on `a`.
    EXPECT_EQ(dialogs.events.size(), 1);

    // A failure that discards the text empties the field.
    TypeText(s.b, QStringLiteral("XX"));
    MoveFocus(s.a);
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("B inválido."));
    EXPECT_EQ(QApplication::focusWidget(), s.b);
    EXPECT_TRUE(s.b->text().isEmpty());
}

TEST(TFieldChecks, EnterMovesToTheNextField) {
    ScriptedDialogs dialogs;
    Screen s;
    TypeText(s.a, QStringLiteral("x"));
    // With `a` filled its check passes, so Return moves on to `b` without any message.
    QTest::keyClick(s.a, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), s.b);
    EXPECT_TRUE(dialogs.events.isEmpty());
}

TEST(TFieldChecks, EnterOnAFocusedButtonPressesIt) {
    ScriptedDialogs dialogs;
    Screen s;
    TypeText(s.a, QStringLiteral("x"));
    TypeText(s.b, QStringLiteral("OK"));
    MoveFocus(s.ok);
    QTest::keyClick(s.ok, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(s.oks, 1);
    // The keypad Enter carries KeypadModifier and still counts as a press, raising `oks` to 2.
    QTest::keyClick(s.ok, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(s.oks, 2);
    // With a modifier it is another key; a disabled button is not pressed.
    QTest::keyClick(s.ok, Qt::Key_Return, Qt::ControlModifier);
    s.ok->setEnabled(false);
    QTest::keyClick(s.ok, Qt::Key_Return);
    // Neither Ctrl+Return nor Return on the disabled button counted, so `oks` stays at 2.
    EXPECT_EQ(s.oks, 2);
    EXPECT_TRUE(dialogs.events.isEmpty());
}

TEST(ZepForms, ActivationRunsOnTheFirstShowOnly) {
    QDialog form;
    int vezes = 0;
    AoMostrarPrimeiraVez(&form, [&vezes] { ++vezes; });
    EXPECT_EQ(vezes, 0);
    form.show();
    // The hook runs inside the first show() itself, with no event processing needed.
    EXPECT_EQ(vezes, 1);
    form.hide();
    form.show();
    QApplication::processEvents();
    form.hide();
    form.show();
    // Later hide/show cycles, even after pending events are processed, never run it again.
    EXPECT_EQ(vezes, 1);
}

TEST(ZepControles, EditWidthFollowsTheFieldLength) {
    QWidget form;
    auto* grid = new QGridLayout(&form);
    auto edit = [&](const char* nome, int tamanho) {
        return CriaEditRotulado(&form, grid, nome, QString::fromLatin1(nome), QString(), tamanho);
    };
    QLineEdit* uf = edit("UF", 2);
    QLineEdit* cnpj = edit("CNPJ", 14);
    // The four fields are 2, 14, 60 and 100 characters long, so widths should grow up to the
    // 60-character one.
    QLineEdit* razao = edit("RAZSOCIAL", 60);
    QLineEdit* longo = edit("NOME", 100);
    form.show();
    EXPECT_LT(uf->width(), cnpj->width());
    EXPECT_LT(cnpj->width(), razao->width());
    // Very long fields stop at the width of the longest usual name and scroll.
    EXPECT_EQ(longo->width(), razao->width());
    // What fits the length fits the box: inside its frame and the two pixels it keeps each side.
    auto espaco = [](QLineEdit* e) {
        // Usable text width is the box width less a frame on each side and two pixels of margin
        // each side. For example, 150 wide with a frame of 2 gives 150 - 4 - 4 = 142.
        return e->width() - 2 * e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) - 4;
    };
    const QFontMetrics fm = cnpj->fontMetrics();
    EXPECT_LE(fm.horizontalAdvance(QStringLiteral("99999999999999")), espaco(cnpj));
    EXPECT_LE(fm.horizontalAdvance(QStringLiteral("SP")), espaco(uf));
    EXPECT_LE(fm.horizontalAdvance(QString(60, QLatin1Char('0'))), espaco(razao));
    // The layout does not stretch a short box to the column of a long one.
    EXPECT_LT(uf->width(), form.width() / 2);
}

TEST(OrdenaCampoGrid, TitleClickOrdersAndPaintsTheTitle) {
    QStandardItemModel model(3, 2);
    model.setHorizontalHeaderLabels({QStringLiteral("Razão Social muito comprida"), QStringLiteral("CNPJ")});
    const char* rows[][2] = {{"BETA", "3"}, {"ALFA", "2"}, {"GAMA", "1"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c)
            model.setItem(r, c, new QStandardItem(QString::fromLatin1(rows[r][c])));
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    QTableView grid;
    grid.setModel(&proxy);
    TOrdenaHeader* header = OrdenaCampoGrid(&grid, &proxy);
    // Column 0 starts narrower than its title so that the widening after the click can be
    // measured.
    grid.setColumnWidth(0, 20);
    grid.show();

    // Sorting column 1 ascending puts "1" first, which is the GAMA row.
    emit header->sectionClicked(1);
    EXPECT_EQ(proxy.index(0, 0).data().toString(), QStringLiteral("GAMA"));
    EXPECT_EQ(header->orderedSection(), 1);
    emit header->sectionClicked(0);
    EXPECT_EQ(proxy.index(0, 0).data().toString(), QStringLiteral("ALFA"));
    EXPECT_EQ(header->orderedOrder(), Qt::AscendingOrder);
    // Ordering by column 0 widened it beyond the 20 pixels it was given.
    EXPECT_GT(grid.columnWidth(0), 20);
    // The same title again turns the order around, and back.
    emit header->sectionClicked(0);
    EXPECT_EQ(proxy.index(0, 0).data().toString(), QStringLiteral("GAMA"));
    EXPECT_EQ(header->orderedOrder(), Qt::DescendingOrder);
    emit header->sectionClicked(0);
    EXPECT_EQ(proxy.index(0, 0).data().toString(), QStringLiteral("ALFA"));
    emit header->sectionClicked(1);
    // Switching to another column starts again in ascending order.
    EXPECT_EQ(header->orderedOrder(), Qt::AscendingOrder);
    EXPECT_EQ(header->cursor().shape(), Qt::PointingHandCursor);
}
