// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// Program entry: the application object, its title, the two windows, the message loop.

#include "about/AboutWindow.h"
#include "app/AppIcon.h"
#include "app/ApplicationTitle.h"
#include "app/AutostartItem.h"
#include "app/CommandMenu.h"
#include "app/EdgeForm.h"
#include "app/FilePlaces.h"
#include "app/NotesKeeper.h"
#include "app/SingleInstance.h"
#include "app/Startup.h"
#include "framework/Application.h"
#include "framework/ScreenSource.h"
#include "framework/Timer.h"
#include "framework/UserFeedback.h"
#include "platform/LoginStart.h"
#include "platform/MallocArenas.h"
#include "platform/OnlyQtAccessibilityBridge.h"
#include "platform/WindowPlatform.h"
#include "settings/IniFile.h"
#include "textbox/TextView.h"
#include "titleline/TitleLine.h"

#include <QDir>

#include <cstdio>
#include <memory>

namespace {

// Another start asked for the bar: open it and bring it to the front.
void bringToFront(EdgeForm& edgeForm) {
    if (!edgeForm.edgeBar().isOpen())
        edgeForm.edgeBar().setOpen(true);
    QWidget& window = edgeForm.form().window();
    window.raise();
    window.activateWindow();
}

} // namespace

int main(int argc, char** argv) {
    if (const auto problem = startup::displayProblem(); !problem.empty()) {
        std::fprintf(stderr, "ledgewin: %s\n", problem.c_str());
        return 1;
    }
    platform::useOneMallocArena();
    startup::preferX11UnderWayland();
    startup::limitPaintHelperThreads();

    startup::DisplayConnectWatch displayWatch;
    platform::OnlyQtAccessibilityBridge onlyQtBridge;
    GuardedApplication qapp(argc, argv);
    onlyQtBridge.end();
    displayWatch.end();
    QApplication::setQuitOnLastWindowClosed(false);

    const FilePlaces places = FilePlaces::decide(FilePlaces::inputsFor(Application::exeName()));
    if (places.inXdgFolders) {
        QDir().mkpath(places.settingsFolder());
        QDir().mkpath(QFileInfo(places.storeFolder).absolutePath());
    }
    SingleInstance instance(places.settingsFile);
    switch (instance.claim()) {
    case SingleInstance::Outcome::First:
        if (!instance.listenProblem().isEmpty())
            std::fprintf(stderr, "ledgewin: %s\n", qPrintable(instance.listenProblem()));
        break;
    case SingleInstance::Outcome::HandedOver:
        return 0;
    case SingleInstance::Outcome::NoAnswer:
        std::fprintf(stderr, "ledgewin: another bar holds %s but does not answer\n",
                     qPrintable(instance.lockFile()));
        return 1;
    }

    // Only the windows a window manager shows with an icon get one (the message boxes and About): an
    // icon for the whole application would also go to the bar and the tray icon's window, which no
    // window manager shows, and writing it there took 0.36 M instructions of the start.
    DesktopFeedback feedback(appIcon);
    Application app(feedback);
    app.setTitle(QString::fromLatin1(kApplicationTitle));

    DesktopScreenSource screen(WindowPlatform::create());
    const auto platform = WindowPlatform::create();
    IniFile settings(places.settingsFile);
    EdgeForm edgeForm({screen, feedback, *platform, settings, Application::exeName(), places.storeFolder});
    edgeForm.form().onTerminate = [&app] { app.terminate(); };

    Timer notesTimer;
    NotesKeeper notes(places.notesFile, edgeForm.textBoxDocument(), notesTimer);
    TitleLine& titleLine = edgeForm.titleLine();
    QObject::connect(&notes, &NotesKeeper::problem, &titleLine, &TitleLine::showMessage);
    notes.restore();
    startup::endOnTerminationSignals([&notes] { notes.saveNow(); });
    if (!instance.listenProblem().isEmpty())
        titleLine.showMessage(instance.listenProblem());

    const auto autostart = platform::LoginStart::forProgram(Application::exeName());
    bindAutostartItem(*edgeForm.menu().startAtLoginItem, *edgeForm.menu().popupMenu, *autostart,
                      [&titleLine](const QString& message) { titleLine.showMessage(message); });
    QObject::connect(&instance, &SingleInstance::activationRequested, &edgeForm,
                     [&edgeForm] { bringToFront(edgeForm); });

    edgeForm.form().create();
    // Only the bar that holds the lock knows that the copy temporaries in its store are a dead bar's.
    if (instance.holdsLock())
        edgeForm.removeCopyLeftovers();

    std::unique_ptr<AboutWindow> aboutWindow; // made on first use; start-up loads nothing of it
    edgeForm.setAboutWindow([&] {
        aboutWindow = std::make_unique<AboutWindow>(screen);
        aboutWindow->setWindowIcon(appIcon());
        return aboutWindow.get();
    });

    edgeForm.form().show();
    const int status = app.run();
    // Exit, the window manager's close and the end of the session all come here.
    notes.saveNow();
    return status;
}
