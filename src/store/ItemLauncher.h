#pragma once
// Opening an item of the file view with its default action. Behind an interface so that the view's
// tests can see what would be launched without launching anything.

#include <QString>

class QFileInfo;

enum class LaunchKind {
    Program,      // an executable file: run it
    DesktopEntry, // a .desktop launcher: launched the way the desktop launches it
    Document,     // anything else: opened in the program the desktop associates with it
};

LaunchKind launchKindOf(const QFileInfo& file);

class ItemLauncher {
public:
    virtual ~ItemLauncher() = default;
    // program: absolute path, started with no shell and no arguments in workingDir.
    virtual void runProgram(const QString& program, const QString& workingDir) = 0;
    virtual void launchDesktopEntry(const QString& path) = 0;
    virtual void openDocument(const QString& path) = 0;
};

// The real one: programs started by their bytes (platform::startProgram), launchers through gio, the
// default application (GIO, else QDesktopServices) for documents.
class DesktopLauncher final : public ItemLauncher {
public:
    void runProgram(const QString& program, const QString& workingDir) override;
    void launchDesktopEntry(const QString& path) override;
    void openDocument(const QString& path) override;
};

// Opens file with launcher according to its kind; programs run in the folder they lie in.
void openItem(const QFileInfo& file, ItemLauncher& launcher);
