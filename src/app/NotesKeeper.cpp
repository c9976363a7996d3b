// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "app/NotesKeeper.h"

#include "app/NotesFile.h"
#include "framework/Timer.h"

#include "textbox/TextDocument.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

// A steady clock, so that a change of the system time can neither stretch nor cut short the wait
// for a save.
qint64 steadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void printLine(const QString& message) {
    std::fprintf(stderr, "ledgewin: %s\n", message.toLocal8Bit().constData());
}

} // namespace

NotesKeeper::NotesKeeper(QString path, TextDocument& document, Timer& timer, Clock clock, QObject* parent)
    : QObject(parent)
    , m_path(std::move(path))
    , m_document(document)
    , m_timer(timer)
    , m_clock(clock ? std::move(clock) : Clock(steadyMs)) {
    m_writer.setMaxThreadCount(1); // one write at a time, in the order they were asked for
    m_timer.setEnabled(false);
    m_timer.setOnTimer(TNotifyEvent([this](QObject*) { onTimer(); }));
    connect(&m_document, &TextDocument::contentsChanged, this, &NotesKeeper::onChanged);
}

NotesKeeper::~NotesKeeper() {
    // The writes still running use this object to report back, so they must end before its members
    // go. Unsaved changes are not written here; that takes a saveNow() beforehand.
    m_writer.waitForDone();
}

int NotesKeeper::saveDelay(qint64 waitedMs) {
    // The rest of the longest wait, held between 0 and the quiet time: after 0 ms it gives 1000,
    // after 1500 ms 500, and after 2300 ms 0 instead of -300.
    return static_cast<int>(std::clamp<qint64>(kLongestWaitMs - waitedMs, 0, kQuietMs));
}

void NotesKeeper::restore() {
    NotesFile::Loaded loaded = NotesFile::load(m_path, m_maxBytes);
    switch (loaded.state) {
    case NotesFile::Loaded::State::Missing:
        break;
    case NotesFile::Loaded::State::Read:
        // The flag keeps onChanged from taking this clearing for the user's typing and marking the
        // notes unsaved.
        m_inserting = true;
        m_document.setPlainText(QString());
        m_inserting = false;
        if (!loaded.notUtf8.isNull()) {
            // The backup comes before any text is loaded: if it fails, the box stays empty and
            // saving is blocked, so the file keeps its bytes.
            const std::optional<QString> backup = NotesFile::backUp(m_path, loaded.notUtf8);
            if (!backup) {
                block(tr("Notes not UTF-8, and no copy of their bytes could be made beside %1; "
                         "what you type is not kept")
                          .arg(m_path));
                return;
            }
            const QString message =
                tr("Notes shown as Latin-1: %1 is not UTF-8; its bytes are kept in %2, and the "
                   "notes are saved as UTF-8")
                    .arg(m_path, *backup);
            printLine(message);
            Q_EMIT problem(message);
        }
        m_restored = std::move(loaded.text);
        m_loadedUpTo = 0;
        m_document.setUndoRedoEnabled(false); // the loading is not the user's to undo
        insertNextPiece();
        break;
    case NotesFile::Loaded::State::Unreadable:
        m_inserting = true;
        m_document.setPlainText(QString());
        m_inserting = false;
        block(tr("Notes not loaded: cannot read %1 (%2); what you type is not kept")
                  .arg(m_path, loaded.reason));
        break;
    }
}

void NotesKeeper::block(const QString& message) {
    // From here on onChanged ignores every change, so typing no longer marks anything unsaved and
    // neither the timer nor saveNow() gets a text to write.
    m_blocked = true;
    printLine(message);
    Q_EMIT problem(message);
}

void NotesKeeper::insertNextPiece() {
    // A queued call may still arrive after finishLoading() has put in the rest; it ends here.
    if (!loading())
        return;
    qsizetype end = std::min(m_restored.size(), m_loadedUpTo + kPieceSize);
    // End the piece after a line break where there is one, so that no character is cut in two.
    if (end < m_restored.size()) {
        // The search starts at the piece's last character. For a first piece of 131072 units whose
        // last line break is at 131000, the piece ends at 131001 and the next one starts there.
        const qsizetype lineEnd = m_restored.lastIndexOf(QLatin1Char('\n'), end - 1);
        // A break before m_loadedUpTo belongs to an earlier piece; using it would leave this one
        // with nothing to insert. With no break in the piece, only a surrogate pair is kept whole.
        if (lineEnd >= m_loadedUpTo)
            end = lineEnd + 1;
        else if (m_restored.at(end - 1).isHighSurrogate())
            --end;
    }
    m_inserting = true;
    // Appends at the document's present end rather than at m_loadedUpTo, as the two differ once
    // the user has typed during the loading.
    m_document.insert(m_document.size(), QStringView(m_restored).sliced(m_loadedUpTo, end - m_loadedUpTo));
    m_inserting = false;
    m_loadedUpTo = end;
    if (loading()) {
        QTimer::singleShot(0, this, &NotesKeeper::insertNextPiece);
        return;
    }
    m_restored.clear();
    m_loadedUpTo = 0;
    m_document.setUndoRedoEnabled(true);
}

void NotesKeeper::finishLoading() {
    // Puts in the remaining pieces without returning to the event loop, so that toPlainText()
    // afterwards holds the whole notes.
    while (loading())
        insertNextPiece();
}

void NotesKeeper::onChanged() {
    if (m_inserting || m_blocked)
        return;
    const qint64 now = m_clock();
    // Only the first unsaved change sets the start time. With changes at 0, 900 and 1700 ms, the
    // last leaves a delay of 300, so the save comes at about 2000 ms.
    if (!m_dirty) {
        m_dirty = true;
        m_firstUnsavedAt = now;
    }
    // Setting the interval restarts the timer: each change pushes the save back, up to the longest wait.
    m_timer.setInterval(std::max(1, saveDelay(now - m_firstUnsavedAt)));
    m_timer.setEnabled(true);
}

void NotesKeeper::onTimer() {
    m_timer.setEnabled(false);
    if (!m_dirty)
        return;
    finishLoading(); // what the user typed while the notes came in is saved with all of them
    // Cleared before the write starts, so that a change made while it runs counts as unsaved and
    // gets a save of its own.
    m_dirty = false;
    writeInBackground(m_document.toPlainText());
}

void NotesKeeper::writeInBackground(const QString& text) {
    // The worker gets its own path, text and limit and does not touch the document; the outcome
    // returns as a queued call, so onSaved() runs on this object's thread.
    m_writer.start([this, path = m_path, text, maxBytes = m_maxBytes] {
        const NotesFile::Saved outcome = NotesFile::save(path, text, maxBytes);
        QMetaObject::invokeMethod(
            this, [this, outcome] { onSaved(outcome); }, Qt::QueuedConnection);
    });
}

void NotesKeeper::waitForWrites() {
    m_writer.waitForDone();
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall); // the outcomes of those writes, now
}

void NotesKeeper::saveNow() {
    m_timer.setEnabled(false);
    // Earlier writes must finish first, or an older text could land over the newer one. If one of
    // them failed, its outcome sets m_dirty again and the save below retries it.
    waitForWrites();
    if (!m_dirty)
        return;
    finishLoading();
    m_dirty = false;
    onSaved(NotesFile::save(m_path, m_document.toPlainText(), m_maxBytes));
}

void NotesKeeper::onSaved(NotesFile::Saved outcome) {
    if (outcome == NotesFile::Saved::Done) {
        m_failureReported.reset(); // a later failure is news again
        return;
    }
    // The text stays in the box; the next change tries again.
    if (!m_dirty)
        m_firstUnsavedAt = m_clock();
    m_dirty = true;
    // Only a repeat of the same outcome is silent: Refused, Refused, TooLarge gives two messages.
    if (m_failureReported == outcome)
        return;
    m_failureReported = outcome;
    const QString message = outcome == NotesFile::Saved::TooLarge
                                ? tr("Notes not saved: they are larger than the %1 the notes file keeps; "
                                     "shorten them and they are saved again")
                                      .arg(QLocale::c().formattedDataSize(m_maxBytes, 0))
                                : tr("Notes not saved: unable to write to %1").arg(m_path);
    printLine(message);
    Q_EMIT problem(message);
}
