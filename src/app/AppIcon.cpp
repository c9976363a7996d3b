#include "app/AppIcon.h"

#include <QImageReader>
#include <QPixmap>

// The icons live in the core library's resources; a static library drops an unreferenced resource
// object, so name it here.
static void initAppResources() {
    Q_INIT_RESOURCE(ledgewin);
}

QIcon appIcon() {
    initAppResources();
    // Read as PNG with no detection: QIcon::addFile, and even a reader told the format, asks every image
    // format plugin of the system whether it can read the file, which loads them all (and the SVG
    // library) at start-up.
    QIcon icon;
    for (int size : {16, 32, 48}) {
        QImageReader reader(QStringLiteral(":/ledgewin/ledgewin-%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}
