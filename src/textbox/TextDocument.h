// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// The text of the text box: one string and the offsets where its lines start, with an undo history.
//
// Built for texts of many megabytes: an edit costs the text it moves and one pass over the line
// offsets, whatever the number of lines; nothing is laid out here. The whole text is one implicitly
// shared QString, so a reader (the notes keeper's save on a worker thread) takes it without a copy.
// Undo keeps only what an edit took out of the text; an insertion is remembered by its length, so a
// 10 MB drop does not keep a second copy of itself for its undo.

#include <QObject>
#include <QString>
#include <QStringView>
#include <vector>

class TextDocument final : public QObject {
    Q_OBJECT
public:
    explicit TextDocument(QObject* parent = nullptr);

    const QString& toPlainText() const { return m_text; }
    qsizetype size() const { return m_text.size(); }
    bool isEmpty() const { return m_text.isEmpty(); }

    // Lines are separated by '\n'; an empty text has one empty line.
    qsizetype lineCount() const { return qsizetype(m_lineStarts.size()); }
    qsizetype lineStart(qsizetype line) const { return m_lineStarts[size_t(line)]; }
    qsizetype lineEnd(qsizetype line) const; // before its line break
    QStringView lineText(qsizetype line) const;
    qsizetype lineOf(qsizetype position) const;
    qsizetype longestLineLength() const;

    // Replaces the whole text; the undo history starts afresh.
    void setPlainText(const QString& text);
    // Replaces `length` characters at `position` with `text` as one undo step. A typed character
    // (`typing`) joins the step of the characters typed just before it.
    void replace(qsizetype position, qsizetype length, QStringView text, bool typing = false);
    void insert(qsizetype position, QStringView text) { replace(position, 0, text); }
    // Adds `text` as the new last line (as the first line of an empty text), as one undo step.
    void appendLine(QStringView text);

    void setUndoRedoEnabled(bool enabled);
    bool isUndoRedoEnabled() const { return m_undoEnabled; }
    bool isUndoAvailable() const { return m_done > 0; }
    bool isRedoAvailable() const { return m_done < qsizetype(m_history.size()); }
    // Take back or redo one step; the position after its text, or -1 when there was none.
    qsizetype undo();
    qsizetype redo();

Q_SIGNALS:
    // `length` characters at `position` are about to go (they are still in the text).
    void aboutToRemove(qsizetype position, qsizetype length);
    // `removed` characters at `position` were replaced by `added` ones.
    void contentsChange(qsizetype position, qsizetype removed, qsizetype added);
    // After every change, once.
    void contentsChanged();

private:
    struct Step {
        qsizetype position = 0;
        qsizetype doneLength = 0;   // the length of the step's text in the document while it is done
        qsizetype undoneLength = 0; // ... and while it is undone
        QString away;               // the text that is not in the document: removed, or taken back
        bool typing = false;
    };
    void change(qsizetype position, qsizetype length, QStringView first, QStringView second);
    void record(qsizetype position, QString removed, qsizetype insertedLength, bool typing);
    void swap(Step& step, bool undoing);
    void reindex(qsizetype position, qsizetype removed, qsizetype added);

    QString m_text;
    std::vector<qsizetype> m_lineStarts{0};
    mutable qsizetype m_longest = -1; // -1: to be counted again
    std::vector<Step> m_history;
    qsizetype m_done = 0; // steps of m_history that are done; the rest are undone
    bool m_undoEnabled = true;
};
