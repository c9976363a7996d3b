// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// The scratch text box: a plain-text view over a TextDocument that lays out only what it shows.
//
// Lines never wrap. Each shown line is shaped from the view's first column for as many characters as
// fill the width, so a line of megabytes costs what a short one does; the horizontal scroll bar
// counts columns, the vertical one lines. It does what a plain text box does: typing, the caret,
// selection by mouse (double-click selects a word) and keys, the standard moves and edit shortcuts,
// the clipboard and the X selection, undo and redo, wheel and scroll bars, dropped text, input
// methods, the widget's font and palette, and accessibility (TextViewAccessible, installed by whoever
// shows the box: the view itself does not know of it).

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <functional>
#include <memory>

class QDrag;
class QTextLayout;
class TextDocument;

class TextView final : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TextView(QWidget* parent = nullptr);
    ~TextView() override;

    TextDocument* document() const { return m_document; }
    void setPlainText(const QString& text); // the caret goes to the start
    const QString& toPlainText() const;

    qsizetype cursorPosition() const { return m_position; }
    qsizetype anchorPosition() const { return m_anchor; }
    // Selects from `anchor` to `position` (the caret); equal values are a bare caret.
    void setSelection(qsizetype anchor, qsizetype position);
    bool hasSelection() const { return m_anchor != m_position; }
    qsizetype selectionStart() const { return std::min(m_anchor, m_position); }
    qsizetype selectionEnd() const { return std::max(m_anchor, m_position); }
    QString selectedText() const;
    // Puts `text` in place of the selection, as one undo step, and the caret after it.
    void insertText(const QString& text);

    // In viewport coordinates: the text position nearest to `point`, and the box of the character at
    // `position` (a caret-wide box at a line's end).
    qsizetype positionAt(QPoint point) const;
    QRect characterRect(qsizetype position) const;
    QRect cursorRect() const;
    // Scrolls so that `position` shows.
    void ensureVisible(qsizetype position);
    // Adds `text` as the new last line, as one undo step, and scrolls so that it shows.
    void appendLine(QStringView text);

    // Runs a drag of selected text; QDrag::exec by default (tests give their own).
    using DragRunner = std::function<Qt::DropAction(QDrag& drag)>;
    void setDragRunner(DragRunner runner) { m_dragRunner = std::move(runner); }

public Q_SLOTS:
    void undo();
    void redo();
    void cut();
    void copy();
    void paste();
    void selectAll();

Q_SIGNALS:
    void textChanged();
    void cursorPositionChanged();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void timerEvent(QTimerEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    enum class Move {
        Right, // one character (a grapheme cluster) to the right as the line shows, also in right-to-left
               // text
        Left,
        NextCharacter,     // one character on in the text's order: what Delete takes
        PreviousCodePoint, // one code point back: what Backspace takes (a combining mark on its own)
        NextWord,
        PreviousWord,
        NextLine,
        PreviousLine,
        StartOfLine,
        EndOfLine,
        NextPage,
        PreviousPage,
        StartOfDocument,
        EndOfDocument
    };
    struct ShownLine; // one line's shown part, laid out

    ShownLine layoutLine(qsizetype line) const;
    int lineTop(qsizetype line) const;
    int lineHeight() const;
    int visibleLines() const;
    int visibleColumns() const;
    qsizetype firstLine() const;
    qsizetype leftColumn() const;
    qsizetype columnAtX(qsizetype line, qreal x) const;
    qreal xOf(qsizetype position) const;

    void onContentsChange(qsizetype position, qsizetype removed, qsizetype added);
    void onAboutToRemove(qsizetype position, qsizetype length);
    void updateScrollBars();
    void moveCaret(qsizetype position, bool keepAnchor);
    void move(Move move, bool keepAnchor);
    qsizetype moved(Move move) const;
    qsizetype characterStep(Move move) const; // Right, Left or NextCharacter within the caret's line
    bool applyEditKey(QKeyEvent* event);
    bool applyMoveKey(QKeyEvent* event);
    void insertWithLineFeeds(const QString& text); // a CR or CR LF from elsewhere becomes LF
    void removeBefore(qsizetype from);
    void removeAfter(qsizetype to);
    void offerSelection(); // the X primary selection
    void restartBlink();
    void caretChanged();

    TextDocument* m_document;
    qsizetype m_position = 0;
    qsizetype m_anchor = 0;
    qreal m_goalX = -1; // the x an up or down move keeps to; -1: the caret's own
    bool m_caretOn = true;
    QBasicTimer m_blink;
    // What a drag of the pressed button selects: characters; whole words after a double-click; whole
    // lines after a third click.
    enum class Unit { Characters, Words, Lines };
    struct Span {
        qsizetype start = 0;
        qsizetype end = 0;
    };
    Span spanAt(qsizetype position, Unit unit) const;
    void startTextDrag();
    void moveDroppedText(qsizetype to);

    Unit m_selecting = Unit::Characters;
    Span m_pressedSpan; // the word or line clicked on, which such a selection always holds
    struct {
        quint64 time = 0; // QInputEvent::timestamp(), which is wider than ulong on Windows
        QPoint point;
        bool valid = false;
    } m_doubleClick;        // a press soon after it and near it is the third click
    QPoint m_dragFrom;      // a press in the selection: a drag of it may start here
    bool m_mayDrag = false; // ... until the button is released or the pointer moves far enough
    Span m_draggedSpan;     // the text of a drag that left this box, while it is under way
    bool m_draggingOut = false;
    DragRunner m_dragRunner;
    qsizetype m_dropPosition = -1; // where a dragged text would go
    QString m_preedit;             // the input method's text being composed
};
