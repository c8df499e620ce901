#pragma once
// The export filters of the prepared pages: PDF, and from the same pages
// CSV, text, HTML, RTF and the spreadsheet. Each text filter reads a page
// as rows (items of one top) of cells (left to right).

#include "reports/uqrPaginas.h"

#include <QStringList>
#include <optional>

namespace TqrExportFilters {
// The save dialog's list, PDF first.
QStringList Filtros();
// The extension of a list entry ("pdf" for "Documento PDF (*.pdf)").
QString ExtensaoDoFiltro(const QString &Filtro);
// Writes the report through the filter of the file's extension (PDF when
// it names none of them); raises EVelmorante when the file cannot be written.
void Exporta(const TqrPreparedReport &Report, const QString &FileName);

// The rows of a page: texts of one top, left to right.
QList<QStringList> Linhas(const TqrPage &Page);
QByteArray Csv(const TqrPreparedReport &Report);
QByteArray Texto(const TqrPreparedReport &Report);
QByteArray Html(const TqrPreparedReport &Report);
QByteArray Rtf(const TqrPreparedReport &Report);
// The spreadsheet: a sheet per page, a column per left edge of the texts (a
// value under its header), amounts and whole numbers as number cells.
void Xlsx(const TqrPreparedReport &Report, const QString &FileName);

// A text the reports print as money ("1.234,56", Decimal) or a whole number,
// as its exact value; none for any other text (codes with leading zeros among them).
struct TNumeroImpresso {
    double Valor = 0;
    bool Decimal = false;
};
std::optional<TNumeroImpresso> NumeroImpresso(const QString &Texto);

// The file name with the format's extension: in place of another format's
// extension ("relatorio.pdf" as "relatorio.xlsx"), else added.
QString NomeComExtensao(const QString &FileName, const QString &Extensao);
} // namespace TqrExportFilters
