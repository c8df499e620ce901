// Reading a SOLICITACAO_PROCEDIMENTOS request of 20,000 requested items and
// an ENVIO_ANEXO lot of 100 initial dental situations, both written by the
// project's writers, against pugixml's bare parse of the same bytes, in one
// run: parse, identification and decoding. Targets: each at most twice its
// bare parse, and a peak memory above the present one of at most three
// times the file (the parsed document included).
//
// The road measured is the export's (a message turned into a PDF and
// dropped): the document is read once, so the decoders free each requested
// item and each annex once read. The viewer, which keeps its document
// whole, is timed by bench_viewer_solicitacoes.

#include "tiss/readers/uDocumentoTISS.h"
#include "tiss/readers/uIdentificadorMensagem.h"
#include "tiss/readers/uLoteAnexosDecoder.h"
#include "tiss/readers/uSolicitacaoProcedimentoXMLReader.h"
#include "tiss/writers/uLoteAnexosEncoder.h"
#include "tiss/writers/uLoteGuiasEncoder.h"
#include "tiss/writers/uSituacaoInicialGuiaXmlWriter.h"
#include "tiss/writers/uSolicitacaoXmlWriter.h"
#include "tiss/xml/uTextoLatin1.h"

#include <QCoreApplication>
#include <QFile>
#include "AmostraSolicitacoes.h"
#include "MemoriaPico.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

namespace {

constexpr int kItens = 20000;
constexpr int kSituacoes = 100;

const QByteArray &Pedido()
{
    static const QByteArray xml = amostra_solicitacoes::Pedido(kItens);
    return xml;
}

const QByteArray &LoteSituacoes()
{
    static const QByteArray xml = amostra_solicitacoes::LoteSituacoes(kSituacoes);
    return xml;
}

void ParseBruto(benchmark::State &state, const QByteArray &(*arquivo)())
{
    const QByteArray &xml = arquivo();
    for (auto _ : state) {
        pugi::xml_document doc;
        benchmark::DoNotOptimize(doc.load_buffer(xml.constData(), size_t(xml.size())));
    }
    state.counters["KB"] = double(xml.size()) / 1024.0;
    state.counters["pico_x_arquivo"] =
        PicoDoParseXArquivo(xml);
    state.SetBytesProcessed(state.iterations() * xml.size());
}

int LerPedido(const QByteArray &xml)
{
    TDocumentoTISS doc(xml);
    doc.SetLeituraUnica(true);
    if (TIdentificadorMensagem::TipoSolicitacao(doc) != TTipoSolicitacao::tsSPSADT) qFatal("pedido não reconhecido");
    TSolicitacaoSPSADT s;
    TSolicitacaoSPSADTDecoder d;
    d.setXmlDocument(doc);
    d.SetSolicitacao(&s);
    d.Decode();
    return s.Procedimentos.Count();
}

int LerSituacoes(const QByteArray &xml)
{
    TDocumentoTISS doc(xml);
    doc.SetLeituraUnica(true);
    if (TIdentificadorMensagem::TipoAnexo(doc) != TTipoAnexo::taOdonto) qFatal("lote não reconhecido");
    TSituacaoInicialList lista;
    TLoteAnexoOdontoDecoder d(doc, &lista);
    d.Decode();
    return lista.Count();
}

void IdentificarEDecodificar(benchmark::State &state, const QByteArray &(*arquivo)(), int (*ler)(const QByteArray &), int esperado)
{
    const QByteArray &xml = arquivo();
    int lidos = 0;
    for (auto _ : state) benchmark::DoNotOptimize(lidos = ler(xml));
    if (lidos != esperado) state.SkipWithError("wrong count");
    state.counters["lidos"] = lidos;
    state.counters["pico_x_arquivo"] = PicoDe([&] { ler(xml); }) / double(xml.size());
    state.SetBytesProcessed(state.iterations() * xml.size());
}

} // namespace

BENCHMARK_CAPTURE(ParseBruto, pedido_20000_itens, &Pedido)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(IdentificarEDecodificar, pedido_20000_itens, &Pedido, &LerPedido, kItens)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ParseBruto, lote_100_situacoes, &LoteSituacoes)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(IdentificarEDecodificar, lote_100_situacoes, &LoteSituacoes, &LerSituacoes, kSituacoes)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
