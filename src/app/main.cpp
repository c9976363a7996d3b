// Program entry: the application object, its title, the two windows, the message loop.

#include "about/AboutWindow.h"
#include "app/AppIcon.h"
#include "app/EdgeForm.h"
#include "app/Startup.h"
#include "framework/Application.h"
#include "framework/Constants.h"
#include "framework/IniFile.h"
#include "framework/ScreenSource.h"
#include "framework/UserFeedback.h"
#include "platform/WindowPlatform.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (const auto problem = startup::displayProblem(); !problem.empty()) {
        std::fprintf(stderr, "ledgewin: %s\n", problem.c_str());
        return 1;
    }
    startup::preferX11UnderWayland();

    GuardedApplication qapp(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    startup::endOnTerminationSignals();

    DesktopFeedback feedback;
    Application app(feedback);
    app.setTitle(QString::fromLatin1(kApplicationTitle));
    QApplication::setWindowIcon(appIcon());

    DesktopScreenSource screen(WindowPlatform::create());
    const auto platform = WindowPlatform::create();
    IniFile ini1;
    EdgeForm edgeForm({screen, feedback, *platform, ini1, Application::exeName()});
    edgeForm.form().onTerminate = [&app] { app.terminate(); };
    edgeForm.form().create();

    TfrmAbout frmAbout(screen);
    edgeForm.setAboutWindow(&frmAbout);

    edgeForm.form().show();
    return app.run();
}
