// The print correction of a 1,000-guide SP/SADT lot (every guide found in
// the database, every field of the message empty), on a busy clinic's
// database (BancoClinica.h: 100,000 guides more), against the lot's guide
// rows fetched straight through the client library by the numbers the
// correction has: in one pass, one statement with the thousand numbers
// (the target: the correction in at most twice it), and one lookup per
// number. The sides run in turns.

#include "exchange/uDatasetsRavendilo.h"
#include "reports/uCorrecaoImpressaoTISS.h"
#include "tiss/model/uGuiaSPSADTList.h"

#include "Alternado.h"
#include "AncoraFirebird.h"
#include "BancoClinica.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int kGuias = 1000;

struct Banco {
    BancoLoteSPSADT lote{kGuias, 0};
    BancoClinica::Clinica clinica{100000};
};

Banco &banco()
{
    static Banco b;
    return b;
}

std::unique_ptr<TGuiaSPSADTList> LoteVazio()
{
    auto lote = std::make_unique<TGuiaSPSADTList>();
    for (int g = 1; g <= kGuias; ++g) lote->Add()->NumeroGuiaPrestador = QStringLiteral("SP-%1").arg(g);
    return lote;
}

void Corrige()
{
    auto lote = LoteVazio();
    TCorrigeImpressaoService::CorrigeGuia(*lote);
    if ((*lote)[kGuias - 1]->Beneficiario.Nome.isEmpty()) std::abort();
}

// The guide query of the message datasets by the numbers, with "?" for each.
QString PorNumeros(int Numeros)
{
    QStringList marcas;
    for (int i = 0; i < Numeros; ++i) marcas << QStringLiteral("?");
    return SQLGuiaBase() + (Numeros == 1 ? QStringLiteral("G.NRO_GUIA_PRESTADOR = ?")
                                         : QStringLiteral("G.NRO_GUIA_PRESTADOR IN (") + marcas.join(u',') + u')') +
           QStringLiteral(" ORDER BY G.ID_GUIA");
}

void CorrigeLote(benchmark::State &state)
{
    banco();
    for (auto _ : state) Corrige();
    state.SetItemsProcessed(state.iterations() * kGuias);
}

BENCHMARK(CorrigeLote)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    banco();
    benchmark::RunSpecifiedBenchmarks();
    Connection &c = GetConfig().Conexao();
    const auto lote = LoteVazio();
    AncoraFirebird::Comando todas(c, PorNumeros(kGuias)), uma(c, PorNumeros(1));
    for (int i = 0; i < kGuias; ++i) todas.Liga(i, (*lote)[i]->NumeroGuiaPrestador);
    if (todas.Le() != kGuias) std::abort();
    std::printf("\nIn turns, medians of the rounds:\n");
    ComparaAlternado("print correction, 1,000 guides", "one pass by the numbers", &Corrige, [&] { todas.Le(); }, 9, 2.0);
    ComparaAlternado("print correction, 1,000 guides", "a lookup per number", &Corrige,
                     [&] {
                         for (int i = 0; i < kGuias; ++i) {
                             uma.Liga(0, (*lote)[i]->NumeroGuiaPrestador);
                             uma.Le();
                         }
                     },
                     5, 2.0);
    benchmark::Shutdown();
    FreeGlobals();
    return CodigoDeSaida();
}
