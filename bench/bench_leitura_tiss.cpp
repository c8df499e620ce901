// Reading a lot of about 50 MB (the guides of a real 80-guide SP/SADT lot
// repeated) against pugixml's bare parse of the same bytes, in one run:
// parse, identification and decoding of every guide. Targets: at most twice
// the bare parse time, and a peak memory of at most three times the file.
// After them the two run in turns, in repetitions of five rounds until the
// parse's medians of the last three repetitions lie within 20 % of each
// other (at most ten repetitions); the ratio of the last ones is printed.
// The sample folder is VELMORANTE_SHARED_DIR/samples (default ../shared
// beside the project).

#include "tiss/readers/uDocumentoTISS.h"
#include "tiss/readers/uEnvioLoteGuiasDecoder.h"
#include "tiss/readers/uIdentificadorMensagem.h"

#include "Alternado.h"
#include "MemoriaPico.h"
#include "AmostraSADT.h"

#include <QCoreApplication>
#include <QFile>
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

namespace {

constexpr qsizetype kTamanhoAlvo = 50 * 1024 * 1024;

// The sample's guides repeated up to about 50 MB.
const QByteArray &LoteGrande()
{
    static const QByteArray lote = LoteSADTRepetido(0, kTamanhoAlvo);
    return lote;
}

void ParseBruto(benchmark::State &state)
{
    const QByteArray &lote = LoteGrande();
    for (auto _ : state) {
        pugi::xml_document doc;
        benchmark::DoNotOptimize(doc.load_buffer(lote.constData(), size_t(lote.size())));
    }
    state.counters["MB"] = double(lote.size()) / 1e6;
    state.counters["pico_x_arquivo"] =
        PicoDoParseXArquivo(lote);
    state.SetBytesProcessed(state.iterations() * lote.size());
}

int LerLote(const QByteArray &lote)
{
    TDocumentoTISS doc(lote);
    if (TIdentificadorMensagem::TipoGuia(doc) != TTipoGuia::tgSPSADT) qFatal("lote não reconhecido");
    TGuiaSPSADTList guias;
    TEnvioLoteGuiasSPSADTDecoder d;
    d.setXmlDocument(doc);
    d.SetGuias(&guias);
    d.Decode();
    return guias.Count();
}

void IdentificarEDecodificar(benchmark::State &state)
{
    const QByteArray &lote = LoteGrande();
    int guias = 0;
    for (auto _ : state) benchmark::DoNotOptimize(guias = LerLote(lote));
    state.counters["guias"] = guias;
    state.counters["pico_x_arquivo"] = PicoDe([&] { LerLote(lote); }) / double(lote.size());
    state.SetBytesProcessed(state.iterations() * lote.size());
}

} // namespace

BENCHMARK(ParseBruto)->Unit(benchmark::kMillisecond);
BENCHMARK(IdentificarEDecodificar)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    const QByteArray &lote = LoteGrande();
    std::printf("\nIn turns, repetitions of five rounds:\n");
    std::vector<double> parses, razoes;
    double variacao = 1;
    for (int rep = 0; rep < 10; ++rep) {
        const ResultadoAlternado r = ComparaAlternado(
            "lot read, identified and decoded", "pugixml parse", [&] { benchmark::DoNotOptimize(LerLote(lote)); },
            [&] {
                pugi::xml_document doc;
                benchmark::DoNotOptimize(doc.load_buffer(lote.constData(), size_t(lote.size())));
            },
            5, 2.0);
        parses.push_back(r.msAncora);
        razoes.push_back(r.Razao());
        if (parses.size() >= 3) {
            const auto fim = parses.end();
            const double mn = *std::min_element(fim - 3, fim), mx = *std::max_element(fim - 3, fim);
            variacao = mx / mn - 1;
            if (variacao <= 0.2) break;
        }
    }
    const double razao = Mediana(std::vector<double>(razoes.end() - std::min<size_t>(3, razoes.size()), razoes.end()));
    std::printf("%-34s ratio %5.2f  target <= 2.00  %s   (parse varied %.0f %% over the last repetitions: %s)\n",
                "lot read, stable repetitions", razao, razao <= 2.0 ? "met" : "NOT MET", variacao * 100,
                variacao <= 0.2 ? "stable" : "NOT STABLE, machine loaded");
    benchmark::Shutdown();
    return 0;
}
