// Reading and writing through the client dataset against the raw query on
// the same embedded database, in the same run: 10,000 rows of a 20-column
// table read whole and iterated, and 1,000 single-row inserts each applied
// at once. Rows per second are the "items_per_second" counters.

#include "platform/Connection.h"
#include "platform/Dataset.h"

#include "TabelaB20.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kRows = 10000;
constexpr int kInserts = 1000;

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
        conn.setParams(p);
        conn.open();
        TabelaB20::Cria(conn, kRows);
    }

    void removeInserted() { conn.executeImmediate(QStringLiteral("DELETE FROM B20 WHERE ID > 999999")); }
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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    db();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
