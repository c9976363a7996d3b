// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "framework/Application.h"

#include "framework/Errors.h"
#include "framework/UserFeedback.h"

#include <QCoreApplication>

#include <utility>

namespace {
Application* g_instance = nullptr;
}

Application::Application(UserFeedback& feedback)
    : m_feedback(feedback) {
    // A later instance takes over from an earlier one.
    g_instance = this;
}

Application::~Application() {
    // Cleared only while it still points here, so destroying an older instance does not drop a
    // newer one.
    if (g_instance == this)
        g_instance = nullptr;
}

Application* Application::instance() {
    return g_instance;
}

int Application::run() {
    return QCoreApplication::exec();
}

void Application::terminate() {
    QCoreApplication::exit(0);
}

void Application::processMessages() {
    // Handlers run inside this call, so a caller must expect its own state to have changed
    // afterwards. With nothing queued it returns without waiting.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

QString Application::exeName() {
    return QCoreApplication::applicationFilePath();
}

QString Application::errorBoxText(const QString& message) {
    // Compares character codes: "Disk full" gains a full stop, while a text ending in "." or "!"
    // stays as it is. The empty check comes first because back() needs a character.
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + QLatin1Char('.');
    return message;
}

void Application::showException(const QString& message) {
    m_feedback.messageBox(m_title, errorBoxText(message), MessageIcon::Error);
}

void Application::handleException(std::exception_ptr error) {
    QString message;
    try {
        // Rethrown only to sort the error by type, so error must not be null. AppError is tried
        // first to use its own message rather than what().
        std::rethrow_exception(std::move(error));
    } catch (const AppError& e) {
        message = e.message();
    } catch (const std::exception& e) {
        message = QString::fromLocal8Bit(e.what());
    } catch (...) {
        message = QCoreApplication::translate("Application", "Unknown error");
    }
    if (g_instance)
        g_instance->showException(message);
    else
        qWarning("%s", qPrintable(errorBoxText(message)));
}

GuardedApplication::GuardedApplication(int& argc, char** argv)
    : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        // Exceptions must not travel through Qt's event loop, so each one stops at the dispatch of
        // its event, in nested loops too.
        return QApplication::notify(receiver, event);
    } catch (...) {
        Application::handleException(std::current_exception());
        return true;
    }
}
