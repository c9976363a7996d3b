// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// The names of the hidden temporaries that copies into the store folder make, the same on every system.

#include <string>

namespace fileio {

// A new name of a temporary: ".lwcopy-" and eight random letters. Hidden from the file view, and short,
// so that a long dropped name cannot push it past the file system's length limit.
std::string temporaryName();

} // namespace fileio
