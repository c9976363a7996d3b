#include "app/Startup.h"

#include "platform/DisplayProbe.h"
#include "platform/TerminationSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QtGlobal>

namespace startup {

std::string displayProblem() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const bool x11 = platform.isEmpty() || platform.startsWith("xcb");
    if (x11 && qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return "no display to show the bar on (DISPLAY is not set); start it inside an X or Wayland session";
    // The GUI library aborts the process when the X server does not answer: ask first, with a time-out.
    if (x11 && !qEnvironmentVariableIsEmpty("DISPLAY"))
        return DisplayProbe::problem(qgetenv("DISPLAY").toStdString(), kDisplayAnswerTimeout);
    return {};
}

void preferX11UnderWayland() {
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && !qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

void endOnTerminationSignals() {
    const int socket = platform::terminationSignalSocket();
    if (socket < 0)
        return;
    // The loop is ended from the GUI thread.
    auto* notifier = new QSocketNotifier(socket, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, QCoreApplication::instance(),
                     [] { QCoreApplication::exit(0); });
}

} // namespace startup
