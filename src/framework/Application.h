// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// The application object: title, message loop, terminate, pending-message dispatch, executable path,
// and the default error box for an exception that escapes a handler.

#include <QApplication>
#include <QString>
#include <exception>

class UserFeedback;

class Application final {
public:
    explicit Application(UserFeedback& feedback);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The one instance, or null before it is made (tests of pure parts have none).
    static Application* instance();

    const QString& title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }

    // Runs the message loop until terminate(); returns the exit status.
    int run();
    // Ends the message loop after the current message.
    void terminate();
    // Dispatches every message that is waiting, then returns.
    static void processMessages();
    // The running program's own file.
    static QString exeName();

    // The default error box: OK, error icon, the title as caption, the message with a full stop appended
    // when its last character comes after the full stop.
    void showException(const QString& message);
    static QString errorBoxText(const QString& message);

    // Reports an exception that escaped a handler, through the instance when there is one.
    static void handleException(std::exception_ptr error);

    UserFeedback& feedback() { return m_feedback; }

private:
    UserFeedback& m_feedback;
    QString m_title;
};

// QApplication whose event dispatch catches what a handler throws, shows it in the default error box
// and lets the loop go on.
class GuardedApplication final : public QApplication {
    Q_OBJECT
public:
    GuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
