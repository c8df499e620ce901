// Reading and writing through the client dataset and the query class on
// the same embedded database, in the same run: 10,000 rows of a 20-column
// table read whole and iterated, and 1,000 single-row inserts each applied
// at once. Rows per second are the "items_per_second" counters. After them
// the sides run in turns: the reads against the client library's own fetch
// loop (target 1.5x), the dataset's inserts against the query class's with
// the statement prepared once (target 1.2x).

#include "platform/Connection.h"
#include "platform/Dataset.h"

#include "Alternado.h"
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

// The client library alone: the statement prepared once, each run in a
// transaction of its own as the query class runs it, every column's null
// indicator read.
class FetchCru {
public:
    explicit FetchCru(Connection &c) : m_db(static_cast<isc_db_handle *>(c.dbHandle()))
    {
        ISC_STATUS_ARRAY st;
        m_out = static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(TabelaB20::kColunas)));
        m_out->version = SQLDA_VERSION1;
        m_out->sqln = TabelaB20::kColunas;
        isc_tr_handle tr = 0;
        isc_start_transaction(st, &tr, 1, m_db, 0, nullptr);
        isc_dsql_allocate_statement(st, m_db, &m_stmt);
        const QByteArray sql = kSelect.toLatin1();
        if (isc_dsql_prepare(st, &tr, &m_stmt, 0, sql.constData(), 3, m_out)) std::abort();
        isc_commit_transaction(st, &tr);
        m_bufs.resize(m_out->sqld);
        m_inds.resize(m_out->sqld);
        for (int i = 0; i < m_out->sqld; ++i) {
            XSQLVAR &v = m_out->sqlvar[i];
            m_bufs[i].resize(v.sqllen + 8);
            v.sqldata = m_bufs[i].data();
            v.sqlind = &m_inds[i];
        }
    }
    ~FetchCru()
    {
        ISC_STATUS_ARRAY st;
        isc_dsql_free_statement(st, &m_stmt, DSQL_drop);
        std::free(m_out);
    }
    [[gnu::noinline]] int Le()
    {
        static const char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                                   isc_tpb_wait};
        ISC_STATUS_ARRAY st;
        isc_tr_handle tr = 0;
        isc_start_transaction(st, &tr, 1, m_db, short(sizeof tpb), tpb);
        isc_dsql_execute(st, &tr, &m_stmt, 1, nullptr);
        int linhas = 0;
        qint64 touched = 0;
        while (isc_dsql_fetch(st, &m_stmt, 1, m_out) == 0) {
            for (int c = 0; c < m_out->sqld; ++c) touched += *m_out->sqlvar[c].sqlind >= 0;
            ++linhas;
        }
        benchmark::DoNotOptimize(touched);
        isc_dsql_free_statement(st, &m_stmt, DSQL_close);
        isc_commit_transaction(st, &tr);
        return linhas;
    }

private:
    isc_db_handle *m_db;
    isc_stmt_handle m_stmt = 0;
    XSQLDA *m_out = nullptr;
    std::vector<QByteArray> m_bufs;
    std::vector<short> m_inds;
};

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

[[gnu::noinline]] void InsereQuery(Db &d)
{
    SqlQuery ins(d.conn);
    ins.prepare(TabelaB20::kInsert);
    for (int r = 0; r < kInserts; ++r) TabelaB20::LigaLinha(ins, d.nextId++), ins.exec();
}

[[gnu::noinline]] void InsereDataset(Db &d)
{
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
}

void ComparaEmTurnos()
{
    // Profiling one side alone: BENCH_SEM_TURNOS=1 with a filter.
    if (qEnvironmentVariableIsSet("BENCH_SEM_TURNOS")) return;
    Db &d = db();
    FetchCru cru(d.conn);
    if (cru.Le() != kRows) std::abort();
    std::printf("\nIn turns, medians of the rounds:\n");
    ComparaAlternado("query class, read 10,000 x 20", "isc_dsql_fetch loop", [&] { LeQuery(d); }, [&] { cru.Le(); },
                     15, 1.5);
    ComparaAlternado("dataset, read 10,000 x 20", "isc_dsql_fetch loop", [&] { LeDataset(d); }, [&] { cru.Le(); }, 15,
                     1.5);
    ComparaAlternado("dataset, 1,000 inserts", "query class, prepared once", [&] { InsereDataset(d); },
                     [&] { InsereQuery(d); }, 7, 1.2, [&] { d.removeInserted(); });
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
    return 0;
}
