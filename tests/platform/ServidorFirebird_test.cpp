// The connection through a Firebird server on 127.0.0.1, as the workstations
// of a clinic reach their shared database: created and upgraded through the
// server, refused with a wrong password, and an error instead of a crash
// when the server goes away.
#include "core/DMP_Atualiza.h"
#include "core/uCriaBanco.h"
#include "platform/Connection.h"
#include "support/ServidorFirebird.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

QString uniqueFile(const char *what)
{
    return QStringLiteral("%1-%2.fdb").arg(QLatin1String(what)).arg(QCoreApplication::applicationPid());
}

QVariant scalar(Connection &c, const QString &sql)
{
    SqlQuery q(c);
    q.exec(sql);
    return q.rowCount() ? q.value(0, 0) : QVariant();
}

const QString kProtocolo = QStringLiteral("SELECT RDB$GET_CONTEXT('SYSTEM', 'NETWORK_PROTOCOL') FROM RDB$DATABASE");

} // namespace

TEST(ServidorFirebird, CreatesAndUpgradesTheDatabaseThroughTheServer)
{
    TestEnv::FirebirdServer &server = TestEnv::FirebirdServer::Suite();
    REQUIRE_FIREBIRD_SERVER(server);
    const QString file = uniqueFile("criado");
    const ConnectionParams p = server.params(file);
    CreateInstallationDatabase(p);
    EXPECT_TRUE(QFileInfo::exists(server.folder() + QStringLiteral("/data/") + file));
    {
        TDM_Atualiza upgrade(p);
        EXPECT_EQ(upgrade.LerVersao(), 1000);
        EXPECT_EQ(scalar(upgrade.DataBase(), kProtocolo).toString(), QStringLiteral("TCPv4"));
        ASSERT_TRUE(upgrade.Atualizar(upgrade.LerVersao())) << upgrade.Erros().join(u'\n').toStdString();
    }
    Connection c;
    c.setParams(p);
    c.open();
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT VALOR FROM SYS_CONFIG WHERE CHAVE = 'DB_VERSION'")).toString(),
              QString::number(TDM_Atualiza::kVersaoAtual));
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT CURRENT_USER FROM RDB$DATABASE")).toString(), server.user());
    // A statement prepared on another thread, as the viewer's start has the
    // print correction's: through the server too, beside this thread's queries.
    c.prepareInBackground(QStringLiteral("SELECT G.NRO_GUIA_PRESTADOR, B.NOME FROM GUIA G LEFT OUTER JOIN BENEFICIARIO B "
                                         "ON (B.ID_BENEFICIARIO = G.ID_BENEFICIARIO) WHERE G.NRO_GUIA_PRESTADOR = ?"));
    for (int i = 0; i < 20; ++i) EXPECT_EQ(scalar(c, kProtocolo).toString(), QStringLiteral("TCPv4"));
    EXPECT_TRUE(c.waitBackgroundPrepare());
}

// The embedded engine takes any password; the server checks it.
TEST(ServidorFirebird, RefusesAWrongPasswordOrUser)
{
    TestEnv::FirebirdServer &server = TestEnv::FirebirdServer::Suite();
    REQUIRE_FIREBIRD_SERVER(server);
    const QString file = uniqueFile("senha");
    server.FreshDatabase(file);
    struct Caso { const char *nome; QString user; QString password; } casos[] = {
        {"wrong password", server.user(), server.password() + QStringLiteral("x")},
        {"empty password", server.user(), QString()},
        {"unknown user", QStringLiteral("NINGUEM"), server.password()},
    };
    for (const Caso &caso : casos) {
        ConnectionParams p = server.params(file);
        p.user = caso.user;
        p.password = caso.password;
        Connection c;
        c.setParams(p);
        try {
            c.open();
            ADD_FAILURE() << caso.nome << ": opened";
        } catch (const EDatabaseError &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("password"))) << caso.nome;
        }
        EXPECT_FALSE(c.isOpen()) << caso.nome;
    }
    Connection c;
    c.setParams(server.params(file));
    c.open();
    EXPECT_EQ(scalar(c, kProtocolo).toString(), QStringLiteral("TCPv4"));
}

// The server process ends under an open connection and comes back: every
// call in between raises the database error, the transaction is gone, and
// the connection opens again once the server is back.
TEST(ServidorFirebird, ServerGoneRaisesAndTheConnectionOpensAgain)
{
    auto server = TestEnv::FirebirdServer::StartOwn();
    REQUIRE_FIREBIRD_SERVER(*server);
    const QString file = uniqueFile("queda");
    server->FreshDatabase(file);
    Connection c;
    c.setParams(server->params(file));
    c.open();
    c.startTransaction();
    SqlQuery q(c);
    q.exec(QStringLiteral("INSERT INTO SYS_CONFIG (CHAVE, VALOR) VALUES ('QUEDA', 'antes')"));
    ASSERT_TRUE(server->kill()) << server->error().toStdString();

    EXPECT_THROW(q.exec(QStringLiteral("SELECT COUNT(*) FROM SYS_CONFIG")), EDatabaseError);
    EXPECT_THROW(c.commit(), EDatabaseError);
    EXPECT_FALSE(c.inTransaction());
    EXPECT_THROW(c.GenId(QStringLiteral("GEN_LOTE_ID")), EDatabaseError);

    ASSERT_TRUE(server->restart()) << server->error().toStdString();
    c.close();
    c.open();
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT COUNT(*) FROM SYS_CONFIG WHERE CHAVE = 'QUEDA'")).toInt(), 0);
    q.exec(QStringLiteral("SELECT COUNT(*) FROM SYS_CONFIG"));
    EXPECT_GT(q.value(0, 0).toInt(), 0);
}
