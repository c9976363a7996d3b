#include "textbox/TextView.h"

#include "textbox/TextDocument.h"
#include "textbox/TextViewAccessible.h"
#include "textbox/WordScan.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kMargin = 4; // around the text, as in Qt's text edits

// The break of another system's line ends becomes '\n': the box would show a CR as a stray character.
QString withLineFeeds(QString text) {
    if (text.contains(QLatin1Char('\r')))
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
            .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// A position never splits a surrogate pair.
qsizetype onCharacter(QStringView text, qsizetype position) {
    if (position > 0 && position < text.size() && text[position].isLowSurrogate() &&
        text[position - 1].isHighSurrogate())
        return position - 1;
    return position;
}

} // namespace

struct TextView::ShownLine {
    qsizetype start = 0; // the text position of the layout's first character
    qsizetype end = 0;   // ... and one past its last
    std::unique_ptr<QTextLayout> layout;
    qreal cursorToX(qsizetype position) const { return layout->lineAt(0).cursorToX(int(position - start)); }
};

TextView::TextView(QWidget* parent)
    : QAbstractScrollArea(parent)
    , m_document(new TextDocument(this)) {
    TextViewAccessible::install();
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAcceptDrops(true);
    viewport()->setCursor(Qt::IBeamCursor);
    horizontalScrollBar()->setSingleStep(2);
    verticalScrollBar()->setSingleStep(1);
    connect(m_document, &TextDocument::contentsChange, this, &TextView::onContentsChange);
    connect(m_document, &TextDocument::aboutToRemove, this, &TextView::onAboutToRemove);
    connect(m_document, &TextDocument::contentsChanged, this, &TextView::textChanged);
    updateScrollBars();
}

TextView::~TextView() = default;

void TextView::setPlainText(const QString& text) {
    m_document->setPlainText(text);
    setSelection(0, 0);
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
}

const QString& TextView::toPlainText() const {
    return m_document->toPlainText();
}

// ---- geometry --------------------------------------------------------------------------------------

int TextView::lineHeight() const {
    return std::max(1, fontMetrics().lineSpacing());
}

int TextView::visibleLines() const {
    return std::max(1, (viewport()->height() - 2 * kMargin) / lineHeight());
}

int TextView::visibleColumns() const {
    return std::max(1, (viewport()->width() - 2 * kMargin) / std::max(1, fontMetrics().averageCharWidth()));
}

qsizetype TextView::firstLine() const {
    return verticalScrollBar()->value();
}

qsizetype TextView::leftColumn() const {
    return horizontalScrollBar()->value();
}

int TextView::lineTop(qsizetype line) const {
    return kMargin + int(line - firstLine()) * lineHeight();
}

TextView::ShownLine TextView::layoutLine(qsizetype line) const {
    // Shaped from the first shown column for as many characters as fill the width: the cost of a line
    // is its shown part, however long it is.
    const QStringView text = m_document->lineText(line);
    const qsizetype lineStart = m_document->lineStart(line);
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
        const bool composing = !m_preedit.isEmpty() && m_position >= shown.start && m_position <= shown.end;
        shown.layout = std::make_unique<QTextLayout>(part, font());
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        shown.layout->setTextOption(option);
        if (composing)
            shown.layout->setPreeditArea(int(m_position - shown.start), m_preedit);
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

qsizetype TextView::columnAtX(qsizetype line, qreal x) const {
    const ShownLine shown = layoutLine(line);
    return shown.start + shown.layout->lineAt(0).xToCursor(x - kMargin) - m_document->lineStart(line);
}

qreal TextView::xOf(qsizetype position) const {
    const qsizetype line = m_document->lineOf(position);
    const ShownLine shown = layoutLine(line);
    if (position < shown.start) // left of the shown columns
        return kMargin - qreal(shown.start - position) * fontMetrics().averageCharWidth();
    return kMargin + shown.cursorToX(position);
}

qsizetype TextView::positionAt(QPoint point) const {
    const qsizetype line = std::clamp<qsizetype>(firstLine() + (point.y() - kMargin) / lineHeight() -
                                                     (point.y() < kMargin ? 1 : 0),
                                                 0, m_document->lineCount() - 1);
    return m_document->lineStart(line) + columnAtX(line, point.x());
}

QRect TextView::characterRect(qsizetype position) const {
    position = std::clamp<qsizetype>(position, 0, m_document->size());
    const qsizetype line = m_document->lineOf(position);
    const qreal left = xOf(position);
    const qreal right = position < m_document->lineEnd(line) ? xOf(position + 1) : left + 1;
    return QRect(QPoint(int(std::floor(left)), lineTop(line)),
                 QPoint(int(std::ceil(right)) - 1, lineTop(line) + lineHeight() - 1));
}

QRect TextView::cursorRect() const {
    const QRect box = characterRect(m_position);
    return QRect(box.left(), box.top(), 1, box.height());
}

void TextView::updateScrollBars() {
    QScrollBar* vertical = verticalScrollBar();
    vertical->setRange(0, int(std::max<qsizetype>(0, m_document->lineCount() - visibleLines())));
    vertical->setPageStep(visibleLines());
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
        if (column >= leftColumn() && xOf(position) <= viewport()->width() - kMargin)
            return;
        horizontalScrollBar()->setValue(int(std::max<qsizetype>(0, column - across)));
    }
}

// ---- painting ----------------------------------------------------------------------------------------

void TextView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
    painter.setPen(palette().color(group, QPalette::Text));
    QTextCharFormat selected;
    selected.setBackground(palette().brush(group, QPalette::Highlight));
    selected.setForeground(palette().brush(group, QPalette::HighlightedText));
    const qsizetype last = std::min(m_document->lineCount() - 1, firstLine() + visibleLines() + 1);
    for (qsizetype line = firstLine(); line <= last; ++line) {
        const ShownLine shown = layoutLine(line);
        const QPointF origin(kMargin, lineTop(line));
        QList<QTextLayout::FormatRange> selections;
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
        const bool caretHere = m_position >= shown.start && m_position <= shown.end;
        if (caretHere && hasFocus() && m_caretOn)
            shown.layout->drawCursor(&painter, origin, int(m_position - shown.start) + int(m_preedit.size()));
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
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        updateScrollBars();
        viewport()->update();
    } else if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ActivationChange) {
        viewport()->update();
    }
}

void TextView::scrollContentsBy(int, int) {
    viewport()->update();
}

// ---- the document and the caret ---------------------------------------------------------------------

void TextView::onAboutToRemove(qsizetype position, qsizetype length) {
    if (!QAccessible::isActive())
        return;
    QAccessibleTextRemoveEvent removed(this, int(position), m_document->toPlainText().mid(position, length));
    QAccessible::updateAccessibility(&removed);
}

void TextView::onContentsChange(qsizetype position, qsizetype removed, qsizetype added) {
    // Positions after the change move with their text; those inside what was removed go to its start.
    const auto follow = [&](qsizetype at) {
        if (at >= position + removed)
            return at + added - removed;
        return std::min(at, position);
    };
    m_position = follow(m_position);
    m_anchor = follow(m_anchor);
    if (added > 0 && QAccessible::isActive()) {
        QAccessibleTextInsertEvent inserted(this, int(position),
                                            m_document->toPlainText().mid(position, added));
        QAccessible::updateAccessibility(&inserted);
    }
    updateScrollBars();
    viewport()->update();
}

void TextView::setSelection(qsizetype anchor, qsizetype position) {
    const QStringView text(m_document->toPlainText());
    m_anchor = onCharacter(text, std::clamp<qsizetype>(anchor, 0, text.size()));
    m_position = onCharacter(text, std::clamp<qsizetype>(position, 0, text.size()));
    caretChanged();
}

void TextView::moveCaret(qsizetype position, bool keepAnchor) {
    setSelection(keepAnchor ? m_anchor : position, position);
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
    const qsizetype start = selectionStart();
    m_document->replace(start, selectionEnd() - start, text);
    moveCaret(start + text.size(), false);
}

void TextView::removeBefore(qsizetype from) {
    if (from < m_position)
        m_document->replace(from, m_position - from, {});
    moveCaret(std::min(from, m_position), false);
}

void TextView::removeAfter(qsizetype to) {
    if (to > m_position)
        m_document->replace(m_position, to - m_position, {});
    moveCaret(m_position, false);
}

qsizetype TextView::moved(Move move) const {
    const TextDocument& doc = *m_document;
    const qsizetype line = doc.lineOf(m_position);
    const qsizetype column = m_position - doc.lineStart(line);
    const QStringView text = doc.lineText(line);
    const auto toLine = [&](qsizetype target) {
        target = std::clamp<qsizetype>(target, 0, doc.lineCount() - 1);
        if (target == line)
            return move == Move::PreviousPage ? 0 : move == Move::NextPage ? doc.size() : m_position;
        const qreal goal = m_goalX >= 0 ? m_goalX : xOf(m_position);
        return doc.lineStart(target) + columnAtX(target, goal);
    };
    switch (move) {
    case Move::NextChar:
        if (m_position < doc.size() && doc.toPlainText()[m_position].isHighSurrogate())
            return std::min(doc.size(), m_position + 2);
        return std::min(doc.size(), m_position + 1);
    case Move::PreviousChar:
        return onCharacter(doc.toPlainText(), std::max<qsizetype>(0, m_position - 1));
    case Move::NextWord:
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

void TextView::move(Move move, bool keepAnchor) {
    const bool vertical = move == Move::NextLine || move == Move::PreviousLine || move == Move::NextPage ||
                          move == Move::PreviousPage;
    const qreal goal = vertical ? (m_goalX >= 0 ? m_goalX : xOf(m_position)) : -1;
    // A character move without shift ends a selection at its own side.
    if (hasSelection() && !keepAnchor && (move == Move::NextChar || move == Move::PreviousChar)) {
        moveCaret(move == Move::NextChar ? selectionEnd() : selectionStart(), false);
    } else {
        const qsizetype target = moved(move);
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
    if (hasSelection() && clipboard->supportsSelection())
        clipboard->setText(selectedText(), QClipboard::Selection);
}

// ---- commands ------------------------------------------------------------------------------------------

void TextView::undo() {
    const qsizetype at = m_document->undo();
    if (at >= 0)
        moveCaret(at, false);
}

void TextView::redo() {
    const qsizetype at = m_document->redo();
    if (at >= 0)
        moveCaret(at, false);
}

void TextView::copy() {
    if (hasSelection())
        QGuiApplication::clipboard()->setText(selectedText());
}

void TextView::cut() {
    if (!hasSelection())
        return;
    copy();
    insertText(QString());
}

void TextView::paste() {
    const QString text = QGuiApplication::clipboard()->text();
    if (!text.isEmpty())
        insertText(withLineFeeds(text));
}

void TextView::selectAll() {
    setSelection(0, m_document->size());
    offerSelection();
}

// ---- keys ----------------------------------------------------------------------------------------------

bool TextView::applyMoveKey(QKeyEvent* event) {
    struct KeyMove {
        QKeySequence::StandardKey key;
        Move move;
        bool select;
    };
    static const KeyMove kMoves[] = {
        {QKeySequence::MoveToNextChar, Move::NextChar, false},
        {QKeySequence::SelectNextChar, Move::NextChar, true},
        {QKeySequence::MoveToPreviousChar, Move::PreviousChar, false},
        {QKeySequence::SelectPreviousChar, Move::PreviousChar, true},
        {QKeySequence::MoveToNextWord, Move::NextWord, false},
        {QKeySequence::SelectNextWord, Move::NextWord, true},
        {QKeySequence::MoveToPreviousWord, Move::PreviousWord, false},
        {QKeySequence::SelectPreviousWord, Move::PreviousWord, true},
        {QKeySequence::MoveToNextLine, Move::NextLine, false},
        {QKeySequence::SelectNextLine, Move::NextLine, true},
        {QKeySequence::MoveToPreviousLine, Move::PreviousLine, false},
        {QKeySequence::SelectPreviousLine, Move::PreviousLine, true},
        {QKeySequence::MoveToStartOfLine, Move::StartOfLine, false},
        {QKeySequence::SelectStartOfLine, Move::StartOfLine, true},
        {QKeySequence::MoveToStartOfBlock, Move::StartOfLine, false},
        {QKeySequence::SelectStartOfBlock, Move::StartOfLine, true},
        {QKeySequence::MoveToEndOfLine, Move::EndOfLine, false},
        {QKeySequence::SelectEndOfLine, Move::EndOfLine, true},
        {QKeySequence::MoveToEndOfBlock, Move::EndOfLine, false},
        {QKeySequence::SelectEndOfBlock, Move::EndOfLine, true},
        {QKeySequence::MoveToNextPage, Move::NextPage, false},
        {QKeySequence::SelectNextPage, Move::NextPage, true},
        {QKeySequence::MoveToPreviousPage, Move::PreviousPage, false},
        {QKeySequence::SelectPreviousPage, Move::PreviousPage, true},
        {QKeySequence::MoveToStartOfDocument, Move::StartOfDocument, false},
        {QKeySequence::SelectStartOfDocument, Move::StartOfDocument, true},
        {QKeySequence::MoveToEndOfDocument, Move::EndOfDocument, false},
        {QKeySequence::SelectEndOfDocument, Move::EndOfDocument, true},
    };
    for (const KeyMove& entry : kMoves) {
        if (event->matches(entry.key)) {
            move(entry.move, entry.select);
            return true;
        }
    }
    return false;
}

bool TextView::applyEditKey(QKeyEvent* event) {
    using Key = QKeySequence;
    if (event->matches(Key::Undo))
        undo();
    else if (event->matches(Key::Redo))
        redo();
    else if (event->matches(Key::Copy))
        copy();
    else if (event->matches(Key::Cut))
        cut();
    else if (event->matches(Key::Paste))
        paste();
    else if (event->matches(Key::SelectAll))
        selectAll();
    else if (hasSelection() && (event->matches(Key::Delete) || event->key() == Qt::Key_Backspace))
        insertText(QString());
    else if (event->matches(Key::Delete))
        removeAfter(moved(Move::NextChar));
    else if (event->matches(Key::DeleteEndOfWord))
        removeAfter(moved(Move::NextWord));
    else if (event->matches(Key::DeleteStartOfWord))
        removeBefore(moved(Move::PreviousWord));
    else if (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier))
        removeBefore(moved(Move::PreviousChar));
    else if (event->matches(Key::InsertParagraphSeparator) || event->matches(Key::InsertLineSeparator))
        insertText(QStringLiteral("\n"));
    else
        return false;
    return true;
}

void TextView::keyPressEvent(QKeyEvent* event) {
    if (applyEditKey(event) || applyMoveKey(event)) {
        if (!event->matches(QKeySequence::MoveToNextLine) &&
            !event->matches(QKeySequence::MoveToPreviousLine) &&
            !event->matches(QKeySequence::SelectNextLine) &&
            !event->matches(QKeySequence::SelectPreviousLine) &&
            !event->matches(QKeySequence::MoveToNextPage) &&
            !event->matches(QKeySequence::MoveToPreviousPage) &&
            !event->matches(QKeySequence::SelectNextPage) &&
            !event->matches(QKeySequence::SelectPreviousPage))
            m_goalX = -1;
        return;
    }
    const QString text = event->text();
    const bool command =
        (event->modifiers() & Qt::ControlModifier) && !(event->modifiers() & Qt::AltModifier);
    if (!command && !text.isEmpty() && (text.front().isPrint() || text.front() == QLatin1Char('\t'))) {
        const qsizetype start = selectionStart();
        m_document->replace(start, selectionEnd() - start, text, true);
        moveCaret(start + text.size(), false);
        m_goalX = -1;
        return;
    }
    event->ignore();
}

bool TextView::event(QEvent* event) {
    // The box's own keys win over shortcuts of the window.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool plain = !(key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
        if (plain || key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut) ||
            key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Undo) ||
            key->matches(QKeySequence::Redo) || key->matches(QKeySequence::SelectAll) ||
            key->matches(QKeySequence::MoveToNextWord) || key->matches(QKeySequence::MoveToPreviousWord) ||
            key->matches(QKeySequence::MoveToStartOfDocument) ||
            key->matches(QKeySequence::MoveToEndOfDocument)) {
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

bool TextView::focusNextPrevChild(bool) {
    return false; // Tab is typed into the text
}

// ---- mouse ---------------------------------------------------------------------------------------------

void TextView::mousePressEvent(QMouseEvent* event) {
    const qsizetype at = positionAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton) {
        m_selectingWords = false;
        moveCaret(at, event->modifiers() & Qt::ShiftModifier);
    } else if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        const QString text = QGuiApplication::clipboard()->text(QClipboard::Selection);
        setSelection(at, at);
        if (!text.isEmpty())
            insertText(withLineFeeds(text));
    }
    m_goalX = -1;
}

void TextView::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const qsizetype at = positionAt(event->position().toPoint());
    if (m_selectingWords) {
        // Whole words: the selection grows from the double-clicked word to the word under the pointer.
        const qsizetype line = m_document->lineOf(at);
        const qsizetype start = m_document->lineStart(line);
        const WordScan::Span word = WordScan::wordAt(m_document->lineText(line), at - start);
        if (at >= m_word.start)
            setSelection(m_word.start, std::max(start + word.end, m_word.end));
        else
            setSelection(m_word.end, start + word.start);
        ensureVisible(m_position);
        return;
    }
    moveCaret(at, true);
}

void TextView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        offerSelection();
}

void TextView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const qsizetype at = positionAt(event->position().toPoint());
    const qsizetype line = m_document->lineOf(at);
    const qsizetype start = m_document->lineStart(line);
    const WordScan::Span word = WordScan::wordAt(m_document->lineText(line), at - start);
    setSelection(start + word.start, start + word.end);
    m_selectingWords = true;
    m_word = {start + word.start, start + word.end};
    offerSelection();
}

// ---- focus and the caret's blinking ---------------------------------------------------------------

void TextView::restartBlink() {
    m_caretOn = true;
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    if (hasFocus() && flash > 0)
        m_blink.start(flash / 2, this);
    else
        m_blink.stop();
}

void TextView::timerEvent(QTimerEvent* event) {
    if (event->timerId() != m_blink.timerId()) {
        QAbstractScrollArea::timerEvent(event);
        return;
    }
    m_caretOn = !m_caretOn;
    viewport()->update(cursorRect().adjusted(-2, 0, 2, 0));
}

void TextView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    restartBlink();
    viewport()->update();
}

void TextView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    m_blink.stop();
    viewport()->update();
}

// ---- input methods -----------------------------------------------------------------------------------

void TextView::inputMethodEvent(QInputMethodEvent* event) {
    if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
        qsizetype start = selectionStart();
        qsizetype end = selectionEnd();
        if (event->replacementLength() > 0 && !hasSelection()) {
            start = std::clamp<qsizetype>(m_position + event->replacementStart(), 0, m_document->size());
            end = std::clamp<qsizetype>(start + event->replacementLength(), start, m_document->size());
        }
        m_document->replace(start, end - start, event->commitString());
        setSelection(start + event->commitString().size(), start + event->commitString().size());
    }
    m_preedit = event->preeditString();
    ensureVisible(m_position);
    viewport()->update();
}

QVariant TextView::inputMethodQuery(Qt::InputMethodQuery query) const {
    // The input method sees the caret's line around the caret, never the whole of a huge one.
    constexpr qsizetype kAround = 512;
    const qsizetype line = m_document->lineOf(m_position);
    const qsizetype from = std::max(m_document->lineStart(line), m_position - kAround);
    const qsizetype to = std::min(m_document->lineEnd(line), m_position + kAround);
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImCursorRectangle:
        return cursorRect().translated(viewport()->pos());
    case Qt::ImFont:
        return font();
    case Qt::ImHints:
        return int(Qt::ImhMultiLine);
    case Qt::ImCursorPosition:
        return int(m_position - from);
    case Qt::ImAnchorPosition:
        return int(std::clamp(m_anchor, from, to) - from);
    case Qt::ImSurroundingText:
        return m_document->toPlainText().mid(from, to - from);
    case Qt::ImCurrentSelection:
        return selectedText().left(kAround);
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}

// ---- dragged text ------------------------------------------------------------------------------------

void TextView::dragEnterEvent(QDragEnterEvent* event) {
    if (!event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void TextView::dragMoveEvent(QDragMoveEvent* event) {
    if (!event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    m_dropPosition = positionAt(event->position().toPoint());
    viewport()->update();
    event->acceptProposedAction();
}

void TextView::dragLeaveEvent(QDragLeaveEvent*) {
    m_dropPosition = -1;
    viewport()->update();
}

void TextView::dropEvent(QDropEvent* event) {
    m_dropPosition = -1;
    if (!event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    const qsizetype at = positionAt(event->position().toPoint());
    setSelection(at, at);
    insertText(withLineFeeds(event->mimeData()->text()));
    event->setDropAction(event->proposedAction() == Qt::MoveAction ? Qt::CopyAction
                                                                   : event->proposedAction());
    event->accept();
    setFocus(Qt::MouseFocusReason);
}
