#include "app/AppIcon.h"

#include <QImage>
#include <QImageReader>
#include <QList>
#include <QPixmap>

// The icons live in the core library's resources; a static library drops an unreferenced resource
// object, so name it here.
static void initAppResources() {
    Q_INIT_RESOURCE(ledgewin);
}

QIcon appIcon() {
    // Decoded once: the windows and the notification-area icon each ask for it at start-up. Read as PNG
    // with no detection: QIcon::addFile, and even a reader told the format, asks every image format
    // plugin of the system whether it can read the file, which loads them all (and the SVG library).
    static const QList<QImage> images = [] {
        initAppResources();
        QList<QImage> read;
        for (int size : {16, 32, 48}) {
            QImageReader reader(QStringLiteral(":/ledgewin/ledgewin-%1.png").arg(size), "png");
            reader.setAutoDetectImageFormat(false);
            read.append(reader.read());
        }
        return read;
    }();
    QIcon icon;
    for (const QImage& image : images)
        icon.addPixmap(QPixmap::fromImage(image));
    return icon;
}
