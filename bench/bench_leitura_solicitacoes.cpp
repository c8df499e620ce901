// Reading a SOLICITACAO_PROCEDIMENTOS request of 20,000 requested items and
// an ENVIO_ANEXO lot of 100 initial dental situations, both written by the
// project's writers and checked against the 4.03.00 XSD, from their files:
// on the viewer's road (the document kept for the inspector and the XML
// view, the message decoded by its preview) and on the export's (read once,
// identified and decoded), each against pugixml's own parse of the same
// file, in turns (CaminhosDeLeitura.h). Targets: at most twice the parse's
// time, and a peak memory of at most 1.1 times pugixml's own peak parsing
// the file with the program's options. The viewer's
// pages and first paint are timed by bench_viewer_solicitacoes.

#include "tiss/readers/uIdentificadorMensagem.h"
#include "tiss/readers/uLoteAnexosDecoder.h"
#include "tiss/readers/uSolicitacaoProcedimentoXMLReader.h"
#include "viewer/uLoteAnexosPreview.h"
#include "viewer/uSolicitacaoProcedimentoPreview.h"

#include "AmostraSolicitacoes.h"
#include "CaminhosDeLeitura.h"

#include <QApplication>
#include <QTemporaryDir>

namespace {

using amostra_solicitacoes::GravaValida;

constexpr int kItens = 20000;
constexpr int kSituacoes = 100;

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir pasta;
    const QString pedido = GravaValida(pasta.path(), "pedido_20000_itens", amostra_solicitacoes::Pedido(kItens));
    const QString lote = GravaValida(pasta.path(), "lote_100_situacoes", amostra_solicitacoes::LoteSituacoes(kSituacoes));
    LidoPeloViewer viewer;
    std::optional<TDocumentoTISS> doc;
    bool ok = true;

    TSolicitacaoSPSADT s;
    auto lePedido = [&] {
        CarregaUmaVez(pedido, doc);
        if (TIdentificadorMensagem::TipoSolicitacao(*doc) != TTipoSolicitacao::tsSPSADT) qFatal("request not recognised");
        TSolicitacaoSPSADTDecoder d;
        d.setXmlDocument(*doc);
        d.SetSolicitacao(&s);
        d.Decode();
        if (s.Procedimentos.Count() != kItens) qFatal("request not read whole");
    };
    auto fabricaPedido = [](const TDocumentoTISS &d) {
        static const TDocumentoTISS semResposta;
        return TSolicitacaoProcedimentoPreviewFactory::NewSolicitacaoProcedimentoPreview(d, semResposta);
    };
    ok = ComparaLeituras("Request of 20,000 items", pedido,
                         {{"viewer's road (document kept)", [&] { LePeloViewer(pedido, fabricaPedido, viewer); },
                           [&] { viewer.Libera(); }},
                          {"export's road (read once)", lePedido, [&] {
                               doc.reset();
                               s = TSolicitacaoSPSADT();
                           }}},
                         15, 2.0, 0, 1.1) && ok;

    TSituacaoInicialList lista;
    auto leLote = [&] {
        CarregaUmaVez(lote, doc);
        if (TIdentificadorMensagem::TipoAnexo(*doc) != TTipoAnexo::taOdonto) qFatal("lot not recognised");
        TLoteAnexoOdontoDecoder d(*doc, &lista);
        d.Decode();
        if (lista.Count() != kSituacoes) qFatal("lot not read whole");
    };
    ok = ComparaLeituras("Lot of 100 annexes", lote,
                         {{"viewer's road (document kept)",
                           [&] { LePeloViewer(lote, &TLoteAnexosPreviewFactory::NewLoteAnexosPreview, viewer); },
                           [&] { viewer.Libera(); }},
                          {"export's road (read once)", leLote, [&] {
                               doc.reset();
                               lista.Clear();
                           }}},
                         21, 2.0, 0, 1.1) && ok;
    return ok ? 0 : 1;
}
