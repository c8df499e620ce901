// The clinic's Firebird server on 127.0.0.1 against the embedded file, in one
// run, on copies of one database: 10,000 rows of a 20-column table read
// whole through the client dataset, and a lot of 100 SP/SADT guides written
// by the lot generator (rows, stamps, message and file). The ratios
// server / embedded are printed at the end, as information only: both
// sides are the program's road, on two attachments. Then, in turns over the server
// connection, the dataset's read against the client library's fetch loop
// on the same attachment (AncoraFirebird.h; target 1.5x) and the lot
// generator against the same work done straight (AncoraGeraLotes.h; the
// embedded target, 3x).
//
// The server is the tests' (scripts/fbserver): the running one named by
// VELMORANTE_FBSERVER or the suite's, else one of this run's own; without
// the server binary the server half is skipped.

#include "exchange/uGeraLotesGuias.h"
#include "platform/Dataset.h"

#include "support/ServidorFirebird.h"

#include "Alternado.h"
#include "AncoraFirebird.h"
#include "AncoraGeraLotes.h"
#include "BancoLoteSPSADT.h"
#include "TabelaB20.h"
#include "tiss/xml/uValidadorXSD.h"

#include <QCoreApplication>
#include <QDir>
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

const QString kSelect = QStringLiteral("SELECT * FROM B20");

// The rows read whole through the dataset and every value touched.
[[gnu::noinline]] int LeDataset()
{
    Dataset ds(GetConfig().Conexao());
    ds.SetCommandText(kSelect);
    ds.Open();
    qint64 tocados = 0;
    for (ds.First(); !ds.Eof(); ds.Next())
        for (int i = 0; i < ds.FieldCount(); ++i) tocados += ds.Fields(i).Value().isValid();
    benchmark::DoNotOptimize(tocados);
    return ds.RecordCount();
}

// A lot of the hundred guides, written as the program writes it; its file.
QString GeraLote(const QString &Pasta)
{
    TGeraLotesGuias gerador;
    gerador.PastaLote = [&Pasta](const TGuiaParaLote &) { return Pasta; };
    const QList<TLoteGerado> lotes = gerador.Gerar(TGeraLotesGuias::SelecionaNaoEnviadas(0, {}, 430));
    if (lotes.size() != 1 || lotes[0].Guias.size() != kGuias || !lotes[0].Erro.isEmpty()) return {};
    return lotes[0].Arquivo;
}

void LerDezMilLinhas(benchmark::State &state)
{
    if (!bancos().usa(state)) return;
    for (auto _ : state)
        if (LeDataset() != kLinhas) state.SkipWithError("wrong row count");
    state.SetItemsProcessed(state.iterations() * kLinhas);
}

void EscreverLoteDeCem(benchmark::State &state)
{
    Bancos &b = bancos();
    if (!b.usa(state)) return;
    Connection &c = GetConfig().Conexao();
    for (auto _ : state) {
        const QString arquivo = GeraLote(b.pastaLotes);
        if (arquivo.isEmpty()) {
            state.SkipWithError("lot not generated");
            break;
        }
        state.PauseTiming();
        // The lot goes and its guides are in no lot again.
        c.executeImmediate(QStringLiteral("DELETE FROM LOTE"));
        QFile::remove(arquivo);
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
        std::printf("\nservidor em 127.0.0.1 / arquivo embutido (informativo):\n");
        for (const char *nome : {"LerDezMilLinhas", "EscreverLoteDeCem"}) {
            const auto e = tempos.find(std::string(nome) + "/0"), s = tempos.find(std::string(nome) + "/1");
            if (e == tempos.end() || s == tempos.end() || e->second <= 0) {
                std::printf("  %-18s sem medida\n", nome);
                continue;
            }
            std::printf("  %-18s %.2f (%.1f ms / %.1f ms)  (informativo)\n", nome, s->second / e->second, s->second,
                        e->second);
        }
    }
    std::map<std::string, double> tempos;
};

// In turns on the server's connection: each side against the client
// library or the straight work on the same attachment.
void ComparaEmTurnos()
{
    if (qEnvironmentVariableIsSet("BENCH_SEM_TURNOS")) return;
    Bancos &b = bancos();
    if (!b.erro.isEmpty()) {
        std::printf("\nIn turns over the server: not run (%s)\n", b.erro.toUtf8().constData());
        return;
    }
    Connection &c = GetConfig().Conexao();
    c.close();
    c.setParams(b.remoto);
    c.open();
    std::printf("\nIn turns over the server on 127.0.0.1, medians of the rounds:\n");
    {
        AncoraFirebird::Comando cru(c, kSelect);
        if (cru.Le() != kLinhas || LeDataset() != kLinhas) std::abort();
        ComparaAlternado("dataset, read 10,000 x 20", "isc_dsql_fetch loop", [] { LeDataset(); }, [&] { cru.Le(); },
                         9, 1.5);
    }
    // The straight side checks the program's own lot against the schema.
    c.executeImmediate(QStringLiteral("DELETE FROM LOTE"));
    const QString primeiro = GeraLote(b.pastaLotes);
    QFile arquivo(primeiro);
    if (primeiro.isEmpty() || !arquivo.open(QIODevice::ReadOnly)) std::abort();
    const QByteArray mensagem = arquivo.readAll();
    arquivo.close();
    QTemporaryDir pastaAncora;
    AncoraGeraLotes ancora(mensagem, ArquivoSchemaTISS(PastaSchemasTISS(), QStringLiteral("4_03_00")), pastaAncora.path());
    // Each side starts from guides in no lot and leaves no files behind.
    auto entre = [&] {
        BancoLoteSPSADT::SemLotes();
        for (const QString &pasta : {b.pastaLotes, pastaAncora.path()})
            for (const QFileInfo &f : QDir(pasta).entryInfoList({QStringLiteral("*.xml")}, QDir::Files))
                QFile::remove(f.filePath());
    };
    entre();
    ComparaAlternado("lot of 100 guides generated", "same work done straight",
                     [&] { if (GeraLote(b.pastaLotes).isEmpty()) std::abort(); },
                     [&] { ancora.Gera(TGeraLotesGuias::kMaxGuiasLote); }, 7, 3.0, entre);
    ancora.Imprime(1);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Razoes razoes;
    benchmark::RunSpecifiedBenchmarks(&razoes);
    razoes.Imprime();
    ComparaEmTurnos();
    benchmark::Shutdown();
    FreeGlobals();
    return CodigoDeSaida();
}
