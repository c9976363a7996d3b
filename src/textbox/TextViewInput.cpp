// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// How the text box takes input: keys, the mouse, focus and the caret's blinking, input methods and
// dragged text.
#include "textbox/TextView.h"

#include "textbox/TextDocument.h"
#include "textbox/WordScan.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>
#include <QScrollBar>
#include <QStyleHints>
#include <algorithm>

// ---- keys ----------------------------------------------------------------------------------------------

bool TextView::applyMoveKey(QKeyEvent* event) {
    // Ties a standard key to a move; `select` is passed to move() as keepAnchor, so true extends
    // the selection and false leaves a bare caret.
    struct KeyMove {
        QKeySequence::StandardKey key;
        Move move;
        bool select;
    };
    // The block keys share the moves of the line keys, because a line that never wraps is also a
    // whole block.
    static const KeyMove kMoves[] = {
        {QKeySequence::MoveToNextChar, Move::Right, false},
        {QKeySequence::SelectNextChar, Move::Right, true},
        {QKeySequence::MoveToPreviousChar, Move::Left, false},
        {QKeySequence::SelectPreviousChar, Move::Left, true},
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

// Tries the editing keys and returns true once one matches, even if it had nothing to change, so
// that keyPressEvent does not go on to treat the key as a move or as typing.
bool TextView::applyEditKey(QKeyEvent* event) {
    using Key = QKeySequence;
    // The order of the tests matters. Delete and Backspace empty a selection before the branches
    // that take a single character are reached. Ctrl+Backspace, where it is the platform's key for
    // deleting a word, is caught before the plain Backspace test, which lets no modifier but Shift
    // through.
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
        removeAfter(moved(Move::NextCharacter));
    else if (event->matches(Key::DeleteEndOfWord))
        removeAfter(moved(Move::NextWord));
    else if (event->matches(Key::DeleteStartOfWord))
        removeBefore(moved(Move::PreviousWord));
    else if (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier))
        removeBefore(moved(Move::PreviousCodePoint));
    else if (event->matches(Key::InsertParagraphSeparator) || event->matches(Key::InsertLineSeparator))
        insertText(QStringLiteral("\n"));
    else
        return false;
    return true;
}

void TextView::keyPressEvent(QKeyEvent* event) {
    if (applyEditKey(event) || applyMoveKey(event)) {
        // Moves by line or page keep the goal x, so a caret that goes down from x 300 through a
        // short line comes back to x 300 on the next long one. Any other key handled here forgets
        // it, and the next such move starts from the caret's own x.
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
    // Ctrl together with Alt still counts as typing, since Windows reports AltGr that way and many
    // layouts need it for characters such as @ or the braces.
    const bool command =
        (event->modifiers() & Qt::ControlModifier) && !(event->modifiers() & Qt::AltModifier);
    // Keys like Escape carry a control character as their text, which isPrint turns away; Tab is
    // one too and has to be let in by name.
    if (!command && !text.isEmpty() && (text.front().isPrint() || text.front() == QLatin1Char('\t'))) {
        // Taken before the replacement, which can shift the caret and anchor it is computed from.
        // With 4 to 7 selected, typing x replaces three characters at 4 and puts the caret at 5.
        const qsizetype start = selectionStart();
        m_document->replace(start, selectionEnd() - start, text, true);
        moveCaret(start + text.size(), false);
        m_goalX = -1;
        return;
    }
    // An ignored key goes on to the parent widget, so keys the box has no use for still work
    // around it.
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
            // Accepting the override makes Qt send the key here as an ordinary key press instead
            // of firing a shortcut bound to it.
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

bool TextView::focusNextPrevChild(bool) {
    // QWidget asks this before it delivers a Tab press; false lets the key go on to keyPressEvent.
    return false; // Tab is typed into the text
}

// ---- mouse ---------------------------------------------------------------------------------------------

TextView::Span TextView::spanAt(qsizetype position, Unit unit) const {
    const qsizetype line = m_document->lineOf(position);
    const qsizetype start = m_document->lineStart(line);
    if (unit == Unit::Lines)
        return {start, m_document->lineEnd(line)};
    if (unit == Unit::Words) {
        // wordAt works in offsets within the line, so the line's start is taken off and added
        // back: in a line that starts at 100, position 107 is looked up as 7, and a word at 5 to 9
        // comes back as 105 to 109.
        const WordScan::Span word = WordScan::wordAt(m_document->lineText(line), position - start);
        return {start + word.start, start + word.end};
    }
    return {position, position};
}

void TextView::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    const qsizetype at = positionAt(point);
    m_goalX = -1;
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        // Read before the caret moves, because the text may be this box's own selection, which the
        // next line collapses.
        const QString text = QGuiApplication::clipboard()->text(QClipboard::Selection);
        setSelection(at, at);
        if (!text.isEmpty())
            insertWithLineFeeds(text);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // The press must be soon after the double-click and near it. With a drag distance of 10, a
    // press 3 pixels right and 4 down has a length of 7 and counts.
    const bool thirdClick =
        m_doubleClick.valid &&
        event->timestamp() - m_doubleClick.time <=
            ulong(QGuiApplication::styleHints()->mouseDoubleClickInterval()) &&
        (point - m_doubleClick.point).manhattanLength() < QApplication::startDragDistance();
    // Cleared whether or not this press qualified, so one double-click leads to at most one third
    // click.
    m_doubleClick.valid = false;
    if (thirdClick) {
        m_selecting = Unit::Lines;
        m_pressedSpan = spanAt(at, Unit::Lines);
        setSelection(m_pressedSpan.start, m_pressedSpan.end);
        offerSelection();
        return;
    }
    m_selecting = Unit::Characters;
    // The end is exclusive: with 4 to 7 selected, a press at 7 is outside and places the caret.
    // With Shift held a press extends the selection instead of preparing a drag.
    const bool onSelection = hasSelection() && !(event->modifiers() & Qt::ShiftModifier) &&
                             at >= selectionStart() && at < selectionEnd();
    if (onSelection) {
        // The selection may be dragged away: the caret moves only if the button comes up unmoved.
        m_mayDrag = true;
        m_dragFrom = point;
        return;
    }
    moveCaret(at, event->modifiers() & Qt::ShiftModifier);
}

void TextView::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPoint point = event->position().toPoint();
    // Until the pointer has gone far enough, moves are swallowed, so a slightly shaky click
    // neither starts a drag nor changes the selection.
    if (m_mayDrag) {
        if ((point - m_dragFrom).manhattanLength() >= QApplication::startDragDistance()) {
            // Cleared before the call, which returns only after the drag has ended. The box may be
            // gone by then, so nothing after it may touch a member.
            m_mayDrag = false;
            startTextDrag();
        }
        return;
    }
    const qsizetype at = positionAt(point);
    if (m_selecting != Unit::Characters) {
        // Whole words or lines: the selection grows from the clicked one to the one under the pointer.
        const Span under = spanAt(at, m_selecting);
        // The anchor changes sides so that the clicked span stays selected. With a word at 10 to
        // 15 clicked, a pointer over a word at 20 to 24 selects 10 to 24; over one at 2 to 6, the
        // anchor is 15 and the caret 2.
        if (at >= m_pressedSpan.start)
            setSelection(m_pressedSpan.start, std::max(under.end, m_pressedSpan.end));
        else
            setSelection(m_pressedSpan.end, under.start);
        ensureVisible(m_position);
        return;
    }
    moveCaret(at, true);
}

void TextView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // The press on the selection turned out to be a plain click, so the caret move that
    // mousePressEvent put off happens now and drops the selection.
    if (m_mayDrag) {
        m_mayDrag = false;
        moveCaret(positionAt(event->position().toPoint()), false);
        return;
    }
    offerSelection();
}

void TextView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    m_mayDrag = false;
    m_selecting = Unit::Words;
    // Kept for mouseMoveEvent, which extends the selection by whole words from this one while the
    // button stays down.
    m_pressedSpan = spanAt(positionAt(event->position().toPoint()), Unit::Words);
    setSelection(m_pressedSpan.start, m_pressedSpan.end);
    m_doubleClick = {event->timestamp(), event->position().toPoint(), true};
    offerSelection();
}

// ---- focus and the caret's blinking ---------------------------------------------------------------

void TextView::restartBlink() {
    // Shown at once, so that the caret does not vanish for half a cycle just after a restart.
    m_caretOn = true;
    // The flash time covers a full cycle, on and off, so each half gets half of it: 1000 ms
    // toggles every 500. Zero or less means no blinking, and the caret stays on.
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
    // Only the caret's box is repainted, two pixels wider on each side.
    viewport()->update(cursorRect().adjusted(-2, 0, 2, 0));
}

void TextView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // The timer starts only with focus, so this is what sets the caret blinking again after
    // focusOutEvent stopped it.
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
    // The commit is applied before the new composed text is stored, the order Qt lays down for
    // this event. An event with neither a commit nor a replacement leaves the document alone.
    if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
        qsizetype start = selectionStart();
        qsizetype end = selectionEnd();
        // The replaced range is given relative to the caret: at 10, a start of -3 and a length of
        // 3 cover 7 to 10. Both ends are clamped to the document, and a selection takes precedence
        // over the range.
        if (event->replacementLength() > 0 && !hasSelection()) {
            start = std::clamp<qsizetype>(m_position + event->replacementStart(), 0, m_document->size());
            end = std::clamp<qsizetype>(start + event->replacementLength(), start, m_document->size());
        }
        m_document->replace(start, end - start, event->commitString());
        setSelection(start + event->commitString().size(), start + event->commitString().size());
    }
    // Composed text stays out of the document, and so out of the undo history, until it is
    // committed.
    m_preedit = event->preeditString();
    ensureVisible(m_position);
    viewport()->update();
}

QVariant TextView::inputMethodQuery(Qt::InputMethodQuery query) const {
    // The input method sees the caret's line around the caret, never the whole of a huge one.
    constexpr qsizetype kAround = 512;
    const qsizetype line = m_document->lineOf(m_position);
    // Caret and anchor are reported relative to `from`, the start of the surrounding text. In a
    // line from 0 to 10000 with the caret at 3000, the text covers 2488 to 3512 and the caret is
    // reported as 512.
    const qsizetype from = std::max(m_document->lineStart(line), m_position - kAround);
    const qsizetype to = std::min(m_document->lineEnd(line), m_position + kAround);
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImCursorRectangle:
        // cursorRect is in viewport coordinates, while the input method expects the widget's, so
        // the viewport's offset is added.
        return cursorRect().translated(viewport()->pos());
    case Qt::ImFont:
        return font();
    case Qt::ImHints:
        return int(Qt::ImhMultiLine);
    case Qt::ImCursorPosition:
        return int(m_position - from);
    case Qt::ImAnchorPosition:
        // The anchor may lie in another line or beyond the excerpt; clamping keeps it a valid
        // index into the text that was handed out.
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
    // Follows the pointer for as long as the drag is over the box; leaving or dropping sets it
    // back to -1.
    m_dropPosition = positionAt(event->position().toPoint());
    viewport()->update();
    event->acceptProposedAction();
}

void TextView::dragLeaveEvent(QDragLeaveEvent*) {
    m_dropPosition = -1;
    viewport()->update();
}

// The selection leaves as a copy: the box never loses text to another program. Dropped back into the
// box itself it moves (dropEvent).
void TextView::startTextDrag() {
    auto* drag = new QDrag(this);
    auto* dragged = new QMimeData;
    dragged->setText(selectedText());
    // The drag takes ownership of the data, so it is not deleted here.
    drag->setMimeData(dragged);
    // The span and the flag must be set before the drag runs, because a drop back into this box
    // reaches dropEvent while it is still running.
    m_draggedSpan = {selectionStart(), selectionEnd()};
    m_draggingOut = true;
    const QPointer<TextView> self(this); // the drag runs its own event loop, in which the box may go
    if (m_dragRunner)
        m_dragRunner(*drag);
    else
        drag->exec(Qt::CopyAction, Qt::CopyAction);
    if (self)
        m_draggingOut = false;
}

// Moves the dragged text to `to` as one step of the undo history: the text between the old and the new
// place and the moved text change places, which is one replacement.
void TextView::moveDroppedText(qsizetype to) {
    const auto [start, end] = m_draggedSpan;
    // Both borders count as inside: a drop there would change nothing, so the text is only
    // selected again and no undo step is made.
    if (to >= start && to <= end) {
        setSelection(start, end);
        return;
    }
    const QString& text = m_document->toPlainText();
    const qsizetype length = end - start;
    if (to > end) {
        // With "bc" of "abcdef" dragged to 5, positions 1 to 5 are replaced by "de" and "bc",
        // giving "adebcf" with 3 to 5 selected. `text` refers to the document's own string; the
        // pieces are copied out of it before replace changes it.
        m_document->replace(start, to - start, text.mid(end, to - end) + text.mid(start, length));
        setSelection(to - length, to);
    } else {
        // The same exchange towards the front: "de" dragged to 1 replaces 1 to 5 by "de" and "bc",
        // and 1 to 3 is selected.
        m_document->replace(to, end - to, text.mid(start, length) + text.mid(to, start - to));
        setSelection(to, to + length);
    }
}

void TextView::dropEvent(QDropEvent* event) {
    m_dropPosition = -1;
    if (!event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    const qsizetype at = positionAt(event->position().toPoint());
    // A drop while this box's own drag is under way is that drag: only one drag runs at a time.
    if (m_draggingOut && !(event->modifiers() & Qt::ControlModifier)) {
        // Without Ctrl the box's own text moves; with Ctrl held it is inserted as a copy, like
        // text from elsewhere.
        moveDroppedText(at);
    } else {
        // The old selection is collapsed to the drop point first, so that the insertion does not
        // overwrite it.
        setSelection(at, at);
        insertWithLineFeeds(event->mimeData()->text());
    }
    // A move reported back would tell the source to delete its text, so it is reported as a copy.
    // For the box's own drag the text has already been moved by then.
    event->setDropAction(event->proposedAction() == Qt::MoveAction ? Qt::CopyAction
                                                                   : event->proposedAction());
    event->accept();
    setFocus(Qt::MouseFocusReason);
}
