// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// One file to copy into the store folder, and the rules for the names it may take there.

#include <QByteArray>
#include <QString>

#include <optional>

// One file to copy into the store folder under the given name.
struct CopyRequest final {
    // What the copy does when an entry of its name is in the store already.
    enum class WhenTaken {
        TrashOlder,   // the older entry goes to the trash and the copy takes the name (a drop)
        NextFreeName, // the copy takes the first free "name (2).ext", "name (3).ext", ... (a paste)
    };

    QString source;
    QString folder;
    QString name;
    WhenTaken whenTaken = WhenTaken::TrashOlder;
    // Data to store instead of a file's (a picture dragged from a web page); source is then empty.
    std::optional<QByteArray> content = std::nullopt;

    QString destination() const { return folder + QLatin1Char('/') + name; }
    friend bool operator==(const CopyRequest&, const CopyRequest&) = default;
};

// A name that stays inside the folder it is joined to: not empty, not "." or "..", no separator.
bool isStoreFileName(const QString& name);

// The n-th name a copy tries for `name` (n >= 2): "report.txt" -> "report (n).txt"; a leading dot
// starts no extension (".profile" -> ".profile (n)").
QString numberedName(const QString& name, int n);
