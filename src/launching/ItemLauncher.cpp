// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "launching/ItemLauncher.h"

#include "platform/EntryCommands.h"
#include "platform/NativeName.h"
#include "platform/ShellOpen.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include <algorithm>

namespace {

// A text file starts with "#!" or holds no NUL in its first block; a program (ELF and the like) does.
bool looksLikeText(const QByteArray& head) {
    return head.startsWith("#!") || !head.contains('\0');
}

} // namespace

LaunchKind launchKindOf(const QFileInfo& file) {
    const QString path = file.absoluteFilePath();
    // A folder (its search bit is no exec bit) opens in the desktop's file manager, its default handler.
    if (file.isDir())
        return LaunchKind::Document;
    // Launchers are often marked executable; they must still go through the desktop, not be run.
    if (file.suffix() == QLatin1String("desktop"))
        return LaunchKind::DesktopEntry;
    if (!platform::isExecutableFile(path))
        return LaunchKind::Document;
    return looksLikeText(platform::fileHead(path, 512)) ? LaunchKind::Script : LaunchKind::Program;
}

DesktopLauncher::~DesktopLauncher() {
    for (const QPointer<QMessageBox>& question : m_questions)
        delete question.data();
}

void DesktopLauncher::runProgram(const QString& program, const QString& workingDir) {
    // A file with the executable bit that the system cannot start (a document on a FAT stick, say) is
    // better opened than left silent.
    if (!platform::startProgram(program, {}, workingDir))
        openDocument(program, workingDir);
}

void DesktopLauncher::launchDesktopEntry(const QString& path, const QString& workingDir) {
    // A launcher of no application (a link, a broken one) is shown as the text it is.
    if (!platform::launchDesktopEntry(path, workingDir))
        openDocument(path, workingDir);
}

void DesktopLauncher::openDocument(const QString& path, const QString& workingDir) {
    if (platform::shellOpenItem(path, workingDir))
        return;
    // The desktop's own way (xdg-open and the like), with a URI built from the name's bytes:
    // QUrl::fromLocalFile would encode a name that is not UTF-8 wrongly.
    QDesktopServices::openUrl(QUrl::fromEncoded(platform::fileUri(path)));
}

void DesktopLauncher::ask(const QString& path, LaunchKind kind, std::function<void(LaunchAnswer)> answered) {
    const QString name = platform::shownName(QFileInfo(path).fileName());
    const bool launcher = kind == LaunchKind::DesktopEntry;
    auto* box = new QMessageBox(QMessageBox::Question,
                                launcher ? QCoreApplication::translate("ItemLauncher", "Untrusted launcher")
                                         : QCoreApplication::translate("ItemLauncher", "Run script?"),
                                launcher ? QStringLiteral("\u201C%1\u201D is a launcher that has not been "
                                                          "trusted. Trust it and run it, or open it as text?")
                                               .arg(name)
                                         : QStringLiteral("\u201C%1\u201D is an executable script. Run it, "
                                                          "or open it as text?")
                                               .arg(name),
                                QMessageBox::NoButton);
    QAbstractButton* run =
        box->addButton(QCoreApplication::translate("ItemLauncher", "&Run"), QMessageBox::AcceptRole);
    QAbstractButton* open =
        box->addButton(QCoreApplication::translate("ItemLauncher", "&Open"), QMessageBox::ActionRole);
    box->addButton(QMessageBox::Cancel);
    box->setDefaultButton(QMessageBox::Cancel);
    box->setEscapeButton(QMessageBox::Cancel);
    // Not modal: the notes and the view stay usable while the question waits. Above the bar, which
    // stays on top of everything else.
    box->setWindowModality(Qt::NonModal);
    box->setWindowFlag(Qt::WindowStaysOnTopHint);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(box, &QMessageBox::buttonClicked, box,
                     [box, run, open, answered = std::move(answered)](QAbstractButton* button) {
                         box->disconnect();
                         answered(button == run    ? LaunchAnswer::Run
                                  : button == open ? LaunchAnswer::Open
                                                   : LaunchAnswer::Cancel);
                     });
    m_questions.erase(std::remove(m_questions.begin(), m_questions.end(), nullptr), m_questions.end());
    m_questions.emplace_back(box);
    box->show();
    box->raise();
    box->activateWindow();
}

void openItem(const QFileInfo& file, ItemLauncher& launcher, StartFolder start) {
    const QString path = file.absoluteFilePath();
    const QString folder = file.absolutePath();
    if (platform::shellOpensItems()) {
        launcher.openDocument(QDir::toNativeSeparators(path), start == StartFolder::ItemsFolder
                                                                  ? QDir::toNativeSeparators(folder)
                                                                  : QString());
        return;
    }
    const LaunchKind kind = launchKindOf(file);
    switch (kind) {
    case LaunchKind::Program:
        launcher.runProgram(path, folder);
        return;
    case LaunchKind::DesktopEntry:
        // Trusted the way desktops trust launchers: by the executable bit.
        if (platform::isExecutableFile(path)) {
            launcher.launchDesktopEntry(path, folder);
            return;
        }
        break;
    case LaunchKind::Script:
        break;
    case LaunchKind::Document:
        launcher.openDocument(path, folder);
        return;
    }
    launcher.ask(path, kind, [&launcher, path, folder, kind](LaunchAnswer answer) {
        switch (answer) {
        case LaunchAnswer::Run:
            if (kind == LaunchKind::Script) {
                launcher.runProgram(path, folder);
            } else {
                platform::markExecutable(path); // trusted once: it asks no more
                launcher.launchDesktopEntry(path, folder);
            }
            break;
        case LaunchAnswer::Open:
            launcher.openDocument(path, folder);
            break;
        case LaunchAnswer::Cancel:
            break;
        }
    });
}
