#pragma once
// One file to copy into the store folder, and the rule for the names it may take there.

#include <QString>

// One file to copy into the store folder under the given name.
struct CopyRequest final {
    QString source;
    QString folder;
    QString name;

    QString destination() const { return folder + QLatin1Char('/') + name; }
    friend bool operator==(const CopyRequest&, const CopyRequest&) = default;
};

// A name that stays inside the folder it is joined to: not empty, not "." or "..", no separator.
bool isStoreFileName(const QString& name);
