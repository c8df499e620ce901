#pragma once
// The number and time texts the guide forms print besides the shared
// formatters: fixed-point values never pass through a double, and nothing
// here reads the system locale.

#include "platform/Currency.h"

#include <QHash>
#include <QString>
#include <QTime>

namespace layout {

// "#0.00##": at least one integer digit, two to four decimals, decimal comma.
QString Numero4(Currency v);
// The shortest decimal text with a decimal comma; "0" for zero.
QString Decimal(Currency v);
// As Decimal, but empty for zero.
QString DecimalOuVazio(Currency v);
// "hh:mm:ss"; empty for a time that was not given.
QString Hora(const QTime &t);
// The number with at least two digits ("%.2d").
QString DoisDigitos(int n);

// A code table conversion (unit, council, state) asked on every row: the
// tables are searched text by text, so each code's answer is kept.
template <QString (*Conversao)(const QString &)>
QString Memorizado(const QString &Codigo)
{
    thread_local QHash<QString, QString> respostas;
    if (auto it = respostas.constFind(Codigo); it != respostas.cend()) return *it;
    if (respostas.size() >= 1024) respostas.clear();   // codes out of the tables: keep it small
    return *respostas.insert(Codigo, Conversao(Codigo));
}

} // namespace layout
