#include "reports/uqrPreview.h"

#include "reports/uqrRenderer.h"
#include "reports/uqrTemplate.h"

#include <QLabel>
#include <QScrollBar>
#include <QTimer>
#include <climits>

namespace {
// A pause this long in the zoom steps (wheel, keys) counts as settled.
constexpr int kZoomAssentaMs = 150;
} // namespace

TqrPreview::TqrPreview(QWidget *parent) : QScrollArea(parent), FImagem(new QLabel), FAssenta(new QTimer(this))
{
    FAssenta->setSingleShot(true);
    FAssenta->setInterval(kZoomAssentaMs);
    connect(FAssenta, &QTimer::timeout, this, [this] { Mostra(); });
    setObjectName(QStringLiteral("qrPreview"));
    FImagem->setObjectName(QStringLiteral("qrPagina"));
    FImagem->setAlignment(Qt::AlignCenter);
    setWidget(FImagem);
    FImagem->installEventFilter(this);
    setAlignment(Qt::AlignCenter);
    setBackgroundRole(QPalette::Dark);
}

void TqrPreview::setReport(const TqrPreparedReport *Report)
{
    FPaginacao = nullptr;
    FLote = 0;
    FReport = Report;
    FPage = PagesReady() ? 1 : 0;
    FAjustar = true;
    ZoomToFit();
}

void TqrPreview::setPaginacao(TqrPaginacao *Paginacao, int Lote)
{
    FLote = 0;
    setReport(Paginacao ? &Paginacao->Report() : nullptr);
    FPaginacao = Paginacao;
    FLote = Paginacao ? Lote : 0;
}

const TqrPreparedReport *TqrPreview::Report() const
{
    Assenta();
    return FReport;
}

int TqrPreview::PageCount() const
{
    Assenta();
    return FReport ? FReport->PageCount() : 0;
}

bool TqrPreview::CountKnown() const
{
    Assenta();
    return !FPaginacao || FPaginacao->Terminada();
}

bool TqrPreview::Interrupted() const
{
    Assenta();
    return FPaginacao && !FPaginacao->Falha().isEmpty();
}

void TqrPreview::Assenta() const
{
    // Pede is not const only because it may tell a failure.
    if (FLote > 0) const_cast<TqrPreview *>(this)->Pede(0);
}

bool TqrPreview::eventFilter(QObject *watched, QEvent *event)
{
    // The rest of the first pages once the first one is on screen.
    if (watched == FImagem && event->type() == QEvent::Paint && FLote > 0)
        QTimer::singleShot(0, this, [this] {
            if (FLote <= 0) return;
            Assenta();
            emit PageChanged();
        });
    return QScrollArea::eventFilter(watched, event);
}

bool TqrPreview::Pede(int Paginas)
{
    Paginas = std::max(Paginas, FLote);
    FLote = 0;
    if (!FPaginacao || FPaginacao->Terminada() || !FPaginacao->Falha().isEmpty() || Paginas <= FReport->PageCount())
        return FPaginacao == nullptr || FPaginacao->Falha().isEmpty();
    try {
        FPaginacao->Garante(Paginas);
        return true;
    } catch (const std::exception &) {
        emit LayoutFailed(FPaginacao->Falha());
        return false;
    }
}

void TqrPreview::LastPage()
{
    Pede(INT_MAX);
    setPageNumber(FReport ? FReport->PageCount() : 0);
}

void TqrPreview::Complete()
{
    FLote = 0;
    if (FPaginacao) FPaginacao->Termina();
}

void TqrPreview::resizeEvent(QResizeEvent *e)
{
    QScrollArea::resizeEvent(e);
    if (FAjustar && isVisible() && viewport()->width() > 100) {
        FAjustar = false;
        // Drawn at once at the fitted zoom: scaling what was drawn for the
        // hidden view would show a blurred page until the zoom settled.
        FDesenhada = QImage();
        ZoomToFit();
    }
}

void TqrPreview::showEvent(QShowEvent *e)
{
    QScrollArea::showEvent(e);
    if (!FDesenhada.isNull() || !PagesReady()) return;
    if (!FAjustar) {
        Mostra();
    } else if (viewport()->width() > 100) {
        // Fitted to the view it is shown in, and drawn once.
        FAjustar = false;
        ZoomToFit();
    } else {
        // Shown at a first, provisional size: the resize that gives the view
        // its own fits and draws the page; drawn as it is if none comes.
        QTimer::singleShot(0, this, [this] {
            if (FDesenhada.isNull() && PagesReady() && isVisible()) Mostra();
        });
    }
}

void TqrPreview::setPageNumber(int Page)
{
    Pede(Page);
    if (!PagesReady()) return;
    const int p = std::clamp(Page, 1, FReport->PageCount());
    if (p == FPage) return;
    FPage = p;
    Mostra();
    emit PageChanged();
}

void TqrPreview::setZoom(int Percent)
{
    if (isVisible()) FAjustar = false;
    FZoom = std::clamp(Percent, ZoomMinimo, ZoomMaximo);
    // Drawing a page is slow: while zoom steps follow each other the page on
    // screen is only scaled, and drawn anew once they stop.
    if (isVisible() && !FDesenhada.isNull() && FZoom != FZoomDesenhado) {
        Escala();
        FAssenta->start();
    } else if (!isVisible() && FAjustar) {
        // Still to be fitted to the view it gets when shown: drawn then.
        FImagem->clear();
        FDesenhada = QImage();
        FZoomDesenhado = 0;
    } else if (FZoom != FZoomDesenhado || FDesenhada.isNull()) {
        Mostra();
    }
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
    FAssenta->stop();
    if (!PagesReady()) {
        FImagem->clear();
        FDesenhada = QImage();
        FZoomDesenhado = 0;
        return;
    }
    FDesenhada = TqrRenderer::PageImage(FReport->Pages[size_t(FPage - 1)], FZoom / 100.0);
    FZoomDesenhado = FZoom;
    FImagem->setPixmap(QPixmap::fromImage(FDesenhada));
    FImagem->resize(FDesenhada.size());
}

void TqrPreview::Escala()
{
    const QSize pagina = FReport->Pages[size_t(FPage - 1)].Size;
    const QSize alvo(qRound(pagina.width() * FZoom / 100.0), qRound(pagina.height() * FZoom / 100.0));
    FImagem->setPixmap(QPixmap::fromImage(FDesenhada.scaled(alvo, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
    FImagem->resize(alvo);
}
