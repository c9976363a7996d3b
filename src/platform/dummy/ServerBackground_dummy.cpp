/*
 * Leaves the window untouched: setting reports false and clearing does nothing.
 */
#include "platform/ServerBackground.h"

bool setServerBackground(QWidget&, const QColor&) {
    return false;
}

void clearServerBackground(QWidget&) {}
