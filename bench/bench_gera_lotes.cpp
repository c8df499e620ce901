// Generating 100 lots of 100 SP/SADT guides from the database (selection,
// lot rows, stamps, lot writers, stored messages, files, the schema check
// and the commit of each lot) against the same work done straight
// (AncoraGeraLotes.h: statements prepared once, pugixml, libxml2), in turns.
// The target is the generation in at most three times the straight work;
// "ms_por_lote" is the time of one lot. The raw read of the rows alone is
// kept as a figure.

#include "exchange/uDatasetsRavendilo.h"
#include "exchange/uGeraLotesGuias.h"

#include "Alternado.h"
#include "AncoraGeraLotes.h"
#include "BancoLoteSPSADT.h"
#include "tiss/xml/uValidadorXSD.h"

#include <QCoreApplication>
#include <QDir>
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
    const QString guias = SQLGuiaBase() + QStringLiteral("(G.ID_LOTE IS NULL OR G.ID_LOTE = 0) ORDER BY G.ID_GUIA");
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
    // The program's own lot is the one the straight side checks against the schema.
    Gera();
    const QByteArray mensagem = PrimeiraMensagem(Pasta().path());
    if (mensagem.isEmpty()) std::abort();
    BancoLoteSPSADT::SemLotes();
    QTemporaryDir pastaAncora;
    AncoraGeraLotes ancora(mensagem, ArquivoSchemaTISS(PastaSchemasTISS(), QStringLiteral("4_03_00")), pastaAncora.path());
    // Each side starts from guides in no lot and leaves no files behind.
    auto entre = [&] {
        BancoLoteSPSADT::SemLotes();
        for (const QString &pasta : {Pasta().path(), pastaAncora.path()})
            for (const QFileInfo &f : QDir(pasta).entryInfoList({QStringLiteral("*.xml")}, QDir::Files)) QFile::remove(f.filePath());
    };
    entre();
    ComparaAlternado("100 lots of 100 guides generated", "same work done straight", &Gera,
                     [&] { ancora.Gera(TGeraLotesGuias::kMaxGuiasLote); }, 3, 3.0, entre);
    ancora.Imprime(kLotes);
    benchmark::Shutdown();
    FreeGlobals();
    return CodigoDeSaida();
}
