// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the store as a settings file, then arbitrary reads and writes. Checks that
// nothing crashes, that a write is refused exactly when the format cannot hold it (and then changes
// nothing), that an accepted write changes one line or adds lines and nothing else, and that the written
// value reads back, cut at the longest value a read returns.

#include "framework/Errors.h"
#include "settings/IniFile.h"
#include "settings/IniText.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <memory>

namespace {

// Each write flushes to the disk; a memory file system keeps the runs per second up.
QString settingsPath() {
    static const std::unique_ptr<QTemporaryDir> dir = [] {
        const bool shm = QFileInfo(QStringLiteral("/dev/shm")).isWritable();
        return std::make_unique<QTemporaryDir>(shm ? QStringLiteral("/dev/shm/ledgewin-fuzz-XXXXXX")
                                                   : QDir::tempPath() +
                                                         QStringLiteral("/ledgewin-fuzz-XXXXXX"));
    }();
    if (!dir->isValid())
        std::abort();
    return dir->filePath(QStringLiteral("fuzz.ini"));
}

QByteArray contents(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

void check(bool ok) {
    if (!ok)
        std::abort();
}

QString text(FuzzedDataProvider& in, size_t maxBytes) {
    const std::string s = in.ConsumeRandomLengthString(maxBytes);
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QString cutAsRead(QString value) {
    if (value.size() > IniText::MaxValueLength)
        value.truncate(value.at(IniText::MaxValueLength - 1).isHighSurrogate() ? IniText::MaxValueLength - 1
                                                                               : IniText::MaxValueLength);
    return value;
}

// The write changed at most one line's content, or only inserted bytes.
bool changedOneLineAtMost(const QByteArray& before, const QByteArray& after) {
    qsizetype prefix = 0;
    while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    return !before.mid(prefix, before.size() - prefix - suffix).contains('\n');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const QString path = settingsPath();
    {
        const std::string file = in.ConsumeRandomLengthString(8192);
        QFile f(path);
        check(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(file.data(), static_cast<qsizetype>(file.size()));
    }
    IniFile store(path);
    for (int op = 0; op < 6 && in.remaining_bytes() > 0; ++op) {
        const QString section = text(in, 40);
        const QString key = text(in, 40);
        if (in.ConsumeBool()) {
            store.readString(section, key, QString());
            store.readInteger(section, key, 7);
            continue;
        }
        const QString value = text(in, 2600);
        const QByteArray before = contents(path);
        bool written = true;
        try {
            store.writeString(section, key, value);
        } catch (const IniWriteError&) {
            written = false;
        }
        check(written == IniText::canStore(section, key, value));
        const QByteArray after = contents(path);
        if (!written) {
            check(after == before);
            continue;
        }
        check(changedOneLineAtMost(before, after));
        check(IniFile(path).readString(section, key, QStringLiteral("\x01missing")) == cutAsRead(value));
    }
    return 0;
}
