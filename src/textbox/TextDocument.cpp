// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "textbox/TextDocument.h"

#include <algorithm>

// Keeps three things in step: the text, the offsets where its lines start, and the undo history.
// replace, appendLine, undo and redo all edit through change, which announces the removal, alters
// the string, has reindex repair the offsets and then reports the change. New edits are recorded
// after that, and contentsChanged closes each operation. setPlainText goes its own way: it swaps
// in the whole string, rebuilds the offsets and drops the history. m_done divides the history into
// done steps before it and undone steps from it on.
TextDocument::TextDocument(QObject* parent)
    : QObject(parent) {}

qsizetype TextDocument::lineEnd(qsizetype line) const {
    const size_t next = size_t(line) + 1;
    return next < m_lineStarts.size() ? m_lineStarts[next] - 1 : m_text.size();
}

QStringView TextDocument::lineText(qsizetype line) const {
    const qsizetype start = lineStart(line);
    return QStringView(m_text).sliced(start, lineEnd(line) - start);
}

qsizetype TextDocument::lineOf(qsizetype position) const {
    const auto after = std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), position);
    return std::max<qsizetype>(0, qsizetype(after - m_lineStarts.begin()) - 1);
}

qsizetype TextDocument::longestLineLength() const {
    if (m_longest < 0) {
        m_longest = 0;
        for (qsizetype line = 0; line < lineCount(); ++line)
            m_longest = std::max(m_longest, lineEnd(line) - lineStart(line));
    }
    return m_longest;
}

void TextDocument::setPlainText(const QString& text) {
    const qsizetype old = m_text.size();
    if (old > 0)
        Q_EMIT aboutToRemove(0, old);
    m_text = text; // shared with the caller until one of them changes it
    // Back to the single start 0, so that reindex has only the breaks of the new text to add.
    m_lineStarts.assign(1, 0);
    reindex(0, 0, m_text.size());
    m_history.clear();
    m_done = 0;
    Q_EMIT contentsChange(0, old, m_text.size());
    Q_EMIT contentsChanged();
}

void TextDocument::replace(qsizetype position, qsizetype length, QStringView text, bool typing) {
    // The position is clamped first, so that the upper bound for the length cannot be negative.
    position = std::clamp<qsizetype>(position, 0, m_text.size());
    length = std::clamp<qsizetype>(length, 0, m_text.size() - position);
    if (length == 0 && text.isEmpty())
        return;
    // Copied before change takes it out of the text; without undo the copy is spared.
    QString removed = m_undoEnabled ? m_text.mid(position, length) : QString();
    change(position, length, text, {});
    record(position, std::move(removed), text.size(), typing);
    Q_EMIT contentsChanged();
}

void TextDocument::appendLine(QStringView text) {
    const qsizetype position = m_text.size();
    const QStringView separator = isEmpty() ? QStringView() : QStringView(u"\n");
    if (separator.isEmpty() && text.isEmpty())
        return;
    change(position, 0, separator, text);
    record(position, QString(), separator.size() + text.size(), false);
    Q_EMIT contentsChanged();
}

void TextDocument::change(qsizetype position, qsizetype length, QStringView first, QStringView second) {
    const qsizetype added = first.size() + second.size();
    constexpr qsizetype kBig = 1 << 16;
    if (added > kBig && m_text.capacity() < m_text.size() - length + added)
        m_text.reserve(m_text.size() - length + added); // one allocation for a big insertion
    if (length > 0)
        Q_EMIT aboutToRemove(position, length);
    m_text.remove(position, length);
    m_text.insert(position, first.data(), first.size());
    m_text.insert(position + first.size(), second.data(), second.size());
    // The offsets are repaired before the signal, so that a listener can already ask for lines of
    // the new text.
    reindex(position, length, added);
    Q_EMIT contentsChange(position, length, added);
}

void TextDocument::reindex(qsizetype position, qsizetype removed, qsizetype added) {
    // Line starts inside the removed span go; those after it move; the new text's breaks come in.
    const auto from = std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), position);
    // A start equal to position stays, since its break lies before the span; one equal to position
    // + removed goes, since its break was the last character removed. Taking the first '\n' out of
    // "ab\ncd\nef" turns the starts 0, 3, 6 into 0, 5.
    const auto to = std::upper_bound(from, m_lineStarts.end(), position + removed);
    const auto kept = m_lineStarts.erase(from, to);
    for (auto it = kept; it != m_lineStarts.end(); ++it)
        *it += added - removed;
    std::vector<qsizetype> starts;
    const QStringView text(m_text);
    for (qsizetype at = text.indexOf(u'\n', position); at >= 0 && at < position + added;
         at = text.indexOf(u'\n', at + 1))
        starts.push_back(at + 1);
    // The new starts lie after position and at most at position + added, the moved ones beyond
    // that, so inserting at kept leaves the table sorted.
    m_lineStarts.insert(kept, starts.begin(), starts.end());
    m_longest = -1;
}

void TextDocument::record(qsizetype position, QString removed, qsizetype insertedLength, bool typing) {
    if (!m_undoEnabled)
        return;
    m_history.resize(size_t(m_done)); // what was undone cannot be redone after a new edit
    if (typing && removed.isEmpty() && m_done > 0) {
        Step& last = m_history.back();
        // Joins only where the last step's text ends: a step at 5 with 2 characters takes in a
        // character typed at 7, but not one typed at 6.
        if (last.typing && last.position + last.doneLength == position) {
            last.doneLength += insertedLength;
            return;
        }
    }
    const qsizetype removedLength = removed.size();
    m_history.push_back(Step{position, insertedLength, removedLength, std::move(removed), typing});
    ++m_done;
}

void TextDocument::swap(Step& step, bool undoing) {
    // The step's text that is away goes in, and what is in the document goes away: the document and
    // the history together hold each text once.
    const qsizetype inDocument = undoing ? step.doneLength : step.undoneLength;
    // Saved before change removes it. If "b" in "abc" became "XY", undo puts "b" back and keeps
    // "XY" here for redo.
    QString away = m_text.mid(step.position, inDocument);
    change(step.position, inDocument, step.away, {});
    step.away = std::move(away);
    if (m_text.capacity() > 2 * m_text.size() + (1 << 20))
        m_text.squeeze(); // a big drop taken back gives its memory back
    step.typing = false;  // a step taken back and done again is no longer joined by typing
}

qsizetype TextDocument::undo() {
    if (!isUndoAvailable())
        return -1;
    Step& step = m_history[size_t(--m_done)];
    swap(step, true);
    Q_EMIT contentsChanged();
    return step.position + step.undoneLength;
}

qsizetype TextDocument::redo() {
    if (!isRedoAvailable())
        return -1;
    Step& step = m_history[size_t(m_done++)];
    swap(step, false);
    Q_EMIT contentsChanged();
    return step.position + step.doneLength;
}

void TextDocument::setUndoRedoEnabled(bool enabled) {
    m_undoEnabled = enabled;
    if (!enabled) {
        // Edits made from now on are not recorded, so the positions in the old steps would no
        // longer fit the text.
        m_history.clear();
        m_done = 0;
    }
}
