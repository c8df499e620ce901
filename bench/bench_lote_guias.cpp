// Writing a lot of 100 SP/SADT guides from the database (queries of the
// lot tree, dataset readers, element writers, encoder and hash) against
// the raw read of the same rows with plain prepared statements, in one run.
// The target is a lot written in at most three times the raw read.

#include "exchange/WriterGuiasZvq.h"
#include "exchange/uDatasetGuiasRavendilo.h"
#include "exchange/uDatasetsRavendilo.h"

#include "BancoLoteSPSADT.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int kGuias = 100;

BancoLoteSPSADT &banco()
{
    static BancoLoteSPSADT b(kGuias, 6);
    return b;
}

void EscreverLote(benchmark::State &state)
{
    banco();
    qint64 tamanho = 0;
    for (auto _ : state) {
        auto writer = TWriterGuiasFactory::NewLoteGuias(QStringLiteral("SP"));
        auto broker = std::make_shared<TDSEnvioFaturamentoLote>(QStringLiteral("SP"));
        broker->Open(QStringLiteral("1"));
        writer->setDataBroker(broker);
        writer->IncrementaSequencial = false;
        tamanho = writer->GetXML().size();
        benchmark::DoNotOptimize(tamanho);
    }
    state.counters["guias"] = kGuias;
    state.counters["bytes"] = double(tamanho);
    state.SetItemsProcessed(state.iterations() * kGuias);
}

void LerLinhasCruas(benchmark::State &state)
{
    banco();
    const QString guias = SQLGuiaBase() + QStringLiteral("G.ID_LOTE = ? ORDER BY G.ID_GUIA");
    for (auto _ : state) benchmark::DoNotOptimize(LeLinhasCruasDasGuias(guias, {1}));
    state.SetItemsProcessed(state.iterations() * kGuias);
}

BENCHMARK(LerLinhasCruas)->Unit(benchmark::kMillisecond);
BENCHMARK(EscreverLote)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    FreeGlobals();
    return 0;
}
