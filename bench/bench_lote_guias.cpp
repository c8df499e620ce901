// Writing a lot of 100 SP/SADT guides from the database (queries of the
// lot tree, dataset readers, element writers, encoder and hash) against
// the raw read of the same rows through the client library with statements
// prepared once (AncoraGeraLotes.h), in one run.
// The target is a lot written in at most three times the raw read.

#include "exchange/WriterGuiasZvq.h"
#include "exchange/uDatasetGuiasRavendilo.h"
#include "exchange/uDatasetsRavendilo.h"

#include "Alternado.h"
#include "AncoraGeraLotes.h"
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

qint64 Escreve()
{
    auto writer = TWriterGuiasFactory::NewLoteGuias(QStringLiteral("SP"));
    auto broker = std::make_shared<TDSEnvioFaturamentoLote>(QStringLiteral("SP"));
    broker->Open(QStringLiteral("1"));
    writer->setDataBroker(broker);
    writer->IncrementaSequencial = false;
    return writer->GetXML().size();
}

const QString &SqlGuias()
{
    static const QString sql = SQLGuiaBase() + QStringLiteral("G.ID_LOTE = ? ORDER BY G.ID_GUIA");
    return sql;
}

void EscreverLote(benchmark::State &state)
{
    banco();
    qint64 tamanho = 0;
    for (auto _ : state) {
        tamanho = Escreve();
        benchmark::DoNotOptimize(tamanho);
    }
    state.counters["guias"] = kGuias;
    state.counters["bytes"] = double(tamanho);
    state.SetItemsProcessed(state.iterations() * kGuias);
}

void LerLinhasCruas(benchmark::State &state)
{
    banco();
    for (auto _ : state) benchmark::DoNotOptimize(LeLinhasCruasDasGuias(SqlGuias(), {1}));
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
    banco();
    std::printf("\nIn turns, medians of the rounds:\n");
    ComparaAlternado("lot of 100 guides written", "rows read, prepared once", [] { benchmark::DoNotOptimize(Escreve()); },
                     [] { benchmark::DoNotOptimize(LeLinhasCruasDasGuias(SqlGuias(), {1})); }, 9, 3.0);
    benchmark::Shutdown();
    FreeGlobals();
    return CodigoDeSaida();
}
