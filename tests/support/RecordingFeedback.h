// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// Feedback for tests: counts beeps and keeps every message box instead of showing it.

#include "framework/UserFeedback.h"

#include <QString>
#include <vector>

class RecordingFeedback final : public UserFeedback {
public:
    struct Box {
        QString caption;
        QString text;
        MessageIcon icon;
    };
    void beep() override { ++beeps; }
    void messageBox(const QString& caption, const QString& text, MessageIcon icon) override {
        boxes.push_back({caption, text, icon});
    }

    int beeps = 0;
    std::vector<Box> boxes;
};
