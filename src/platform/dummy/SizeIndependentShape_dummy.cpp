/*
 * Does nothing, so the widget keeps the shape behaviour it had.
 */
#include "platform/SizeIndependentShape.h"

void setSizeIndependentShape(QWidget&) {}
