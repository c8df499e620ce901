// Generating 100 lots of 100 SP/SADT guides from the database (selection,
// lot rows, stamps, lot writers, stored messages and files) against the raw
// read of the same rows with plain prepared statements. The target is the
// generation in at most three times the raw read; "ms_por_lote" is the
// time of one lot.

#include "exchange/uDatasetsRavendilo.h"
#include "exchange/uGeraLotesGuias.h"

#include "Alternado.h"
#include "BancoLoteSPSADT.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

constexpr int kLotes = 100;
constexpr int kGuias = kLotes * TGeraLotesGuias::kMaxGuiasLote;

BancoLoteSPSADT &banco()
{
    static BancoLoteSPSADT b(kGuias, 4);
    return b;
}

QTemporaryDir &Pasta()
{
    static QTemporaryDir pasta;
    return pasta;
}

void Gera()
{
    TGeraLotesGuias gerador;
    gerador.PastaLote = [](const TGuiaParaLote &) { return Pasta().path(); };
    const auto lotes = gerador.Gerar(TGeraLotesGuias::SelecionaNaoEnviadas(0, {}, 430));
    if (lotes.size() != kLotes || !lotes.last().Erro.isEmpty()) std::abort();
}

void LeTudo()
{
    const QString guias = SQLGuiaBase() + QStringLiteral("COALESCE(G.ID_LOTE, 0) = 0 ORDER BY G.ID_GUIA");
    benchmark::DoNotOptimize(LeLinhasCruasDasGuias(guias));
}

void GerarLotes(benchmark::State &state)
{
    banco();
    QTemporaryDir pasta;
    double segundos = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BancoLoteSPSADT::SemLotes();
        state.ResumeTiming();
        const auto inicio = std::chrono::steady_clock::now();
        TGeraLotesGuias gerador;
        gerador.PastaLote = [&pasta](const TGuiaParaLote &) { return pasta.path(); };
        const auto lotes = gerador.Gerar(TGeraLotesGuias::SelecionaNaoEnviadas(0, {}, 430));
        segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
        if (lotes.size() != kLotes || !lotes.last().Erro.isEmpty()) state.SkipWithError("lots not generated");
    }
    state.counters["ms_por_lote"] = segundos * 1000.0 / double(state.iterations() * kLotes);
    state.SetItemsProcessed(state.iterations() * kGuias);
}

void LerLinhasCruas(benchmark::State &state)
{
    banco();
    BancoLoteSPSADT::SemLotes();
    const QString guias = SQLGuiaBase() + QStringLiteral("COALESCE(G.ID_LOTE, 0) = 0 ORDER BY G.ID_GUIA");
    for (auto _ : state) benchmark::DoNotOptimize(LeLinhasCruasDasGuias(guias));
    state.SetItemsProcessed(state.iterations() * kGuias);
}

BENCHMARK(LerLinhasCruas)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(GerarLotes)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    banco();
    std::printf("\nIn turns, medians of the rounds:\n");
    // The rows read are those of guides in no lot: each side starts from there.
    BancoLoteSPSADT::SemLotes();
    ComparaAlternado("100 lots of 100 guides generated", "rows read, prepared once", &Gera, &LeTudo, 3, 3.0,
                     &BancoLoteSPSADT::SemLotes);
    benchmark::Shutdown();
    FreeGlobals();
    return 0;
}
