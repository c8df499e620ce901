#pragma once
// The one painter of prepared pages: the preview, the printer and the PDF
// all draw through PaintPage, so what is seen is what is printed.

#include "reports/uqrPaginas.h"

#include <QImage>

class QIODevice;
class QPainter;
class QPrinter;

class TqrRenderer {
public:
    // Draws the page with the painter's origin at the sheet's top-left
    // corner; DeviceDpi is the resolution of the painter's device.
    static void PaintPage(QPainter &Painter, const TqrPage &Page, qreal DeviceDpi);
    // The page as a picture, at Scale times the report's 96 dpi.
    static QImage PageImage(const TqrPage &Page, qreal Scale = 1.0);
    // One PDF with every page; raises EVelmorante when it cannot be written.
    static void WritePdf(const TqrPreparedReport &Report, QIODevice &Output);
    static void SavePdf(const TqrPreparedReport &Report, const QString &FileName);
    // Pages From..To (1-based, 0 for all) on a printer already set up.
    static void Print(const TqrPreparedReport &Report, QPrinter &Printer, int From = 0, int To = 0);
};
