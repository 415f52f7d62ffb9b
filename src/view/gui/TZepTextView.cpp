#include "view/gui/TZepTextView.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {
constexpr int kTab = 8;
constexpr int kMargin = 4;
} // namespace

TZepTextView::TZepTextView(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    blink_.setInterval(QApplication::cursorFlashTime() > 0 ? QApplication::cursorFlashTime() / 2 : 500);
    connect(&blink_, &QTimer::timeout, this, [this] {
        caretShown_ = !caretShown_;
        viewport()->update();
    });
    QFont f(QStringLiteral("Courier New"), 10);
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    setFont(f);
    changeEvent(nullptr);
}

void TZepTextView::setTextFile(TClaTextFile* file) {
    file_ = file;
    caret_ = anchor_ = {};
    topLine_ = 0;
    widestSeen_ = 0;
    horizontalScrollBar()->setValue(0);
    updateScrollBars();
    verticalScrollBar()->setValue(0);
    viewport()->update();
    emit caretMoved(0, 0);
}

QString TZepTextView::displayText(const QString& line) {
    bool plain = true;
    for (QChar c : line) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
            plain = false;
            break;
        }
    }
    if (plain)
        return line;
    QString out;
    out.reserve(line.size() + 16);
    for (QChar c : line) {
        const char16_t u = c.unicode();
        if (u == '\t')
            out.append(QString(kTab - out.size() % kTab, QLatin1Char(' ')));
        else if (u < 0x20)
            out.append(QChar(char16_t(0x2400 + u))); // form feed and friends stay visible, one cell each
        else if (u == 0x7F)
            out.append(QChar(char16_t(0x2421)));
        else
            out.append(c);
    }
    return out;
}

qint64 TZepTextView::displayColumn(const QString& line, qint64 column) {
    if (!line.contains(QLatin1Char('\t')))
        return column;
    qint64 d = 0;
    for (qint64 i = 0; i < column; ++i)
        d = (i < line.size() && line[i] == QLatin1Char('\t')) ? (d / kTab + 1) * kTab : d + 1;
    return d;
}

qint64 TZepTextView::columnAtDisplay(const QString& line, qint64 displayColumn) {
    if (!line.contains(QLatin1Char('\t')))
        return std::min<qint64>(displayColumn, line.size());
    qint64 d = 0;
    for (qint64 i = 0; i < line.size(); ++i) {
        const qint64 next = line[i] == QLatin1Char('\t') ? (d / kTab + 1) * kTab : d + 1;
        if (displayColumn < next)
            return (displayColumn - d) * 2 < (next - d) ? i : i + 1;
        d = next;
    }
    return line.size();
}

qint64 TZepTextView::lineLength(qint64 line) const {
    return file_ ? file_->lineLength(line) : 0;
}

TextPosition TZepTextView::clamp(TextPosition pos) const {
    if (lineCount() == 0)
        return {};
    pos.line = std::clamp<qint64>(pos.line, 0, lineCount() - 1);
    pos.column = std::clamp<qint64>(pos.column, 0, lineLength(pos.line));
    return pos;
}

int TZepTextView::visibleLines() const {
    return std::max(1, viewport()->height() / lineHeight_);
}

int TZepTextView::visibleColumns() const {
    return std::max(1, int((viewport()->width() - kMargin) / cellWidth_));
}

int TZepTextView::leftColumn() const {
    return horizontalScrollBar()->value();
}

void TZepTextView::updateScrollBars() {
    const qint64 lines = lineCount();
    scale_ = 1 + lines / 1000000000; // keeps the scroll bar inside int
    const qint64 maxTop = std::max<qint64>(0, lines - visibleLines());
    verticalScrollBar()->setRange(0, int(maxTop / scale_));
    verticalScrollBar()->setPageStep(std::max(1, int(visibleLines() / scale_)));
    verticalScrollBar()->setSingleStep(1);
    qint64 widest = file_ ? file_->index().maxLineBytes() : 0;
    widest = std::max<qint64>(widest, widestSeen_);
    widest = std::min<qint64>(widest, 1000000000);
    horizontalScrollBar()->setRange(0, int(std::max<qint64>(0, widest + 1 - visibleColumns())));
    horizontalScrollBar()->setPageStep(visibleColumns());
}

void TZepTextView::setTopLine(qint64 line) {
    const qint64 maxTop = std::max<qint64>(0, lineCount() - visibleLines());
    topLine_ = std::clamp<qint64>(line, 0, maxTop);
    QSignalBlocker block(verticalScrollBar());
    verticalScrollBar()->setValue(int(topLine_ / scale_));
    viewport()->update();
}

void TZepTextView::scrollContentsBy(int, int) {
    const qint64 fromBar = qint64(verticalScrollBar()->value()) * scale_;
    if (fromBar / scale_ != topLine_ / scale_)
        topLine_ = std::min(fromBar, std::max<qint64>(0, lineCount() - visibleLines()));
    viewport()->update();
}

void TZepTextView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
    setTopLine(topLine_);
}

void TZepTextView::changeEvent(QEvent* event) {
    if (event)
        QAbstractScrollArea::changeEvent(event);
    if (!event || event->type() == QEvent::FontChange) {
        viewport()->setFont(font());
        // Advances are fractional (and more so when zoomed); rounding the cell would put the
        // highlight and caret a little further off the glyphs at every column.
        const QFontMetricsF fm(font());
        cellWidth_ = std::max<qreal>(1, fm.horizontalAdvance(QLatin1Char('M')));
        lineHeight_ = std::max(1, QFontMetrics(font()).lineSpacing());
        updateScrollBars();
        viewport()->update();
    }
}

void TZepTextView::ensureCaretVisible() {
    if (caret_.line < topLine_)
        setTopLine(caret_.line);
    else if (caret_.line >= topLine_ + visibleLines())
        setTopLine(caret_.line - visibleLines() + 1);
    const qint64 d = file_ && lineCount() ? displayColumn(file_->line(caret_.line), caret_.column) : 0;
    if (d + 1 > widestSeen_ && d < 1000000000) {
        widestSeen_ = int(d + 1);
        updateScrollBars();
    }
    QScrollBar* h = horizontalScrollBar();
    if (d < h->value())
        h->setValue(int(std::max<qint64>(0, d - visibleColumns() / 4)));
    else if (d >= h->value() + visibleColumns())
        h->setValue(int(std::min<qint64>(h->maximum(), d - visibleColumns() * 3 / 4)));
}

void TZepTextView::restartBlink() {
    caretShown_ = true;
    if (hasFocus())
        blink_.start();
}

void TZepTextView::setCaret(TextPosition pos, bool keepAnchor) {
    const TextPosition before = caret_;
    caret_ = clamp(pos);
    if (!keepAnchor)
        anchor_ = caret_;
    ensureCaretVisible();
    restartBlink();
    viewport()->update();
    if (!(before == caret_) || !keepAnchor)
        emit caretMoved(caret_.line, caret_.column);
}

void TZepTextView::select(TextPosition from, TextPosition to, TextPosition caretAt) {
    const bool atFrom = caretAt == from;
    anchor_ = clamp(atFrom ? to : from);
    setCaret(atFrom ? from : to, true);
}

void TZepTextView::goToLine(qint64 line) {
    const bool onScreen = line >= topLine_ && line < topLine_ + visibleLines();
    setCaret({line, 0});
    // A jump off screen puts the line in the middle, so what is around it shows too.
    if (!onScreen)
        setTopLine(caret_.line - visibleLines() / 2);
}

QString TZepTextView::selectedText(qsizetype maxChars) const {
    if (!file_ || !hasSelection())
        return {};
    const TextPosition a = selectionStart(), b = selectionEnd();
    QString out;
    for (qint64 l = a.line; l <= b.line && out.size() < maxChars; ++l) {
        const QString text = file_->line(l);
        const qint64 from = l == a.line ? a.column : 0;
        const qint64 to = l == b.line ? b.column : text.size();
        out += text.mid(from, to - from);
        if (l != b.line)
            out += QLatin1Char('\n');
    }
    out.truncate(maxChars);
    return out;
}

void TZepTextView::copySelection() const {
    if (hasSelection())
        QApplication::clipboard()->setText(selectedText());
}

qreal TZepTextView::runWidth(const QString& part, qint64 cells) const {
    if (cells <= 0)
        return 0;
    // Measured on the same string drawText lays out, so the edges fall where its glyphs do.
    const QFontMetricsF fm(font());
    if (cells <= part.size())
        return fm.horizontalAdvance(part.left(cells));
    return fm.horizontalAdvance(part) + qreal(cells - part.size()) * cellWidth_;
}

void TZepTextView::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    const QPalette pal = palette();
    p.fillRect(viewport()->rect(), pal.base());
    if (!file_)
        return;
    p.setFont(font());
    const QFontMetrics fm(font());
    const int left = leftColumn();
    const int cols = visibleColumns() + 1;
    const TextPosition selA = selectionStart(), selB = selectionEnd();
    const bool selection = hasSelection();
    const qint64 last = std::min(lineCount(), topLine_ + visibleLines() + 1);
    for (qint64 l = topLine_; l < last; ++l) {
        const int y = int(l - topLine_) * lineHeight_;
        const QString raw = file_->line(l);
        const QString shown = displayText(raw);
        const QString part = shown.mid(left, cols);
        if (selection && l >= selA.line && l <= selB.line) {
            const qint64 from = l == selA.line ? displayColumn(raw, selA.column) : 0;
            const qint64 to = l == selB.line ? displayColumn(raw, selB.column) : shown.size() + 1;
            const qint64 x0 = std::max<qint64>(from - left, 0), x1 = std::min<qint64>(to - left, cols);
            if (x1 > x0) {
                const qreal left0 = kMargin + runWidth(part, x0);
                const QRectF r(left0, y, kMargin + runWidth(part, x1) - left0, lineHeight_);
                p.fillRect(r, pal.highlight());
                p.setPen(pal.color(QPalette::Text));
                p.setClipRegion(QRegion(viewport()->rect()).subtracted(QRegion(r.toAlignedRect())));
                p.drawText(kMargin, y + fm.ascent(), part);
                p.setClipRect(r);
                p.setPen(pal.color(QPalette::HighlightedText));
                p.drawText(kMargin, y + fm.ascent(), part);
                p.setClipping(false);
                continue;
            }
        }
        p.setPen(pal.color(QPalette::Text));
        p.drawText(kMargin, y + fm.ascent(), part);
    }
    if (hasFocus() && caretShown_ && caret_.line >= topLine_ && caret_.line < last) {
        const QString raw = file_->line(caret_.line);
        const qint64 d = displayColumn(raw, caret_.column) - left;
        if (d >= 0 && d <= cols)
            p.fillRect(QRectF(kMargin + runWidth(displayText(raw).mid(left, cols), d),
                              int(caret_.line - topLine_) * lineHeight_, 2, lineHeight_),
                       pal.color(QPalette::Text));
    }
}

TextPosition TZepTextView::positionAt(const QPoint& point) const {
    if (lineCount() == 0)
        return {};
    const qint64 line = std::clamp<qint64>(topLine_ + point.y() / lineHeight_, 0, lineCount() - 1);
    const QString raw = file_->line(line);
    const int left = leftColumn();
    const QString part = displayText(raw).mid(left, visibleColumns() + 2);
    const qreal x = point.x() - kMargin;
    // The cell boundary nearest the mouse, measured as the text is drawn.
    qint64 cell = 0;
    qreal before = 0;
    while (cell < part.size()) {
        const qreal after = runWidth(part, cell + 1);
        if (x < (before + after) / 2)
            break;
        before = after;
        ++cell;
    }
    if (cell == part.size() && x > before)
        cell += qint64((x - before) / cellWidth_ + 0.5);
    return clamp({line, columnAtDisplay(raw, cell + left)});
}

void TZepTextView::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Copy) {
        copySelection();
        return;
    }
    if (lineCount() == 0) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    TextPosition to = caret_;
    switch (event->key()) {
    case Qt::Key_Left:
        if (to.column > 0)
            --to.column;
        else if (to.line > 0)
            to = {to.line - 1, lineLength(to.line - 1)};
        break;
    case Qt::Key_Right:
        if (to.column < lineLength(to.line))
            ++to.column;
        else if (to.line + 1 < lineCount())
            to = {to.line + 1, 0};
        break;
    case Qt::Key_Up:
        --to.line;
        break;
    case Qt::Key_Down:
        ++to.line;
        break;
    case Qt::Key_PageUp:
        to.line -= visibleLines();
        setTopLine(topLine_ - visibleLines());
        break;
    case Qt::Key_PageDown:
        to.line += visibleLines();
        setTopLine(topLine_ + visibleLines());
        break;
    case Qt::Key_Home:
        to = ctrl ? TextPosition{0, 0} : TextPosition{to.line, 0};
        break;
    case Qt::Key_End:
        to = ctrl ? TextPosition{lineCount() - 1, lineLength(lineCount() - 1)}
                  : TextPosition{to.line, lineLength(to.line)};
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    setCaret(to, shift);
}

void TZepTextView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(event);
    setFocus(Qt::MouseFocusReason);
    setCaret(positionAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
}

void TZepTextView::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton)
        setCaret(positionAt(event->position().toPoint()), true);
}

void TZepTextView::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

void TZepTextView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !file_ || lineCount() == 0)
        return;
    // A word: the run of letters and digits around the click.
    const TextPosition at = positionAt(event->position().toPoint());
    const QString text = file_->line(at.line);
    qint64 a = at.column, b = at.column;
    while (a > 0 && text[a - 1].isLetterOrNumber())
        --a;
    while (b < text.size() && text[b].isLetterOrNumber())
        ++b;
    if (b > a)
        select({at.line, a}, {at.line, b}, {at.line, b});
}

void TZepTextView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    restartBlink();
    viewport()->update();
}

void TZepTextView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    blink_.stop();
    viewport()->update();
}
