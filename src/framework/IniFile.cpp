/*
 * Reads and writes single settings in an INI file, with nothing cached but its path. Each read
 * loads the file again, and each write hands AtomicFileUpdate a function that edits the current
 * text. The integer and boolean methods are built on the string ones, so they share the same
 * defaults and write errors.
 */
#include "framework/IniFile.h"

#include "framework/Application.h"
#include "framework/AtomicFileUpdate.h"
#include "framework/Errors.h"
#include "framework/IniText.h"

#include <QDir>

IniFile::IniFile()
    : m_derivePath([] { return pathForExecutable(Application::exeName()); }) {}

IniFile::IniFile(const QString& path)
    : m_derivePath([path] { return path; }) {}

QString IniFile::pathForExecutable(const QString& executablePath) {
    const QString native = QDir::toNativeSeparators(executablePath);
    const qsizetype nameStart = native.lastIndexOf(QDir::separator()) + 1;
    // Compared with nameStart so that a dot in a folder name is not taken for an extension: in
    // "/opt/v1.2/bar" the dot is at 7 and the name starts at 10, giving "/opt/v1.2/bar.ini".
    const qsizetype dot = native.lastIndexOf(QLatin1Char('.'));
    // A leading dot names a hidden file; it starts no extension.
    if (dot > nameStart)
        return native.left(dot) + QStringLiteral(".ini");
    return native + QStringLiteral(".ini");
}

QString IniFile::path() {
    // Derived on first use, then kept for the life of the object.
    if (!m_path)
        m_path = m_derivePath();
    return *m_path;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) {
    const auto text = AtomicFileUpdate::read(path());
    if (!text)
        return def;
    return IniText::value(*text, section, key).value_or(def);
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    const QString file = path();
    // A value that cannot be stored stops here, before the file is touched, and ends in the same
    // exception as a failed update.
    const bool written =
        IniText::canStore(section, key, value) &&
        AtomicFileUpdate::update(
            file,
            [&](const std::optional<QByteArray>& current) {
                return IniText::withValue(current.value_or(QByteArray()), section, key, value);
            },
            m_lockTimeout);
    if (!written)
        throw IniWriteError(QStringLiteral("Unable to write to %1").arg(file));
}

int IniFile::readInteger(const QString& section, const QString& key, int def) {
    return IniText::toInteger(readString(section, key, QString())).value_or(def);
}

void IniFile::writeInteger(const QString& section, const QString& key, int value) {
    writeString(section, key, QString::number(value));
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) {
    // Any number other than 0 reads as true, so 2 does as well as 1.
    return readInteger(section, key, def ? 1 : 0) != 0;
}

void IniFile::writeBool(const QString& section, const QString& key, bool value) {
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}
