#pragma once

#include <QRect>

class QWidget;

// Forms and dialogs are laid out in dialog units: a quarter of the font's average
// character width across, an eighth of its height down.
QRect DialogRect(const QWidget& widget, int x, int y, int width, int height);
