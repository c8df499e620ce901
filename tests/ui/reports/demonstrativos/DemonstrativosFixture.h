#pragma once
// The statements and the monitoring return file as the insurer and the ANS
// send them (hand-built, each checked against its schema), shown through
// their previews as the viewer shows them; the pages read back from the PDF
// with poppler, and the first page of each kept under screenshots/.

#include "reports/uqrRenderer.h"
#include "support/TestEnvironment.h"
#include "tiss/RespostasFixture.h"
#include "viewer/uBasePreview.h"

#include <QBuffer>
#include <QDir>
#include <gtest/gtest.h>
#include <poppler-qt6.h>

#include "ui/reports/layouts/PdfLido.h"

namespace demonstrativos_teste {

inline void PrintTo(const QStringList &l, std::ostream *os) { *os << '[' << l.join(QStringLiteral(" | ")).toStdString() << ']'; }

using pdf_lido::TPdfLido;

// The pages of the preview's first layout, as the viewer makes them.
inline TqrPreparedReport Paginas(TBasePreview &p)
{
    p.FillReports();
    return p.Reports().Items(0)->Prepare();
}

// The pages through the PDF and back; the first one saved as screenshots/layout-<foto>.png.
inline TPdfLido Pdf(const TqrPreparedReport &r, const QString &foto)
{
    EXPECT_FALSE(r.Pages.empty()) << foto.toStdString();
    TPdfLido pdf = pdf_lido::Exporta(r, foto);
    EXPECT_GT(pdf.Paginas, 0) << foto.toStdString();
    return pdf;
}

// Every text is on the page (poppler gives the words in its own order of
// blocks, split at blanks; the order of the rows is checked on the pages).
inline void Contem(const QString &pagina, const QStringList &textos)
{
    for (const QString &t : textos)
        EXPECT_TRUE(pagina.contains(t)) << "sem \"" << t.toStdString() << "\" em: " << pagina.toStdString();
}

// The color of every instance of a control on the pages, in print order.
inline std::vector<QColor> Cores(const TqrPreparedReport &r, const QString &nome)
{
    std::vector<QColor> out;
    for (const TqrPage &p : r.Pages)
        for (const TqrPageItem &i : p.Items)
            if (p.Name(i) == nome) out.push_back(i.Color);
    return out;
}

// A message checked against its version's schema, held for the preview.
struct TMensagem {
    std::unique_ptr<TDocumentoTISS> Doc;
    TDocumentoTISS Resposta;
};

inline std::unique_ptr<TDocumentoTISS> Valida(const QString &xml, int v)
{
    return MENSAGEM_VALIDA(xml, v);
}

} // namespace demonstrativos_teste
