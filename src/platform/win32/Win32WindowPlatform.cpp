// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// Systems without a native implementation: the window flags alone are all the bar gets, and the
// toolkit's work areas are taken as they are.
#include "platform/WindowPlatform.h"

namespace {
class Win32WindowPlatform final : public WindowPlatform {
public:
    void keepOffTaskbar(QWidget&) override {}
    void makeDesktopBar(QWidget&, BarWindowKind) override {}
    DesktopFacts desktopFacts() override { return {}; }
    PanelStruts panelStruts() override { return {}; }
    void onPanelStrutsChanged(std::function<void()>) override {}
};
} // namespace

std::unique_ptr<WindowPlatform> WindowPlatform::create() {
    return std::make_unique<Win32WindowPlatform>();
}
