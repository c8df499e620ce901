/*
 * Runs the database layer against a Firebird database and checks what comes back: placeholder
 * parsing, values by type, reuse of prepared statements, preparing in the background, failures to
 * open, and texts measured against their columns. One test needs no connection and one opens its
 * own; the others share a fixture whose connection gets a table T before the test body runs.
 * Values go in through one SqlQuery and are read by a SELECT, so binding and fetching are checked
 * together. The tests on reuse also ask the engine, from a second attachment, how many copies of a
 * statement it holds.
 */
#include "platform/Connection.h"
#include "platform/SqlScript.h"
#include "support/BancoVazio.h"

#include <QDate>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Two results are compared for each text: the SQL with "?" in place of the names, and the list of
// names in order of position. Names come out in upper case, and a repeated one is listed again:
// ":a, :B, :ID, :a" gives A, B, ID, A, one entry for each "?". A name does not start with a digit,
// so ":1" stays as written, and an unclosed quote or comment runs to the end of the text.
TEST(SqlQueryParams, NamedPlaceholdersOutsideQuotesAndComments)
{
    struct Case { const char *sql; const char *parsed; QStringList names; };
    const Case cases[] = {
        {"SELECT * FROM T WHERE ID = :ID", "SELECT * FROM T WHERE ID = ?", {"ID"}},
        {"UPDATE T SET A = :a, B = :B WHERE ID = :ID AND X = :a", "UPDATE T SET A = ?, B = ? WHERE ID = ? AND X = ?",
         {"A", "B", "ID", "A"}},
        {"SELECT ':NOT' FROM T WHERE H = '10:30' AND N = :N", "SELECT ':NOT' FROM T WHERE H = '10:30' AND N = ?", {"N"}},
        {"SELECT 1 -- :X\nFROM T /* :Y */ WHERE A = ?", "SELECT 1 -- :X\nFROM T /* :Y */ WHERE A = ?", {""}},
        {"SELECT 'it''s :A' FROM T", "SELECT 'it''s :A' FROM T", {}},
        {":A", "?", {"A"}},
        {"SELECT /* x */:B$1 FROM T WHERE \"C:D\" = :_e", "SELECT /* x */? FROM T WHERE \"C:D\" = ?", {"B$1", "_E"}},
        {"SELECT 1 FROM T WHERE A = :1 -- :X", "SELECT 1 FROM T WHERE A = :1 -- :X", {}},
        {"SELECT ':A", "SELECT ':A", {}},
        {"SELECT 1 /* :A", "SELECT 1 /* :A", {}},
    };
    for (const Case &c : cases) {
        QStringList names;
        EXPECT_EQ(SqlQuery::parseNamedParams(QString::fromLatin1(c.sql), &names), QString::fromLatin1(c.parsed)) << c.sql;
        EXPECT_EQ(names, c.names) << c.sql;
    }
}

// Adds the table T to what the base fixture sets up. T has a column for each type under test, and
// its primary key gives the tests a duplicate to provoke.
class ConnectionTest : public BancoVazioTest {
protected:
    void SetUp() override
    {
        BancoVazioTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so it is asked for here.
        // Without the check the CREATE TABLE would run on a connection that may not be open.
        if (HasFatalFailure()) return;
        conn.executeImmediate(QStringLiteral(
            "CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(60), VALOR NUMERIC(18,4), "
            "DATA DATE, HORA TIME, QUANDO TIMESTAMP, TEXTO BLOB SUB_TYPE 1, BIN BLOB SUB_TYPE 0, FIXO CHAR(5), "
            "GRANDE BIGINT, REAL_ DOUBLE PRECISION)"));
    }
};

TEST_F(ConnectionTest, ValuesRoundTripExactly)
{
    // Values are chosen so that a conversion through a narrower or inexact type would show as a
    // difference.
    SqlQuery ins(conn);
    ins.prepare(QStringLiteral("INSERT INTO T (ID, NOME, VALOR, DATA, HORA, QUANDO, TEXTO, BIN, FIXO, GRANDE, REAL_) "
                               "VALUES (:ID, :NOME, :VALOR, :DATA, :HORA, :QUANDO, :TEXTO, :BIN, :FIXO, :GRANDE, :REAL_)"));
    // 70003 characters, more than the 65535 bytes one blob segment can hold, so the text cannot
    // travel in a single piece. The accented end shows that the tail arrives and is decoded.
    const QString longText = QString(70000, u'x') + QStringLiteral("ção");
    ins.bindValue(QStringLiteral("ID"), 1);
    ins.bindValue(QStringLiteral("NOME"), QStringLiteral("João & Ação"));
    // The raw value counts ten-thousandths: 12345678 is 1234.5678, which uses all four decimals of
    // NUMERIC(18,4).
    ins.bindValue(QStringLiteral("VALOR"), QVariant::fromValue(Currency::fromRaw(12345678)));
    ins.bindValue(QStringLiteral("DATA"), QDate(2026, 12, 15));
    ins.bindValue(QStringLiteral("HORA"), QTime(23, 59, 58));
    ins.bindValue(QStringLiteral("QUANDO"), QDateTime(QDate(1999, 1, 2), QTime(3, 4, 5, 600)));
    ins.bindValue(QStringLiteral("TEXTO"), longText);
    // The length is given because the bytes start with a zero, where a plain C string would end.
    ins.bindValue(QStringLiteral("BIN"), QByteArray("\x00\x01\xff", 3));
    ins.bindValue(QStringLiteral("FIXO"), QStringLiteral("ab"));
    // This is 2^53 + 1, the first whole number a double cannot hold: passed through one it would
    // come back ending in 992.
    ins.bindValue(QStringLiteral("GRANDE"), qlonglong(9007199254740993LL));
    ins.bindValue(QStringLiteral("REAL_"), 0.1);
    ins.exec();
    EXPECT_EQ(ins.rowsAffected(), 1);

    SqlQuery q(conn);
    q.exec(QStringLiteral("SELECT * FROM T WHERE ID = ?"), {1});
    ASSERT_EQ(q.rowCount(), 1);
    auto v = [&](const char *name) { return q.value(0, q.columnIndex(QString::fromLatin1(name))); };
    EXPECT_EQ(v("NOME").toString(), QStringLiteral("João & Ação"));
    EXPECT_EQ(v("VALOR").value<Currency>().raw(), 12345678);
    EXPECT_EQ(q.columns()[q.columnIndex(QStringLiteral("VALOR"))].kind, FieldKind::Numeric);
    EXPECT_EQ(v("DATA").toDate(), QDate(2026, 12, 15));
    EXPECT_EQ(v("HORA").toTime(), QTime(23, 59, 58));
    EXPECT_EQ(v("QUANDO").toDateTime(), QDateTime(QDate(1999, 1, 2), QTime(3, 4, 5, 600)));
    EXPECT_EQ(v("TEXTO").toString(), longText);
    EXPECT_EQ(v("BIN").toByteArray(), QByteArray("\x00\x01\xff", 3));
    EXPECT_EQ(v("FIXO").toString(), QStringLiteral("ab"));   // trailing blanks of CHAR trimmed
    EXPECT_EQ(v("GRANDE").toLongLong(), 9007199254740993LL);
    EXPECT_DOUBLE_EQ(v("REAL_").toDouble(), 0.1);

    // Money typed as text reaches the column exactly, too.
    SqlQuery upd(conn);
    // The smallest amount the column holds, given as text: 0.0001 must be stored as raw 1, neither
    // rounded to zero nor passed through a double.
    upd.exec(QStringLiteral("UPDATE T SET VALOR = :V WHERE ID = 1"), {QStringLiteral("0.0001")});
    q.exec(QStringLiteral("SELECT VALOR FROM T"));
    EXPECT_EQ(q.value(0, 0).value<Currency>().raw(), 1);
}

// Each fetched type as it comes out of a row read whole: nulls among
// values, negative numerics of each storage size, empty and accented texts
// on both sides of sixteen characters, several texts in one row.
TEST_F(ConnectionTest, FetchedValuesByType)
{
    // N42, N92 and N152 are stored by the engine in 16, 32 and 64 bits, so the three take
    // different paths when a numeric is read.
    conn.executeImmediate(QStringLiteral(
        "CREATE TABLE TV (ID INTEGER NOT NULL PRIMARY KEY, PEQ SMALLINT, INT_ INTEGER, N42 NUMERIC(4,2), "
        "N92 NUMERIC(9,2), N152 NUMERIC(15,2), FL FLOAT, DT DATE, HR TIME, TS TIMESTAMP, FX CHAR(6), "
        "V1 VARCHAR(40), V2 VARCHAR(40), MEMO BLOB SUB_TYPE 1, B BOOLEAN)"));
    // Amounts are written in ten-thousandths whatever the scale of the column: -123400 is -12.34
    // in N42, and -12345678900 is -1234567.89 in N92.
    const auto money = [](qint64 raw) { return QVariant::fromValue(Currency::fromRaw(raw)); };
    const auto latin1 = [](const char *utf8) { return QVariant(QString::fromUtf8(utf8)); };
    // An invalid QVariant stands for NULL both ways: bound as one, and expected back as one.
    const QVariant null;
    const QStringList cols = {"PEQ", "INT_", "N42", "N92", "N152", "FL", "DT", "HR", "TS", "FX", "V1", "V2", "MEMO", "B"};
    struct Case { QVariantList values; };   // in the order of cols; as they must come back
    // The fourth row has V1 at exactly 16 characters and V2 at 17, the two sides of the limit. The
    // values for FL, -1.5 and 0.25, are exact in single precision, so they compare equal after
    // being stored in a FLOAT.
    const Case cases[] = {
        {{null, null, null, null, null, null, null, null, null, null, null, null, null, null}},
        {{-7, -123456, money(-123400), money(-12345678900), money(-98765432105500), -1.5, QDate(1899, 12, 30),
          QTime(0, 0, 0, 1), QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59, 999)), QStringLiteral("ab"),
          latin1("Ação, maçã e pão à venda"), latin1("ü"), latin1("memo ç"), true}},
        {{0, 0, money(0), money(-100), money(-300), 0.25, QDate(2026, 1, 1), QTime(12, 0), null, QString(""),
          QString(""), QStringLiteral("x"), QString(""), false}},
        {{null, 1, null, money(100), null, null, null, null, null, latin1("çãõ"),
          latin1("ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏ"), latin1("ÿabcdefghijklmnop"), null, null}},
        {{null, null, null, null, null, null, null, null, null, null, latin1("só um texto"), null, null, null}},
    };
    SqlQuery ins(conn);
    // The first "?" is the ID and the repeated part adds one for each name in cols, so column i is
    // bound at position i + 1 below.
    ins.prepare(QStringLiteral("INSERT INTO TV (ID, %1) VALUES (?%2)").arg(cols.join(QStringLiteral(", ")), QString(", ?").repeated(cols.size())));
    int id = 0;
    for (const Case &c : cases) {
        // IDs follow the order of the cases, which lets the SELECT ordered by ID match row r with
        // cases[r].
        ins.bindValue(0, ++id);
        for (int i = 0; i < cols.size(); ++i) ins.bindValue(i + 1, c.values[i]);
        ins.exec();
    }
    SqlQuery q(conn);
    q.exec(QStringLiteral("SELECT %1 FROM TV ORDER BY ID").arg(cols.join(QStringLiteral(", "))));
    ASSERT_EQ(q.rowCount(), int(std::size(cases)));
    for (int r = 0; r < q.rowCount(); ++r)
        for (int i = 0; i < cols.size(); ++i) {
            const QVariant &want = cases[r].values[i];
            const QVariant &got = q.value(r, i);
            SCOPED_TRACE(QStringLiteral("row %1, %2").arg(r + 1).arg(cols[i]).toStdString());
            // A null has no type to compare, so it is settled before the type check.
            if (!want.isValid()) { EXPECT_FALSE(got.isValid()); continue; }
            // The type is checked before the value because QVariant converts on request: a number
            // delivered as text would still pass through toString() or toInt().
            ASSERT_EQ(got.userType(), want.userType());
            if (want.userType() == qMetaTypeId<Currency>()) {
                EXPECT_EQ(got.value<Currency>().raw(), want.value<Currency>().raw());
            } else if (want.typeId() == QMetaType::QString) {
                EXPECT_EQ(got.toString(), want.toString());
                // In Qt an empty QString equals a null one, so the comparison above cannot tell an
                // empty text from a missing one. MEMO is left out of this stricter check.
                if (cols[i] != QStringLiteral("MEMO")) {
                    EXPECT_FALSE(got.toString().isNull());   // empty, not null
                }
            } else {
                EXPECT_EQ(got, want);
            }
        }
}

// The texts of one row read whole stay values of their own: one changed
// leaves the others, and one kept alone grows as any string does.
TEST_F(ConnectionTest, TextsOfARowStandAlone)
{
    SqlQuery(conn).exec(QStringLiteral("INSERT INTO T (ID, NOME, FIXO) VALUES (1, ?, ?)"),
                        {QString::fromUtf8("José da Conceição Araújo"), QStringLiteral("abc")});
    QString nome, fixo, nomeOutraVez;
    {
        // The query and its rows end with this block while the three strings live on, so the
        // strings must not depend on memory released with the row. NOME is selected twice to have
        // two equal texts from the same row.
        SqlQuery q(conn);
        q.exec(QStringLiteral("SELECT NOME, FIXO, NOME FROM T"));
        auto rows = q.takeRows();
        nome = rows[0][0].toString();
        fixo = rows[0][1].toString();
        nomeOutraVez = rows[0][2].toString();
    }
    // Growing this string must not write over its neighbours from the same row, which the next
    // checks read.
    nome += QStringLiteral(" Filho");
    EXPECT_EQ(nome, QString::fromUtf8("José da Conceição Araújo Filho"));
    EXPECT_EQ(fixo, QStringLiteral("abc"));
    EXPECT_EQ(nomeOutraVez, QString::fromUtf8("José da Conceição Araújo"));
    nomeOutraVez.clear();
    QStringList reuse;   // would take the memory of a text freed too soon
    // Lengths 1, 4, 7 up to 397 ask the allocator for blocks of many sizes, so that memory
    // released by mistake would probably be filled with "z" before fixo is read again.
    for (int n = 1; n < 400; n += 3) reuse << QString(n, u'z');
    EXPECT_EQ(fixo, QStringLiteral("abc"));
    // Growth at the front and then at the back makes the string find room on both sides, as one
    // with its own buffer does.
    fixo.prepend(QStringLiteral("<<"));
    fixo.append(QString(50, u'w'));
    EXPECT_EQ(fixo, QStringLiteral("<<abc") + QString(50, u'w'));
    // QString promises a zero after its last character through utf16(), and C interfaces rely on
    // it. It has to hold after the text has grown, too.
    EXPECT_EQ(fixo.utf16()[fixo.size()], 0);
    fixo.chop(50);
    EXPECT_EQ(fixo, QStringLiteral("<<abc"));
    EXPECT_EQ(nome, QString::fromUtf8("José da Conceição Araújo Filho"));
}

TEST_F(ConnectionTest, NullsAndRefusals)
{
    SqlQuery ins(conn);
    ins.exec(QStringLiteral("INSERT INTO T (ID, NOME, VALOR, DATA) VALUES (?, ?, ?, ?)"), {2, QVariant(), QVariant(), QVariant()});
    SqlQuery q(conn);
    q.exec(QStringLiteral("SELECT NOME, VALOR, DATA FROM T WHERE ID = 2"));
    for (int c = 0; c < 3; ++c) EXPECT_FALSE(q.value(0, c).isValid()) << c;

    // Caught by hand and not with EXPECT_THROW because the exception itself is examined: callers
    // can tell a duplicate key from other database errors.
    try {
        ins.exec(QStringLiteral("INSERT INTO T (ID) VALUES (?)"), {2});
        FAIL() << "duplicate key accepted";
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(e.isUniqueViolation());
        EXPECT_FALSE(e.message().isEmpty());
    }
    EXPECT_THROW(q.exec(QStringLiteral("SELECT NADA FROM T")), EDatabaseError);
    // The statement has no parameter of that name. Binding raises an error at once, so a misspelt
    // name does not go unnoticed.
    EXPECT_THROW(q.bindValue(QStringLiteral("NAO_EXISTE"), 1), EVelmorante);
}

TEST_F(ConnectionTest, TransactionGuardRollsBackUnlessCommitted)
{
    {
        // The guard leaves its scope without commit(), so its destructor undoes row 10. The second
        // block commits row 11, the one row left at the end.
        Transaction t(conn);
        SqlQuery(conn).exec(QStringLiteral("INSERT INTO T (ID) VALUES (10)"));
    }
    {
        Transaction t(conn);
        SqlQuery(conn).exec(QStringLiteral("INSERT INTO T (ID) VALUES (11)"));
        t.commit();
    }
    SqlQuery q(conn);
    q.exec(QStringLiteral("SELECT ID FROM T ORDER BY ID"));
    ASSERT_EQ(q.rowCount(), 1);
    EXPECT_EQ(q.value(0, 0).toInt(), 11);
}

TEST_F(ConnectionTest, GeneratorsAndIdentifiers)
{
    conn.executeImmediate(QStringLiteral("CREATE GENERATOR GEN_T_ID"));
    EXPECT_EQ(conn.GenId(QStringLiteral("GEN_T_ID")), 1);
    EXPECT_EQ(conn.GenId(QStringLiteral("GEN_T_ID")), 2);
    // The name is refused because it is no identifier: placed in the text of a query, it would
    // close the call and turn the rest into a comment.
    EXPECT_THROW(conn.GenId(QStringLiteral("GEN_T_ID, 1) FROM RDB$DATABASE; --")), EVelmorante);
}

namespace {

// Statements of this attachment the engine holds prepared with the text.
int PreparedCopies(Connection &conn, const QString &sql)
{
    // Monitoring tables show a snapshot fixed for the transaction that reads them, so a new
    // attachment is opened to see the present state. It also keeps this query out of the
    // statements of conn.
    Connection probe;
    probe.setParams(conn.params());
    probe.open();
    SqlQuery q(probe);
    // The probe leaves itself out but counts the other attachments together, so the number is that
    // of conn only while no further connection is open. The text must match what the engine
    // received, with "?" and not names.
    q.exec(QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS S JOIN MON$ATTACHMENTS A "
                          "ON A.MON$ATTACHMENT_ID = S.MON$ATTACHMENT_ID "
                          "WHERE S.MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND S.MON$SQL_TEXT = ?"),
           {sql});
    return q.value(0, 0).toInt();
}

} // namespace

TEST_F(ConnectionTest, StatementPreparedOnceReusedWithNewParameters)
{
    SqlQuery ins(conn);
    for (int id : {1, 2, 3}) ins.exec(QStringLiteral("INSERT INTO T (ID, NOME) VALUES (?, ?)"), {id, QStringLiteral("N%1").arg(id)});
    const QString sql = QStringLiteral("SELECT NOME FROM T WHERE ID = ?");
    // Queries alive at once, each with its own values, share one prepared statement.
    SqlQuery a(conn), b(conn), c(conn);
    // The results are read after all three queries have run, so a run that disturbed the rows of
    // another query on the shared statement would show here.
    a.exec(sql, {1});
    b.exec(sql, {2});
    c.prepare(sql);
    c.bindValue(0, 3);
    c.exec();
    ASSERT_EQ(a.rowCount(), 1);
    EXPECT_EQ(a.value(0, 0).toString(), QStringLiteral("N1"));
    EXPECT_EQ(b.value(0, 0).toString(), QStringLiteral("N2"));
    EXPECT_EQ(c.value(0, 0).toString(), QStringLiteral("N3"));
    a.exec(sql, {4});
    EXPECT_EQ(a.rowCount(), 0);
    // A comparison with NULL is never true in SQL, so no row comes back. It also shows that the
    // null replaces the 2 bound before.
    b.exec(sql, {QVariant()});
    EXPECT_EQ(b.rowCount(), 0);
    // Five runs from three query objects, and still a single statement in the engine.
    EXPECT_EQ(PreparedCopies(conn, sql), 1);
    // A refused run leaves the statement good for the next one.
    const QString insert = QStringLiteral("INSERT INTO T (ID, NOME) VALUES (?, ?)");
    EXPECT_THROW(ins.exec(insert, {1, QStringLiteral("repetido")}), EDatabaseError);
    ins.exec(insert, {5, QStringLiteral("N5")});
    a.exec(sql, {5});
    EXPECT_EQ(a.value(0, 0).toString(), QStringLiteral("N5"));
    // This is the text used to fill the table at the start, so the first inserts, the refused one
    // and the last share one statement.
    EXPECT_EQ(PreparedCopies(conn, insert), 1);
}

TEST_F(ConnectionTest, ReconnectPreparesAgain)
{
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM T WHERE ID > ?");
    SqlQuery q(conn);
    q.exec(sql, {0});
    EXPECT_EQ(q.value(0, 0).toInt(), 0);
    // Prepared statements belong to their attachment and end with it. The query q outlives this
    // one, so it must notice the change and prepare again.
    conn.close();
    conn.open();
    SqlQuery(conn).exec(QStringLiteral("INSERT INTO T (ID) VALUES (1)"));
    q.exec(sql, {0});            // the same query object, on the new attachment
    EXPECT_EQ(q.value(0, 0).toInt(), 1);
    SqlQuery other(conn);
    other.exec(sql, {0});
    EXPECT_EQ(other.value(0, 0).toInt(), 1);
    // Without a text, exec() repeats the last statement with the values already bound, here 0.
    q.exec();
    EXPECT_EQ(q.value(0, 0).toInt(), 1);
    EXPECT_EQ(PreparedCopies(conn, sql), 1);
}

TEST_F(ConnectionTest, SchemaChangeDropsPreparedStatements)
{
    const QString sql = QStringLiteral("SELECT * FROM T WHERE ID = ?");
    SqlQuery held(conn);
    held.exec(sql, {1});
    // The columns are known even though the table has no rows, since they come from the
    // description of the prepared statement. A statement kept from before the ALTER would go on
    // reporting the old number.
    const int before = static_cast<int>(held.columns().size());
    SqlQuery(conn).exec(QStringLiteral("SELECT ID FROM T"));

    // The upgrade's road: a script of DDL.
    SqlScript upgrade(conn);
    EXPECT_EQ(upgrade.run(QStringLiteral("ALTER TABLE T ADD EXTRA1 INTEGER;\n")), 0);
    SqlQuery q(conn);
    q.exec(sql, {1});
    EXPECT_EQ(static_cast<int>(q.columns().size()), before + 1);
    held.exec();                 // a query kept from before sees the new table too
    EXPECT_EQ(static_cast<int>(held.columns().size()), before + 1);

    // DDL run as a statement of the query class.
    SqlQuery(conn).exec(QStringLiteral("ALTER TABLE T ADD EXTRA2 VARCHAR(10)"));
    q.exec(sql, {1});
    EXPECT_EQ(static_cast<int>(q.columns().size()), before + 2);
    EXPECT_GE(q.columnIndex(QStringLiteral("EXTRA2")), 0);

    // Statements kept prepared on a table do not hold it from being dropped.
    conn.executeImmediate(QStringLiteral("CREATE TABLE T2 (ID INTEGER)"));
    // Two kinds of statement are left prepared on T2, one that writes and one that reads. The
    // engine refuses to drop a table that a prepared statement still uses, so both must be
    // released first.
    SqlQuery(conn).exec(QStringLiteral("INSERT INTO T2 VALUES (?)"), {1});
    SqlQuery(conn).exec(QStringLiteral("SELECT ID FROM T2 WHERE ID = ?"), {1});
    EXPECT_NO_THROW(conn.executeImmediate(QStringLiteral("DROP TABLE T2")));
    // The same text ran a moment ago. It must now fail in the engine, which shows that no earlier
    // copy of it is used.
    EXPECT_THROW(SqlQuery(conn).exec(QStringLiteral("SELECT ID FROM T2 WHERE ID = ?"), {1}), EDatabaseError);

    // Nor one a query still holds after many others pushed it out of the cache.
    conn.executeImmediate(QStringLiteral("CREATE TABLE T3 (ID INTEGER)"));
    SqlQuery kept(conn);
    kept.exec(QStringLiteral("INSERT INTO T3 VALUES (?)"), {1});
    // A hundred different texts, each needing a statement of its own, push out the one on T3 while
    // kept still refers to it.
    for (int i = 0; i < 100; ++i) SqlQuery(conn).exec(QStringLiteral("SELECT %1 FROM RDB$DATABASE").arg(i));
    EXPECT_NO_THROW(conn.executeImmediate(QStringLiteral("DROP TABLE T3")));
    EXPECT_THROW(kept.exec(), EDatabaseError);
}

// A statement prepared on another thread while this one goes on using the
// attachment: it runs nothing, holds no table from DDL, and a failed one or
// the attachment's end in the middle of one leave the connection working.
TEST_F(ConnectionTest, AStatementPreparedInTheBackgroundLeavesTheAttachmentAsItWas)
{
    // The wait answers true only for a preparation that ran and succeeded, and hands its result
    // over once: a second call in a row gives false.
    EXPECT_FALSE(conn.waitBackgroundPrepare());   // none ran
    // ID 1 is left for this statement alone. Had it been executed, the table would show 20 rows
    // and a lowest ID of 1, not the 19 rows from 2 to 20.
    conn.prepareInBackground(QStringLiteral("INSERT INTO T (ID, NOME) VALUES (1, 'do fundo')"));
    SqlQuery q(conn);
    for (int i = 2; i <= 20; ++i) q.exec(QStringLiteral("INSERT INTO T (ID) VALUES (?)"), {i});
    q.exec(QStringLiteral("SELECT COUNT(*), MIN(ID) FROM T"));
    EXPECT_EQ(q.value(0, 0).toInt(), 19);
    EXPECT_EQ(q.value(0, 1).toInt(), 2);   // prepared, never executed
    EXPECT_TRUE(conn.waitBackgroundPrepare());
    EXPECT_FALSE(conn.waitBackgroundPrepare());

    // DDL waits for it (its statement would hold the table), its result kept.
    for (int i = 0; i < 2; ++i) {
        // The loop takes both roads of DDL, executeImmediate() and SqlQuery, each with a
        // preparation on the same table possibly still going on.
        conn.prepareInBackground(QStringLiteral("SELECT NOME FROM T WHERE ID = ?"));
        if (i == 0) conn.executeImmediate(QStringLiteral("ALTER TABLE T ADD EXTRA1 INTEGER"));
        else SqlQuery(conn).exec(QStringLiteral("ALTER TABLE T ADD EXTRA2 INTEGER"));
        EXPECT_TRUE(conn.waitBackgroundPrepare()) << i;
    }

    conn.prepareInBackground(QStringLiteral("SELECT NADA FROM NENHUMA"));
    EXPECT_FALSE(conn.waitBackgroundPrepare());
    // close() comes straight after, so the attachment may end with the preparation still running;
    // it must neither hang nor leave a result behind.
    conn.prepareInBackground(QStringLiteral("SELECT NOME FROM T"));
    conn.close();
    EXPECT_FALSE(conn.waitBackgroundPrepare());   // close() took its result
    conn.prepareInBackground(QStringLiteral("SELECT NOME FROM T"));   // closed: nothing to prepare on
    EXPECT_FALSE(conn.waitBackgroundPrepare());
    conn.open();
    // Naming both new columns proves that the two ALTER statements took effect, and the 19 rows
    // that the reconnection lost nothing.
    q.exec(QStringLiteral("SELECT COUNT(*) FROM T WHERE EXTRA1 IS NULL AND EXTRA2 IS NULL"));
    EXPECT_EQ(q.value(0, 0).toInt(), 19);
}

// Three ways to fail: a file that does not exist, a file that is no database, and no path at all.
// The first two are errors of the engine, the last one of the program.
TEST(Connection, OpenFailuresRaise)
{
    QTemporaryDir dir;
    Connection c;
    ConnectionParams p;
    p.database = dir.filePath(QStringLiteral("missing.fdb"));
    c.setParams(p);
    EXPECT_THROW(c.open(), EDatabaseError);
    EXPECT_FALSE(c.isOpen());

    QFile junk(dir.filePath(QStringLiteral("junk.fdb")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(20000, 'z'));
    // Closing writes out the buffered bytes, so the engine finds all 20000 of them when it opens
    // the file.
    junk.close();
    p.database = junk.fileName();
    c.setParams(p);
    EXPECT_THROW(c.open(), EDatabaseError);

    p.database.clear();
    c.setParams(p);
    EXPECT_THROW(c.open(), EVelmorante);
}

// Values bound in the statement's own types where they hold, and as before
// where they do not: what is stored, what is refused, and the counts.
TEST_F(ConnectionTest, BindingInTheDescribedTypesKeepsValuesRefusalsAndCounts)
{
    // The M columns differ in scale and storage, so one amount bound to several of them is rounded
    // differently in each.
    conn.executeImmediate(QStringLiteral("CREATE TABLE B (ID INTEGER NOT NULL PRIMARY KEY, CURTO VARCHAR(5), "
                                         "PEQ SMALLINT, M2 NUMERIC(15,2), M9 NUMERIC(9,2), M4 NUMERIC(18,4), M3 NUMERIC(18,3), M0 NUMERIC(18,0))"));
    SqlQuery ins(conn);
    ins.prepare(QStringLiteral("INSERT INTO B (ID, CURTO, PEQ, M2, M9, M4, M3, M0) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    auto dinheiro = [](qint64 raw) { return QVariant::fromValue(Currency::fromRaw(raw)); };
    // An example is the amount with raw 123456789, or 12345.6789: M2 keeps 12345.68 (raw
    // 123456800), M3 12345.679 (raw 123456790), M4 all of it, and M0 12346. The refused
    // 30000000.00 needs 3000000000 hundredths, more than the 32 bits of NUMERIC(9,2) hold.
    const struct {
        QVariant curto, peq, m2, m9;
        bool aceito;
        const char *lido;   // CURTO|PEQ|M2|M9|M4|M3 (money raw)|M0, M4 to M0 given M2's value
    } casos[] = {
        {QStringLiteral("abcde"), 7, dinheiro(12300), dinheiro(-4500), true, "abcde|7|12300|-4500|12300|12300|1"},
        {QStringLiteral(""), -32768, dinheiro(1), dinheiro(0), true, "|-32768|0|0|1|0|0"},            // 0.0001 rounds away
        {QStringLiteral("ção"), 32767, dinheiro(123456789), dinheiro(5), true,
         "ção|32767|123456800|0|123456789|123456790|12346"},
        {QStringLiteral("x"), 1, dinheiro(-10000), dinheiro(10000), true, "x|1|-10000|10000|-10000|-10000|-1"},
        {QStringLiteral("abcdef"), 1, dinheiro(0), dinheiro(0), false, nullptr},                  // too long
        {QStringLiteral("a"), 32768, dinheiro(0), dinheiro(0), false, nullptr},                   // beyond SMALLINT
        {QStringLiteral("a"), 1, dinheiro(0), dinheiro(qint64(30000000) * 10000), false, nullptr}, // beyond NUMERIC(9,2)
        {QVariant(), QVariant(), QVariant(), QVariant(), true, "<null>|<null>|<null>|<null>|<null>|<null>|<null>"},
    };
    int id = 0;
    for (const auto &c : casos) {
        // Refused cases use up a number too, so the ID in a failure message is the position of the
        // case, counted from 1.
        ++id;
        const QVariantList valores{id, c.curto, c.peq, c.m2, c.m9, c.m2, c.m2, c.m2};
        for (int i = 0; i < valores.size(); ++i) ins.bindValue(i, valores[i]);
        if (!c.aceito) {
            // The same prepared insert goes on to the next case, so a refusal must leave it
            // usable; all its parameters are bound again there.
            EXPECT_THROW(ins.exec(), EDatabaseError) << id;
            continue;
        }
        ASSERT_NO_THROW(ins.exec()) << id;
        EXPECT_EQ(ins.rowsAffected(), 1) << id;
        SqlQuery q(conn);
        q.exec(QStringLiteral("SELECT CURTO, PEQ, M2, M9, M4, M3, M0 FROM B WHERE ID = ?"), {id});
        ASSERT_EQ(q.rowCount(), 1) << id;
        QStringList lido;
        for (int col = 0; col < 7; ++col) {
            const QVariant &v = q.value(0, col);
            // Money is written as its raw value and the rest as text. M0 has no decimals and comes
            // back as a plain number, which is why its expected values are not multiplied by ten
            // thousand.
            lido << (v.isNull() ? QStringLiteral("<null>")
                     : v.userType() == qMetaTypeId<Currency>() ? QString::number(v.value<Currency>().raw())
                                                               : v.toString());
        }
        EXPECT_EQ(lido.join(u'|').toStdString(), c.lido) << id;
    }
    // Counts: a one-row insert, an insert of a select, an update of several rows.
    SqlQuery copia(conn);
    // The first three cases were accepted, so IDs 1 to 3 give the copies 101 to 103, the rows the
    // update below counts.
    copia.exec(QStringLiteral("INSERT INTO B (ID, CURTO) SELECT ID + 100, 'copia' FROM B WHERE ID <= 3"));
    EXPECT_EQ(copia.rowsAffected(), 3);
    SqlQuery muda(conn);
    muda.exec(QStringLiteral("UPDATE B SET PEQ = 0 WHERE ID > 100"));
    EXPECT_EQ(muda.rowsAffected(), 3);
    SqlQuery nenhum(conn);
    nenhum.exec(QStringLiteral("DELETE FROM B WHERE ID = -1"));
    EXPECT_EQ(nenhum.rowsAffected(), 0);
}

// Every text parameter declares the length of the buffer it passes, and a
// text longer than its column is refused naming the parameter: lengths 0, 1,
// size - 1, size and size + 1 of VARCHAR and CHAR columns in each character
// set the schema uses, counted in characters ("ç" takes two bytes in UTF8).
TEST_F(ConnectionTest, TextParametersFitTheirColumnsInCharacters)
{
    constexpr int kTamanho = 10;
    QStringList colunas;
    // Six columns come out of the two loops, named after type and character set, such as
    // "VARCHAR_UTF8 VARCHAR(10) CHARACTER SET UTF8".
    for (const char *conjunto : {"ISO8859_1", "UTF8", "NONE"})
        for (const char *tipo : {"VARCHAR", "CHAR"})
            colunas << QStringLiteral("%1_%2 %1(%3) CHARACTER SET %2").arg(QLatin1String(tipo), QLatin1String(conjunto)).arg(kTamanho);
    conn.executeImmediate(QStringLiteral("CREATE TABLE L (ID INTEGER NOT NULL PRIMARY KEY, %1)").arg(colunas.join(QStringLiteral(", "))));
    int id = 0;
    for (const QString &definicao : colunas) {
        // The first word of the definition is the column's name.
        const QString coluna = definicao.section(u' ', 0, 0);
        for (const int n : {0, 1, kTamanho - 1, kTamanho, kTamanho + 1}) {
            SCOPED_TRACE(QStringLiteral("%1, %2 caracteres").arg(coluna).arg(n).toStdString());
            // Ten of these characters take 20 bytes in UTF8 and still fit a column of 10, so a
            // limit counted in bytes would refuse a good text.
            const QString texto(n, u'ç');
            SqlQuery ins(conn);
            const QString sql = QStringLiteral("INSERT INTO L (ID, %1) VALUES (:ID, :TEXTO)").arg(coluna);
            if (n > kTamanho) {
                try {
                    // The list fills the named placeholders in order, ID and then TEXTO, and the
                    // message names the placeholder, not the column.
                    ins.exec(sql, {++id, texto});
                    ADD_FAILURE() << "text longer than its column accepted";
                } catch (const EDatabaseError &e) {
                    EXPECT_EQ(e.message(), QStringLiteral("O texto do campo TEXTO tem %1 caracteres, mais que os %2 que cabem nele.")
                                               .arg(n).arg(kTamanho));
                }
                // By position, the parameter is named by its column.
                SqlQuery upd(conn);
                try {
                    upd.exec(QStringLiteral("UPDATE L SET %1 = ? WHERE ID = ?").arg(coluna), {texto, 1});
                    ADD_FAILURE() << "text longer than its column accepted";
                } catch (const EDatabaseError &e) {
                    EXPECT_TRUE(e.message().startsWith(QStringLiteral("O texto do campo %1 tem").arg(coluna))) << e.message().toStdString();
                }
                // Blanks past the size are dropped, as the server does.
                ins.exec(sql, {++id, QString(kTamanho, u'ç') + QStringLiteral("  ")});
                SqlQuery q(conn);
                q.exec(QStringLiteral("SELECT %1 FROM L WHERE ID = ?").arg(coluna), {id});
                EXPECT_EQ(q.value(0, 0).toString(), QString(kTamanho, u'ç'));
                continue;
            }
            ASSERT_NO_THROW(ins.exec(sql, {++id, texto}));
            SqlQuery q(conn);
            q.exec(QStringLiteral("SELECT %1 FROM L WHERE ID = ?").arg(coluna), {id});
            ASSERT_EQ(q.rowCount(), 1);
            // A CHAR column pads the shorter texts with blanks. They are trimmed on reading, so
            // the same comparison serves both types.
            EXPECT_EQ(q.value(0, 0).toString(), texto);
            // And as a value looked for.
            SqlQuery busca(conn);
            // The ID limits the search to the row just written, since other rows hold texts of the
            // same character.
            busca.exec(QStringLiteral("SELECT ID FROM L WHERE %1 = ? AND ID = ?").arg(coluna), {texto, id});
            EXPECT_EQ(busca.rowCount(), 1);
        }
    }
}

// A busy clinic's list searches walk more pages than the engine's own cache
// of the embedded mode (256) holds: they would read them again at every key.
TEST_F(ConnectionTest, AnEmbeddedAttachmentCachesTwoThousandPages)
{
    // The size of the cache comes from the configuration under the engine's root, so the number
    // means something only when that root is the program's own.
    if (!qEnvironmentVariable("FIREBIRD").endsWith(QStringLiteral("/firebird-root/firebird")))
        GTEST_SKIP() << "the engine's root is the installation's, not the program's";
    SqlQuery q(conn);
    // The engine reports the pages its cache has for this database, so the check is on the value
    // in force and not on a setting.
    q.exec(QStringLiteral("SELECT MON$PAGE_BUFFERS FROM MON$DATABASE"));
    EXPECT_EQ(q.value(0, 0).toInt(), 2048);
}
