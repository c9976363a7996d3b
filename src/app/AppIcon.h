#pragma once
// The application's icon, an open yellow folder with a blue star rising out of it, at 16, 32 and 48
// pixels. Both windows and the notification-area icon show it.

#include <QIcon>

QIcon appIcon();
