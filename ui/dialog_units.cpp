/*
 * Scales dialog units by the widget's font, multiplying before dividing so that whole-number
 * division loses less than a pixel.
 */
#include "ui/dialog_units.h"

#include <QFontMetrics>
#include <QWidget>

QRect DialogRect(const QWidget& widget, int x, int y, int width, int height)
{
    const QFontMetrics metrics(widget.font());
    const int baseX = metrics.averageCharWidth();
    const int baseY = metrics.height();
    return QRect(x * baseX / 4, y * baseY / 8, width * baseX / 4, height * baseY / 8);
}
