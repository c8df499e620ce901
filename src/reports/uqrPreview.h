#pragma once
// The page preview of a prepared report: one page at a time, zoomed, in a
// scroll area. Zoom is in percent of the report's 96-dpi size. Given a run
// still under way (TqrPaginacao), it asks it for the pages as it pages.

#include "reports/uqrPaginas.h"

#include <QImage>
#include <QScrollArea>

class QLabel;
class QTimer;
class TqrPaginacao;

class TqrPreview : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int ZoomMinimo = 10;
    static constexpr int ZoomMaximo = 400;

    explicit TqrPreview(QWidget *parent = nullptr);

    // The pages shown (not owned); the preview opens on page 1, zoomed to fit.
    void setReport(const TqrPreparedReport *Report);
    // The same for a run that lays out more pages when asked (not owned).
    // With Lote, the run goes on to that many pages once the first page has
    // been painted, or as soon as anything asks for the pages or their count.
    void setPaginacao(TqrPaginacao *Paginacao, int Lote = 0);
    const TqrPreparedReport *Report() const;
    // The pages laid out so far, without laying out more.
    const TqrPreparedReport *Prontas() const { return FReport; }
    int PageNumber() const { return FPage; }
    // The pages laid out so far: all of them once CountKnown.
    int PageCount() const;
    // A page to show, without laying out any more.
    bool PagesReady() const { return FReport && !FReport->Pages.empty(); }
    // False while the run may still have pages to lay out.
    bool CountKnown() const;
    // The run stopped on a failure of its layout: no page comes after PageCount.
    bool Interrupted() const;
    // The pages that come with the first are still to be laid out.
    bool LotePendente() const { return FLote > 0; }
    int Zoom() const { return FZoom; }

    // Within 1..PageCount, the pages up to it laid out first; a failure of
    // the layout is told by LayoutFailed and the page stays in what exists.
    void setPageNumber(int Page);
    // The last page, every page laid out first.
    void LastPage();
    // Lays out every page still to come (for the printer and the export);
    // a failure of the layout is raised.
    void Complete();
    // Within ZoomMinimo..ZoomMaximo. While the view is shown the page drawn
    // last is scaled at once and drawn again only when the zoom settles.
    void setZoom(int Percent);
    // The zoom the page on screen was drawn at.
    int ZoomDesenhado() const { return FZoomDesenhado; }
    void ZoomToFit();
    void ZoomToWidth();

signals:
    void PageChanged();
    void LayoutFailed(const QString &Message);

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Mostra();
    void Escala();
    // Asks the run for that many pages; false when its layout failed.
    bool Pede(int Paginas);
    // The pages that come with the first, when still owed.
    void Assenta() const;

    const TqrPreparedReport *FReport = nullptr;
    TqrPaginacao *FPaginacao = nullptr;
    mutable int FLote = 0;
    int FPage = 0;
    int FZoom = 100;
    // Fit once the view has its size (it has none before it is shown).
    bool FAjustar = false;
    QLabel *FImagem;
    QImage FDesenhada;
    int FZoomDesenhado = 0;
    QTimer *FAssenta;
};
