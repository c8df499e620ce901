// The viewer's road for a SOLICITACAO_PROCEDIMENTOS request of about 1,000
// requested items (SP/SADT, with its three annex forms) and for an
// ENVIO_ANEXO lot of 100 initial dental situations, both written by the
// project's writers: parse, decode, build the forms, start their runs and
// lay out the first shown form's first pages as the viewer window does (the
// other forms wait until their tab is shown), and paint the first page, in
// turns with pugixml's bare parse of the same bytes. Target: each at most
// three times the parse. BENCH_PERFIL=1 prints the split, and what laying out
// the first page alone would cost.

#include "reports/layouts/uqrAnexosClinicos.h"
#include "reports/layouts/uqrSolicitacoesProcedimento.h"
#include "reports/uqrRenderer.h"
#include "tiss/readers/uDocumentoTISS.h"
#include "tiss/readers/uLoteAnexosDecoder.h"
#include "tiss/readers/uSolicitacaoProcedimentoXMLReader.h"
#include "tiss/writers/uLoteAnexosEncoder.h"
#include "tiss/writers/uLoteGuiasEncoder.h"
#include "tiss/writers/uSituacaoInicialGuiaXmlWriter.h"
#include "tiss/writers/uSolicitacaoXmlWriter.h"
#include "tiss/xml/uTextoLatin1.h"
#include "viewer/uLoteAnexosPreview.h"
#include "viewer/ufrmPreview.h"

#include "Alternado.h"
#include "AmostraSolicitacoes.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <pugixml.hpp>

namespace {

constexpr int kItens = 1000;
constexpr int kSituacoes = 100;

QByteArray Pedido() { return amostra_solicitacoes::Pedido(kItens); }
QByteArray LoteSituacoes() { return amostra_solicitacoes::LoteSituacoes(kSituacoes); }

// As the viewer window opens: every form's run started (its records taken,
// so an empty one hides its tab), the first shown form's first pages laid
// out by the window's rule, its first page painted. Answers the pages made.
int PaginasEPrimeira(const std::vector<TqrTemplate *> &Layouts, int Paginas = TfrmPreview::kPaginasDeUmaVez)
{
    std::vector<std::unique_ptr<TqrPaginacao>> abas;
    TqrPaginacao *primeira = nullptr;
    for (TqrTemplate *l : Layouts) {
        abas.push_back(std::make_unique<TqrPaginacao>(*l));
        if (!primeira && !l->isEmpty()) primeira = abas.back().get();
    }
    if (!primeira) qFatal("no form to show");
    primeira->Garante(Paginas);
    const QImage imagem = TqrRenderer::PageImage(primeira->Report().Pages.front());
    if (imagem.isNull()) qFatal("no first page");
    return primeira->Paginas();
}

int CaminhoDoPedido(const QByteArray &xml, int Paginas = TfrmPreview::kPaginasDeUmaVez)
{
    TDocumentoTISS doc(xml);
    TSolicitacaoSPSADT s;
    TSolicitacaoSPSADTDecoder d;
    d.setXmlDocument(doc);
    d.SetSolicitacao(&s);
    d.Decode();
    if (s.Procedimentos.Count() != kItens) qFatal("request not read whole");
    TqrSolicitacaoSPSADT pedido;
    TqrAnexoOrteseProteseMedicamento opme;
    TqrAnexoQuimioterapia quimio;
    TqrAnexoRadioterapia radio;
    for (TqrTemplate *l : std::initializer_list<TqrTemplate *>{&pedido, &opme, &quimio, &radio}) l->Build();
    pedido.setModel(&s);
    opme.setModel(&s.AnexoOrteseProteseMedicamento);
    quimio.setModel(&s.AnexoQuimioterapia);
    radio.setModel(&s.AnexoRadioterapia);
    return PaginasEPrimeira({&pedido, &opme, &quimio, &radio}, Paginas);
}

int CaminhoDoLote(const QByteArray &xml, int Paginas = TfrmPreview::kPaginasDeUmaVez)
{
    TDocumentoTISS doc(xml);
    TSituacaoInicialList lista;
    TLoteAnexoOdontoDecoder d(doc, &lista);
    d.Decode();
    if (lista.Count() != kSituacoes) qFatal("lot not read whole");
    TqrAnexoSituacaoInicialLista layout;
    layout.Build();
    layout.setModel(&lista);
    return PaginasEPrimeira({&layout}, Paginas);
}

void Parse(const QByteArray &xml)
{
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.constData(), size_t(xml.size()))) qFatal("parse failed");
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QByteArray pedido = Pedido();
    const QByteArray lote = LoteSituacoes();
    if (qEnvironmentVariableIsSet("BENCH_PERFIL")) {
        QElapsedTimer t;
        for (int k = 0; k < 5; ++k) {
            t.start();
            TDocumentoTISS doc(pedido);
            const double p = t.nsecsElapsed() / 1e6;
            t.restart();
            TSolicitacaoSPSADT s;
            TSolicitacaoSPSADTDecoder d;
            d.setXmlDocument(doc);
            d.SetSolicitacao(&s);
            d.Decode();
            const double dec = t.nsecsElapsed() / 1e6;
            t.restart();
            TqrSolicitacaoSPSADT l1;
            TqrAnexoOrteseProteseMedicamento l2;
            TqrAnexoQuimioterapia l3;
            TqrAnexoRadioterapia l4;
            QString cada;
            for (TqrTemplate *l : std::initializer_list<TqrTemplate *>{&l1, &l2, &l3, &l4}) {
                QElapsedTimer u;
                u.start();
                l->Build();
                cada += QStringLiteral(" %1").arg(u.nsecsElapsed() / 1e6, 0, 'f', 2);
            }
            std::printf("build of each form:%s\n", qPrintable(cada));
            const double b = t.nsecsElapsed() / 1e6;
            t.restart();
            l1.setModel(&s);
            l2.setModel(&s.AnexoOrteseProteseMedicamento);
            l3.setModel(&s.AnexoQuimioterapia);
            l4.setModel(&s.AnexoRadioterapia);
            std::vector<std::unique_ptr<TqrPaginacao>> abas;
            for (TqrTemplate *l : std::initializer_list<TqrTemplate *>{&l1, &l2, &l3, &l4})
                abas.push_back(std::make_unique<TqrPaginacao>(*l));
            const double ini = t.nsecsElapsed() / 1e6;
            t.restart();
            abas.front()->Garante(1);
            const double um = t.nsecsElapsed() / 1e6;
            t.restart();
            abas.front()->Garante(TfrmPreview::kPaginasDeUmaVez);
            const double resto = t.nsecsElapsed() / 1e6;
            t.restart();
            TqrRenderer::PageImage(abas.front()->Report().Pages.front());
            const double im = t.nsecsElapsed() / 1e6;
            std::printf("parse %.2f decode %.2f build %.2f start %.2f first page %.2f its other %d pages %.2f image %.2f\n",
                        p, dec, b, ini, um, abas.front()->Paginas() - 1, resto, im);
        }
    }
    std::printf("request: %d items, %.0f KiB, %d pages; lot: %d annexes, %.0f KiB, %d pages\n", kItens,
                pedido.size() / 1024.0, CaminhoDoPedido(pedido), kSituacoes, lote.size() / 1024.0, CaminhoDoLote(lote));
    const ResultadoAlternado a = ComparaAlternado("request of 1,000 items, first page", "pugixml parse",
                                                  [&] { CaminhoDoPedido(pedido); }, [&] { Parse(pedido); }, 21, 3.0);
    const ResultadoAlternado b = ComparaAlternado("lot of 100 annexes, first page", "pugixml parse",
                                                  [&] { CaminhoDoLote(lote); }, [&] { Parse(lote); }, 21, 3.0);
    // Informative: the same roads if the window laid out one page only.
    std::printf("\nwith the first page alone laid out (not the window's rule):\n");
    ComparaAlternado("request, one page laid out", "pugixml parse", [&] { CaminhoDoPedido(pedido, 1); },
                     [&] { Parse(pedido); }, 21, 3.0);
    ComparaAlternado("lot of annexes, one page laid out", "pugixml parse", [&] { CaminhoDoLote(lote, 1); },
                     [&] { Parse(lote); }, 21, 3.0);
    return a.Razao() <= 3.0 && b.Razao() <= 3.0 ? 0 : 1;
}
