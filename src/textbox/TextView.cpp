// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "textbox/TextView.h"

#include "platform/SelectionTime.h"
#include "textbox/LineEnds.h"
#include "textbox/TextDocument.h"
#include "textbox/WordScan.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace {

// Shows and edits a TextDocument in a scroll area that counts lines vertically and characters
// horizontally, not pixels. Painting, hit testing and caret geometry each lay out a line's shown
// part afresh through layoutLine, so no layout has to be invalidated after an edit. Commands edit
// the document; its signals come back to onContentsChange, which carries the caret (m_position)
// and the anchor (m_anchor) along with their text and renews the scroll ranges. The command then
// places the caret through moveCaret, which sets the selection, announces it and scrolls it into
// view.
constexpr int kMargin = 4; // around the text, as in Qt's text edits

// A position never splits a surrogate pair.
qsizetype onCharacter(QStringView text, qsizetype position) {
    // Only a position between the two halves moves, back to the first half. The range test comes
    // first, so that neither index leaves the text when the position is 0 or the text's end.
    if (position > 0 && position < text.size() && text[position].isLowSurrogate() &&
        text[position - 1].isHighSurrogate())
        return position - 1;
    return position;
}

// The document's own characters as a string, without a copy: a drop of 100 MB made a copy of 200 MB
// for its accessibility event (70 ms). Valid while the event is delivered, which is synchronous and
// leaves the text as it is; a listener that keeps the text copies it.
QString spanOf(const QString& text, qsizetype position, qsizetype length) {
    return QString::fromRawData(text.constData() + position, length);
}

} // namespace

// The laid out stretch of one line. start and end are positions in the document while the layout
// counts from 0, so start is subtracted on the way into the layout and added on the way out.
struct TextView::ShownLine {
    qsizetype start = 0; // the text position of the layout's first character
    qsizetype end = 0;   // ... and one past its last
    std::unique_ptr<QTextLayout> layout;
    qreal cursorToX(qsizetype position) const { return layout->lineAt(0).cursorToX(int(position - start)); }
};

TextView::TextView(QWidget* parent)
    : QAbstractScrollArea(parent)
    , m_document(new TextDocument(this)) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAcceptDrops(true);
    viewport()->setCursor(Qt::IBeamCursor);
    horizontalScrollBar()->setSingleStep(2);
    verticalScrollBar()->setSingleStep(1);
    // The document lives in the same thread, so these slots run inside the edit: when replace
    // returns, the caret and anchor already fit the new text.
    connect(m_document, &TextDocument::contentsChange, this, &TextView::onContentsChange);
    connect(m_document, &TextDocument::aboutToRemove, this, &TextView::onAboutToRemove);
    connect(m_document, &TextDocument::contentsChanged, this, &TextView::textChanged);
    updateScrollBars();
}

TextView::~TextView() = default;

void TextView::setPlainText(const QString& text) {
    m_document->setPlainText(text);
    // The change handler would leave a caret that stood at the end of the old text at the end of
    // the new one, so both ends are set to the start explicitly.
    setSelection(0, 0);
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
}

const QString& TextView::toPlainText() const {
    return m_document->toPlainText();
}

// ---- geometry --------------------------------------------------------------------------------------

int TextView::lineHeight() const {
    // At least 1, because visibleLines and positionAt divide by it.
    return std::max(1, fontMetrics().lineSpacing());
}

int TextView::visibleLines() const {
    // Counts whole lines only; a line cut off at the bottom edge is not included, and a very low
    // view still counts as one line.
    return std::max(1, (viewport()->height() - 2 * kMargin) / lineHeight());
}

int TextView::visibleColumns() const {
    return std::max(1, (viewport()->width() - 2 * kMargin) / std::max(1, fontMetrics().averageCharWidth()));
}

qsizetype TextView::firstLine() const {
    return verticalScrollBar()->value();
}

// An index of characters within a line, the same for all lines, not a distance in pixels.
qsizetype TextView::leftColumn() const {
    return horizontalScrollBar()->value();
}

int TextView::lineTop(qsizetype line) const {
    return kMargin + int(line - firstLine()) * lineHeight();
}

// With a width of 600 and an average character width of 9, the narrowest guess is 3 and count
// starts at 600 / 3 + 8 = 208. Should those characters fill less than 600, 416 are tried next, and
// so on until the width is filled or the line ends.
TextView::ShownLine TextView::layoutLine(qsizetype line) const {
    // Shaped from the first shown column for as many characters as fill the width: the cost of a line
    // is its shown part, however long it is.
    const QStringView text = m_document->lineText(line);
    const qsizetype lineStart = m_document->lineStart(line);
    // A line shorter than the left column gives an empty stretch at its end, so its layout is
    // still valid to ask and to draw.
    const qsizetype from = onCharacter(text, std::min(leftColumn(), text.size()));
    const qreal width = viewport()->width();
    const int narrowest = std::max(1, fontMetrics().averageCharWidth() / 3);
    qsizetype count = qsizetype(width) / narrowest + 8;
    ShownLine shown;
    for (;;) {
        const qsizetype end = std::min(text.size(), from + count);
        shown.start = lineStart + from;
        shown.end = lineStart + onCharacter(text, end);
        QString part = text.sliced(from, shown.end - shown.start).toString();
        // The composed text is not in the document; it is only laid in at the caret, and only when
        // the caret falls within this stretch.
        const bool composing = !m_preedit.isEmpty() && m_position >= shown.start && m_position <= shown.end;
        shown.layout = std::make_unique<QTextLayout>(part, font());
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        shown.layout->setTextOption(option);
        if (composing)
            shown.layout->setPreeditArea(int(m_position - shown.start), m_preedit);
        // Keeps the shaping after endLayout, as the same layout is then measured and drawn.
        shown.layout->setCacheEnabled(true);
        shown.layout->beginLayout();
        QTextLine row = shown.layout->createLine();
        if (row.isValid())
            row.setPosition(QPointF(0, 0));
        shown.layout->endLayout();
        if (shown.end >= lineStart + text.size() || shown.layout->lineAt(0).naturalTextWidth() >= width)
            return shown;
        count *= 2; // narrower characters than expected: shape more of the line
    }
}

// Takes an x of the viewport, margin included, and returns a column counted from the line's start.
// With a line at 1000 and the stretch starting at 1020, a hit on character 5 of the layout gives
// 25.
qsizetype TextView::columnAtX(qsizetype line, qreal x) const {
    const ShownLine shown = layoutLine(line);
    return shown.start + shown.layout->lineAt(0).xToCursor(x - kMargin) - m_document->lineStart(line);
}

qreal TextView::xOf(qsizetype position) const {
    const qsizetype line = m_document->lineOf(position);
    const ShownLine shown = layoutLine(line);
    // No layout covers these characters, so their distance is estimated in average widths; the
    // result lies left of the margin.
    if (position < shown.start) // left of the shown columns
        return kMargin - qreal(shown.start - position) * fontMetrics().averageCharWidth();
    return kMargin + shown.cursorToX(position);
}

qsizetype TextView::positionAt(QPoint point) const {
    // Integer division rounds toward zero, so a point just above the first line would count as on
    // it; the extra 1 makes it the line above. With 18 pixels a line and the margin of 4, y = 0
    // gives -4 / 18 = 0, less 1. The clamp sends points below the text to the last line.
    const qsizetype line = std::clamp<qsizetype>(firstLine() + (point.y() - kMargin) / lineHeight() -
                                                     (point.y() < kMargin ? 1 : 0),
                                                 0, m_document->lineCount() - 1);
    return m_document->lineStart(line) + columnAtX(line, point.x());
}

QRect TextView::characterRect(qsizetype position) const {
    position = std::clamp<qsizetype>(position, 0, m_document->size());
    const qsizetype line = m_document->lineOf(position);
    const qreal left = xOf(position);
    // The character reaches to where the next position stands; at a line's end there is none, and
    // the box is one pixel wide.
    const qreal right = position < m_document->lineEnd(line) ? xOf(position + 1) : left + 1;
    // This constructor takes the last pixel inside the box, hence the two subtractions: edges at
    // 10.2 and 17.5 give pixels 10 to 17, 8 in all.
    return QRect(QPoint(int(std::floor(left)), lineTop(line)),
                 QPoint(int(std::ceil(right)) - 1, lineTop(line) + lineHeight() - 1));
}

QRect TextView::cursorRect() const {
    const QRect box = characterRect(m_position);
    return QRect(box.left(), box.top(), 1, box.height());
}

void TextView::updateScrollBars() {
    QScrollBar* vertical = verticalScrollBar();
    // The last value puts the last line at the bottom: 100 lines with 30 visible scroll to 70.
    // Narrowing the range also pulls the current value in, so that firstLine stays a line of the
    // document after a removal.
    vertical->setRange(0, int(std::max<qsizetype>(0, m_document->lineCount() - visibleLines())));
    vertical->setPageStep(visibleLines());
    // A longest line of 200 characters with 80 columns visible scrolls to 200 - 20 = 180.
    QScrollBar* horizontal = horizontalScrollBar();
    // Columns are counted in average widths, which wider characters exceed: the longest line may
    // scroll until its end is in the view's left quarter.
    horizontal->setRange(0,
                         int(std::max<qsizetype>(0, m_document->longestLineLength() - visibleColumns() / 4)));
    horizontal->setPageStep(visibleColumns());
}

void TextView::ensureVisible(qsizetype position) {
    const qsizetype line = m_document->lineOf(position);
    if (line < firstLine())
        verticalScrollBar()->setValue(int(line));
    else if (line >= firstLine() + visibleLines())
        verticalScrollBar()->setValue(int(line - visibleLines() + 1));
    const qsizetype column = position - m_document->lineStart(line);
    // The caret goes three quarters of the way across, or a quarter where the characters are wide.
    for (const int across : {visibleColumns() * 3 / 4, visibleColumns() / 4}) {
        // Tested before each scroll, so the second distance is used only if the first left the
        // position out of view. For column 100 and 80 visible columns the left column becomes 40,
        // then 80 if needed.
        if (column >= leftColumn() && xOf(position) <= viewport()->width() - kMargin)
            return;
        horizontalScrollBar()->setValue(int(std::max<qsizetype>(0, column - across)));
    }
}

void TextView::appendLine(QStringView text) {
    m_document->appendLine(text);
    // Scrolls to the new line without placing the caret there; only a caret that stood at the very
    // end has moved along with the insertion.
    ensureVisible(m_document->size());
}

// ---- painting ----------------------------------------------------------------------------------------

void TextView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
    painter.setPen(palette().color(group, QPalette::Text));
    QTextCharFormat selected;
    selected.setBackground(palette().brush(group, QPalette::Highlight));
    selected.setForeground(palette().brush(group, QPalette::HighlightedText));
    // visibleLines leaves out a line cut off at the bottom, so the loop runs past that count to
    // paint it too.
    const qsizetype last = std::min(m_document->lineCount() - 1, firstLine() + visibleLines() + 1);
    for (qsizetype line = firstLine(); line <= last; ++line) {
        const ShownLine shown = layoutLine(line);
        const QPointF origin(kMargin, lineTop(line));
        QList<QTextLayout::FormatRange> selections;
        // The selection is cut to the shown stretch and counted from its start: 1010 to 1030 on a
        // stretch from 1020 becomes 10 characters from 0. An empty overlap adds no range.
        const qsizetype from = std::max(selectionStart(), shown.start);
        const qsizetype to = std::min(selectionEnd(), shown.end);
        if (from < to)
            selections.append({int(from - shown.start), int(to - from), selected});
        shown.layout->draw(&painter, origin, selections);
        // A selected line break shows as a blank's width of selection after the line.
        if (selectionStart() <= shown.end && selectionEnd() > shown.end &&
            shown.end == m_document->lineEnd(line))
            painter.fillRect(QRectF(origin.x() + shown.layout->lineAt(0).naturalTextWidth(), origin.y(),
                                    fontMetrics().horizontalAdvance(QLatin1Char(' ')), lineHeight()),
                             selected.background());
        // True for one line at most: a line's end and the next line's start are different
        // positions, with the break between them.
        const bool caretHere = m_position >= shown.start && m_position <= shown.end;
        // During composition the caret is drawn behind the composed text: at layout position 5
        // with 3 composed characters it stands at 8.
        if (caretHere && hasFocus() && m_caretOn)
            shown.layout->drawCursor(&painter, origin, int(m_position - shown.start) + int(m_preedit.size()));
        // The drop mark depends neither on the focus nor on the blinking.
        if (m_dropPosition >= shown.start && m_dropPosition <= shown.end)
            shown.layout->drawCursor(&painter, origin, int(m_dropPosition - shown.start));
    }
}

void TextView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void TextView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    // Both alter the line height and the character widths from which the scroll ranges are
    // counted.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        updateScrollBars();
        viewport()->update();
    } else if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ActivationChange) {
        viewport()->update();
    }
}

// The bars move in lines and columns, so the deltas are no pixel distances to shift the picture
// by; painting reads the bars' values afresh.
void TextView::scrollContentsBy(int, int) {
    viewport()->update();
}

// ---- the document and the caret ---------------------------------------------------------------------

void TextView::onAboutToRemove(qsizetype position, qsizetype length) {
    // Without an assistive client the event is not even built. Otherwise it can still read the
    // text in place, since this signal comes before the removal.
    if (!QAccessible::isActive())
        return;
    QAccessibleTextRemoveEvent removed(this, int(position),
                                       spanOf(m_document->toPlainText(), position, length));
    QAccessible::updateAccessibility(&removed);
}

void TextView::onContentsChange(qsizetype position, qsizetype removed, qsizetype added) {
    // Positions after the change move with their text; those inside what was removed go to its start.
    const auto follow = [&](qsizetype at) {
        // Replacing 3 characters at 5 by 1 moves 10 to 8 and 6 to 5, and leaves 2 alone. At a
        // plain insertion a caret standing exactly there ends up behind the new text.
        if (at >= position + removed)
            return at + added - removed;
        return std::min(at, position);
    };
    m_position = follow(m_position);
    m_anchor = follow(m_anchor);
    if (added > 0 && QAccessible::isActive()) {
        QAccessibleTextInsertEvent inserted(this, int(position),
                                            spanOf(m_document->toPlainText(), position, added));
        QAccessible::updateAccessibility(&inserted);
    }
    updateScrollBars();
    viewport()->update();
}

// Sets both ends, which may come in either order; position is the one that carries the caret. Out
// of range values are clamped and neither end is left inside a surrogate pair. The change is
// announced even when both ends stay the same.
void TextView::setSelection(qsizetype anchor, qsizetype position) {
    const QStringView text(m_document->toPlainText());
    m_anchor = onCharacter(text, std::clamp<qsizetype>(anchor, 0, text.size()));
    m_position = onCharacter(text, std::clamp<qsizetype>(position, 0, text.size()));
    caretChanged();
}

void TextView::moveCaret(qsizetype position, bool keepAnchor) {
    setSelection(keepAnchor ? m_anchor : position, position);
    // Uses the position as setSelection corrected it, not the argument, which may lie outside the
    // text.
    ensureVisible(m_position);
}

void TextView::caretChanged() {
    restartBlink();
    viewport()->update();
    if (QAccessible::isActive()) {
        QAccessibleTextCursorEvent moved(this, int(m_position));
        QAccessible::updateAccessibility(&moved);
        QAccessibleTextSelectionEvent selection(this, int(selectionStart()), int(selectionEnd()));
        QAccessible::updateAccessibility(&selection);
    }
    Q_EMIT cursorPositionChanged();
}

QString TextView::selectedText() const {
    return m_document->toPlainText().mid(selectionStart(), selectionEnd() - selectionStart());
}

void TextView::insertText(const QString& text) {
    // Read before the edit, since the change handler moves both ends of the selection. With 4 to 9
    // selected, "ab" leaves the caret at 6. An empty text just deletes the selection, which cut
    // relies on.
    const qsizetype start = selectionStart();
    m_document->replace(start, selectionEnd() - start, text);
    moveCaret(start + text.size(), false);
}

// Deletes from a document position up to the caret. A position at or behind the caret deletes
// nothing, but a selection is still collapsed to the caret.
void TextView::removeBefore(qsizetype from) {
    if (from < m_position)
        m_document->replace(from, m_position - from, {});
    moveCaret(std::min(from, m_position), false);
}

void TextView::removeAfter(qsizetype to) {
    if (to > m_position)
        m_document->replace(m_position, to - m_position, {});
    // Deleting behind the caret does not shift it; this call drops the selection and brings the
    // caret into view.
    moveCaret(m_position, false);
}

// Only works out where a move would lead; move does the moving.
qsizetype TextView::moved(Move move) const {
    const TextDocument& doc = *m_document;
    const qsizetype line = doc.lineOf(m_position);
    const qsizetype column = m_position - doc.lineStart(line);
    const QStringView text = doc.lineText(line);
    const auto toLine = [&](qsizetype target) {
        target = std::clamp<qsizetype>(target, 0, doc.lineCount() - 1);
        // The clamp led back to the caret's own line, so there is no line further that way. A page
        // move then goes to the very start or end of the text, while a line move leaves the caret
        // where it is.
        if (target == line)
            return move == Move::PreviousPage ? 0 : move == Move::NextPage ? doc.size() : m_position;
        // The x at which a run of vertical moves began, so that passing a short line does not lose
        // it; a negative value means that no run is going on.
        const qreal goal = m_goalX >= 0 ? m_goalX : xOf(m_position);
        return doc.lineStart(target) + columnAtX(target, goal);
    };
    switch (move) {
    case Move::Right:
    case Move::Left:
    case Move::NextCharacter:
        return characterStep(move);
    case Move::PreviousCodePoint:
        // Steps by code point, not by what is seen as one character: from 6, behind a surrogate
        // pair at 4 and 5, it goes to 5 and then to 4.
        return onCharacter(doc.toPlainText(), std::max<qsizetype>(0, m_position - 1));
    case Move::NextWord:
        // The word scan sees one line only, so at the line's end the move steps over the break, or
        // stays at the end of the text.
        return column >= text.size() ? std::min(doc.size(), m_position + 1)
                                     : doc.lineStart(line) + WordScan::nextWordStart(text, column);
    case Move::PreviousWord:
        return column == 0 ? std::max<qsizetype>(0, m_position - 1)
                           : doc.lineStart(line) + WordScan::previousWordStart(text, column);
    case Move::NextLine:
        return toLine(line + 1);
    case Move::PreviousLine:
        return toLine(line - 1);
    case Move::NextPage:
        return toLine(line + visibleLines());
    case Move::PreviousPage:
        return toLine(line - visibleLines());
    case Move::StartOfLine:
        return doc.lineStart(line);
    case Move::EndOfLine:
        return doc.lineEnd(line);
    case Move::StartOfDocument:
        return 0;
    case Move::EndOfDocument:
        return doc.size();
    }
    return m_position;
}

qsizetype TextView::characterStep(Move move) const {
    // The caret's surroundings are laid out, not the whole line: a line of megabytes steps as fast as a
    // short one. The window is wider than any grapheme cluster or run of mixed direction met in text.
    constexpr qsizetype kAround = 256;
    const TextDocument& doc = *m_document;
    const qsizetype line = doc.lineOf(m_position);
    const qsizetype lineStart = doc.lineStart(line);
    const QStringView text = doc.lineText(line);
    const qsizetype column = m_position - lineStart;
    // At column 1000 of a long line the window runs from 744 to 1256 and the caret is at 256 in
    // it. Both edges avoid splitting a surrogate pair.
    const qsizetype from = onCharacter(text, std::max<qsizetype>(0, column - kAround));
    const qsizetype to = onCharacter(text, std::min(text.size(), column + kAround));
    QTextLayout layout(text.sliced(from, to - from).toString(), font());
    layout.setCursorMoveStyle(Qt::VisualMoveStyle);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const int at = int(column - from);
    // Right and Left follow the order on screen, so in right-to-left text Left goes forward in the
    // text; NextCharacter follows the text's own order.
    const int next = move == Move::Right  ? layout.rightCursorPosition(at)
                     : move == Move::Left ? layout.leftCursorPosition(at)
                                          : layout.nextCursorPosition(at);
    if (next != at)
        return lineStart + from + next;
    // At an edge of the line the step goes over its line break: at the end to the next line, at the
    // start to the previous one (Right at the start of a right-to-left line, whose start is its right).
    const bool atEnd = column == text.size();
    // Left is stuck either at column 0, where it goes back, or at the end of a right-to-left line,
    // where it goes on. On an empty line Left goes back and Right goes on.
    const bool forward = move == Move::Left ? column != 0 : atEnd || move == Move::NextCharacter;
    return forward ? std::min(doc.size(), m_position + 1) : std::max<qsizetype>(0, m_position - 1);
}

void TextView::move(Move move, bool keepAnchor) {
    const bool vertical = move == Move::NextLine || move == Move::PreviousLine || move == Move::NextPage ||
                          move == Move::PreviousPage;
    // Taken before the caret moves. Any move that is not vertical gives -1, so the next vertical
    // run starts from the caret's place at that time.
    const qreal goal = vertical ? (m_goalX >= 0 ? m_goalX : xOf(m_position)) : -1;
    // A character move without shift ends a selection at its own side.
    if (hasSelection() && !keepAnchor && (move == Move::Right || move == Move::Left)) {
        moveCaret(move == Move::Right ? selectionEnd() : selectionStart(), false);
    } else {
        const qsizetype target = moved(move);
        // The view scrolls by a page along with the caret, so that the caret keeps its row;
        // moveCaret alone would scroll only as far as needed to show it.
        if (move == Move::NextPage || move == Move::PreviousPage) {
            const int step = move == Move::NextPage ? visibleLines() : -visibleLines();
            verticalScrollBar()->setValue(verticalScrollBar()->value() + step);
        }
        moveCaret(target, keepAnchor);
    }
    m_goalX = goal;
    if (keepAnchor)
        offerSelection();
}

void TextView::offerSelection() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // An empty selection offers nothing, so what was offered before stays available to other
    // programs. Systems without a selection clipboard are left out here.
    if (!hasSelection() || !clipboard->supportsSelection())
        return;
    platform::freshenSelectionTime();
    clipboard->setText(selectedText(), QClipboard::Selection);
}

// ---- commands ------------------------------------------------------------------------------------------

void TextView::undo() {
    const qsizetype at = m_document->undo();
    // -1 means that there was no step to take back; the caret and any selection then stay as they
    // are.
    if (at >= 0)
        moveCaret(at, false);
}

void TextView::redo() {
    const qsizetype at = m_document->redo();
    if (at >= 0)
        moveCaret(at, false);
}

void TextView::copy() {
    if (!hasSelection())
        return;
    platform::freshenSelectionTime();
    QGuiApplication::clipboard()->setText(selectedText());
}

void TextView::cut() {
    if (!hasSelection())
        return;
    // Copied first, while the selection still exists; the deletion that follows is one undo step.
    copy();
    insertText(QString());
}

void TextView::paste() {
    const QString text = QGuiApplication::clipboard()->text();
    // An empty string would delete the selection, for instance when the clipboard holds only an
    // image.
    if (!text.isEmpty())
        insertWithLineFeeds(text);
}

void TextView::selectAll() {
    // The caret goes to the end without moveCaret, so the view does not scroll away from what is
    // being read.
    setSelection(0, m_document->size());
    offerSelection();
}

void TextView::insertWithLineFeeds(const QString& text) {
    // The document breaks lines at '\n' only, and insertText places the caret by the length it is
    // given: "a\r\nb" arrives as 3 characters, so the caret lands 3 after the start.
    insertText(normalisedLineEnds(text));
}
