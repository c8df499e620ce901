// The print correction of a 1,000-guide SP/SADT lot (every guide found in
// the database, every field of the message empty) against the same fills
// made by hand with statements prepared once: all the lot's guide rows read
// in one pass (the target: the correction in at most twice it), and the
// guide query by number run for each guide. The sides run in turns.

#include "reports/uCorrecaoImpressaoTISS.h"
#include "tiss/model/uGuiaSPSADTList.h"

#include "Alternado.h"
#include "BancoLoteSPSADT.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int kGuias = 1000;

BancoLoteSPSADT &banco()
{
    static BancoLoteSPSADT b(kGuias, 0);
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

void ConsultasPreparadas()
{
    auto lote = LoteVazio();
    Connection &c = GetConfig().Conexao();
    Transaction tr(c);
    SqlQuery q(c);
    q.prepare(SQLGuiaBase() + QStringLiteral("G.NRO_GUIA_PRESTADOR = ? ORDER BY G.ID_GUIA"));
    int carteira = -1, nome = -1, social = -1, cns = -1, rn = -1, validade = -1, ce = -1, cs = -1, ps = -1;
    for (int i = 0; i < lote->Count(); ++i) {
        TGuiaSPSADT &g = *(*lote)[i];
        q.bindValue(0, g.NumeroGuiaPrestador);
        q.exec();
        if (carteira < 0) {
            carteira = q.columnIndex(QStringLiteral("NumeroCarteira"));
            nome = q.columnIndex(QStringLiteral("NomeBeneficiario"));
            social = q.columnIndex(QStringLiteral("NomeSocialBeneficiario"));
            cns = q.columnIndex(QStringLiteral("NumeroCNS"));
            rn = q.columnIndex(QStringLiteral("AtendimentoRN"));
            validade = q.columnIndex(QStringLiteral("ValidadeCarteira"));
            ce = q.columnIndex(QStringLiteral("CE_NOME"));
            cs = q.columnIndex(QStringLiteral("CS_NOME"));
            ps = q.columnIndex(QStringLiteral("PS_NOME"));
        }
        if (q.rowCount() == 0) continue;
        g.Beneficiario.NumeroCarteira = q.value(0, carteira).toString();
        g.Beneficiario.Nome = q.value(0, nome).toString().trimmed();
        g.Beneficiario.NomeSocial = q.value(0, social).toString().trimmed();
        g.Beneficiario.NumeroCNS = q.value(0, cns).toString();
        g.Beneficiario.AtendimentoRN = q.value(0, rn).toString();
        g.Beneficiario.ValidadeCarteira = q.value(0, validade).toDate();
        g.Executante.Nome = q.value(0, ce).toString().trimmed();
        g.ContratadoSolicitante.Nome = q.value(0, cs).toString().trimmed();
        g.ProfissionalSolicitante.Nome = q.value(0, ps).toString().trimmed();
    }
    tr.commit();
    if ((*lote)[kGuias - 1]->Beneficiario.Nome.isEmpty()) std::abort();
}

void Preenche(TGuiaSPSADT &g, const SqlQuery &q, int r)
{
    auto texto = [&](const char *coluna) { return q.value(r, q.columnIndex(QString::fromLatin1(coluna))).toString(); };
    g.Beneficiario.NumeroCarteira = texto("NumeroCarteira");
    g.Beneficiario.Nome = texto("NomeBeneficiario").trimmed();
    g.Beneficiario.NomeSocial = texto("NomeSocialBeneficiario").trimmed();
    g.Beneficiario.NumeroCNS = texto("NumeroCNS");
    g.Beneficiario.AtendimentoRN = texto("AtendimentoRN");
    g.Beneficiario.ValidadeCarteira = q.value(r, q.columnIndex(QStringLiteral("ValidadeCarteira"))).toDate();
    g.Executante.Nome = texto("CE_NOME").trimmed();
    g.ContratadoSolicitante.Nome = texto("CS_NOME").trimmed();
    g.ProfissionalSolicitante.Nome = texto("PS_NOME").trimmed();
}

// One statement, prepared once, reads every guide row of the lot.
void UmaPassada()
{
    auto lote = LoteVazio();
    Connection &c = GetConfig().Conexao();
    Transaction tr(c);
    SqlQuery q(c);
    q.prepare(SQLGuiaBase() + QStringLiteral("G.ID_LOTE = ? ORDER BY G.ID_GUIA"));
    q.bindValue(0, 1);
    q.exec();
    QHash<QString, int> primeira;
    const int numero = q.columnIndex(QStringLiteral("NumeroGuiaPrestador"));
    for (int r = 0; r < q.rowCount(); ++r) primeira.insert(q.value(r, numero).toString(), r);   // later rows first
    for (int r = q.rowCount() - 1; r >= 0; --r) primeira.insert(q.value(r, numero).toString(), r);
    for (int i = 0; i < lote->Count(); ++i) {
        TGuiaSPSADT &g = *(*lote)[i];
        const auto it = primeira.constFind(g.NumeroGuiaPrestador);
        if (it != primeira.constEnd()) Preenche(g, q, *it);
    }
    tr.commit();
    if ((*lote)[kGuias - 1]->Beneficiario.Nome.isEmpty()) std::abort();
}

void CorrigeLote(benchmark::State &state)
{
    banco();
    for (auto _ : state) Corrige();
    state.SetItemsProcessed(state.iterations() * kGuias);
}

void LookupsPreparados(benchmark::State &state)
{
    banco();
    for (auto _ : state) ConsultasPreparadas();
    state.SetItemsProcessed(state.iterations() * kGuias);
}

BENCHMARK(LookupsPreparados)->Unit(benchmark::kMillisecond);
BENCHMARK(CorrigeLote)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    banco();
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\nIn turns, medians of the rounds:\n");
    ComparaAlternado("print correction, 1,000 guides", "one pass, prepared once", &Corrige, &UmaPassada, 9, 2.0);
    ComparaAlternado("print correction, 1,000 guides", "a lookup per guide, prepared once", &Corrige,
                     &ConsultasPreparadas, 5, 2.0);
    benchmark::Shutdown();
    FreeGlobals();
    return 0;
}
