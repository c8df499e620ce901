// The two-workstation lot tests as two processes against the Firebird
// server, each workstation logging in through it: cutting the same guides
// at once, and removing lots without message while another writes one.
#include "GeraLotesServidorFixture.h"
#include "support/EstacoesTeste.h"

#include <QSet>
#include <QTemporaryDir>

namespace {
class GeraLotesServidorFirebird : public GeraLotesServidorTest {
protected:
    GeraLotesServidorFirebird() : GeraLotesServidorTest(false) {}
    // Two workstations of that test program against the server.
    QList<TestEnv::SaidaEstacao> estacoes(const QString &teste, QMap<QString, QString> ambiente)
    {
        TestEnv::EstacoesNoServidor login(*m_server);
        ambiente.insert(login.ambiente());
        ambiente.insert(QStringLiteral("GERA_LOTES_PASTA"), pasta());
        const auto saidas = TestEnv::RodaEstacoes(2, teste, banco(), ambiente);
        for (const auto &s : saidas) {
            EXPECT_TRUE(s.terminou);
            EXPECT_EQ(s.exitCode, 0) << s.saida.toStdString() << s.erros.toStdString();
        }
        return saidas;
    }
};
} // namespace

// Every guide goes into exactly one lot, every lot number is drawn once, and
// every lot has its message.
TEST_F(GeraLotesServidorFirebird, DuasEstacoesGerandoLotesAoMesmoTempo)
{
    guiasSP(1, 300, idOperadora);
    const auto saidas = estacoes(QStringLiteral("GeraLotesEstacao.DISABLED_Gera"), {});
    const QStringList gerados = TestEnv::LinhasCom(saidas, QStringLiteral("LOTE "));
    QSet<int> ids;
    int guias = 0;
    for (const QString &l : gerados) {
        const QStringList p = l.split(u' ');
        ids.insert(p[0].toInt());
        guias += p[1].toInt();
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA WHERE ID_LOTE = ?"), {p[0].toInt()}).toInt(), p[1].toInt());
        SalvarMensagemDoTeste(scalar(QStringLiteral("SELECT XML FROM LOTE WHERE ID_LOTE = ?"), {p[0].toInt()}).toString(), p[0]);
    }
    EXPECT_EQ(ids.size(), gerados.size()) << gerados.join(u',').toStdString();
    EXPECT_EQ(guias, 300);
    EXPECT_EQ(semLote(), 0);
    EXPECT_EQ(lotes(), gerados.size());
    EXPECT_EQ(lotesSemXml(), 0);
    EXPECT_EQ(guiasEmLoteSemXml(), 0);
    EXPECT_EQ(TestEnv::LinhasCom(saidas, QStringLiteral("ERRO ")), QStringList());
}

// The lot the other workstation is writing stays whole; a lot left without
// message before is removed and its guide freed.
TEST_F(GeraLotesServidorFirebird, LotesVaziosNuncaLevamOLoteQueOutraEstacaoEscreve)
{
    guiasSP(1, 3, idOperadora);
    guiasSP(10, 1, idOperadora, 400);
    exec(QStringLiteral("UPDATE GUIA SET ID_LOTE = ? WHERE ID_GUIA = 10"), {lote(90, 400)});
    QTemporaryDir encontro;
    const auto saidas = estacoes(QStringLiteral("GeraLotesEstacao.DISABLED_EscreveEnquantoOutraLimpa"),
                                 {{QStringLiteral("GERA_LOTES_ENCONTRO"), encontro.path()}});
    const QStringList gerados = TestEnv::LinhasCom(saidas, QStringLiteral("LOTE "));
    ASSERT_EQ(gerados.size(), 1) << (saidas[0].saida + saidas[1].saida).toStdString();
    const int id = gerados[0].split(u' ')[0].toInt();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA WHERE ID_LOTE = ?"), {id}).toInt(), 3);
    SalvarMensagemDoTeste(scalar(QStringLiteral("SELECT XML FROM LOTE WHERE ID_LOTE = ?"), {id}).toString());
    EXPECT_EQ(lotesSemXml(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LOTE WHERE ID_LOTE = 90")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ID_LOTE FROM GUIA WHERE ID_GUIA = 10")).toInt(), 0);
    EXPECT_EQ(guiasEmLoteSemXml(), 0);
}
