// A consulta guide saved on its screen while the Firebird server process
// ends between the write of its item and the write of the guide: the screen
// shows the connection error and stays open, and once the server is back the
// guide and its item are both as they were before.
#include "ui/guides/GuiaTelaFixture.h"

#include "models/udmGuiaConsulta.h"
#include "screens/guides/ufrmGuiaConsultaCRUDView.h"
#include "support/ServidorFirebird.h"

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <thread>

namespace {

class QuedaDoServidorNaGuia : public GuiaTelaTest {
protected:
    void SetUp() override
    {
        m_server = TestEnv::FirebirdServer::StartOwn();
        GuiaTelaTest::SetUp();
        REQUIRE_FIREBIRD_SERVER(*m_server);
        TestEnv::PointAtServer(*folder, *m_server, QStringLiteral("guia-%1.fdb").arg(QCoreApplication::applicationPid()));
    }

    std::unique_ptr<TestEnv::FirebirdServer> m_server;
};

} // namespace

TEST_F(QuedaDoServidorNaGuia, ServidorCaiEntreOItemEAGuia)
{
    {
        TfrmGuiaConsultaCRUDPresenter p;
        NoProximoModal([&](QWidget *w) {
            DigitaConsultaBasica(w, QStringLiteral("Antes"));
            Grava(w);
        });
        p.InsertNew();
    }
    const int id = Scalar(QStringLiteral("SELECT MAX(ID_GUIA) FROM GUIA")).toInt();
    ASSERT_GT(id, 0);
    const QString totalAntes = Scalar(QStringLiteral("SELECT CAST(VALOR_TOTAL AS VARCHAR(30)) FROM GUIA_ITEM WHERE ID_GUIA = ?"), {id}).toString();
    ASSERT_FALSE(totalAntes.isEmpty());

    // Another workstation holds the guide's row: the save writes the item,
    // then waits on the guide, and the server ends while it waits.
    Connection outra;
    outra.setParams(m_server->params(QStringLiteral("guia-%1.fdb").arg(QCoreApplication::applicationPid())));
    outra.open();
    outra.startTransaction();
    SqlQuery trava(outra);
    trava.exec(QStringLiteral("UPDATE GUIA SET OBSERVACAO = OBSERVACAO WHERE ID_GUIA = ?"), {id});
    std::atomic<bool> parado{false};
    std::thread vigia([&] {
        Connection monitor;
        monitor.setParams(outra.params());
        monitor.open();
        for (int i = 0; i < 500 && !parado; ++i) {
            SqlQuery q(monitor);
            q.exec(QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 "
                                  "AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND MON$SQL_TEXT STARTING WITH 'UPDATE \"GUIA\"'"));
            if (q.value(0, 0).toInt() > 0) {
                parado = m_server->kill();
                break;
            }
            QThread::msleep(20);
        }
    });

    notes->Clear();
    TfrmGuiaConsultaCRUDPresenter p;
    NoProximoModal([&](QWidget *w) {
        Digita(w, "edPROCEDIMENTO_VALOR", QStringLiteral("99,90"));
        Digita(w, "edOBSERVACAO", QStringLiteral("Depois"));
        Aperta(Filho<QPushButton>(w, "btnGravaEVisualiza"));
        vigia.join();
        EXPECT_TRUE(parado) << "the save never waited on the guide";
        ASSERT_EQ(notes->Texts().size(), 1) << notes->Texts().join(u'|').toStdString();
        EXPECT_TRUE(notes->Texts()[0].contains(QStringLiteral("connection"), Qt::CaseInsensitive))
            << notes->Texts()[0].toStdString();
        EXPECT_TRUE(w->isVisible()) << "the screen stays for the user";
        notes->Clear();
        Aperta(Filho<QPushButton>(w, "btnCancelar"));
    });
    p.Update(id);
    if (vigia.joinable()) vigia.join();

    ASSERT_TRUE(m_server->restart()) << m_server->error().toStdString();
    Connection &c = GetConfig().Conexao();
    c.close();
    c.open();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT OBSERVACAO FROM GUIA WHERE ID_GUIA = ?"), {id}).toString(), QStringLiteral("Antes"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT CAST(VALOR_TOTAL AS VARCHAR(30)) FROM GUIA_ITEM WHERE ID_GUIA = ?"), {id}).toString(), totalAntes)
        << "the item's write went with the guide's";
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA_ITEM WHERE ID_GUIA = ?"), {id}).toInt(), 1);
}
