// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "app/Startup.h"

#include "platform/DisplayProbe.h"
#include "platform/TerminationSignals.h"
#include "platform/WaitWatchdog.h"

#include <QCoreApplication>
#include <QList>
#include <QThreadPool>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <utility>

namespace startup {

namespace {

bool x11Platform() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    return platform.isEmpty() || platform.startsWith("xcb");
}

std::string displayName() {
    return qgetenv("DISPLAY").toStdString();
}

// The messages held back while the display connects, and the handler they would have gone to.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
std::mutex g_heldMutex; // the library's threads may report too
QList<HeldMessage>* g_held = nullptr;
QtMessageHandler g_previousHandler = nullptr;

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        const std::lock_guard lock(g_heldMutex);
        if (g_held)
            g_held->append({type, QByteArray(context.category), text});
        return;
    }
    // The library cannot go on without its display. Only now is it worth a second connection of our
    // own to say why; when that one connects (a screen number the server does not have), the library's
    // first word on it is the best reason there is.
    std::string problem = DisplayProbe::problem(displayName(), kDisplayAnswerTimeout);
    if (problem.empty()) {
        const std::lock_guard lock(g_heldMutex);
        const QString reason = g_held && !g_held->isEmpty() ? g_held->first().text : text;
        problem = reason.section(QLatin1Char('\n'), 0, 0).toStdString();
    }
    std::fprintf(stderr, "ledgewin: %s\n", problem.c_str());
    std::fflush(stderr);
    std::_Exit(1); // no exit handlers: the library is half set up
}

} // namespace

std::string displayProblem() {
    if (x11Platform() && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return "no display to show the bar on (DISPLAY is not set); start it inside an X or Wayland session";
    return {};
}

DisplayConnectWatch::DisplayConnectWatch() {
    if (!x11Platform() || qEnvironmentVariableIsEmpty("DISPLAY") || g_held)
        return;
    m_watching = true;
    g_held = new QList<HeldMessage>; // the handler is a plain function: it finds them here
    g_previousHandler = qInstallMessageHandler(holdMessage);
    platform::armWaitWatchdog(kDisplayAnswerTimeout,
                              "ledgewin: display " + displayName() + " does not answer (no reply within " +
                                  std::to_string(kDisplayAnswerTimeout.count()) + " ms)");
}

void DisplayConnectWatch::end() {
    if (!m_watching)
        return;
    m_watching = false;
    platform::disarmWaitWatchdog();
    qInstallMessageHandler(g_previousHandler);
    std::unique_ptr<QList<HeldMessage>> held;
    {
        const std::lock_guard lock(g_heldMutex);
        held.reset(std::exchange(g_held, nullptr));
    }
    for (const HeldMessage& message : *held) {
        const char* category = message.category.isEmpty() ? nullptr : message.category.constData();
        qt_message_output(message.type, QMessageLogContext(nullptr, 0, nullptr, category), message.text);
    }
}

void preferX11UnderWayland() {
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && !qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

void limitPaintHelperThreads() {
    QThreadPool::globalInstance()->setMaxThreadCount(1);
}

void endOnTerminationSignals(std::function<void()> keep) {
    platform::onTerminationRequest([keep = std::move(keep)] {
        keep();
        QCoreApplication::exit(0);
    });
}

} // namespace startup
