// Reading and writing through the client dataset and the query class on
// the same embedded database, in the same run: 10,000 rows of a 20-column
// table read whole and iterated, and 1,000 single-row inserts each applied
// at once. Rows per second are the "items_per_second" counters. After them
// the sides run in turns against the client library running the same
// statement (AncoraFirebird.h): the reads against its fetch loop (target
// 1.5x), the dataset's inserts and the query class's against its prepared
// insert, each row committed alone as the dataset applies it (target 1.2x).

#include "platform/Connection.h"
#include "platform/Dataset.h"

#include "Alternado.h"
#include "AncoraFirebird.h"
#include "TabelaB20.h"

#include <ibase.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kRows = 10000;
constexpr int kInserts = 1000;

// Each insert commits alone on both sides: without a flush of the disk per
// commit the figures are those of the client layers, not of a shared disk.
void SemEscritaForcada(const QString &database)
{
    const char dpb[] = {isc_dpb_version1, isc_dpb_user_name, 6, 'S', 'Y', 'S', 'D', 'B', 'A',
                        isc_dpb_force_write, 1, 0};
    ISC_STATUS_ARRAY st;
    isc_db_handle db = 0;
    const QByteArray path = database.toUtf8();
    if (isc_attach_database(st, 0, path.constData(), &db, short(sizeof dpb), dpb)) std::abort();
    isc_detach_database(st, &db);
}

struct Db {
    QTemporaryDir dir;
    Connection conn;
    int nextId = 1000000;

    Db()
    {
        Connection::prepareEmbeddedEngine(dir.path());
        ConnectionParams p;
        p.database = dir.filePath(QStringLiteral("BENCH.FDB"));
        Connection::createDatabase(p);
        SemEscritaForcada(p.database);
        conn.setParams(p);
        conn.open();
        TabelaB20::Cria(conn, kRows);
    }

    // The deleted rows' old versions and index entries are swept before the
    // next round (a read of the table collects them): otherwise whichever
    // side runs next pays for the round before, or the engine's collector
    // runs beside it.
    void removeInserted()
    {
        conn.executeImmediate(QStringLiteral("DELETE FROM B20 WHERE ID > 999999"));
        SqlQuery q(conn);
        q.exec(QStringLiteral("SELECT COUNT(*) FROM B20"));
    }
};

Db &db()
{
    static std::unique_ptr<Db> d = std::make_unique<Db>();
    return *d;
}

const QString kSelect = QStringLiteral("SELECT * FROM B20");

void BM_ReadRawSqlQuery(benchmark::State &state)
{
    Db &d = db();
    for (auto _ : state) {
        SqlQuery q(d.conn);
        q.exec(kSelect);
        qint64 touched = 0;
        for (const auto &row : q.rows())
            for (const QVariant &v : row) touched += v.isValid();
        benchmark::DoNotOptimize(touched);
        if (q.rowCount() != kRows) state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ReadRawSqlQuery)->Unit(benchmark::kMillisecond);

void BM_ReadDataset(benchmark::State &state)
{
    Db &d = db();
    for (auto _ : state) {
        Dataset ds(d.conn);
        ds.SetCommandText(kSelect);
        ds.Open();
        std::vector<TField *> fields;
        for (int i = 0; i < ds.FieldCount(); ++i) fields.push_back(&ds.Fields(i));
        qint64 touched = 0;
        for (ds.First(); !ds.Eof(); ds.Next())
            for (TField *f : fields) touched += f->Value().isValid();
        benchmark::DoNotOptimize(touched);
        if (ds.RecordCount() != kRows) state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ReadDataset)->Unit(benchmark::kMillisecond);

void BM_InsertRawSqlQuery(benchmark::State &state)
{
    Db &d = db();
    for (auto _ : state) {
        SqlQuery ins(d.conn);
        ins.prepare(TabelaB20::kInsert);
        for (int r = 0; r < kInserts; ++r) TabelaB20::LigaLinha(ins, d.nextId++), ins.exec();
        state.PauseTiming();
        d.removeInserted();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kInserts);
}
BENCHMARK(BM_InsertRawSqlQuery)->Unit(benchmark::kMillisecond);

void BM_InsertDataset(benchmark::State &state)
{
    Db &d = db();
    for (auto _ : state) {
        Dataset ds(d.conn);
        ds.SetCommandText(QStringLiteral("SELECT * FROM B20 WHERE ID = :ID"));
        ds.SetParamValue(0, -1);
        ds.SetApplyOnPost(true);
        ds.Open();
        for (int r = 0; r < kInserts; ++r) {
            ds.Append();
            const int id = d.nextId++;
            for (int c = 0; c < TabelaB20::kColunas; ++c) ds.Fields(c).SetValue(TabelaB20::Valor(id, c));
            ds.Post();
        }
        if (ds.ChangeCount() != 0) state.SkipWithError("rows left pending");
        state.PauseTiming();
        d.removeInserted();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kInserts);
}
BENCHMARK(BM_InsertDataset)->Unit(benchmark::kMillisecond);

[[gnu::noinline]] void LeQuery(Db &d)
{
    SqlQuery q(d.conn);
    q.exec(kSelect);
    qint64 touched = 0;
    for (const auto &row : q.rows())
        for (const QVariant &v : row) touched += v.isValid();
    benchmark::DoNotOptimize(touched);
}

[[gnu::noinline]] void LeDataset(Db &d)
{
    Dataset ds(d.conn);
    ds.SetCommandText(kSelect);
    ds.Open();
    std::vector<TField *> fields;
    for (int i = 0; i < ds.FieldCount(); ++i) fields.push_back(&ds.Fields(i));
    qint64 touched = 0;
    for (ds.First(); !ds.Eof(); ds.Next())
        for (TField *f : fields) touched += f->Value().isValid();
    benchmark::DoNotOptimize(touched);
}

// The rows the insert comparisons write, the same on every side and round
// (each side's rows are deleted after it).
using Linhas = std::vector<std::vector<QVariant>>;

const Linhas &LinhasNovas()
{
    static const Linhas linhas = [] {
        Linhas l(kInserts);
        for (int r = 0; r < kInserts; ++r)
            for (int c = 0; c < TabelaB20::kColunas; ++c) l[size_t(r)].push_back(TabelaB20::Valor(1000000 + r, c));
        return l;
    }();
    return linhas;
}

[[gnu::noinline]] void InsereQuery(Db &d)
{
    SqlQuery ins(d.conn);
    ins.prepare(TabelaB20::kInsert);
    for (const auto &linha : LinhasNovas()) {
        for (int c = 0; c < TabelaB20::kColunas; ++c) ins.bindValue(c, linha[size_t(c)]);
        ins.exec();
    }
}

[[gnu::noinline]] void InsereDataset(Db &d)
{
    Dataset ds(d.conn);
    ds.SetCommandText(QStringLiteral("SELECT * FROM B20 WHERE ID = :ID"));
    ds.SetParamValue(0, -1);
    ds.SetApplyOnPost(true);
    ds.Open();
    for (const auto &linha : LinhasNovas()) {
        ds.Append();
        for (int c = 0; c < TabelaB20::kColunas; ++c) ds.Fields(c).SetValue(linha[size_t(c)]);
        ds.Post();
    }
}

// The client library: the insert prepared once, each row bound in the
// described types and committed alone.
[[gnu::noinline]] void InsereCru(AncoraFirebird::Comando &ins)
{
    for (const auto &linha : LinhasNovas()) {
        for (int c = 0; c < TabelaB20::kColunas; ++c) ins.Liga(c, linha[size_t(c)]);
        ins.Executa();
    }
}

void ComparaEmTurnos()
{
    // Profiling one side alone: BENCH_SEM_TURNOS=1 with a filter.
    if (qEnvironmentVariableIsSet("BENCH_SEM_TURNOS")) return;
    Db &d = db();
    AncoraFirebird::Comando cru(d.conn, kSelect);
    if (cru.Le() != kRows) std::abort();
    AncoraFirebird::Comando insercao(d.conn, TabelaB20::kInsert);
    LinhasNovas();
    std::printf("\nIn turns, medians of the rounds:\n");
    ComparaAlternado("query class, read 10,000 x 20", "isc_dsql_fetch loop", [&] { LeQuery(d); }, [&] { cru.Le(); },
                     15, 1.5);
    ComparaAlternado("dataset, read 10,000 x 20", "isc_dsql_fetch loop", [&] { LeDataset(d); }, [&] { cru.Le(); }, 15,
                     1.5);
    ComparaAlternado("dataset, 1,000 inserts", "isc_dsql_execute, each committed", [&] { InsereDataset(d); },
                     [&] { InsereCru(insercao); }, 9, 1.2, [&] { d.removeInserted(); });
    ComparaAlternado("query class, 1,000 inserts", "isc_dsql_execute, each committed", [&] { InsereQuery(d); },
                     [&] { InsereCru(insercao); }, 9, 1.2, [&] { d.removeInserted(); });
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    db();
    benchmark::RunSpecifiedBenchmarks();
    ComparaEmTurnos();
    benchmark::Shutdown();
    return CodigoDeSaida();
}
