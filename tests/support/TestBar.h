// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// The main window as the widget tests start it: a 1024x768 screen whose work area is 1024x738, the
// settings file in a folder of its own, and the parts found by their object names.

#include "app/EdgeForm.h"
#include "framework/Form.h"
#include "platform/WindowPlatform.h"
#include "settings/IniFile.h"
#include "support/BarParts.h"
#include "support/FixedScreenSource.h"
#include "support/RecordingFeedback.h"

#include <QTemporaryDir>
#include <memory>

struct TestBar {
    FixedScreenSource screen{QSize(1024, 768), QRect(0, 0, 1024, 738)};
    RecordingFeedback feedback;
    std::unique_ptr<WindowPlatform> platform = WindowPlatform::create();
    QTemporaryDir dir;
    IniFile ini{dir.filePath(QStringLiteral("ledgewin.ini"))};
    EdgeForm edgeForm{{screen, feedback, *platform, ini, dir.filePath(QStringLiteral("ledgewin"))}};
    Form& form = edgeForm.form();
    BarParts parts{edgeForm};

    // Creation and first showing as at start-up; the real timer is stopped, the test fires its ticks.
    void start() {
        form.create();
        parts.tickTimer->setEnabled(false);
        form.show();
    }
};
