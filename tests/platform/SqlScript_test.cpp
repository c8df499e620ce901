/*
 * Exercises SqlScript on its own and against a fresh Firebird-style script database, from cutting
 * a script into statements to running them through a Connection. The split cases need no database,
 * as they work on text alone. The run cases open a new database in a temporary directory, run a
 * script and then query the tables to see what was kept. Together they fix how a failed statement
 * and an open transaction affect the rest of a script.
 */
#include "platform/Connection.h"
#include "platform/SqlScript.h"
#include "support/TestEnvironment.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(SqlScriptSplit, TerminatorsQuotesAndSetTerm)
{
    const QString script = QStringLiteral(
        "CREATE TABLE A (X VARCHAR(10));\n"
        "INSERT INTO A VALUES ('a;b');\n"
        "-- a comment; with a semicolon\n"
        "SET TERM ^ ;\n"
        "CREATE TRIGGER A_BI FOR A BEFORE INSERT AS BEGIN NEW.X = 'y'; END^\n"
        "SET TERM ; ^\n"
        "INSERT INTO A VALUES ('c');");
    // Seven lines give four statements: the comment and both SET TERM lines yield none, and the
    // semicolons inside the quoted text and the trigger body cut nothing.
    const QStringList st = SqlScript::split(script);
    ASSERT_EQ(st.size(), 4);
    EXPECT_EQ(st[1], QStringLiteral("INSERT INTO A VALUES ('a;b')"));
    EXPECT_TRUE(st[2].startsWith(QStringLiteral("CREATE TRIGGER")));
    EXPECT_TRUE(st[2].endsWith(QStringLiteral("END")));
    EXPECT_EQ(st[3], QStringLiteral("INSERT INTO A VALUES ('c')"));

    const QStringList caret = SqlScript::split(QStringLiteral("ALTER TABLE A ADD Y INTEGER^UPDATE A SET Y = 1^"),
                                               QStringLiteral("^"));
    EXPECT_EQ(caret, (QStringList{QStringLiteral("ALTER TABLE A ADD Y INTEGER"), QStringLiteral("UPDATE A SET Y = 1")}));
    EXPECT_TRUE(SqlScript::isDefinition(QStringLiteral("/* c */ ALTER TABLE A ADD Z INTEGER")));
    EXPECT_FALSE(SqlScript::isDefinition(QStringLiteral("update A set Y = 2")));
}

TEST(SqlScriptRun, FailingStatementIsReportedAndTheRestRuns)
{
    QTemporaryDir dir;
    Connection c;
    ConnectionParams p;
    p.database = TestEnv::FreshDatabase(dir.path());
    c.setParams(p);
    c.open();

    QStringList failed;
    SqlScript s(c);
    s.setTerminator(QStringLiteral("^"));
    s.setErrorHandler([&](const QString &st, const QString &msg) { failed << st; EXPECT_FALSE(msg.isEmpty()); });
    const int n = s.run(QStringLiteral("CREATE TABLE B (ID INTEGER NOT NULL PRIMARY KEY)^"
                                       "INSERT INTO B VALUES (1)^"
                                       "INSERT INTO B VALUES (1)^"
                                       "ALTER TABLE NAO_EXISTE ADD X INTEGER^"
                                       "INSERT INTO B VALUES (2)^"));
    // Three of the five statements succeed, so the result is not a count of successes; it equals
    // the size of the failed list.
    EXPECT_EQ(n, 2);
    EXPECT_EQ(failed, (QStringList{QStringLiteral("INSERT INTO B VALUES (1)"), QStringLiteral("ALTER TABLE NAO_EXISTE ADD X INTEGER")}));
    SqlQuery q(c);
    q.exec(QStringLiteral("SELECT COUNT(*) FROM B"));
    EXPECT_EQ(q.value(0, 0).toInt(), 2);
}

TEST(SqlScriptRun, DataStatementsJoinTheCallersTransaction)
{
    QTemporaryDir dir;
    Connection c;
    ConnectionParams p;
    p.database = TestEnv::FreshDatabase(dir.path());
    c.setParams(p);
    c.open();
    c.executeImmediate(QStringLiteral("CREATE TABLE C (ID INTEGER)"));
    c.startTransaction();
    SqlScript s(c);
    // The definition sits between two inserts on purpose: rolling back must undo the first insert
    // too, so creating D may not commit the caller's work.
    s.run(QStringLiteral("INSERT INTO C VALUES (1);CREATE TABLE D (ID INTEGER);INSERT INTO C VALUES (2);"));
    EXPECT_TRUE(c.inTransaction());
    c.rollback();   // the caller decides: the data goes, the definition stays
    SqlQuery q(c);
    q.exec(QStringLiteral("SELECT COUNT(*) FROM C"));
    EXPECT_EQ(q.value(0, 0).toInt(), 0);
    EXPECT_NO_THROW(q.exec(QStringLiteral("SELECT COUNT(*) FROM D")));
}
