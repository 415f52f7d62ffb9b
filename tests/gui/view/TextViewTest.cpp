#include "view/gui/TZepTextView.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class TextView : public ::testing::Test {
protected:
    QTemporaryDir dir;
    TClaTextFile file;
    TZepTextView view;

    void open(const QByteArray& content) {
        const QString name = dir.filePath(QStringLiteral("v.txt"));
        QFile f(name);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        f.close();
        ASSERT_TRUE(file.open(name));
        view.resize(400, 300);
        view.setTextFile(&file);
        view.show();
        view.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
        view.setFocus();
    }
};

TEST_F(TextView, ScrollBarsReachTheLastOfMillionsOfLines) {
    QByteArray content;
    const int lines = 3000000;
    content.reserve(lines * 2);
    for (int i = 0; i < lines - 1; ++i)
        content += "x\n";
    content += "ultima linha";
    open(content);
    QScrollBar* bar = view.verticalScrollBar();
    EXPECT_EQ(bar->maximum(), lines - view.visibleLines());
    bar->setValue(bar->maximum());
    EXPECT_EQ(view.topLine(), lines - view.visibleLines());
    bar->setValue(1500000);
    EXPECT_EQ(view.topLine(), 1500000);

    QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(view.caret(), (TextPosition{lines - 1, 12}));
    EXPECT_EQ(bar->value(), bar->maximum());
    QTest::keyClick(&view, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(view.topLine(), 0);
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(TextView, KeyboardSelectionIsCopiedAcrossLines) {
    open("primeira linha\r\nsegunda\r\n\ttab\r\n");
    QTest::keyClick(&view, Qt::Key_Right);
    QTest::keyClick(&view, Qt::Key_Right);
    QTest::keyClick(&view, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(view.selectedText(), QStringLiteral("imeira linha\nse"));
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("imeira linha\nse"));
    QTest::keyClick(&view, Qt::Key_Right); // leaves the selection
    EXPECT_FALSE(view.hasSelection());
    // Past the end of a line the caret wraps to the next one.
    QTest::keyClick(&view, Qt::Key_End);
    QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_EQ(view.caret(), (TextPosition{2, 0}));
    QTest::keyClick(&view, Qt::Key_Left);
    EXPECT_EQ(view.caret(), (TextPosition{1, 7}));
}

TEST_F(TextView, ClickPutsTheCaretUnderTheMouseWithTabsExpanded) {
    open("abc\r\n\tx\r\n");
    const int cell = QFontMetrics(view.font()).horizontalAdvance(QLatin1Char('M'));
    const int lineHeight = QFontMetrics(view.font()).lineSpacing();
    // The x after the tab sits in display column 8.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(4 + 8 * cell + 1, lineHeight + lineHeight / 2));
    EXPECT_EQ(view.caret(), (TextPosition{1, 1}));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(4 + 2 * cell + 1, 2));
    EXPECT_EQ(view.caret(), (TextPosition{0, 2}));
    EXPECT_EQ(view.selectedText(), QStringLiteral("c\n\t"));
}

TEST(TextViewDisplay, TabsExpandAndControlCharactersShowAsOneCell) {
    EXPECT_EQ(TZepTextView::displayText(QStringLiteral("a\tb")), QStringLiteral("a       b"));
    EXPECT_EQ(TZepTextView::displayText(QStringLiteral("\f")), QString(QChar(0x240C)));
    EXPECT_EQ(TZepTextView::displayColumn(QStringLiteral("a\tb"), 2), 8);
    EXPECT_EQ(TZepTextView::columnAtDisplay(QStringLiteral("a\tb"), 8), 2);
    EXPECT_EQ(TZepTextView::columnAtDisplay(QStringLiteral("a\tb"), 2), 1);
}

} // namespace
