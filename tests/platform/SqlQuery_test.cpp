#include "platform/Connection.h"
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
