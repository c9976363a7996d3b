// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// Opening an item of the file view with its default action, as careful file managers do: programs run,
// documents open in their application, and what could be a surprise (a script, a launcher nobody has
// trusted) asks first. Every launch starts in the folder the item lies in. Behind an interface so that
// the view's tests can see what would be launched, and what asked, without launching anything.

#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class QFileInfo;
class QMessageBox;

enum class LaunchKind {
    Program,      // an executable binary: run it
    Script,       // an executable text (a script): run or open it, as the user says
    DesktopEntry, // a .desktop launcher: launched the way the desktop launches it
    Document,     // anything else, scripts without the executable bit and folders too: opened in its
                  // application (a folder in the file manager)
};

// What the file is to a double-click, from its name, mode and first bytes.
LaunchKind launchKindOf(const QFileInfo& file);

// The user's answer to "run this?".
enum class LaunchAnswer { Run, Open, Cancel };

class ItemLauncher {
public:
    virtual ~ItemLauncher() = default;
    // program: absolute path, started with no shell and no arguments in workingDir.
    virtual void runProgram(const QString& program, const QString& workingDir) = 0;
    virtual void launchDesktopEntry(const QString& path, const QString& workingDir) = 0;
    virtual void openDocument(const QString& path, const QString& workingDir) = 0;
    // Asks whether the script or launcher at path is to run; answered is called once, later or at once,
    // and not at all when the launcher goes first.
    virtual void ask(const QString& path, LaunchKind kind, std::function<void(LaunchAnswer)> answered) = 0;
};

// The real one: programs started by their bytes (platform::startProgram), launchers through GIO,
// documents through the shell (platform::shellOpenItem; else QDesktopServices), questions in a small window
// that blocks nothing.
class DesktopLauncher final : public ItemLauncher {
public:
    DesktopLauncher() = default;
    DesktopLauncher(const DesktopLauncher&) = delete;
    DesktopLauncher& operator=(const DesktopLauncher&) = delete;
    // Closes the questions still open, unanswered.
    ~DesktopLauncher() override;

    void runProgram(const QString& program, const QString& workingDir) override;
    void launchDesktopEntry(const QString& path, const QString& workingDir) override;
    void openDocument(const QString& path, const QString& workingDir) override;
    void ask(const QString& path, LaunchKind kind, std::function<void(LaunchAnswer)> answered) override;

private:
    std::vector<QPointer<QMessageBox>> m_questions;
};

// The folder a launch starts in, where the system's shell opens items (platform/ShellOpen.h): a
// double-click names the item's own folder, the Enter key none. Under the launch rules every launch
// starts in the item's folder.
enum class StartFolder { ItemsFolder, NoneNamed };

// Opens file with launcher according to its kind, in the folder it lies in. A launcher the user runs
// from the question is trusted from then on (it gets the executable bit) and asks no more. Where the
// shell opens items, every item is a document to it, started in the folder `start` says.
void openItem(const QFileInfo& file, ItemLauncher& launcher, StartFolder start = StartFolder::ItemsFolder);
