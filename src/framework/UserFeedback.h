// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// The program's ways of telling the user something: the system beep and modal message boxes.
// The real one shows QMessageBoxes; tests record what would have been shown.

#include <QString>

class QIcon;

enum class MessageIcon { None, Error };

class UserFeedback {
public:
    virtual ~UserFeedback() = default;
    virtual void beep() = 0;
    // A modal box with one OK button; returns when the user has closed it.
    virtual void messageBox(const QString& caption, const QString& text, MessageIcon icon) = 0;
};

class DesktopFeedback final : public UserFeedback {
public:
    // `windowIcon`, when given, makes the icon the boxes show in their title bars.
    explicit DesktopFeedback(QIcon (*windowIcon)() = nullptr)
        : m_windowIcon(windowIcon) {}
    void beep() override;
    void messageBox(const QString& caption, const QString& text, MessageIcon icon) override;

private:
    QIcon (*m_windowIcon)();
};
