/*
 * Paints prepared pages on whatever device a painter is open on, and wraps that for a screen
 * image, a PDF and a printer. Each wrapper sets up its device, then hands its pages to PaintPage,
 * which scales report pixels to device dots and runs the items in list order through a TPintor.
 * The TPintor remembers the font and pen last set, so it serves one page and one painter state.
 * The page's margins are already in the item coordinates, so the devices are set up to expose the
 * whole sheet.
 */
#include "reports/uqrRenderer.h"

#include "platform/ArquivoInteiro.h"
#include "platform/Errors.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>
#include <iterator>
#include <vector>

namespace {

// One page's painting: each font is scaled once and set only when it
// changes (a font set per item was most of the time of a page).
class TPintor {
public:
    TPintor(QPainter &p, const TqrPage &page, qreal DeviceDpi) : P(p), Page(page), Dpi(DeviceDpi) {}

    // Background first, then picture or text, then the frame, so the fill does not cover what
    // belongs over it.
    void Item(const TqrPageItem &item)
    {
        const QRect r = item.Rect;
        if (!item.Transparent) P.fillRect(r, item.Color);
        if (item.ItemKind == TqrPageItem::ImageItem) {
            const QImage *picture = Page.Picture(item);
            if (picture && !picture->isNull()) {
                // Sized to the picture, never beyond its place.
                QSize size = picture->size();
                // Only shrinks: a 300x100 picture in a 150x80 place becomes 150x50, while a
                // smaller one keeps its size at the top-left corner.
                if (size.width() > r.width() || size.height() > r.height()) size.scale(r.size(), Qt::KeepAspectRatio);
                P.drawImage(QRect(r.topLeft(), size), *picture);
            }
        } else if (!item.Text.isEmpty()) {
            UsaFonte(item);
            if (FCaneta != Caneta::Texto) {
                P.setPen(Qt::black);
                FCaneta = Caneta::Texto;
            }
            // The vertical part of the item's alignment is dropped; text starts at the top of its
            // box.
            int flags = int(item.Alignment & Qt::AlignHorizontal_Mask) | int(Qt::AlignTop);
            if (item.WordWrap) flags |= Qt::TextWordWrap;
            // drawText clips to the box itself whenever the text would pass it.
            P.drawText(r, flags, item.Text);
        }
        if (item.Frame != frNone) {
            if (FCaneta != Caneta::Moldura) {
                P.setPen(QPen(Qt::black, 1));
                FCaneta = Caneta::Moldura;
            }
            // One past QRect::right(), so neighbours share a line: a box at left 10, width 20
            // draws its right side at 30, where the next box begins.
            const int right = r.left() + r.width();
            const int bottom = r.top() + r.height();
            if (item.Frame & frTop) P.drawLine(r.left(), r.top(), right, r.top());
            if (item.Frame & frBottom) P.drawLine(r.left(), bottom, right, bottom);
            if (item.Frame & frLeft) P.drawLine(r.left(), r.top(), r.left(), bottom);
            if (item.Frame & frRight) P.drawLine(right, r.top(), right, bottom);
        }
    }

private:
    enum class Caneta { Nenhuma, Texto, Moldura };

    // Fonts are told apart by address, not by value, which holds because the page outlives this
    // object and keeps its resources.
    void UsaFonte(const TqrPageItem &item)
    {
        const QFont &origem = Page.Font(item);
        if (FFonteAtual == &origem) return;
        auto it = std::find_if(FEscaladas.begin(), FEscaladas.end(), [&](const auto &e) { return e.first == &origem; });
        if (it == FEscaladas.end()) {
            QFont font = origem;
            // The painter is scaled to report pixels; the font size is given
            // back in the device's points so the glyphs keep their 96-dpi size.
            font.setPointSizeF(font.pointSizeF() * 96.0 / Dpi);
            // At 300 dpi a 7 pt font is kept as 2.24 pt; the painter's scale of 3.125 brings it
            // back to 7 pt on paper.
            FEscaladas.emplace_back(&origem, font);
            it = std::prev(FEscaladas.end());
        }
        P.setFont(it->second);
        FFonteAtual = &origem;
    }

    QPainter &P;
    const TqrPage &Page;
    const qreal Dpi;
    std::vector<std::pair<const QFont *, QFont>> FEscaladas;
    const QFont *FFonteAtual = nullptr;
    Caneta FCaneta = Caneta::Nenhuma;
};

} // namespace

void TqrRenderer::PaintPage(QPainter &Painter, const TqrPage &Page, qreal DeviceDpi)
{
    // The restore below brings back the caller's pen and font, so a TPintor kept for another page
    // would remember settings the painter no longer has.
    Painter.save();
    Painter.scale(DeviceDpi / 96.0, DeviceDpi / 96.0);
    TPintor pintor(Painter, Page, DeviceDpi);
    for (const TqrPageItem &item : Page.Items) pintor.Item(item);
    Painter.restore();
}

QImage TqrRenderer::PageImage(const TqrPage &Page, qreal Scale)
{
    const QSize size(qRound(Page.Size.width() * Scale), qRound(Page.Size.height() * Scale));
    QImage image(size, QImage::Format_RGB32);
    // The image must carry the resolution before the painter opens on it, since point sizes are
    // resolved against it. Scale 1.5 gives 144 dpi, or 5669 dots per metre.
    const qreal dpi = 96.0 * Scale;
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    // A new QImage has undefined pixels, and the items cover only part of the sheet.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    PaintPage(painter, Page, dpi);
    return image;
}

void TqrRenderer::WritePdf(const TqrPreparedReport &Report, QIODevice &Output)
{
    QPdfWriter writer(&Output);
    writer.setResolution(300);
    writer.setTitle(Report.Title);
    writer.setCreator(QStringLiteral("Velmorante"));
    QPageLayout layout = Report.Layout;
    // The items carry the margins already: the sheet is painted whole.
    layout.setMinimumMargins(QMarginsF());
    layout.setMargins(QMarginsF());
    writer.setPageLayout(layout);
    QPainter painter;
    if (!painter.begin(&writer)) throw EVelmorante(QStringLiteral("Não foi possível gerar o PDF"));
    for (size_t i = 0; i < Report.Pages.size(); ++i) {
        // Opening the painter already starts the first page.
        if (i > 0) writer.newPage();
        PaintPage(painter, Report.Pages[i], writer.resolution());
    }
    painter.end();
}

void TqrRenderer::SavePdf(const TqrPreparedReport &Report, const QString &FileName)
{
    // Built in memory first: if WritePdf throws, the target file has not been touched.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    WritePdf(Report, pdf);
    pdf.close();
    GravaArquivoInteiro(FileName, pdf.data());
}

void TqrRenderer::Print(const TqrPreparedReport &Report, QPrinter &Printer, int From, int To)
{
    if (Report.Pages.empty()) return;
    // With five pages, From 3 and To 0 print pages 3 to 5; a To of 9 is cut to 5.
    const int first = From > 0 ? From : 1;
    const int last = To > 0 ? std::min(To, Report.PageCount()) : Report.PageCount();
    // Puts the origin at the sheet's corner, as PaintPage expects, instead of at the printer's own
    // margins.
    Printer.setFullPage(true);
    Printer.setPageOrientation(Report.Layout.orientation());
    Printer.setPageSize(Report.Layout.pageSize());
    QPainter painter;
    if (!painter.begin(&Printer)) throw EVelmorante(QStringLiteral("Não foi possível iniciar a impressão"));
    for (int page = first; page <= last; ++page) {
        if (page > first) Printer.newPage();
        PaintPage(painter, Report.Pages[size_t(page - 1)], Printer.resolution());
    }
    painter.end();
}
