// The viewer's road for a SOLICITACAO_PROCEDIMENTOS request of about 1,000
// requested items (SP/SADT, with its three annex forms) and for an
// ENVIO_ANEXO lot of 100 initial dental situations, both written by the
// project's writers: parse, decode, lay out every form and paint the first
// page, in turns with pugixml's bare parse of the same bytes. Target: each
// at most three times the parse.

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

// The forms' pages, then the first page painted, as the viewer does.
int PaginasEPrimeira(const std::vector<TqrTemplate *> &Layouts)
{
    int paginas = 0;
    const std::vector<TqrPreparedReport> r = TqrTemplate::PrepareAll(Layouts);
    for (const auto &p : r) paginas += p.PageCount();
    const QImage primeira = TqrRenderer::PageImage(r.front().Pages.front());
    if (primeira.isNull()) qFatal("no first page");
    return paginas;
}

int CaminhoDoPedido(const QByteArray &xml)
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
    return PaginasEPrimeira({&pedido, &opme, &quimio, &radio});
}

int CaminhoDoLote(const QByteArray &xml)
{
    TDocumentoTISS doc(xml);
    TSituacaoInicialList lista;
    TLoteAnexoOdontoDecoder d(doc, &lista);
    d.Decode();
    if (lista.Count() != kSituacoes) qFatal("lot not read whole");
    TqrAnexoSituacaoInicialLista layout;
    layout.Build();
    layout.setModel(&lista);
    return PaginasEPrimeira({&layout});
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
        for (int k = 0; k < 3; ++k) {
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
            for (TqrTemplate *l : std::initializer_list<TqrTemplate *>{&l1, &l2, &l3, &l4}) l->Build();
            const double b = t.nsecsElapsed() / 1e6;
            t.restart();
            l1.setModel(&s);
            l2.setModel(&s.AnexoOrteseProteseMedicamento);
            l3.setModel(&s.AnexoQuimioterapia);
            l4.setModel(&s.AnexoRadioterapia);
            const auto r = TqrTemplate::PrepareAll({&l1, &l2, &l3, &l4});
            const double pr = t.nsecsElapsed() / 1e6;
            t.restart();
            TqrRenderer::PageImage(r.front().Pages.front());
            const double im = t.nsecsElapsed() / 1e6;
            std::printf("parse %.2f decode %.2f build %.2f prepare %.2f image %.2f\n", p, dec, b, pr, im);
        }
    }
    std::printf("request: %d items, %.0f KiB, %d pages; lot: %d annexes, %.0f KiB, %d pages\n", kItens,
                pedido.size() / 1024.0, CaminhoDoPedido(pedido), kSituacoes, lote.size() / 1024.0, CaminhoDoLote(lote));
    const ResultadoAlternado a = ComparaAlternado("request of 1,000 items, first page", "pugixml parse",
                                                  [&] { CaminhoDoPedido(pedido); }, [&] { Parse(pedido); }, 21, 3.0);
    const ResultadoAlternado b = ComparaAlternado("lot of 100 annexes, first page", "pugixml parse",
                                                  [&] { CaminhoDoLote(lote); }, [&] { Parse(lote); }, 21, 3.0);
    return a.Razao() <= 3.0 && b.Razao() <= 3.0 ? 0 : 1;
}
