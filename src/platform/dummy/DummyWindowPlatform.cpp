// Systems without a native implementation: the window flags alone are all the bar gets.
#include "platform/WindowPlatform.h"

namespace {
class DummyWindowPlatform final : public WindowPlatform {
public:
    void keepOffTaskbar(QWidget&) override {}
};
} // namespace

std::unique_ptr<WindowPlatform> WindowPlatform::create() {
    return std::make_unique<DummyWindowPlatform>();
}
