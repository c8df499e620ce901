#pragma once
// The lot-generation fixture with its database on a Firebird server: the
// suite's, or one of the test's own when the test stops and restarts it.

#include "GeraLotesFixture.h"
#include "support/ServidorFirebird.h"

#include <QCoreApplication>

class GeraLotesServidorTest : public GeraLotesGuiasTest {
protected:
    explicit GeraLotesServidorTest(bool Proprio)
    {
        if (Proprio) m_proprio = TestEnv::FirebirdServer::StartOwn();
        m_server = Proprio ? m_proprio.get() : &TestEnv::FirebirdServer::Suite();
    }
    void SetUp() override
    {
        if (m_server->usable())
            TestEnv::PointAtServer(folder, *m_server, QStringLiteral("lotes-%1.fdb").arg(QCoreApplication::applicationPid()));
        GeraLotesGuiasTest::SetUp();
        REQUIRE_FIREBIRD_SERVER(*m_server);
    }

    QString banco() const { return GetConfig().Entry(QStringLiteral("DATABASENAME")); }
    int lotes() { return scalar(QStringLiteral("SELECT COUNT(*) FROM LOTE")).toInt(); }
    // Guides stamped into a lot that does not exist or has no message.
    int guiasEmLoteSemXml()
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA G WHERE COALESCE(G.ID_LOTE, 0) <> 0 AND NOT EXISTS "
                                     "(SELECT 1 FROM LOTE L WHERE L.ID_LOTE = G.ID_LOTE AND L.XML IS NOT NULL)"))
            .toInt();
    }

    std::unique_ptr<TestEnv::FirebirdServer> m_proprio;
    TestEnv::FirebirdServer *m_server = nullptr;
};
