// Decoding a payment statement of about 50 MB (4.03.00: payment dates, each
// with its protocols and the guides of each lot) against pugixml's bare
// parse of the same bytes, in one run. Targets: at most twice the bare parse
// time, and a peak memory of at most three times the file.
//
// The road measured is the export's (a message turned into a PDF and
// dropped): the document is read once, so the decoder frees each payment
// date, protocol and guide once read. The viewer keeps its document whole
// and is timed by bench_demonstrativo_viewer.

#include "tiss/readers/uDemonstrativoPagamentoXMLReader.h"
#include "tiss/readers/uDocumentoTISS.h"

#include <QCoreApplication>
#include <QFile>
#include "AmostraDemonstrativo.h"
#include "MemoriaPico.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

namespace {

constexpr qsizetype kTamanhoAlvo = 50 * 1024 * 1024;

using namespace amostra_demonstrativo;

const QByteArray &DemonstrativoGrande()
{
    static const QByteArray texto = DemonstrativoDeTamanho(kTamanhoAlvo);
    return texto;
}

void ParseBruto(benchmark::State &state)
{
    const QByteArray &texto = DemonstrativoGrande();
    for (auto _ : state) {
        pugi::xml_document doc;
        benchmark::DoNotOptimize(doc.load_buffer(texto.constData(), size_t(texto.size())));
    }
    state.counters["MB"] = double(texto.size()) / 1e6;
    state.counters["pico_x_arquivo"] =
        PicoDoParseXArquivo(texto);
    state.SetBytesProcessed(state.iterations() * texto.size());
}

int Decodificar(const QByteArray &texto)
{
    TDocumentoTISS doc(texto);
    doc.SetLeituraUnica(true);
    TDemonstrativoPagamento d;
    TDemonstrativoPagamentoDecoder(doc, &d).Decode();
    int guias = 0;
    for (const TPagamento *p : d.Pagamentos)
        for (const TProtocoloDemonstrativo *r : p->Protocolos) guias += r->Guias.Count();
    return guias;
}

void DecodificarDemonstrativo(benchmark::State &state)
{
    const QByteArray &texto = DemonstrativoGrande();
    int guias = 0;
    for (auto _ : state) benchmark::DoNotOptimize(guias = Decodificar(texto));
    state.counters["guias"] = guias;
    state.counters["pico_x_arquivo"] = PicoDe([&] { Decodificar(texto); }) / double(texto.size());
    state.SetBytesProcessed(state.iterations() * texto.size());
}

} // namespace

BENCHMARK(ParseBruto)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodificarDemonstrativo)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
