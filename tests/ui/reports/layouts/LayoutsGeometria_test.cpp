// Where the engine puts what it prints, read back from the PDF it writes:
// an empty memo keeps the height of its lines, a box pushed down by a
// growing neighbour stays inside its frame; the totals a file states are
// the totals printed; the other-expenses annex lets its blocks follow one
// another.
#include "LayoutsFixture.h"

#include "reports/layouts/uqrAnexoOutrasDespesas.h"
#include "reports/uqrRenderer.h"

#include <QBuffer>
#include <QDir>
#include <gtest/gtest.h>
#include <poppler-qt6.h>

using namespace layouts_teste;

namespace {

// The PDF of a prepared report, with each page's scale from the engine's
// units to the PDF's points.
struct TPdf {
    std::unique_ptr<Poppler::Document> Doc;
    std::vector<double> Escala;
};

TPdf Pdf(const TqrPreparedReport &r)
{
    QBuffer saida;
    saida.open(QIODevice::WriteOnly);
    TqrRenderer::WritePdf(r, saida);
    TPdf pdf;
    pdf.Doc = Poppler::Document::loadFromData(saida.data());
    if (pdf.Doc)
        for (int i = 0; i < pdf.Doc->numPages(); ++i)
            pdf.Escala.push_back(pdf.Doc->page(i)->pageSizeF().width() / double(r.Pages.at(size_t(i)).Size.width()));
    return pdf;
}

// The PDF boxes of the words of a text on a page, in the engine's units.
std::vector<QRectF> CaixasDe(const TPdf &pdf, int pagina, const QString &texto)
{
    std::vector<QRectF> out;
    const double e = pdf.Escala.at(size_t(pagina));
    for (const auto &caixa : pdf.Doc->page(pagina)->textList())
        if (caixa->text() == texto) {
            const QRectF b = caixa->boundingBox();
            out.emplace_back(b.left() / e, b.top() / e, b.width() / e, b.height() / e);
        }
    return out;
}

// The item that printed that caption (a box's frame, a memo's caption).
const TqrPageItem *PorTexto(const TqrPage &p, const QString &texto)
{
    for (const TqrPageItem &i : p.Items)
        if (i.Text.trimmed() == texto) return &i;
    return nullptr;
}

} // namespace

// Box 37 (observation memo) beside box 38 (the fee total): with an
// observation the memo grows, and 38's value stays in 38's frame; without
// one the memo keeps the same height, its caption inside it.
TEST(LayoutsGeometria, MemoVazioMantemAlturaECaixaEmpurradaFicaNaMoldura)
{
    TGuiaHonorarioIndividualList guias;
    Honorario(guias, 1, 1);
    Honorario(guias, 2, 1).Observacao.clear();
    auto layouts = LayoutsDoLote(TTipoGuia::tgHonorarioIndividual, guias);
    const TqrPreparedReport r = layouts[0]->Prepare();
    ASSERT_EQ(r.PageCount(), 2);
    const TPdf pdf = Pdf(r);
    ASSERT_TRUE(pdf.Doc);
    int alturaComTexto = 0;
    for (int pg = 0; pg < 2; ++pg) {
        SCOPED_TRACE(pg);
        const TqrPage &p = r.Pages[size_t(pg)];
        const TqrPageItem *memo = p.Item(QStringLiteral("Campo37"));
        const TqrPageItem *legenda = PorTexto(p, QStringLiteral("37 - Observacao"));
        const TqrPageItem *moldura38 = PorTexto(p, QStringLiteral("38 - Valor total dos Honorarios"));
        ASSERT_TRUE(memo && legenda && moldura38);
        // The caption stands inside the memo, never struck by its frame.
        EXPECT_TRUE(memo->Rect.contains(legenda->Rect)) << memo->Rect.height() << " " << legenda->Rect.height();
        if (pg == 0) alturaComTexto = memo->Rect.height();
        else EXPECT_EQ(memo->Rect.height(), alturaComTexto);
        // The caption's words in the PDF lie inside the memo's frame.
        for (const QRectF &c : CaixasDe(pdf, pg, QStringLiteral("Observacao")))
            EXPECT_TRUE(QRectF(memo->Rect).contains(c.center()));
        // Box 38's value, as the PDF prints it, lies inside 38's frame.
        const std::vector<QRectF> valor = CaixasDe(pdf, pg, QStringLiteral("12,35"));
        ASSERT_FALSE(valor.empty());
        const QRectF &v = valor.back();   // the last "12,35" is the total, after the row's two
        EXPECT_TRUE(QRectF(moldura38->Rect).contains(v)) << "valor em " << v.top() << ".." << v.bottom()
                                                          << ", moldura " << moldura38->Rect.top() << ".."
                                                          << moldura38->Rect.bottom();
    }
    // A one-line observation takes the memo's two blank lines and its text: three lines.
    EXPECT_GE(alturaComTexto, 3 * layouts[0]->TextHeight() - 2);
}

// A file whose totals differ from the sums of its lines prints the totals it
// states (as the program of another insurer billed them).
TEST(LayoutsGeometria, TotaisDoArquivoSaoOsImpressos)
{
    TGuiaSPSADTList escritas, lidas;
    SPSADT(escritas, 1, 1, {1, 7});
    QString xml = LoteEscrito<TGuiaSPSADTList, EscritorSPSADT>(430, escritas);
    const auto troca = [&xml](const char *elemento, const char *valor) {
        const QString abre = QStringLiteral("<ans:%1>").arg(QLatin1String(elemento));
        const qsizetype a = xml.indexOf(abre);
        ASSERT_GE(a, 0) << elemento;
        const qsizetype b = xml.indexOf(u'<', a + abre.size());
        xml.replace(a + abre.size(), b - a - abre.size(), QLatin1String(valor));
    };
    troca("valorTaxasAlugueis", "14529.62");
    troca("valorTotalGeral", "999.99");
    const auto doc = DocumentoDe(xml);
    DecodificarLote<TEnvioLoteGuiasSPSADTDecoder>(*doc, lidas);
    ASSERT_EQ(lidas.Count(), 1);
    const TqrPreparedReport r = LayoutsDoLote(TTipoGuia::tgSPSADT, lidas)[0]->Prepare();
    EXPECT_EQ(Textos(r, QStringLiteral("Campo60")), QStringList{QStringLiteral("14.529,62")});
    EXPECT_EQ(Textos(r, QStringLiteral("Campo65")), QStringList{QStringLiteral("999,99")});
    // The totals it does not change are those it states too (equal to the sums here).
    EXPECT_EQ(Textos(r, QStringLiteral("Campo64")), QStringList{QStringLiteral("10,50")});
    // Written back, the lot states the same totals.
    const QString reescrito = LoteEscrito<TGuiaSPSADTList, EscritorSPSADT>(430, lidas);
    EXPECT_TRUE(reescrito.contains(QStringLiteral("<ans:valorTotalGeral>999.99</ans:valorTotalGeral>")));
    EXPECT_TRUE(reescrito.contains(QStringLiteral("<ans:valorTaxasAlugueis>14529.62</ans:valorTaxasAlugueis>")));

    // The fee guide's total and the dental guide's totals the same way.
    TGuiaHonorarioIndividualList hEscritas, hLidas;
    Honorario(hEscritas, 1, 1);
    QString hxml = LoteEscrito<TGuiaHonorarioIndividualList, EscritorHonorario>(430, hEscritas);
    xml = hxml;
    troca("valorTotalHonorarios", "1234.56");
    DecodificarLote<TEnvioLoteGuiasHonorarioIndividualDecoder>(*DocumentoDe(xml), hLidas);
    ASSERT_EQ(hLidas.Count(), 1);
    const TqrPreparedReport h = LayoutsDoLote(TTipoGuia::tgHonorarioIndividual, hLidas)[0]->Prepare();
    EXPECT_EQ(Textos(h, QStringLiteral("Campo38")), QStringList{QStringLiteral("1.234,56")});

    // A dental total stated as zero prints zero, whatever its items add up to.
    TGuiaOdontoList oEscritas, oLidas;
    Odonto(oEscritas, 1, false);
    for (TItemGuiaOdonto *i : oEscritas[0]->Procedimentos) i->ValorFranquia = Currency::fromUnits(5);
    xml = LoteEscrito<TGuiaOdontoList, EscritorOdonto>(430, oEscritas);
    troca("valorTotalFranquia", "0.00");
    troca("valorTotalProc", "7.77");
    DecodificarLote<TEnvioLoteGuiasOdontoDecoder>(*DocumentoDe(xml), oLidas);
    ASSERT_EQ(oLidas.Count(), 1);
    const TqrPreparedReport o = LayoutsDoLote(TTipoGuia::tgOdonto, oLidas)[0]->Prepare();
    EXPECT_EQ(Textos(o, QStringLiteral("Campo48")), QStringList{QStringLiteral("0,00")});
    EXPECT_EQ(Textos(o, QStringLiteral("Campo47")), QStringList{QStringLiteral("7,77")});
    const QString oReescrito = LoteEscrito<TGuiaOdontoList, EscritorOdonto>(430, oLidas);
    EXPECT_TRUE(oReescrito.contains(QStringLiteral("<ans:valorTotalFranquia>0.00</ans:valorTotalFranquia>")));
}

// The annex of a real 80-guide lot: the blocks follow one another, so it
// takes far fewer pages than guides.
TEST(LayoutsGeometria, AnexoDeOitentaGuiasEmPoucasPaginas)
{
    const auto doc = DocumentoDaAmostra(QStringLiteral("lote-sadt-80-guias-3.02.02.xml"));
    TGuiaSPSADTList guias;
    DecodificarLote<TEnvioLoteGuiasSPSADTDecoder>(*doc, guias);
    ASSERT_EQ(guias.Count(), 80);
    auto layouts = LayoutsDoLote(TTipoGuia::tgSPSADT, guias);
    auto *anexo = dynamic_cast<TqrAnexoOutrasDespesasSPSADT *>(layouts[1].get());
    ASSERT_TRUE(anexo);
    const TqrPreparedReport r = anexo->Prepare();
    const QString pasta = TestEnv::BinaryDir() + QStringLiteral("/screenshots");
    QDir().mkpath(pasta);
    EXPECT_TRUE(TqrRenderer::PageImage(r.Pages.at(0), 1.0).save(pasta + QStringLiteral("/anexo-80-guias-1.png")));
    EXPECT_EQ(Textos(r, QStringLiteral("Campo2")).size(), 80);
    // 479 expenses of 54 guides, three lines each, and 26 blocks without rows:
    // 56 pages where a page per guide took at least 80.
    EXPECT_LE(r.PageCount(), 60);
    int comDuasGuias = 0;
    for (const TqrPage &p : r.Pages) {
        int blocos = 0;
        for (const TqrPageItem &i : p.Items) blocos += p.Name(i) == u"Campo2";
        comDuasGuias += blocos >= 2;
    }
    EXPECT_GE(comDuasGuias, 10);
    EXPECT_GE(r.PageCount(), 1);
    // No block is cut from its header: every page starts with a guide's block or goes on one.
    for (const TqrPage &p : r.Pages) EXPECT_TRUE(p.Item(QStringLiteral("Campo2")) || p.Item(QStringLiteral("Campo20")));
}
