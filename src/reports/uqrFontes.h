#pragma once
// The report fonts: Liberation Sans and Liberation Mono, metric twins of
// the paper forms' Arial and Courier New, so pages measure the same on
// every machine.

#include <QFont>

class QPaintDevice;

namespace TqrFontes {
// Makes sure the application knows the two families (loads them from the
// system's font folder when the font configuration does not list them).
void Registra();
QFont Sans(qreal PointSize, bool Bold = false);
QFont Mono(qreal PointSize, bool Bold = false);
// A device of 96 dpi, the report's unit, for every measure.
const QPaintDevice *Dispositivo96();
} // namespace TqrFontes
