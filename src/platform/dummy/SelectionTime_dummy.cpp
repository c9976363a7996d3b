/*
 * Does nothing when called, so callers need no special case.
 */
#include "platform/SelectionTime.h"

namespace platform {

void freshenSelectionTime() {}

} // namespace platform
