// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "platform/xdg/XdgAutostart.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Exec quoting of the desktop entry format: the path in double quotes, with ", `, $ and \ escaped, and
// "%" doubled (a field code otherwise).
QString quotedForExec(const QString& path) {
    QString quoted;
    // The backslashes added here must be doubled as well, so the doubling waits until the loop is
    // done: a$b becomes a\$b in the loop and a\\$b after it, while 50% becomes 50%%.
    for (const QChar c : path) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += QLatin1Char('\\');
        quoted += c;
        if (c == u'%')
            quoted += c;
    }
    // The format reads the value's own backslashes first: each one is written twice.
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

XdgAutostart::XdgAutostart(QString entryFile, QString exePath)
    : m_entryFile(std::move(entryFile))
    , m_exePath(std::move(exePath)) {}

QString XdgAutostart::entryFileFor(const QString& xdgConfigHome, const QString& home) {
    // The variable counts only as an absolute path; a relative or unset one falls back to .config
    // under `home`. cleanPath then folds a doubled slash, so /cfg/ gives
    // /cfg/autostart/ledgewin.desktop.
    const QString config =
        xdgConfigHome.startsWith(QLatin1Char('/')) ? xdgConfigHome : home + QStringLiteral("/.config");
    return QDir::cleanPath(config + QStringLiteral("/autostart/ledgewin.desktop"));
}

QByteArray XdgAutostart::entryText(const QString& exePath) {
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Ledgewin\n"
                          "Comment=An edge bar for scratch text and often-used files\n"
                          "Exec=%1\n"
                          "Icon=ledgewin\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(quotedForExec(exePath))
        .toUtf8();
}

bool XdgAutostart::isEnabled() const {
    QFile file(m_entryFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        // Either line switches the entry off wherever it stands in the file. An entry with neither
        // counts as enabled, and one that cannot be opened as disabled.
        if (line == "Hidden=true" || line == "X-GNOME-Autostart-enabled=false")
            return false;
    }
    return true;
}

QString XdgAutostart::setEnabled(bool on) {
    if (!on) {
        // An entry that is already gone is a success, so switching off twice reports no error.
        if (QFile::exists(m_entryFile) && !QFile::remove(m_entryFile))
            return QCoreApplication::translate("Autostart", "Unable to remove %1").arg(m_entryFile);
        return {};
    }
    if (!QDir().mkpath(QFileInfo(m_entryFile).absolutePath()))
        return QCoreApplication::translate("Autostart", "Unable to create %1")
            .arg(QFileInfo(m_entryFile).absolutePath());
    // QSaveFile puts the new text in place only on commit, so a failure in any of the three steps
    // leaves the old entry as it was. The whole text is replaced, which also drops a Hidden=true
    // line that would keep isEnabled() false.
    QSaveFile file(m_entryFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(entryText(m_exePath)) < 0 || !file.commit())
        return QCoreApplication::translate("Autostart", "Unable to write to %1").arg(m_entryFile);
    return {};
}

std::unique_ptr<platform::LoginStart> platform::LoginStart::forProgram(const QString& exePath) {
    return std::make_unique<XdgAutostart>(
        XdgAutostart::entryFileFor(qEnvironmentVariable("XDG_CONFIG_HOME"), QDir::homePath()), exePath);
}
