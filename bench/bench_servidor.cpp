// The clinic's Firebird server on 127.0.0.1 against the embedded file, in one
// run, on copies of one database: 10,000 rows of a 20-column table read
// whole through the client dataset, and a lot of 100 SP/SADT guides written
// by the lot generator (rows, stamps, message and file). The ratios
// server / embedded are printed at the end.
//
// The server is the tests' (scripts/fbserver): the running one named by
// VELMORANTE_FBSERVER or the suite's, else one of this run's own; without
// the server binary the server half is skipped.

#include "exchange/uGeraLotesGuias.h"
#include "platform/Dataset.h"

#include "support/ServidorFirebird.h"

#include "BancoLoteSPSADT.h"
#include "TabelaB20.h"

#include <QCoreApplication>
#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

namespace {

constexpr int kLinhas = 10000;
constexpr int kGuias = 100;

// One database (the lot fixture's 100 guides, in no lot, and a 20-column
// table of 10,000 rows), as the embedded file and as its copy on the server.
struct Bancos {
    BancoLoteSPSADT banco{kGuias, 6};
    TestEnv::FirebirdServer &servidor = TestEnv::FirebirdServer::Suite();
    QString erro;
    ConnectionParams embutido;
    ConnectionParams remoto;
    QString pastaLotes;

    Bancos()
    {
        Connection &c = GetConfig().Conexao();
        BancoLoteSPSADT::SemLotes();
        TabelaB20::Cria(c, kLinhas);
        embutido = c.params();
        c.close();
        pastaLotes = banco.dir.filePath(QStringLiteral("TRANSMISSAO"));
        erro = servidor.absent() ? servidor.absentReason() : servidor.error();
        if (!erro.isEmpty()) return;
        const QString arquivo = QStringLiteral("bench-servidor.fdb");
        const QString copia = servidor.folder() + QStringLiteral("/data/") + arquivo;
        QFile::remove(copia);
        if (!QFile::copy(embutido.database, copia)) {
            erro = QStringLiteral("a cópia do banco para o servidor falhou");
            return;
        }
        remoto = embutido;
        remoto.database = servidor.databaseName(arquivo);
        remoto.user = servidor.user();
        remoto.password = servidor.password();
    }

    // The program's one connection on the embedded file (0) or the server (1).
    bool usa(benchmark::State &state)
    {
        const bool noServidor = state.range(0) == 1;
        state.SetLabel(noServidor ? "servidor" : "embutido");
        if (noServidor && !erro.isEmpty()) {
            state.SkipWithError(erro.toUtf8().constData());
            return false;
        }
        Connection &c = GetConfig().Conexao();
        c.close();
        c.setParams(noServidor ? remoto : embutido);
        c.open();
        return true;
    }
};

Bancos &bancos()
{
    static Bancos b;
    return b;
}

void LerDezMilLinhas(benchmark::State &state)
{
    if (!bancos().usa(state)) return;
    for (auto _ : state) {
        Dataset ds(GetConfig().Conexao());
        ds.SetCommandText(QStringLiteral("SELECT * FROM B20"));
        ds.Open();
        qint64 tocados = 0;
        for (ds.First(); !ds.Eof(); ds.Next())
            for (int i = 0; i < ds.FieldCount(); ++i) tocados += ds.Fields(i).Value().isValid();
        benchmark::DoNotOptimize(tocados);
        if (ds.RecordCount() != kLinhas) state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * kLinhas);
}

void EscreverLoteDeCem(benchmark::State &state)
{
    Bancos &b = bancos();
    if (!b.usa(state)) return;
    Connection &c = GetConfig().Conexao();
    for (auto _ : state) {
        TGeraLotesGuias gerador;
        gerador.PastaLote = [&b](const TGuiaParaLote &) { return b.pastaLotes; };
        const QList<TLoteGerado> lotes = gerador.Gerar(TGeraLotesGuias::SelecionaNaoEnviadas(0, {}, 430));
        if (lotes.size() != 1 || lotes[0].Guias.size() != kGuias || !lotes[0].Erro.isEmpty()) {
            state.SkipWithError(lotes.isEmpty() ? "no lot" : lotes[0].Erro.toUtf8().constData());
            break;
        }
        state.PauseTiming();
        // The lot goes and its guides are in no lot again.
        c.executeImmediate(QStringLiteral("DELETE FROM LOTE"));
        QFile::remove(lotes[0].Arquivo);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kGuias);
}

BENCHMARK(LerDezMilLinhas)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(EscreverLoteDeCem)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Keeps the time of each run for the ratios.
class Razoes : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs)
            if (!r.error_occurred && r.run_type == Run::RT_Iteration) tempos[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Imprime() const
    {
        std::printf("\nservidor em 127.0.0.1 / arquivo embutido:\n");
        for (const char *nome : {"LerDezMilLinhas", "EscreverLoteDeCem"}) {
            const auto e = tempos.find(std::string(nome) + "/0"), s = tempos.find(std::string(nome) + "/1");
            if (e == tempos.end() || s == tempos.end() || e->second <= 0) {
                std::printf("  %-18s sem medida\n", nome);
                continue;
            }
            std::printf("  %-18s %.2f (%.1f ms / %.1f ms)\n", nome, s->second / e->second, s->second, e->second);
        }
    }
    std::map<std::string, double> tempos;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Razoes razoes;
    benchmark::RunSpecifiedBenchmarks(&razoes);
    razoes.Imprime();
    benchmark::Shutdown();
    FreeGlobals();
    return 0;
}
