// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// The order of names in the file view: natural ("file2" before "file10") and without regard to case,
// in the user's locale, or English where the locale has none: the C locale (common for programs started
// from scripts and services) collates by code point.

#include <QCollator>

QCollator naturalNameCollator();
