#pragma once
// The file that keeps the scratch pad's text (UTF-8): read whole, replaced whole and atomically, so a
// kill at any instant leaves the old or the new text.

#include <QString>

namespace NotesFile {

struct Loaded {
    enum class State { Missing, Read, Unreadable };
    State state = State::Missing;
    QString text;   // the notes when Read
    QString reason; // why not, when Unreadable
};

Loaded load(const QString& path);

// Puts `text` in place of the file's content (temporary file + rename). False when the system refuses.
bool save(const QString& path, const QString& text);

} // namespace NotesFile
