// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The text with every line end (CR LF, a lone CR, a lone LF) as one LF. One pass over the text, in
// place where the text is not shared; a text without CR is handed back as it is (shared, not copied).
QString normalisedLineEnds(QString text);
