#pragma once
// Text routines shared by screens and data modules: accent folding,
// file-name-safe text and digits only.

#include <QString>

// Each accented letter of the Portuguese set becomes its plain letter (same case); others stay.
QString RemoveAcentos(const QString &Texto);
// As RemoveAcentos, and each of \ / ? " * : | < > becomes "#".
QString NomeArquivoValido(const QString &Texto);
// Trims the text and removes every remaining blank.
QString RemoveEspacos(const QString &Texto);
// RemoveEspacos, then only the characters "0" to "9".
QString SomenteNumeros(const QString &Texto);
// LIKE pattern of a typed text (with ESCAPE '\\'): its own "%" and "_" match
// literally.
QString EscapaLike(const QString &Texto);
