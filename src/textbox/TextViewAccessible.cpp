// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "textbox/TextViewAccessible.h"

#include "textbox/TextDocument.h"
#include "textbox/TextView.h"

// Shows a TextView to Qt's accessibility layer as one editable text. Nothing is cached: a query
// reads the view's current text, caret or selection, and a change goes through the view's own
// calls. Edits share one path, as deleteText and insertText both end in replaceText. Offsets count
// QString units from the start of the whole text, and boxes and points are converted between the
// viewport and the screen.
TextViewAccessible::TextViewAccessible(TextView* view)
    : QAccessibleWidget(view, QAccessible::EditableText) {}

void TextViewAccessible::install() {
    // The initializer of a static runs once, so calling this again does not add a second factory.
    // For objects that are not a TextView the factory returns null, which leaves them to Qt's
    // other factories.
    static const bool installed = [] {
        QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
            auto* view = qobject_cast<TextView*>(object);
            return view ? new TextViewAccessible(view) : nullptr;
        });
        return true;
    }();
    Q_UNUSED(installed);
}

TextView& TextViewAccessible::view() const {
    return *static_cast<TextView*>(widget());
}

void* TextViewAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State TextViewAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = true;
    s.multiLine = true;
    s.selectableText = true;
    return s;
}

QString TextViewAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value)
        return view().toPlainText();
    return QAccessibleWidget::text(t);
}

void TextViewAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    const bool has = selectionIndex == 0 && view().hasSelection();
    *startOffset = has ? int(view().selectionStart()) : 0;
    *endOffset = has ? int(view().selectionEnd()) : 0;
}

int TextViewAccessible::selectionCount() const {
    return view().hasSelection() ? 1 : 0;
}

// The view holds one selection, so an added one replaces it.
void TextViewAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void TextViewAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0)
        view().setSelection(view().cursorPosition(), view().cursorPosition());
}

void TextViewAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0)
        view().setSelection(startOffset, endOffset);
}

int TextViewAccessible::cursorPosition() const {
    return int(view().cursorPosition());
}

void TextViewAccessible::setCursorPosition(int position) {
    view().setSelection(position, position);
}

QString TextViewAccessible::text(int startOffset, int endOffset) const {
    const QString& all = view().toPlainText();
    const qsizetype from = std::clamp<qsizetype>(startOffset, 0, all.size());
    // A negative end means the end of the text: of 10 characters, (4, -1) gives the last six. An
    // end before the start gives an empty string, as (8, 3) becomes 8 to 8.
    const qsizetype to = endOffset < 0 ? all.size() : std::clamp<qsizetype>(endOffset, from, all.size());
    return all.mid(from, to - from);
}

int TextViewAccessible::characterCount() const {
    return int(view().toPlainText().size());
}

QRect TextViewAccessible::characterRect(int offset) const {
    const QRect box = view().characterRect(offset);
    return QRect(view().viewport()->mapToGlobal(box.topLeft()), box.size());
}

int TextViewAccessible::offsetAtPoint(const QPoint& point) const {
    const QPoint local = view().viewport()->mapFromGlobal(point);
    // positionAt gives the nearest position even for a point outside, so the bounds are tested
    // first.
    return view().viewport()->rect().contains(local) ? int(view().positionAt(local)) : -1;
}

void TextViewAccessible::scrollToSubstring(int startIndex, int endIndex) {
    // The end goes first so that the start, scrolled to last, shows when both do not fit.
    view().ensureVisible(endIndex);
    view().ensureVisible(startIndex);
}

QString TextViewAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    // One run of plain text without attributes of its own.
    Q_UNUSED(offset);
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

void TextViewAccessible::deleteText(int startOffset, int endOffset) {
    replaceText(startOffset, endOffset, QString());
}

void TextViewAccessible::insertText(int offset, const QString& text) {
    replaceText(offset, offset, text);
}

void TextViewAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    // insertText replaces the selection, so the range must be selected first; equal offsets make
    // it a plain insertion.
    view().setSelection(startOffset, endOffset);
    view().insertText(text);
}
