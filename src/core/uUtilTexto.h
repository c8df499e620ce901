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
// A condition that finds the typed text anywhere in the column as a clerk
// reads it: letter case and accents do not count, "%" and "_" match
// literally. Its one parameter takes ContemParametro of the text.
QString CondicaoContem(const QString &Coluna, const QString &Parametro = QStringLiteral("?"));
QString ContemParametro(const QString &Texto);
