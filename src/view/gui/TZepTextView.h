#pragma once
// Read-only view of a TClaTextFile: only the lines on screen are fetched, so files of any
// size scroll at once. Fixed-pitch cells; a caret with line and column; a selection (also
// used to highlight a search hit); scroll bars in lines and columns. Highlight, caret and mouse
// hits are placed with the same fractional advances the text is drawn with, at every font size.

#include "view/TClaTextFile.h"

#include <QAbstractScrollArea>
#include <QTimer>

class TZepTextView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TZepTextView(QWidget* parent = nullptr);

    // The file is not owned; nullptr shows nothing.
    void setTextFile(TClaTextFile* file);
    TClaTextFile* textFile() const { return file_; }
    qint64 lineCount() const { return file_ ? file_->lineCount() : 0; }

    TextPosition caret() const { return caret_; }
    TextPosition anchor() const { return anchor_; }
    bool hasSelection() const { return !(caret_ == anchor_); }
    TextPosition selectionStart() const { return std::min(caret_, anchor_); }
    TextPosition selectionEnd() const { return std::max(caret_, anchor_); }
    QString selectedText(qsizetype maxChars = 16 * 1024 * 1024) const;

    // Positions are clamped to the file; the caret is brought into view.
    void setCaret(TextPosition pos, bool keepAnchor = false);
    // Selects [from, to) leaving the caret at `caretAt` (one of the two ends).
    void select(TextPosition from, TextPosition to, TextPosition caretAt);
    void goToLine(qint64 line);

    qint64 topLine() const { return topLine_; }
    int leftColumn() const;
    int visibleLines() const;
    int visibleColumns() const;

    // How a line is drawn: tabs expanded, control characters shown as their symbols.
    static QString displayText(const QString& line);
    static qint64 displayColumn(const QString& line, qint64 column);
    static qint64 columnAtDisplay(const QString& line, qint64 displayColumn);

signals:
    void caretMoved(qint64 line, qint64 column);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    TextPosition clamp(TextPosition pos) const;
    TextPosition positionAt(const QPoint& point) const;
    void ensureCaretVisible();
    void setTopLine(qint64 line);
    void updateScrollBars();
    void restartBlink();
    qint64 lineLength(qint64 line) const;
    // Width of the first `cells` display cells of `part` as drawn (cells past its end count as
    // whole cells of the font).
    qreal runWidth(const QString& part, qint64 cells) const;
    void copySelection() const;

    TClaTextFile* file_ = nullptr;
    TextPosition caret_;
    TextPosition anchor_;
    qint64 topLine_ = 0;
    qint64 scale_ = 1; // lines per vertical scroll-bar step, above a billion lines
    qreal cellWidth_ = 8;
    int lineHeight_ = 16;
    int widestSeen_ = 0;
    bool caretShown_ = true;
    QTimer blink_;
};
