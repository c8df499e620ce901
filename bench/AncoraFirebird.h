/*
 * Comando prepares a statement and gives it two descriptor areas, one for parameters and one for
 * columns, whose entries point into buffers it owns. Liga and LigaBlob fill the parameter buffers;
 * Executa, Le and Linhas then run the statement with whatever those hold. Le works in a
 * transaction of its own, Linhas needs the caller's, and Executa takes either; Transacao supplies
 * one that spans several statements. Both classes keep a pointer to the connection's handle, so
 * the Connection must outlive them. Client calls whose status is tested end the process through
 * Falha.
 */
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
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace AncoraFirebird {

// Read committed, record versions, waiting on locks: the program's transactions.
inline const char kTpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                            isc_tpb_wait};

// Each fb_interpret call yields one message and moves pv along the status vector, until it returns
// 0. As this never returns, the callers need no branch for the failed case.
[[noreturn]] inline void Falha(const ISC_STATUS *st, const char *onde)
{
    char buf[512];
    const ISC_STATUS *pv = st;
    std::fprintf(stderr, "%s:", onde);
    while (fb_interpret(buf, sizeof buf, &pv) > 0) std::fprintf(stderr, " %s", buf);
    std::fprintf(stderr, "\n");
    std::abort();
}

// XSQLDA ends in an array of variables, so its size depends on n, and at least one entry is kept
// even for n = 0. sqln is the capacity given here; sqld is later set by the library to the number
// the statement has. Release it with std::free.
inline XSQLDA *NovaArea(int n)
{
    auto *da = static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(n < 1 ? 1 : n)));
    da->version = SQLDA_VERSION1;
    da->sqln = ISC_SHORT(n < 1 ? 1 : n);
    return da;
}

// A transaction of the client library: committed when asked, rolled back
// when left without commit.
class Transacao {
public:
    // Keeps the address of the connection's own handle, so the work runs on the same attachment.
    explicit Transacao(Connection &c) : m_db(static_cast<isc_db_handle *>(c.dbHandle()))
    {
        ISC_STATUS_ARRAY st;
        if (isc_start_transaction(st, &m_tr, 1, m_db, short(sizeof kTpb), kTpb)) Falha(st, "start");
    }
    // A handle that is still set means no Commit took place. The rollback's status is ignored, as
    // a destructor has nobody to report it to.
    ~Transacao()
    {
        ISC_STATUS_ARRAY st;
        if (m_tr) isc_rollback_transaction(st, &m_tr);
    }
    // A copy would hold the same handle and end the same transaction twice.
    Transacao(const Transacao &) = delete;
    Transacao &operator=(const Transacao &) = delete;
    isc_tr_handle *Handle() { return &m_tr; }
    void Commit()
    {
        ISC_STATUS_ARRAY st;
        if (isc_commit_transaction(st, &m_tr)) Falha(st, "commit");
        // Tells the destructor that nothing is left to roll back. The object does not start
        // another transaction.
        m_tr = 0;
    }

private:
    isc_db_handle *m_db;
    isc_tr_handle m_tr = 0;
};

// A statement prepared once; each run in a transaction of its own that
// commits after it, as the program runs a statement outside an explicit one.
class Comando {
public:
    // Prepares in a short transaction of its own. Both areas start with room for one variable and
    // are remade when the statement has more: for five columns, prepare reports sqld 5 against
    // sqln 1, so an area of five is allocated and described again.
    Comando(Connection &c, const QString &Sql) : m_db(static_cast<isc_db_handle *>(c.dbHandle()))
    {
        ISC_STATUS_ARRAY st;
        m_out = NovaArea(1);
        isc_tr_handle tr = 0;
        if (isc_start_transaction(st, &tr, 1, m_db, short(sizeof kTpb), kTpb)) Falha(st, "start");
        if (isc_dsql_allocate_statement(st, m_db, &m_stmt)) Falha(st, "allocate");
        const QByteArray sql = Sql.toLatin1();
        // Length 0 makes the library read up to the terminating null, which QByteArray supplies; 3
        // is the SQL dialect.
        if (isc_dsql_prepare(st, &tr, &m_stmt, 0, sql.constData(), 3, m_out)) Falha(st, "prepare");
        if (m_out->sqld > m_out->sqln) {
            // Read before the free, since sqld lives in the area being released.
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
        // The prepared statement belongs to the attachment, so it outlives this transaction and
        // can run in later ones.
        isc_commit_transaction(st, &tr);
        // Only after the last describe: the buffers are sized from the described lengths, and
        // their addresses go into the final areas.
        Areas(m_out, m_outBuf, m_outInd);
        Areas(m_in, m_inBuf, m_inInd);
    }
    // The areas came from calloc, hence free; the data buffers go with their vectors.
    ~Comando()
    {
        ISC_STATUS_ARRAY st;
        isc_dsql_free_statement(st, &m_stmt, DSQL_drop);
        std::free(m_out);
        std::free(m_in);
    }
    // A copy would drop the statement and free the areas twice.
    Comando(const Comando &) = delete;
    Comando &operator=(const Comando &) = delete;

    int Parametros() const { return m_in->sqld; }

    // The input variables in the types the statement describes, filled
    // from the values a client holds.
    void Liga(int i, const QVariant &v)
    {
        // i counts from zero and must be below Parametros(). A bound value stays for later runs
        // until it is bound again.
        XSQLVAR &x = m_in->sqlvar[i];
        char *d = x.sqldata;
        // A negative indicator means null; the data buffer is then left as it was and not read.
        m_inInd[size_t(i)] = v.isNull() ? -1 : 0;
        if (v.isNull()) return;
        // The lowest bit only says that the variable may be null, and Areas sets it on each one,
        // so it is masked off to compare the type.
        switch (x.sqltype & ~1) {
        case SQL_VARYING: {
            // The buffer holds a two-byte length and then the characters. Longer text is cut to
            // the declared size: 14 characters into a VARCHAR(10) store the length 10 and the
            // first ten.
            const QByteArray t = v.toString().toLatin1();
            const short n = short(std::min<qsizetype>(t.size(), x.sqllen));
            std::memcpy(d, &n, 2);
            std::memcpy(d + 2, t.constData(), size_t(n));
            break;
        }
        case SQL_TEXT: {
            const QByteArray t = v.toString().toLatin1();
            // Fixed-width text is padded with blanks: AB in a CHAR(5) becomes AB and three spaces.
            std::memset(d, ' ', size_t(x.sqllen));
            std::memcpy(d, t.constData(), size_t(std::min<qsizetype>(t.size(), x.sqllen)));
            break;
        }
        case SQL_SHORT: { const short n = short(v.toInt()); std::memcpy(d, &n, 2); break; }
        case SQL_LONG: { const ISC_LONG n = v.toInt(); std::memcpy(d, &n, 4); break; }
        case SQL_INT64: {
            // A Currency goes in as its raw integer and the column's sqlscale is not applied, so
            // the parameter must have the same scale as that raw value.
            const ISC_INT64 n = v.userType() == qMetaTypeId<Currency>() ? v.value<Currency>().raw() : v.toLongLong();
            std::memcpy(d, &n, 8);
            break;
        }
        case SQL_DOUBLE: { const double n = v.toDouble(); std::memcpy(d, &n, 8); break; }
        // Firebird counts days from 17 November 1858, which is Julian day 2400001 in Qt. 1 January
        // 2000 is 2451545, so 51544 is stored.
        case SQL_TYPE_DATE: { const ISC_DATE n = ISC_DATE(v.toDate().toJulianDay() - 2400001); std::memcpy(d, &n, 4); break; }
        case SQL_TIMESTAMP: {
            const QDateTime t = v.toDateTime();
            ISC_TIMESTAMP n;
            n.timestamp_date = ISC_DATE(t.date().toJulianDay() - 2400001);
            // Firebird's time unit is a tenth of a millisecond: 10:00:00 is 36000000 ms and is
            // stored as 360000000.
            n.timestamp_time = ISC_TIME(t.time().msecsSinceStartOfDay()) * 10;
            std::memcpy(d, &n, sizeof n);
            break;
        }
        // Types without a case stop the run; blobs go through LigaBlob.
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
        // proprio is set only when the transaction was started here, so one passed by the caller
        // stays open for it to end.
        if (proprio && isc_commit_transaction(st, &proprio)) Falha(st, "commit");
    }

    // Fetches every row (or the first Maximo), every column's null
    // indicator read; the rows.
    [[gnu::noinline]] int Le(int Maximo = -1)
    {
        ISC_STATUS_ARRAY st;
        isc_tr_handle tr = 0;
        if (isc_start_transaction(st, &tr, 1, m_db, short(sizeof kTpb), kTpb)) Falha(st, "start");
        if (isc_dsql_execute(st, &tr, &m_stmt, 1, m_in->sqld ? m_in : nullptr)) Falha(st, "execute");
        int linhas = 0;
        qint64 tocados = 0;
        ISC_STATUS rc = 0;
        // The limit is tested before the fetch, so no row beyond Maximo is asked for. A negative
        // Maximo means no limit, and 0 reads nothing.
        while ((Maximo < 0 || linhas < Maximo) && (rc = isc_dsql_fetch(st, &m_stmt, 1, m_out)) == 0) {
            for (int c = 0; c < m_out->sqld; ++c) tocados += *m_out->sqlvar[c].sqlind >= 0;
            ++linhas;
        }
        // 100 is the end of the rows, and 0 is left when the limit stopped the loop; anything else
        // is an error.
        if (rc != 0 && rc != 100) Falha(st, "fetch");
        // Gives the indicator count a use, so the compiler cannot remove the reads being measured.
        benchmark::DoNotOptimize(tocados);
        // Closes the cursor but keeps the statement prepared, ready for the next execute.
        isc_dsql_free_statement(st, &m_stmt, DSQL_close);
        isc_commit_transaction(st, &tr);
        return linhas;
    }

    // A text value into a blob parameter, the blob written in Tr.
    void LigaBlob(int i, const QByteArray &Texto, isc_tr_handle *Tr)
    {
        // Tr must also be the transaction that then runs the statement, because a new blob's id is
        // good only there until it is stored in a row.
        ISC_STATUS_ARRAY st;
        isc_blob_handle b = 0;
        ISC_QUAD id;
        if (isc_create_blob2(st, m_db, Tr, &b, &id, 0, nullptr)) Falha(st, "create blob");
        // A segment's length is an unsigned short, so the text goes in pieces: 70000 bytes become
        // 32768, 32768 and 4464. Empty text makes an empty blob, not a null.
        for (qsizetype at = 0; at < Texto.size(); at += 32768) {
            const auto n = static_cast<unsigned short>(std::min<qsizetype>(32768, Texto.size() - at));
            if (isc_put_segment(st, &b, n, Texto.constData() + at)) Falha(st, "put segment");
        }
        if (isc_close_blob(st, &b)) Falha(st, "close blob");
        // The parameter carries the blob's id, not its text.
        std::memcpy(m_in->sqlvar[i].sqldata, &id, sizeof id);
        m_inInd[size_t(i)] = 0;
    }

    int Colunas() const { return m_out->sqld; }
    QByteArray Nome(int c) const
    {
        const XSQLVAR &v = m_out->sqlvar[c];
        // The name is taken by its length, as the library does not promise a terminating null.
        return QByteArray(v.aliasname, v.aliasname_length);
    }

    // Runs the statement in Tr and fetches every row (or the first Maximo),
    // each column as its text (a null as a null array).
    std::vector<std::vector<QByteArray>> Linhas(isc_tr_handle *Tr, int Maximo = -1)
    {
        ISC_STATUS_ARRAY st;
        if (isc_dsql_execute(st, Tr, &m_stmt, 1, m_in->sqld ? m_in : nullptr)) Falha(st, "execute");
        std::vector<std::vector<QByteArray>> r;
        // A statement without columns has been executed by now and has no cursor to fetch from or
        // close.
        if (m_out->sqld == 0) return r;
        ISC_STATUS rc = 100;
        while ((Maximo < 0 || int(r.size()) < Maximo) && (rc = isc_dsql_fetch(st, &m_stmt, 1, m_out)) == 0) {
            std::vector<QByteArray> linha(size_t(m_out->sqld));
            // Each fetch overwrites the same buffers, so the values are copied out as text before
            // the next one. A null column stays a null array, distinct from an empty text.
            for (int c = 0; c < m_out->sqld; ++c)
                if (*m_out->sqlvar[c].sqlind >= 0) linha[size_t(c)] = Texto(m_out->sqlvar[c], Tr);
            r.push_back(std::move(linha));
        }
        if (rc != 0 && rc != 100) Falha(st, "fetch");
        isc_dsql_free_statement(st, &m_stmt, DSQL_close);
        return r;
    }

private:
    // Tr matters only for blobs, whose content is read in the transaction that fetched the row.
    QByteArray Texto(const XSQLVAR &x, isc_tr_handle *Tr)
    {
        const char *d = x.sqldata;
        // Puts the decimal point into a scaled integer: 123456 at scale -2 gives 1234.56. The sign
        // is written apart because -5 at scale -2 has a whole part of 0, which would lose it; the
        // result is -0.05.
        auto escalado = [&x](qint64 n) {
            if (x.sqlscale >= 0) return QByteArray::number(n);
            qint64 p = 1;
            for (int k = 0; k < -x.sqlscale; ++k) p *= 10;
            const qint64 a = n < 0 ? -n : n;
            return (n < 0 ? QByteArray("-") : QByteArray()) + QByteArray::number(a / p) + '.' +
                   QByteArray::number(a % p).rightJustified(-x.sqlscale, '0');
        };
        switch (x.sqltype & ~1) {
        case SQL_VARYING: {
            short n;
            std::memcpy(&n, d, 2);
            return QByteArray(d + 2, n);
        }
        // The padding blanks of a CHAR are kept, so callers trim when they need to.
        case SQL_TEXT: return QByteArray(d, x.sqllen);
        case SQL_SHORT: { short n; std::memcpy(&n, d, 2); return escalado(n); }
        case SQL_LONG: { ISC_LONG n; std::memcpy(&n, d, 4); return escalado(n); }
        case SQL_INT64: { ISC_INT64 n; std::memcpy(&n, d, 8); return escalado(n); }
        case SQL_DOUBLE: { double n; std::memcpy(&n, d, 8); return QByteArray::number(n); }
        case SQL_FLOAT: { float n; std::memcpy(&n, d, 4); return QByteArray::number(double(n)); }
        case SQL_BOOLEAN: return *d ? QByteArray("true") : QByteArray("false");
        case SQL_TYPE_DATE: {
            ISC_DATE n;
            std::memcpy(&n, d, 4);
            return QDate::fromJulianDay(qint64(n) + 2400001).toString(Qt::ISODate).toLatin1();
        }
        case SQL_TYPE_TIME: {
            ISC_TIME n;
            std::memcpy(&n, d, 4);
            return QTime::fromMSecsSinceStartOfDay(int(n / 10)).toString(Qt::ISODate).toLatin1();
        }
        case SQL_TIMESTAMP: {
            ISC_TIMESTAMP n;
            std::memcpy(&n, d, sizeof n);
            return QDateTime(QDate::fromJulianDay(qint64(n.timestamp_date) + 2400001),
                             QTime::fromMSecsSinceStartOfDay(int(n.timestamp_time / 10)))
                .toString(Qt::ISODate)
                .toLatin1();
        }
        case SQL_BLOB: {
            ISC_STATUS_ARRAY st;
            isc_blob_handle b = 0;
            ISC_QUAD id;
            std::memcpy(&id, d, sizeof id);
            if (isc_open_blob2(st, m_db, Tr, &b, &id, 0, nullptr)) Falha(st, "open blob");
            QByteArray t;
            char buf[32768];
            // A return of 0 delivers a whole segment, and isc_segment one larger than the buffer,
            // whose rest comes with the next call. Both bring n bytes to append; any other status
            // ends the loop.
            unsigned short n = 0;
            while (isc_get_segment(st, &b, &n, sizeof buf, buf) == 0 || st[1] == isc_segment) t.append(buf, n);
            isc_close_blob(st, &b);
            return t;
        }
        default: std::abort();
        }
    }

    // Points each variable at its own buffer and null indicator. The vectors must not be resized
    // afterwards, or the area would keep stale addresses.
    static void Areas(XSQLDA *da, std::vector<QByteArray> &bufs, std::vector<short> &inds)
    {
        bufs.resize(size_t(da->sqld));
        inds.assign(size_t(da->sqld), 0);
        for (int i = 0; i < da->sqld; ++i) {
            XSQLVAR &v = da->sqlvar[i];
            // Marks the variable as nullable whatever was described, so that its indicator is in
            // use and the readers can test it on every column.
            v.sqltype |= 1;
            // The spare bytes make room for the two-byte length in front of a VARCHAR.
            bufs[size_t(i)] = QByteArray(v.sqllen + 8, '\0');
            v.sqldata = bufs[size_t(i)].data();
            v.sqlind = &inds[size_t(i)];
        }
    }

    isc_db_handle *m_db;
    isc_stmt_handle m_stmt = 0;
    XSQLDA *m_out = nullptr;
    XSQLDA *m_in = nullptr;
    // These own the memory that sqldata and sqlind point to, so they must live as long as the
    // areas are used.
    std::vector<QByteArray> m_outBuf, m_inBuf;
    std::vector<short> m_outInd, m_inInd;
};

} // namespace AncoraFirebird
