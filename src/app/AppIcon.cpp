#include "app/AppIcon.h"

#include <QPixmap>

// The icons live in the core library's resources; a static library drops an unreferenced resource
// object, so name it here.
static void initAppResources() {
    Q_INIT_RESOURCE(ledgewin);
}

QIcon appIcon() {
    initAppResources();
    // Named as PNG: QIcon::addFile would find the format from the content, which loads every image
    // format plugin of the system (and the SVG library) at start-up.
    QIcon icon;
    for (int size : {16, 32, 48})
        icon.addPixmap(QPixmap(QStringLiteral(":/ledgewin/ledgewin-%1.png").arg(size), "PNG"));
    return icon;
}
