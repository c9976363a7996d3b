// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "settings/IniFile.h"

#include "framework/Application.h"
#include "framework/Errors.h"
#include "platform/AtomicFileUpdate.h"
#include "settings/IniText.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

// Reads and writes single settings in an INI file, by default one named after the executable. The
// path is derived on the first call of path() and then kept, so construction asks for no
// executable name. Reads reuse the content held in m_cache while the file's stamp stays the same;
// a write drops it and goes through AtomicFileUpdate.
IniFile::IniFile()
    : m_derivePath([] { return pathForExecutable(Application::exeName()); }) {}

IniFile::IniFile(const QString& path)
    : m_derivePath([path] { return path; }) {}

QString IniFile::pathForExecutable(const QString& executablePath) {
    const QString native = QDir::toNativeSeparators(executablePath);
    const qsizetype nameStart = native.lastIndexOf(QDir::separator()) + 1;
    // The last dot may belong to a folder, or be absent (-1): in /opt/app.d/tool it is at 8 while
    // the name starts at 11, so .ini is appended and the folder name stays whole.
    const qsizetype dot = native.lastIndexOf(QLatin1Char('.'));
    // A leading dot names a hidden file; it starts no extension.
    if (dot > nameStart)
        return native.left(dot) + QStringLiteral(".ini");
    return native + QStringLiteral(".ini");
}

QString IniFile::path() {
    if (!m_path)
        m_path = m_derivePath();
    return *m_path;
}

const AtomicFileUpdate::Content& IniFile::current() {
    using AtomicFileUpdate::State;
    const QString file = path();
    const auto now = AtomicFileUpdate::stamp(file);
    // A missing or unreadable file is tried again on each call. The returned reference points into
    // m_cache, so it must not be used after a write.
    if (!m_cache || !now || m_cache->state == State::Missing || m_cache->state == State::Unreadable ||
        *now != m_cache->stamp)
        m_cache = AtomicFileUpdate::read(file);
    if (m_cache->state == State::Unusable && !m_unusableNoted) {
        m_unusableNoted = true;
        std::fprintf(
            stderr, "%s: the settings file %s is not used (%s): the defaults hold, and no setting is saved\n",
            qPrintable(QCoreApplication::applicationName()), qPrintable(file), qPrintable(m_cache->reason));
    }
    return *m_cache;
}

std::optional<QString> IniFile::readValue(const QString& section, const QString& key) {
    const AtomicFileUpdate::Content& content = current();
    if (content.state != AtomicFileUpdate::State::Readable)
        return std::nullopt;
    return IniText::value(content.text, section, key);
}

void IniFile::writeValue(const QString& section, const QString& key, const QString& value) {
    const QString file = path();
    // Never written over: the write is refused as one the system refuses, so the user hears of it.
    if (current().state == AtomicFileUpdate::State::Unusable)
        throw IniWriteError(QCoreApplication::translate("IniFile", "Unable to write to %1").arg(file));
    m_cache.reset(); // our own write: the next read looks again whatever the stamp says
    // canStore comes first, so what it refuses never reaches the file.
    const bool written =
        IniText::canStore(section, key, value) &&
        AtomicFileUpdate::update(
            file,
            [&](const std::optional<QByteArray>& current) {
                // Works on the text read under the lock, not on m_cache, so settings another
                // running copy has just saved are kept. A missing file starts as empty text.
                return IniText::withValue(current.value_or(QByteArray()), section, key, value);
            },
            m_lockTimeout);
    if (!written)
        throw IniWriteError(QCoreApplication::translate("IniFile", "Unable to write to %1").arg(file));
}
