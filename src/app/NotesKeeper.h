// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// Keeps the scratch pad's text in the notes file: restored at start, saved a moment after typing stops
// (and at the latest a moment after the first unsaved change, so that steady typing is saved too), and
// saved at once when the program ends.
//
// The keeper watches the text box's TextDocument. The debounced saves take the text on the GUI thread
// (the document's string, shared, not copied) and write it on a worker thread, one write at a time and
// in order, so that a text of several MB does not stall the bar. A long text is put into the document
// in pieces of whole lines, one piece per turn of the event loop, so the bar shows and answers at once
// whatever the file's size; a save asked for meanwhile first puts in the rest, so a part of the notes
// is never written over the whole. A notes file that exists but cannot be read (a folder, a pipe, a
// device, over the bound) is reported and never written over in this run: its content may be the user's
// only copy. A notes file that is not UTF-8 is shown as Latin-1 and its bytes are kept in a backup, named
// on the title line, before the first save writes the notes as UTF-8; without a backup nothing is saved.

#include "app/NotesFile.h"

#include <QObject>
#include <QString>
#include <QThreadPool>
#include <functional>
#include <optional>

class TextDocument;
class Timer;

class NotesKeeper final : public QObject {
    Q_OBJECT
public:
    // Quiet time after the last change before a save, and the longest time a change stays unsaved
    // while the user keeps typing.
    static constexpr int kQuietMs = 1000;
    static constexpr int kLongestWaitMs = 2000;
    // The size of the pieces a long text is put into the document in (UTF-16 code units).
    static constexpr qsizetype kPieceSize = 128 * 1024;

    using Clock = std::function<qint64()>; // monotonic milliseconds

    // `timer` is the debounce timer (the keeper sets its handler; tests fire it themselves); `clock`
    // defaults to the steady clock.
    NotesKeeper(QString path, TextDocument& document, Timer& timer, Clock clock = {},
                QObject* parent = nullptr);
    ~NotesKeeper() override;

    // Puts the stored notes in the document. Without a notes file the document keeps its text (the
    // default text of a first start); an unreadable file empties it and reports the problem.
    void restore();
    // Saves what is unsaved now and returns once it is on disk: for Exit and the end of the session.
    void saveNow();
    // Returns once the background writes started so far are done and their outcomes taken in.
    void waitForWrites();
    // True while pieces of the restored text are still to be put into the document.
    bool loading() const { return m_loadedUpTo < m_restored.size(); }

    bool hasUnsavedChanges() const { return m_dirty; }
    // False once the notes file was found unreadable (or without a backup of its bytes): this run never
    // writes it.
    bool saving() const { return !m_blocked; }
    // The largest notes read and written, in bytes (NotesFile::kMaxBytes; tests make it small). Set it
    // before restore().
    void setMaxBytes(qint64 maxBytes) { m_maxBytes = maxBytes; }
    const QString& path() const { return m_path; }

    // The delay of the next save, given how long the oldest unsaved change has waited.
    static int saveDelay(qint64 waitedMs);

Q_SIGNALS:
    // Something the user should know about the notes (one line); the bar shows it without a modal box.
    void problem(const QString& message);

private:
    void onChanged();
    void onTimer();
    void insertNextPiece();
    void finishLoading();
    void writeInBackground(const QString& text);
    void onSaved(NotesFile::Saved outcome);
    void block(const QString& message);

    QString m_path;
    TextDocument& m_document;
    Timer& m_timer;
    Clock m_clock;
    QThreadPool m_writer; // its writes report through queued calls on this object
    bool m_dirty = false;
    bool m_inserting = false; // the change under way is the keeper's own
    QString m_restored;       // the text being put into the document, piece by piece
    qsizetype m_loadedUpTo = 0;
    bool m_blocked = false; // the file exists but could not be read: never write over it
    std::optional<NotesFile::Saved> m_failureReported; // one message per run of failed saves
    qint64 m_maxBytes = NotesFile::kMaxBytes;
    qint64 m_firstUnsavedAt = 0;
};
