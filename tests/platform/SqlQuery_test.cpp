#include "platform/Connection.h"
#include "platform/SqlScript.h"
#include "support/TestEnvironment.h"

#include <QDate>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
    };
    for (const Case &c : cases) {
        QStringList names;
        EXPECT_EQ(SqlQuery::parseNamedParams(QString::fromLatin1(c.sql), &names), QString::fromLatin1(c.parsed)) << c.sql;
        EXPECT_EQ(names, c.names) << c.sql;
    }
}

class ConnectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ConnectionParams p;
        p.database = TestEnv::FreshDatabase(dir.path());
        conn.setParams(p);
        conn.open();
        conn.executeImmediate(QStringLiteral(
            "CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(60), VALOR NUMERIC(18,4), "
            "DATA DATE, HORA TIME, QUANDO TIMESTAMP, TEXTO BLOB SUB_TYPE 1, BIN BLOB SUB_TYPE 0, FIXO CHAR(5), "
            "GRANDE BIGINT, REAL_ DOUBLE PRECISION)"));
    }
    QTemporaryDir dir;
    Connection conn;
};

TEST_F(ConnectionTest, ValuesRoundTripExactly)
{
    SqlQuery ins(conn);
    ins.prepare(QStringLiteral("INSERT INTO T (ID, NOME, VALOR, DATA, HORA, QUANDO, TEXTO, BIN, FIXO, GRANDE, REAL_) "
                               "VALUES (:ID, :NOME, :VALOR, :DATA, :HORA, :QUANDO, :TEXTO, :BIN, :FIXO, :GRANDE, :REAL_)"));
    const QString longText = QString(70000, u'x') + QStringLiteral("ção");
    ins.bindValue(QStringLiteral("ID"), 1);
    ins.bindValue(QStringLiteral("NOME"), QStringLiteral("João & Ação"));
    ins.bindValue(QStringLiteral("VALOR"), QVariant::fromValue(Currency::fromRaw(12345678)));
    ins.bindValue(QStringLiteral("DATA"), QDate(2026, 12, 15));
    ins.bindValue(QStringLiteral("HORA"), QTime(23, 59, 58));
    ins.bindValue(QStringLiteral("QUANDO"), QDateTime(QDate(1999, 1, 2), QTime(3, 4, 5, 600)));
    ins.bindValue(QStringLiteral("TEXTO"), longText);
    ins.bindValue(QStringLiteral("BIN"), QByteArray("\x00\x01\xff", 3));
    ins.bindValue(QStringLiteral("FIXO"), QStringLiteral("ab"));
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
    upd.exec(QStringLiteral("UPDATE T SET VALOR = :V WHERE ID = 1"), {QStringLiteral("0.0001")});
    q.exec(QStringLiteral("SELECT VALOR FROM T"));
    EXPECT_EQ(q.value(0, 0).value<Currency>().raw(), 1);
}

TEST_F(ConnectionTest, NullsAndRefusals)
{
    SqlQuery ins(conn);
    ins.exec(QStringLiteral("INSERT INTO T (ID, NOME, VALOR, DATA) VALUES (?, ?, ?, ?)"), {2, QVariant(), QVariant(), QVariant()});
    SqlQuery q(conn);
    q.exec(QStringLiteral("SELECT NOME, VALOR, DATA FROM T WHERE ID = 2"));
    for (int c = 0; c < 3; ++c) EXPECT_FALSE(q.value(0, c).isValid()) << c;

    try {
        ins.exec(QStringLiteral("INSERT INTO T (ID) VALUES (?)"), {2});
        FAIL() << "duplicate key accepted";
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(e.isUniqueViolation());
        EXPECT_FALSE(e.message().isEmpty());
    }
    EXPECT_THROW(q.exec(QStringLiteral("SELECT NADA FROM T")), EDatabaseError);
    EXPECT_THROW(q.bindValue(QStringLiteral("NAO_EXISTE"), 1), EVelmorante);
}

TEST_F(ConnectionTest, TransactionGuardRollsBackUnlessCommitted)
{
    {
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
    EXPECT_THROW(conn.GenId(QStringLiteral("GEN_T_ID, 1) FROM RDB$DATABASE; --")), EVelmorante);
}

namespace {

// Statements of this attachment the engine holds prepared with the text.
int PreparedCopies(Connection &conn, const QString &sql)
{
    Connection probe;
    probe.setParams(conn.params());
    probe.open();
    SqlQuery q(probe);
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
    b.exec(sql, {QVariant()});
    EXPECT_EQ(b.rowCount(), 0);
    EXPECT_EQ(PreparedCopies(conn, sql), 1);
    // A refused run leaves the statement good for the next one.
    const QString insert = QStringLiteral("INSERT INTO T (ID, NOME) VALUES (?, ?)");
    EXPECT_THROW(ins.exec(insert, {1, QStringLiteral("repetido")}), EDatabaseError);
    ins.exec(insert, {5, QStringLiteral("N5")});
    a.exec(sql, {5});
    EXPECT_EQ(a.value(0, 0).toString(), QStringLiteral("N5"));
    EXPECT_EQ(PreparedCopies(conn, insert), 1);
}

TEST_F(ConnectionTest, ReconnectPreparesAgain)
{
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM T WHERE ID > ?");
    SqlQuery q(conn);
    q.exec(sql, {0});
    EXPECT_EQ(q.value(0, 0).toInt(), 0);
    conn.close();
    conn.open();
    SqlQuery(conn).exec(QStringLiteral("INSERT INTO T (ID) VALUES (1)"));
    q.exec(sql, {0});            // the same query object, on the new attachment
    EXPECT_EQ(q.value(0, 0).toInt(), 1);
    SqlQuery other(conn);
    other.exec(sql, {0});
    EXPECT_EQ(other.value(0, 0).toInt(), 1);
    q.exec();
    EXPECT_EQ(q.value(0, 0).toInt(), 1);
    EXPECT_EQ(PreparedCopies(conn, sql), 1);
}

TEST_F(ConnectionTest, SchemaChangeDropsPreparedStatements)
{
    const QString sql = QStringLiteral("SELECT * FROM T WHERE ID = ?");
    SqlQuery held(conn);
    held.exec(sql, {1});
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
    SqlQuery(conn).exec(QStringLiteral("INSERT INTO T2 VALUES (?)"), {1});
    SqlQuery(conn).exec(QStringLiteral("SELECT ID FROM T2 WHERE ID = ?"), {1});
    EXPECT_NO_THROW(conn.executeImmediate(QStringLiteral("DROP TABLE T2")));
    EXPECT_THROW(SqlQuery(conn).exec(QStringLiteral("SELECT ID FROM T2 WHERE ID = ?"), {1}), EDatabaseError);
}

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
    junk.close();
    p.database = junk.fileName();
    c.setParams(p);
    EXPECT_THROW(c.open(), EDatabaseError);

    p.database.clear();
    c.setParams(p);
    EXPECT_THROW(c.open(), EVelmorante);
}
