// The PDF pages shown through poppler.

#include "documentos/Documentos.h"

#include <poppler-qt6.h>

// Hands each page image to Pagina before rendering the next. False means that the file did not
// load, is locked or has no pages; a page that does not load is skipped.
bool Documentos::PaginasPdf(const QString &Arquivo, double Dpi, const std::function<void(QImage &&)> &Pagina)
{
    const std::unique_ptr<Poppler::Document> doc = Poppler::Document::load(Arquivo);
    if (!doc || doc->isLocked() || doc->numPages() == 0) return false;
    doc->setRenderHint(Poppler::Document::Antialiasing);
    doc->setRenderHint(Poppler::Document::TextAntialiasing);
    for (int i = 0; i < doc->numPages(); ++i)
        if (const std::unique_ptr<Poppler::Page> page = doc->page(i)) Pagina(page->renderToImage(Dpi, Dpi));
    return true;
}
