#pragma once
// The database benchmarks' anchors: the same statements run straight
// through the Firebird client library (isc_dsql_prepare / execute / fetch
// on the program's own attachment), with the program's commit pattern and
// without any of its layers.

#include "platform/Connection.h"
#include "platform/Currency.h"

#include <ibase.h>

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace AncoraFirebird {

// Read committed, record versions, waiting on locks: the program's transactions.
inline const char kTpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                            isc_tpb_wait};

[[noreturn]] inline void Falha(const ISC_STATUS *st, const char *onde)
{
    char buf[512];
    const ISC_STATUS *pv = st;
    std::fprintf(stderr, "%s:", onde);
    while (fb_interpret(buf, sizeof buf, &pv) > 0) std::fprintf(stderr, " %s", buf);
    std::fprintf(stderr, "\n");
    std::abort();
}

inline XSQLDA *NovaArea(int n)
{
    auto *da = static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(n < 1 ? 1 : n)));
    da->version = SQLDA_VERSION1;
    da->sqln = ISC_SHORT(n < 1 ? 1 : n);
    return da;
}

// A statement prepared once; each run in a transaction of its own that
// commits after it, as the program runs a statement outside an explicit one.
class Comando {
public:
    Comando(Connection &c, const QString &Sql) : m_db(static_cast<isc_db_handle *>(c.dbHandle()))
    {
        ISC_STATUS_ARRAY st;
        m_out = NovaArea(1);
        isc_tr_handle tr = 0;
        if (isc_start_transaction(st, &tr, 1, m_db, short(sizeof kTpb), kTpb)) Falha(st, "start");
        if (isc_dsql_allocate_statement(st, m_db, &m_stmt)) Falha(st, "allocate");
        const QByteArray sql = Sql.toLatin1();
        if (isc_dsql_prepare(st, &tr, &m_stmt, 0, sql.constData(), 3, m_out)) Falha(st, "prepare");
        if (m_out->sqld > m_out->sqln) {
            const int n = m_out->sqld;
            std::free(m_out);
            m_out = NovaArea(n);
            isc_dsql_describe(st, &m_stmt, 1, m_out);
        }
        m_in = NovaArea(1);
        isc_dsql_describe_bind(st, &m_stmt, 1, m_in);
        if (m_in->sqld > m_in->sqln) {
            const int n = m_in->sqld;
            std::free(m_in);
            m_in = NovaArea(n);
            isc_dsql_describe_bind(st, &m_stmt, 1, m_in);
        }
        isc_commit_transaction(st, &tr);
        Areas(m_out, m_outBuf, m_outInd);
        Areas(m_in, m_inBuf, m_inInd);
    }
    ~Comando()
    {
        ISC_STATUS_ARRAY st;
        isc_dsql_free_statement(st, &m_stmt, DSQL_drop);
        std::free(m_out);
        std::free(m_in);
    }
    Comando(const Comando &) = delete;
    Comando &operator=(const Comando &) = delete;

    int Parametros() const { return m_in->sqld; }

    // The input variables in the types the statement describes, filled
    // from the values a client holds.
    void Liga(int i, const QVariant &v)
    {
        XSQLVAR &x = m_in->sqlvar[i];
        char *d = x.sqldata;
        m_inInd[size_t(i)] = v.isNull() ? -1 : 0;
        if (v.isNull()) return;
        switch (x.sqltype & ~1) {
        case SQL_VARYING: {
            const QByteArray t = v.toString().toLatin1();
            const short n = short(std::min<qsizetype>(t.size(), x.sqllen));
            std::memcpy(d, &n, 2);
            std::memcpy(d + 2, t.constData(), size_t(n));
            break;
        }
        case SQL_TEXT: {
            const QByteArray t = v.toString().toLatin1();
            std::memset(d, ' ', size_t(x.sqllen));
            std::memcpy(d, t.constData(), size_t(std::min<qsizetype>(t.size(), x.sqllen)));
            break;
        }
        case SQL_SHORT: { const short n = short(v.toInt()); std::memcpy(d, &n, 2); break; }
        case SQL_LONG: { const ISC_LONG n = v.toInt(); std::memcpy(d, &n, 4); break; }
        case SQL_INT64: {
            const ISC_INT64 n = v.userType() == qMetaTypeId<Currency>() ? v.value<Currency>().raw() : v.toLongLong();
            std::memcpy(d, &n, 8);
            break;
        }
        case SQL_DOUBLE: { const double n = v.toDouble(); std::memcpy(d, &n, 8); break; }
        case SQL_TYPE_DATE: { const ISC_DATE n = ISC_DATE(v.toDate().toJulianDay() - 2400001); std::memcpy(d, &n, 4); break; }
        case SQL_TIMESTAMP: {
            const QDateTime t = v.toDateTime();
            ISC_TIMESTAMP n;
            n.timestamp_date = ISC_DATE(t.date().toJulianDay() - 2400001);
            n.timestamp_time = ISC_TIME(t.time().msecsSinceStartOfDay()) * 10;
            std::memcpy(d, &n, sizeof n);
            break;
        }
        default: std::abort();
        }
    }

    // Runs a statement that returns no rows, in the transaction given or
    // in one of its own.
    void Executa(isc_tr_handle *Tr = nullptr)
    {
        ISC_STATUS_ARRAY st;
        isc_tr_handle proprio = 0;
        if (!Tr) {
            if (isc_start_transaction(st, &proprio, 1, m_db, short(sizeof kTpb), kTpb)) Falha(st, "start");
            Tr = &proprio;
        }
        if (isc_dsql_execute(st, Tr, &m_stmt, 1, m_in->sqld ? m_in : nullptr)) Falha(st, "execute");
        if (proprio && isc_commit_transaction(st, &proprio)) Falha(st, "commit");
    }

    // Fetches every row, every column's null indicator read; the rows.
    [[gnu::noinline]] int Le()
    {
        ISC_STATUS_ARRAY st;
        isc_tr_handle tr = 0;
        if (isc_start_transaction(st, &tr, 1, m_db, short(sizeof kTpb), kTpb)) Falha(st, "start");
        if (isc_dsql_execute(st, &tr, &m_stmt, 1, m_in->sqld ? m_in : nullptr)) Falha(st, "execute");
        int linhas = 0;
        qint64 tocados = 0;
        ISC_STATUS rc;
        while ((rc = isc_dsql_fetch(st, &m_stmt, 1, m_out)) == 0) {
            for (int c = 0; c < m_out->sqld; ++c) tocados += *m_out->sqlvar[c].sqlind >= 0;
            ++linhas;
        }
        if (rc != 100) Falha(st, "fetch");
        benchmark::DoNotOptimize(tocados);
        isc_dsql_free_statement(st, &m_stmt, DSQL_close);
        isc_commit_transaction(st, &tr);
        return linhas;
    }

private:
    static void Areas(XSQLDA *da, std::vector<QByteArray> &bufs, std::vector<short> &inds)
    {
        bufs.resize(size_t(da->sqld));
        inds.assign(size_t(da->sqld), 0);
        for (int i = 0; i < da->sqld; ++i) {
            XSQLVAR &v = da->sqlvar[i];
            v.sqltype |= 1;
            bufs[size_t(i)] = QByteArray(v.sqllen + 8, '\0');
            v.sqldata = bufs[size_t(i)].data();
            v.sqlind = &inds[size_t(i)];
        }
    }

    isc_db_handle *m_db;
    isc_stmt_handle m_stmt = 0;
    XSQLDA *m_out = nullptr;
    XSQLDA *m_in = nullptr;
    std::vector<QByteArray> m_outBuf, m_inBuf;
    std::vector<short> m_outInd, m_inInd;
};

} // namespace AncoraFirebird
