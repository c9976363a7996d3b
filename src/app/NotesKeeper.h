#pragma once
// Keeps the scratch pad's text in the notes file: restored at start, saved a moment after typing stops
// (and at the latest a moment after the first unsaved change, so that steady typing is saved too), and
// saved at once when the program ends.
//
// The keeper watches the text box's QTextDocument, which both text widgets have. The debounced saves
// take a copy of the text on the GUI thread and write it on a worker thread, one write at a time and in
// order, so that a text of several MB does not stall the bar. A notes file that exists but cannot be
// read is reported and never written over in this run: its content may be the user's only copy.

#include <QObject>
#include <QString>
#include <QThreadPool>
#include <functional>

class QTextDocument;
class Timer;

class NotesKeeper final : public QObject {
    Q_OBJECT
public:
    // Quiet time after the last change before a save, and the longest time a change stays unsaved
    // while the user keeps typing.
    static constexpr int kQuietMs = 1000;
    static constexpr int kLongestWaitMs = 2000;

    using Clock = std::function<qint64()>; // monotonic milliseconds

    // `timer` is the debounce timer (the keeper sets its handler; tests fire it themselves); `clock`
    // defaults to the steady clock.
    NotesKeeper(QString path, QTextDocument& document, Timer& timer, Clock clock = {},
                QObject* parent = nullptr);
    ~NotesKeeper() override;

    // Puts the stored notes in the document. Without a notes file the document keeps its text (the
    // default text of a first start); an unreadable file empties it and reports the problem.
    void restore();
    // Saves what is unsaved now and returns once it is on disk: for Exit and the end of the session.
    void saveNow();
    // Returns once the background writes started so far are done.
    void waitForWrites();

    bool hasUnsavedChanges() const { return m_dirty; }
    const QString& path() const { return m_path; }

    // The delay of the next save, given how long the oldest unsaved change has waited.
    static int saveDelay(qint64 waitedMs);

Q_SIGNALS:
    // Something the user should know about the notes (one line); the bar shows it without a modal box.
    void problem(const QString& message);

private:
    void onChanged();
    void onTimer();
    void writeInBackground(const QString& text);
    void reportSaveFailure();

    QString m_path;
    QTextDocument& m_document;
    Timer& m_timer;
    Clock m_clock;
    QThreadPool m_writer;
    bool m_dirty = false;
    bool m_restoring = false;
    bool m_blocked = false;         // the file exists but could not be read: never write over it
    bool m_failureReported = false; // one message per run of failed saves
    qint64 m_firstUnsavedAt = 0;
};
