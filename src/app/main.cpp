#include "framework/Application.h"
#include "framework/UserFeedback.h"

int main(int argc, char** argv) {
    GuardedApplication qapp(argc, argv);
    DesktopFeedback feedback;
    Application app(feedback);
    app.setTitle(QStringLiteral("Ledgewin"));
    return 0;
}
