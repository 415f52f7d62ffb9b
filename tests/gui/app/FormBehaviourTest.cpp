#include "GuiTestSupport.h"
#include "ScriptedDialogs.h"
#include "common/gui/OrdenaCampoGrid.h"
#include "common/gui/TFieldChecks.h"

#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {
struct Screen {
    QDialog form;
    QLineEdit* a = new QLineEdit(&form);
    QLineEdit* b = new QLineEdit(&form);
    QPushButton* cancelar = new QPushButton(QStringLiteral("&Cancelar"), &form);
    TFieldChecks* checks = new TFieldChecks(&form);
    Screen() {
        auto* l = new QVBoxLayout(&form);
        l->addWidget(a);
        l->addWidget(b);
        l->addWidget(cancelar);
        checks->addCheck(a, [this] {
            if (a->text().isEmpty()) {
                ShowMessageKind(0, QStringLiteral("A requerido!"));
                return false;
            }
            return true;
        });
        checks->addCheck(
            b,
            [this] {
                if (b->text() != QStringLiteral("OK")) {
                    ShowMessageKind(0, QStringLiteral("B inválido."));
                    return false;
                }
                return true;
            },
            TFieldChecks::OnFailure::ClearAndRefocus);
        checks->setSkipButtons({cancelar});
        form.show();
        form.activateWindow();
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
    MoveFocus(s.b);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("A requerido!")});
    EXPECT_EQ(QApplication::focusWidget(), s.a);

    // Towards the cancel button no check runs.
    MoveFocus(s.cancelar);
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
    QTest::keyClick(s.a, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), s.b);
    EXPECT_TRUE(dialogs.events.isEmpty());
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
    grid.setColumnWidth(0, 20);
    grid.show();

    emit header->sectionClicked(1);
    EXPECT_EQ(proxy.index(0, 0).data().toString(), QStringLiteral("GAMA"));
    EXPECT_EQ(header->orderedSection(), 1);
    emit header->sectionClicked(0);
    EXPECT_EQ(proxy.index(0, 0).data().toString(), QStringLiteral("ALFA"));
    EXPECT_GT(grid.columnWidth(0), 20);
    EXPECT_EQ(header->cursor().shape(), Qt::PointingHandCursor);
}
