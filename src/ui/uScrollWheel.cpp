/*
 * Scrolls the area under the mouse by the wheel delta; elsewhere Handled keeps the caller's value.
 */
#include "ui/uScrollWheel.h"

#include <QScrollArea>
#include <QScrollBar>

void RolaScrollBox(QScrollArea *ScrollBox, int WheelDelta, const QPoint &MousePos, bool &Handled)
{
    if (!ScrollBox) return;
    QWidget *client = ScrollBox->viewport();
    const QPoint topLeft = client->mapToGlobal(QPoint(0, 0));
    // Edges included, as the box's own rectangle of width x height.
    if (MousePos.x() < topLeft.x() || MousePos.y() < topLeft.y()
        || MousePos.x() > topLeft.x() + client->width() || MousePos.y() > topLeft.y() + client->height())
        return;
    QScrollBar *bar = ScrollBox->verticalScrollBar();
    // A delta of +120 moves a bar at 200 up to 80; setValue keeps it within the range.
    bar->setValue(bar->value() - WheelDelta);
    Handled = true;
}
