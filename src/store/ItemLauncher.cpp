#include "store/ItemLauncher.h"

#include "platform/EntryCommands.h"
#include "platform/NativeName.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

LaunchKind launchKindOf(const QFileInfo& file) {
    // Launchers are often marked executable; they must still go through the desktop, not be run.
    if (file.suffix() == QLatin1String("desktop"))
        return LaunchKind::DesktopEntry;
    if (platform::isExecutableFile(file.absoluteFilePath()))
        return LaunchKind::Program;
    return LaunchKind::Document;
}

void DesktopLauncher::runProgram(const QString& program, const QString& workingDir) {
    // A file with the executable bit that the system cannot start (a document on a FAT stick, say) is
    // better opened than left silent.
    if (!platform::startProgram(program, {}, workingDir))
        openDocument(program);
}

void DesktopLauncher::launchDesktopEntry(const QString& path) {
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    if (gio.isEmpty() || !platform::startProgram(gio, {QStringLiteral("launch"), path}, {}))
        openDocument(path);
}

void DesktopLauncher::openDocument(const QString& path) {
    if (platform::openWithDefaultApplication(path))
        return;
    // The desktop's own way (xdg-open and the like), with a URI built from the name's bytes:
    // QUrl::fromLocalFile would encode a name that is not UTF-8 wrongly.
    QDesktopServices::openUrl(QUrl::fromEncoded(platform::fileUri(path)));
}

void openItem(const QFileInfo& file, ItemLauncher& launcher) {
    const QString path = file.absoluteFilePath();
    switch (launchKindOf(file)) {
    case LaunchKind::Program:
        launcher.runProgram(path, file.absolutePath());
        break;
    case LaunchKind::DesktopEntry:
        launcher.launchDesktopEntry(path);
        break;
    case LaunchKind::Document:
        launcher.openDocument(path);
        break;
    }
}
