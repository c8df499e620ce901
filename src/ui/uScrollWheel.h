#pragma once
// Mouse-wheel scrolling of a scroll box under the mouse.

#include <QPoint>

class QScrollArea;

// Delta in wheel units (120 a notch); MousePos in screen coordinates.
// Scrolls by minus the delta in pixels and sets Handled when the mouse is over the box.
void RolaScrollBox(QScrollArea *ScrollBox, int WheelDelta, const QPoint &MousePos, bool &Handled);
