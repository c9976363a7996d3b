#include "app/AppIcon.h"

// The icons live in the core library's resources; a static library drops an unreferenced resource
// object, so name it here.
static void initAppResources() {
    Q_INIT_RESOURCE(ledgewin);
}

QIcon appIcon() {
    initAppResources();
    QIcon icon;
    for (int size : {16, 32, 48})
        icon.addFile(QStringLiteral(":/ledgewin/ledgewin-%1.png").arg(size), QSize(size, size));
    return icon;
}
