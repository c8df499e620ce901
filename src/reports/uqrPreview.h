#pragma once
// The page preview of a prepared report: one page at a time, zoomed, in a
// scroll area. Zoom is in percent of the report's 96-dpi size.

#include "reports/uqrPaginas.h"

#include <QImage>
#include <QScrollArea>

class QLabel;
class QTimer;

class TqrPreview : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int ZoomMinimo = 10;
    static constexpr int ZoomMaximo = 400;

    explicit TqrPreview(QWidget *parent = nullptr);

    // The pages shown (not owned); the preview opens on page 1, zoomed to fit.
    void setReport(const TqrPreparedReport *Report);
    const TqrPreparedReport *Report() const { return FReport; }
    int PageNumber() const { return FPage; }
    int PageCount() const { return FReport ? FReport->PageCount() : 0; }
    bool PagesReady() const { return PageCount() > 0; }
    int Zoom() const { return FZoom; }

    // Within 1..PageCount.
    void setPageNumber(int Page);
    // Within ZoomMinimo..ZoomMaximo. While the view is shown the page drawn
    // last is scaled at once and drawn again only when the zoom settles.
    void setZoom(int Percent);
    // The zoom the page on screen was drawn at.
    int ZoomDesenhado() const { return FZoomDesenhado; }
    void ZoomToFit();
    void ZoomToWidth();

signals:
    void PageChanged();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void Mostra();
    void Escala();

    const TqrPreparedReport *FReport = nullptr;
    int FPage = 0;
    int FZoom = 100;
    // Fit once the view has its size (it has none before it is shown).
    bool FAjustar = false;
    QLabel *FImagem;
    QImage FDesenhada;
    int FZoomDesenhado = 0;
    QTimer *FAssenta;
};
