// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// The name that an in-place rename gives a file. The editor shows the name as the user reads it (each
// byte that is no part of a character as U+FFFD); what the user leaves untouched at the start and at
// the end keeps its bytes, so that "caf\xE9.txt" renamed to "caf\uFFFD.md" keeps its 0xE9.

#include <QString>

// name: the file's name (NativeName.h's form); typed: the editor's text, which started as
// platform::shownName(name). The new name: the common start and end of both from name, the rest as
// typed. typed unchanged gives name.
QString editedName(const QString& name, const QString& typed);
