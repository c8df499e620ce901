// The viewer's road for a 1,000-guide SP/SADT lot (the guides of a real
// 80-guide lot repeated): parse, decode, lay out every guide and render the
// first page, against pugixml's bare parse of the same bytes (target: at
// most three times it); and the PDF export of the whole lot, per page.
// The layouts are those registered for SP/SADT, or a small example layout
// when none is. The sample folder is VELMORANTE_SHARED_DIR/samples.

#include "reports/uqrLayoutsLote.h"
#include "reports/uqrRenderer.h"
#include "tiss/readers/uDocumentoTISS.h"
#include "tiss/readers/uEnvioLoteGuiasDecoder.h"
#include "ui/viewer/ExemploLayoutLote.h"

#include "AmostraSADT.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <optional>
#include <pugixml.hpp>

namespace {

constexpr int kGuias = 1000;

const QByteArray &Lote()
{
    static const QByteArray lote = LoteSADTRepetido(kGuias);
    return lote;
}

std::vector<std::unique_ptr<TqrTemplate>> Layouts()
{
    auto layouts = TRegistroLayoutsLote::Cria(TTipoGuia::tgSPSADT);
    if (layouts.empty()) {
        layouts.push_back(std::make_unique<TqrExemploLote<TGuiaSPSADTList>>());
        layouts.back()->Build();
    }
    return layouts;
}

// Everything the viewer does before the first page shows.
struct Preparado {
    qint64 nsDecodifica = 0, nsPagina = 0, nsPrimeira = 0;
    // Kept open, as the viewer keeps it for its inspector and XML view.
    std::optional<TDocumentoTISS> doc;
    TGuiaSPSADTList guias;
    std::vector<std::unique_ptr<TqrTemplate>> layouts;
    std::vector<TqrPreparedReport> paginas;
    QImage primeira;
};

void Prepara(const QByteArray &bytes, Preparado &p)
{
    QElapsedTimer t;
    t.start();
    p.doc.emplace(bytes);
    TEnvioLoteGuiasSPSADTDecoder decoder;
    decoder.setXmlDocument(*p.doc);
    decoder.SetGuias(&p.guias);
    decoder.Decode();
    p.nsDecodifica = t.nsecsElapsed();
    t.restart();
    p.layouts = Layouts();
    const TIntegerArray todas(size_t(p.guias.Count()), 1);
    std::vector<TqrTemplate *> layouts;
    for (auto &layout : p.layouts) {
        if (auto *l = dynamic_cast<IqrLayoutLote<TGuiaSPSADTList> *>(layout.get())) {
            l->setIntervalo(todas);
            l->setModel(&p.guias);
        }
        layouts.push_back(layout.get());
    }
    // As the viewer makes the pages of its tabs.
    p.paginas = TqrTemplate::PrepareAll(layouts);
    p.nsPagina = t.nsecsElapsed();
    t.restart();
    p.primeira = TqrRenderer::PageImage(p.paginas.front().Pages.front());
    p.nsPrimeira = t.nsecsElapsed();
}

double SegundosDoParse(const QByteArray &bytes)
{
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < 5; ++i) {
        pugi::xml_document doc;
        doc.load_buffer(bytes.constData(), size_t(bytes.size()));
    }
    return t.nsecsElapsed() / 5e9;
}

void ParseBruto(benchmark::State &state)
{
    const QByteArray &lote = Lote();
    for (auto _ : state) {
        pugi::xml_document doc;
        benchmark::DoNotOptimize(doc.load_buffer(lote.constData(), size_t(lote.size())));
    }
    state.counters["MB"] = double(lote.size()) / 1e6;
}

void DecodificaPaginaEMostraPrimeira(benchmark::State &state)
{
    const QByteArray &lote = Lote();
    const double parse = SegundosDoParse(lote);
    int paginas = 0;
    QElapsedTimer t;
    qint64 total = 0, decodifica = 0, pagina = 0, primeira = 0;
    for (auto _ : state) {
        t.start();
        Preparado p;
        Prepara(lote, p);
        total += t.nsecsElapsed();
        decodifica += p.nsDecodifica;
        pagina += p.nsPagina;
        primeira += p.nsPrimeira;
        paginas = 0;
        for (const auto &r : p.paginas) paginas += r.PageCount();
        benchmark::DoNotOptimize(p.primeira);
    }
    state.counters["guias"] = kGuias;
    state.counters["paginas"] = paginas;
    // Target: 3 or less.
    state.counters["x_parse"] = total / 1e9 / double(state.iterations()) / parse;
    const double n = double(state.iterations()) * 1e6;
    state.counters["ms_decodifica"] = decodifica / n;
    state.counters["ms_paginas"] = pagina / n;
    state.counters["ms_primeira"] = primeira / n;
    state.counters["ms_parse"] = parse * 1e3;
}

void ExportaPdf(benchmark::State &state)
{
    Preparado p;
    Prepara(Lote(), p);
    int paginas = 0;
    for (const auto &r : p.paginas) paginas += r.PageCount();
    QElapsedTimer t;
    qint64 total = 0;
    for (auto _ : state) {
        t.start();
        for (const auto &r : p.paginas) {
            QByteArray pdf;
            QBuffer buffer(&pdf);
            buffer.open(QIODevice::WriteOnly);
            TqrRenderer::WritePdf(r, buffer);
            benchmark::DoNotOptimize(pdf.size());
        }
        total += t.nsecsElapsed();
    }
    state.counters["paginas"] = paginas;
    state.counters["ms_por_pagina"] = total / 1e6 / double(state.iterations()) / paginas;
}

} // namespace

BENCHMARK(ParseBruto)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodificaPaginaEMostraPrimeira)->Unit(benchmark::kMillisecond);
BENCHMARK(ExportaPdf)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
