// The viewer's road for a payment statement of about 10 MB (4.03.00): the
// bytes parsed, decoded into the statement, bound to its layout, every page
// laid out and the first one painted, as the viewer does before it shows
// the first page; in turns with pugixml's bare parse of the same bytes.
// Target: at most three times the parse.

#include "reports/uqrRenderer.h"
#include "tiss/readers/uDocumentoTISS.h"
#include "viewer/uDemonstrativosPreview.h"

#include "Alternado.h"
#include "AmostraDemonstrativo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <optional>
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

namespace {

constexpr qsizetype kTamanhoAlvo = 10 * 1024 * 1024;

const QByteArray &Demonstrativo()
{
    static const QByteArray texto = amostra_demonstrativo::DemonstrativoDeTamanho(kTamanhoAlvo);
    return texto;
}

// What the viewer holds while its window is open: the document, the
// preview with its model and layout, the pages.
struct TPrimeiraPagina {
    std::unique_ptr<TDocumentoTISS> Doc;
    std::unique_ptr<TDemonstrativoPagamentoPreview> Preview;
    std::vector<TqrPreparedReport> Paginas_;
    int Paginas = 0;
    int Protocolos = 0;
    QImage Imagem;
    qint64 nsParse = 0, nsDecodifica = 0, nsPaginas = 0, nsPrimeira = 0;
};

// Until the first page is painted; what it leaves is freed when the window closes, untimed.
void MostraPrimeira(const QByteArray &bytes, TPrimeiraPagina &p)
{
    static const TDocumentoTISS semResposta;
    QElapsedTimer t;
    t.start();
    p.Doc = std::make_unique<TDocumentoTISS>(bytes);
    p.nsParse = t.nsecsElapsed();
    t.restart();
    p.Preview = std::make_unique<TDemonstrativoPagamentoPreview>();
    p.Preview->setXml(*p.Doc, semResposta);
    p.nsDecodifica = t.nsecsElapsed();
    t.restart();
    p.Preview->FillReports();
    p.Paginas_ = TqrTemplate::PrepareAll(p.Preview->Reports().Layouts());
    p.nsPaginas = t.nsecsElapsed();
    t.restart();
    p.Paginas = p.Paginas_.front().PageCount();
    p.Imagem = TqrRenderer::PageImage(p.Paginas_.front().Pages.front());
    p.nsPrimeira = t.nsecsElapsed();
    p.Protocolos = 0;
    for (const TPagamento *pagamento : p.Preview->Modelo().Pagamentos) p.Protocolos += pagamento->Protocolos.Count();
}

void ParseBruto(benchmark::State &state)
{
    const QByteArray &texto = Demonstrativo();
    for (auto _ : state) {
        pugi::xml_document doc;
        benchmark::DoNotOptimize(doc.load_buffer(texto.constData(), size_t(texto.size())));
    }
    state.counters["MB"] = double(texto.size()) / 1e6;
}

void DecodificaPaginaEMostraPrimeira(benchmark::State &state)
{
    const QByteArray &texto = Demonstrativo();
    TPrimeiraPagina p;
    for (auto _ : state) {
        MostraPrimeira(texto, p);
        benchmark::DoNotOptimize(p.Imagem);
        state.PauseTiming();
        TPrimeiraPagina aberta = std::move(p);
        p = TPrimeiraPagina{};
        p.Paginas = aberta.Paginas;
        p.Protocolos = aberta.Protocolos;
        p.nsParse = aberta.nsParse;
        p.nsDecodifica = aberta.nsDecodifica;
        p.nsPaginas = aberta.nsPaginas;
        p.nsPrimeira = aberta.nsPrimeira;
        aberta = TPrimeiraPagina{};
        state.ResumeTiming();
    }
    state.counters["paginas"] = p.Paginas;
    state.counters["protocolos"] = p.Protocolos;
    // The parts of the last run.
    state.counters["ms_parse"] = double(p.nsParse) / 1e6;
    state.counters["ms_decodifica"] = double(p.nsDecodifica) / 1e6;
    state.counters["ms_paginas"] = double(p.nsPaginas) / 1e6;
    state.counters["ms_primeira"] = double(p.nsPrimeira) / 1e6;
}

} // namespace

BENCHMARK(ParseBruto)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodificaPaginaEMostraPrimeira)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    const QByteArray &texto = Demonstrativo();
    std::printf("\nPayment statement of %.1f MB, in turns with the parse:\n", double(texto.size()) / 1e6);
    // Each side's result is freed between the turns, outside the clock.
    TPrimeiraPagina aberta;
    std::optional<pugi::xml_document> parse;
    ComparaAlternado(
        "decode, lay out, first page", "pugixml parse", [&] { MostraPrimeira(texto, aberta); },
        [&] { benchmark::DoNotOptimize(parse.emplace().load_buffer(texto.constData(), size_t(texto.size()))); }, 9, 3.0,
        [&] {
            aberta = TPrimeiraPagina{};
            parse.reset();
        });
    benchmark::Shutdown();
    return 0;
}
