/*
 * GUI tests for TZepTextView, the read-only text view that shows a TClaTextFile. The fixture
 * writes the test's bytes to a temporary file, opens it and shows the view with focus, and each
 * test then drives it with simulated keys, clicks and scroll-bar moves. The tests check caret and
 * selection positions, clipboard text, scroll ranges, and pixel edges grabbed from the viewport. A
 * few tests call the static tab-expansion helpers directly, with no widget.
 */
#include "view/gui/TZepTextView.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Members are destroyed in reverse order of declaration, so the view goes before the file whose
// address it holds, and both go before the temporary folder.
class TextView : public ::testing::Test {
protected:
    QTemporaryDir dir;
    TClaTextFile file;
    TZepTextView view;

    // The window must be active before the key clicks, because they are delivered only to a
    // focused widget. An ASSERT failure here returns only from this helper, so the test body still
    // runs.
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

// Three million lines, each "x" except the last, which has no newline and is 12 characters long.
TEST_F(TextView, ScrollBarsReachTheLastOfMillionsOfLines) {
    QByteArray content;
    const int lines = 3000000;
    // Each "x\n" is two bytes, so 6,000,000 bytes are reserved and the loop never reallocates.
    content.reserve(lines * 2);
    for (int i = 0; i < lines - 1; ++i)
        content += "x\n";
    content += "ultima linha";
    open(content);
    QScrollBar* bar = view.verticalScrollBar();
    // The scroll range counts whole lines, with no scaling. With 20 visible lines the maximum is
    // 2,999,980, and setting that value puts exactly that line on top.
    EXPECT_EQ(bar->maximum(), lines - view.visibleLines());
    bar->setValue(bar->maximum());
    EXPECT_EQ(view.topLine(), lines - view.visibleLines());
    bar->setValue(1500000);
    EXPECT_EQ(view.topLine(), 1500000);

    QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
    // Ctrl+End puts the caret on the last line (index 2,999,999) after its 12 characters, and the
    // bar follows it to its maximum.
    EXPECT_EQ(view.caret(), (TextPosition{lines - 1, 12}));
    EXPECT_EQ(bar->value(), bar->maximum());
    QTest::keyClick(&view, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(view.topLine(), 0);
    EXPECT_EQ(bar->value(), 0);
}

// Lines end in CRLF, but the copied text joins lines with a bare "\n". Two Right presses from
// {0,0} put the caret at column 2, and Shift+Down extends the selection to {1,2}.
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

// The 4 added to each x is the text's left margin in the viewport. Cells are as wide as an 'M'.
TEST_F(TextView, ClickPutsTheCaretUnderTheMouseWithTabsExpanded) {
    open("abc\r\n\tx\r\n");
    const int cell = QFontMetrics(view.font()).horizontalAdvance(QLatin1Char('M'));
    const int lineHeight = QFontMetrics(view.font()).lineSpacing();
    // The x after the tab sits in display column 8.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(4 + 8 * cell + 1, lineHeight + lineHeight / 2));
    // The click lands one pixel into cell 8 of the second row, which in the data is column 1, just
    // after the tab.
    EXPECT_EQ(view.caret(), (TextPosition{1, 1}));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(4 + 2 * cell + 1, 2));
    EXPECT_EQ(view.caret(), (TextPosition{0, 2}));
    // Shift+click moves the caret to {0,2} and keeps the anchor at {1,1}, so the selection runs
    // from the 'c' through the line break to the tab.
    EXPECT_EQ(view.selectedText(), QStringLiteral("c\n\t"));
}

// Left and right edge (one past the last pixel) of the highlight colour on pixel row y.
std::pair<int, int> faixaDestacada(const QImage& img, int y, QRgb cor) {
    // When no pixel has the colour, the pair is {-1, 0}. Gaps inside the band are ignored, because
    // only the first and last matches count.
    int primeiro = -1, ultimo = -1;
    for (int x = 0; x < img.width(); ++x) {
        if (img.pixel(x, y) == cor) {
            if (primeiro < 0)
                primeiro = x;
            ultimo = x;
        }
    }
    return {primeiro, ultimo + 1};
}

// "ACHADO" occupies columns 60 to 65 behind 60 'x'. Expected edges come from the fractional
// advance of the whole prefix, so any per-cell rounding that adds up over 60 cells would move the
// band off by more than the one pixel allowed.
TEST_F(TextView, HitAndCaretCoverExactlyTheFoundWordAtEveryZoom) {
    const QString antes = QString(60, QLatin1Char('x'));
    open((antes + QStringLiteral("ACHADO yyyy\r\n")).toLatin1());
    view.resize(1400, 200);
    bool algumFracionario = false;
    for (int pixels : {11, 13, 17, 22, 29}) {
        SCOPED_TRACE(pixels);
        QFont f(QStringLiteral("DejaVu Sans Mono"));
        f.setPixelSize(pixels);
        f.setFixedPitch(true);
        f.setHintingPreference(QFont::PreferNoHinting);
        view.setFont(f);
        const QFontMetricsF fm(view.font());
        const qreal celula = fm.horizontalAdvance(QLatin1Char('M'));
        // A size counts as fractional when its 'M' advance is more than 0.05 pixel from a whole
        // number.
        algumFracionario = algumFracionario || std::abs(celula - std::round(celula)) > 0.05;
        const qreal esquerda = 4 + fm.horizontalAdvance(antes);
        const qreal direita = 4 + fm.horizontalAdvance(antes + QStringLiteral("ACHADO"));

        // Without focus no caret covers the edges of the hit.
        view.clearFocus();
        // Columns 60 to 66 span exactly "ACHADO". Pixel row 1 is scanned for the highlight colour.
        view.select({0, 60}, {0, 66}, {0, 66});
        const auto [x0, x1] =
            faixaDestacada(view.viewport()->grab().toImage(), 1, view.palette().color(QPalette::Highlight).rgb());
        EXPECT_NEAR(x0, esquerda, 1.0);
        EXPECT_NEAR(x1, direita, 1.0);

        view.setFocus();
        // Column 63 is between "ACH" and "ADO". The caret is drawn in the Text colour, so its left
        // edge must match the advance of the prefix plus "ACH", and its width is at most 3 pixels.
        view.setCaret({0, 63});
        const auto [c0, c1] =
            faixaDestacada(view.viewport()->grab().toImage(), 1, view.palette().color(QPalette::Text).rgb());
        EXPECT_NEAR(c0, 4 + fm.horizontalAdvance(antes + QStringLiteral("ACH")), 1.0);
        EXPECT_LE(c1 - c0, 3);

        // A click just inside the left edge of the 'C' puts the caret before it.
        const int linha = QFontMetrics(view.font()).lineSpacing() / 2;
        const qreal antesDoC = 4 + fm.horizontalAdvance(antes + QLatin1Char('A'));
        // Clicks one pixel on either side of the A/C boundary both give column 61. A point within
        // a character resolves to the nearer boundary.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(int(std::ceil(antesDoC)) + 1, linha));
        EXPECT_EQ(view.caret(), (TextPosition{0, 61}));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(int(std::floor(antesDoC)) - 1, linha));
        EXPECT_EQ(view.caret(), (TextPosition{0, 61}));
    }
    // Whole-pixel advances would not show the fault; at least one size must be fractional.
    EXPECT_TRUE(algumFracionario);
}

// Tabs stop at multiples of 8. After "a" in column 0, the tab fills columns 1 to 7 with seven
// spaces, so "b" is in display column 8. Display column 2 falls inside the tab and maps back to
// column 1. A form feed becomes one symbol cell.
TEST(TextViewDisplay, TabsExpandAndControlCharactersShowAsOneCell) {
    EXPECT_EQ(TZepTextView::displayText(QStringLiteral("a\tb")), QStringLiteral("a       b"));
    EXPECT_EQ(TZepTextView::displayText(QStringLiteral("\f")), QString(QChar(0x240C)));
    EXPECT_EQ(TZepTextView::displayColumn(QStringLiteral("a\tb"), 2), 8);
    EXPECT_EQ(TZepTextView::columnAtDisplay(QStringLiteral("a\tb"), 8), 2);
    EXPECT_EQ(TZepTextView::columnAtDisplay(QStringLiteral("a\tb"), 2), 1);
}

} // namespace
