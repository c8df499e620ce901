#pragma once
// Masking of a person's name for print.

#include <QString>

// Each word keeps the first half of its letters and the rest become "*";
// every word is followed by one blank ("ABCDE FG" gives "AB*** F* ").
QString EmbaralhaNome(const QString &Nome);
