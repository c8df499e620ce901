#include "reports/uqrPreview.h"

#include "reports/uqrRenderer.h"

#include <QLabel>
#include <QScrollBar>

TqrPreview::TqrPreview(QWidget *parent) : QScrollArea(parent), FImagem(new QLabel)
{
    setObjectName(QStringLiteral("qrPreview"));
    FImagem->setObjectName(QStringLiteral("qrPagina"));
    FImagem->setAlignment(Qt::AlignCenter);
    setWidget(FImagem);
    setAlignment(Qt::AlignCenter);
    setBackgroundRole(QPalette::Dark);
}

void TqrPreview::setReport(const TqrPreparedReport *Report)
{
    FReport = Report;
    FPage = PagesReady() ? 1 : 0;
    FAjustar = true;
    ZoomToFit();
}

void TqrPreview::resizeEvent(QResizeEvent *e)
{
    QScrollArea::resizeEvent(e);
    if (FAjustar && isVisible() && viewport()->width() > 100) {
        FAjustar = false;
        ZoomToFit();
    }
}

void TqrPreview::setPageNumber(int Page)
{
    if (!PagesReady()) return;
    const int p = std::clamp(Page, 1, PageCount());
    if (p == FPage) return;
    FPage = p;
    Mostra();
    emit PageChanged();
}

void TqrPreview::setZoom(int Percent)
{
    if (isVisible()) FAjustar = false;
    FZoom = std::clamp(Percent, ZoomMinimo, ZoomMaximo);
    Mostra();
    emit PageChanged();
}

void TqrPreview::ZoomToFit()
{
    if (!PagesReady()) return;
    const QSize page = FReport->Pages[0].Size;
    const QSize area = viewport()->size() - QSize(8, 8);
    setZoom(int(std::min(100.0 * area.width() / page.width(), 100.0 * area.height() / page.height())));
}

void TqrPreview::ZoomToWidth()
{
    if (!PagesReady()) return;
    const QSize page = FReport->Pages[0].Size;
    const int largura = viewport()->width() - 8 - verticalScrollBar()->sizeHint().width();
    setZoom(int(100.0 * largura / page.width()));
}

void TqrPreview::Mostra()
{
    if (!PagesReady()) {
        FImagem->clear();
        return;
    }
    const QImage page = TqrRenderer::PageImage(FReport->Pages[size_t(FPage - 1)], FZoom / 100.0);
    FImagem->setPixmap(QPixmap::fromImage(page));
    FImagem->resize(page.size());
}
