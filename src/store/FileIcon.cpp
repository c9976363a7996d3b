#include "store/FileIcon.h"

#include <QAbstractFileIconProvider>
#include <QFileInfo>
#include <QMimeDatabase>

QIcon fileIcon(const QFileInfo& file, const QAbstractFileIconProvider& provider) {
    if (file.isFile()) {
        const QMimeType type = QMimeDatabase().mimeTypeForFile(file);
        for (const QString& name : {type.iconName(), type.genericIconName()})
            if (QIcon::hasThemeIcon(name))
                return QIcon::fromTheme(name);
    }
    return provider.icon(file);
}
