// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "platform/TemporaryName.h"

#include "platform/FileTransfer.h"

#include <QRandomGenerator>

#include <algorithm>
#include <string_view>

namespace fileio {

namespace {

constexpr char kTemporaryPrefix[] = ".lwcopy-";
constexpr size_t kTemporaryLetters = 8;
constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

} // namespace

std::string temporaryName() {
    // The loop appends to the prefix, giving 8 + 8 = 16 characters in all.
    std::string name = kTemporaryPrefix;
    // sizeof counts the closing NUL, so the bound is 63 - 1 = 62 and the index runs from 0 to 61.
    for (size_t i = 0; i < kTemporaryLetters; ++i)
        name += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)];
    return name;
}

// Accepts exactly the pattern temporaryName() makes, so a change to prefix, length or letters
// there changes what is recognised here.
bool isTemporaryName(const std::string& name) {
    const std::string_view prefix = kTemporaryPrefix;
    if (name.size() != prefix.size() + kTemporaryLetters || !name.starts_with(prefix))
        return false;
    // Without the closing NUL, so that a NUL inside a name does not count as a letter.
    const std::string_view letters(kLetters, sizeof kLetters - 1);
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [letters](char c) { return letters.find(c) != std::string_view::npos; });
}

} // namespace fileio
