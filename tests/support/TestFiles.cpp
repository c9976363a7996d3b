// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>

// Writes, reads, makes and lists test files through QFile and QDir, turning each failed open or
// mkpath into a value the caller can check.
bool writeFile(const QString& path, const QByteArray& data) {
    QFile file(path);
    // A failed write gives -1, which differs from the size even for empty DATA.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : kNoFile;
}

bool makeFolders(const QString& root, const QStringList& relative) {
    const QDir dir(root);
    for (const QString& folder : relative) {
        if (!dir.mkpath(folder))
            return false;
    }
    return true;
}

QStringList folderEntries(const QString& folder) {
    // System brings in dangling links and named pipes, which QDir otherwise leaves out.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}
