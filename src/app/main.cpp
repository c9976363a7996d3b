// Program entry: the application object, its title, the two windows, the message loop.

#include "app/EdgeForm.h"
#include "app/Startup.h"
#include "framework/Application.h"
#include "framework/ScreenSource.h"
#include "framework/UserFeedback.h"
#include "platform/WindowPlatform.h"

#include <cstdio>

int main(int argc, char** argv)
{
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
    app.setTitle(QStringLiteral("Ledgewin"));

    PrimaryScreenSource screen;
    const auto platform = WindowPlatform::create();
    EdgeForm edgeForm({screen, feedback, *platform});
    edgeForm.form().onTerminate = [&app] { app.terminate(); };
    edgeForm.form().create();

    edgeForm.form().show();
    return app.run();
}
