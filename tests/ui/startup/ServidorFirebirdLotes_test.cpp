// Lots written by workstations of one Firebird server: two processes cutting
// the same guides at once, and the server process ending while a lot is
// being written (its guides stamped, its message not yet stored).
#include "exchange/GeraLotesFixture.h"
#include "support/EstacoesTeste.h"
#include "support/ServidorFirebird.h"
#include "ui/support/NotifyRecorder.h"

#include "exchange/uGeraLotesGuias.h"
#include "exchange/ui/ufrmGerar_Lotes_Guias.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QSet>
#include <QTreeWidget>
#include <iostream>

namespace {

// The lot fixture's database on a server: the suite's, or one of the
// test's own when the test stops it.
class LotesServidor : public GeraLotesGuiasTest {
protected:
    explicit LotesServidor(bool proprio)
    {
        if (proprio) m_proprio = TestEnv::FirebirdServer::StartOwn();
        m_server = proprio ? m_proprio.get() : &TestEnv::FirebirdServer::Suite();
    }
    void SetUp() override
    {
        if (m_server->usable())
            TestEnv::PointAtServer(folder, *m_server,
                                   QStringLiteral("lotes-%1.fdb").arg(QCoreApplication::applicationPid()));
        GeraLotesGuiasTest::SetUp();
        REQUIRE_FIREBIRD_SERVER(*m_server);
    }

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

class LotesNoServidorFirebird : public LotesServidor {
protected:
    LotesNoServidorFirebird() : LotesServidor(false) {}
};

class QuedaDoServidor : public LotesServidor {
protected:
    QuedaDoServidor() : LotesServidor(true) {}
};

} // namespace

// Every guide goes into exactly one lot, every lot number is drawn once, and
// every lot has its message.
TEST_F(LotesNoServidorFirebird, DuasEstacoesGerandoLotesAoMesmoTempo)
{
    guiasSP(1, 300, idOperadora);
    TestEnv::EstacoesNoServidor estacoes(*m_server);
    QMap<QString, QString> ambiente = estacoes.ambiente();
    ambiente.insert(QStringLiteral("GERA_LOTES_PASTA"), pasta());
    const auto saidas = TestEnv::RodaEstacoes(2, QStringLiteral("LotesServidorEstacao.DISABLED_Gera"),
                                              GetConfig().Entry(QStringLiteral("DATABASENAME")), ambiente);
    for (const auto &s : saidas) {
        ASSERT_TRUE(s.terminou);
        EXPECT_EQ(s.exitCode, 0) << s.saida.toStdString() << s.erros.toStdString();
    }
    const QStringList gerados = TestEnv::LinhasCom(saidas, QStringLiteral("LOTE "));
    QSet<int> ids;
    int guias = 0;
    for (const QString &l : gerados) {
        const QStringList p = l.split(u' ');
        ids.insert(p[0].toInt());
        guias += p[1].toInt();
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA WHERE ID_LOTE = ?"), {p[0].toInt()}).toInt(), p[1].toInt());
    }
    EXPECT_EQ(ids.size(), gerados.size()) << gerados.join(u',').toStdString();
    EXPECT_EQ(guias, 300);
    EXPECT_EQ(semLote(), 0);
    EXPECT_EQ(lotes(), gerados.size());
    EXPECT_EQ(lotesSemXml(), 0);
    EXPECT_EQ(TestEnv::LinhasCom(saidas, QStringLiteral("ERRO ")), QStringList());
}

// One workstation of the test above, run by it as a separate process.
TEST(LotesServidorEstacao, DISABLED_Gera)
{
    if (!TestEnv::ConectaEstacao()) GTEST_SKIP();
    TGeraLotesGuias g;
    const QString pasta = qEnvironmentVariable("GERA_LOTES_PASTA");
    g.PastaLote = [pasta](const TGuiaParaLote &) { return pasta; };
    for (const TLoteGerado &l : g.Gerar(TGeraLotesGuias::SelecionaNaoEnviadas(0, {}, 430))) {
        if (!l.Erro.isEmpty()) std::cout << "ERRO " << l.Erro.toStdString() << std::endl;
        if (l.IdLote) std::cout << "LOTE " << l.IdLote << ' ' << l.Guias.size() << std::endl;
    }
    TestEnv::DesconectaEstacao();
}

// The window "Gerar Lotes de Guias" while the server process ends after the
// guides were stamped and before the message is stored: the user is told
// the lot failed, no file is written, and once the server is back the lot is
// absent and its guides are in no lot; generated again, it is complete.
TEST_F(QuedaDoServidor, ServidorCaiEntreOCarimboEAMensagemDoLote)
{
    guiasSP(1, 3, idOperadora);
    NotifyRecorder recorder;
    {
        TFrmGerar_Lotes_Guias janela;
        janela.show();
        janela.edDiretorio->setText(pasta());
        janela.cbVersaoTiss->setCurrentIndex(janela.cbVersaoTiss->findData(430));
        bool parado = false;
        // The window marks the insurer's line when the message is being written.
        QObject::connect(janela.TreViewStatus->model(), &QAbstractItemModel::dataChanged, [&] {
            if (parado) return;
            for (int i = 0; i < janela.TreViewStatus->topLevelItemCount(); ++i)
                if (janela.TreViewStatus->topLevelItem(i)->text(0).contains(QStringLiteral("Gerando XML"))) {
                    parado = true;
                    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA WHERE ID_LOTE > 0")).toInt(), 3)
                        << "stamped in the lot's transaction";
                    ASSERT_TRUE(m_server->kill()) << m_server->error().toStdString();
                }
        });
        janela.btnGerarClick();
        ASSERT_TRUE(parado);
        EXPECT_TRUE(janela.Files().isEmpty());
    }
    QStringList erros;
    for (const auto &m : recorder.Messages())
        if (m.request.icon == NotifyIcon::Error) erros << m.request.text;
    ASSERT_EQ(erros.size(), 1) << recorder.Texts().join(u'\n').toStdString();
    EXPECT_TRUE(erros[0].startsWith(QStringLiteral("Não foi possível gerar os lotes abaixo"))) << erros[0].toStdString();
    EXPECT_TRUE(erros[0].contains(QStringLiteral("connection"), Qt::CaseInsensitive)) << erros[0].toStdString();
    for (const QString &t : recorder.Texts())
        EXPECT_FALSE(t.contains(QStringLiteral("Salvo(s)"))) << t.toStdString();
    EXPECT_TRUE(QDir(pasta()).entryList(QDir::Files).isEmpty());

    ASSERT_TRUE(m_server->restart()) << m_server->error().toStdString();
    Connection &c = GetConfig().Conexao();
    c.close();
    c.open();
    EXPECT_EQ(lotes(), 0);
    EXPECT_EQ(semLote(), 3);
    EXPECT_EQ(guiasEmLoteSemXml(), 0);

    const QList<TLoteGerado> gerados = gera(TGeraLotesGuias::SelecionaNaoEnviadas(0, {}, 430));
    ASSERT_EQ(gerados.size(), 1);
    EXPECT_EQ(gerados[0].Erro, QString());
    EXPECT_EQ(gerados[0].Guias.size(), 3);
    EXPECT_EQ(semLote(), 0);
    EXPECT_EQ(lotesSemXml(), 0);
    EXPECT_EQ(guiasEmLoteSemXml(), 0);
    EXPECT_TRUE(QFile::exists(gerados[0].Arquivo));
}
