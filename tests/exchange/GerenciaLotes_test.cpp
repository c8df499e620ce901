// The work of the lot managers: removing a lot frees its members at once or
// changes nothing when another workstation holds it; the export writes the
// stored bytes; the send goes to the lot's own insurer by its key.
#include "GeraLotesFixture.h"
#include "OperadoraTeste.h"
#include "support/EstacoesTeste.h"

#include "exchange/uGerenciaLotes.h"
#include "platform/Errors.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>

namespace {

// These tests drive the GerenciaLotes functions on lots that the real generator wrote, so guides,
// stored message and exported file agree from the start. Each test gets a lot from loteDe, calls
// the function under test and reads the tables or the disk to see what changed. Refusals come back
// as exceptions, which erro turns into text that can be compared, or as TExclusao values. The case
// of a busy lot needs a second database connection, so it starts this test program twice and the
// processes take turns through marker files.
class GerenciaLotesTest : public GeraLotesGuiasTest {
protected:
    // The lot of the guides [primeiro, primeiro + n) of the insurer, written by the generator.
    TLoteGerado loteDe(int primeiro, int n, int operadora)
    {
        guiasSP(primeiro, n, operadora);
        QList<int> ids;
        // The end is exclusive: loteDe(11, 1, b) selects guide 11 alone. Callers keep their ranges
        // apart because the numbers become guide keys.
        for (int i = primeiro; i < primeiro + n; ++i) ids << i;
        const auto lotes = gera(TGeraLotesGuias::SelecionaPorIds(ids));
        EXPECT_EQ(lotes.size(), 1);
        // EXPECT does not stop the helper, so value(0) is used: on an empty list it gives a
        // default lot instead of reading past the end.
        EXPECT_EQ(lotes.value(0).Erro, QString());
        return lotes.value(0);
    }
    QString erro(const std::function<void()> &f)
    {
        // The fixed text returned when nothing was thrown makes a comparison with an expected
        // message fail instead of passing unnoticed.
        try {
            f();
        } catch (const std::exception &e) {
            return MensagemDe(e);
        }
        return QStringLiteral("<no error>");
    }
};

} // namespace

TEST_F(GerenciaLotesTest, ExclusaoLiberaGuiasEAnexosDoLote)
{
    const TLoteGerado l = loteDe(1, 2, idOperadora);
    // Guide 10 is tied to the lot only through ID_LOTE_SI. It still counts as not sent, hence the
    // 1 before the removal.
    guiasSP(10, 1, idOperadora);
    exec(QStringLiteral("UPDATE GUIA SET ID_LOTE_SI = ? WHERE ID_GUIA = 10"), {l.IdLote});
    EXPECT_EQ(GerenciaLotes::GuiasNaoEnviadas(), 1);
    EXPECT_EQ(GerenciaLotes::ExcluiLote(l.IdLote), GerenciaLotes::TExclusao::Excluido);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LOTE")).toInt(), 0);
    // The two generated guides come free and guide 10 never had an ID_LOTE: 2 + 1 = 3.
    EXPECT_EQ(semLote(), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COALESCE(ID_LOTE_SI, 0) FROM GUIA WHERE ID_GUIA = 10")).toInt(), 0);
    EXPECT_EQ(GerenciaLotes::GuiasNaoEnviadas(), 3);
    EXPECT_EQ(GerenciaLotes::ExcluiLote(l.IdLote), GerenciaLotes::TExclusao::NaoExiste);
    // Checked after a removal that worked and one that found no lot, so neither path may leave its
    // transaction open.
    EXPECT_FALSE(GetConfig().Conexao().inTransaction());
}

// Another workstation holds the lot's row: the removal fails at once, says
// so, and the lot keeps its guides.
TEST_F(GerenciaLotesTest, ExclusaoNaoEsperaPeloLoteQueOutraEstacaoSegura)
{
    const TLoteGerado l = loteDe(1, 2, idOperadora);
    // Both processes get this folder through the environment and leave their marker files in it.
    QTemporaryDir encontro;
    const auto saidas = TestEnv::RodaEstacoes(2, QStringLiteral("GerenciaLotesEstacao.DISABLED_SeguraOuExclui"), folder.databasePath(),
                                              {{QStringLiteral("GERENCIA_ENCONTRO"), encontro.path()},
                                               {QStringLiteral("GERENCIA_LOTE"), QString::number(l.IdLote)}});
    for (const auto &s : saidas) {
        ASSERT_TRUE(s.terminou);
        EXPECT_EQ(s.exitCode, 0) << s.saida.toStdString() << s.erros.toStdString();
    }
    const QStringList exclusao = TestEnv::LinhasCom(saidas, QStringLiteral("EXCLUSAO "));
    ASSERT_EQ(exclusao.size(), 1);
    // The prefix is already gone here: a printed "EXCLUSAO EmUso 12" arrives as "EmUso 12", the
    // result and the milliseconds.
    const QStringList p = exclusao[0].split(u' ');
    EXPECT_EQ(p[0], QStringLiteral("EmUso"));
    // The holder lets go only after the removal has returned, so a removal that waited for the row
    // would be stuck until one side gave up.
    EXPECT_LT(p[1].toInt(), 5000) << "the removal waited for the other workstation";
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA WHERE ID_LOTE = ?"), {l.IdLote}).toInt(), 2);
    EXPECT_EQ(GerenciaLotes::TextoLoteEmUso(7),
              QStringLiteral("O lote 7 está em uso em outra estação; nada foi alterado. Tente novamente mais tarde."));
    // Once the other workstation let go, the removal goes through.
    EXPECT_EQ(GerenciaLotes::ExcluiLote(l.IdLote), GerenciaLotes::TExclusao::Excluido);
}

// Workstation 0 holds the lot's row until workstation 1 tried to remove it.
TEST(GerenciaLotesEstacao, DISABLED_SeguraOuExclui)
{
    // Skipped unless a parent test started the process as a workstation; the DISABLED_ prefix
    // keeps it out of normal runs.
    if (!TestEnv::ConectaEstacao()) GTEST_SKIP();
    const QDir encontro(qEnvironmentVariable("GERENCIA_ENCONTRO"));
    const int lote = qEnvironmentVariableIntValue("GERENCIA_LOTE");
    Connection &c = GetConfig().Conexao();
    if (TestEnv::NumeroEstacao() == 0) {
        Transaction tr(c);
        SqlQuery q(c);
        // Setting the column to its own value locks the row without changing data. The lock lasts
        // as long as the transaction, which lives to the end of this block.
        q.exec(QStringLiteral("UPDATE LOTE SET SEQUENCIA = SEQUENCIA WHERE ID_LOTE = ?"), {lote});
        TestEnv::CriaArquivo(encontro.filePath(QStringLiteral("segurando")));
        EXPECT_TRUE(TestEnv::EsperaArquivo(encontro.filePath(QStringLiteral("tentou"))));
    } else {
        // Without this wait the removal could run before the row is locked and succeed.
        ASSERT_TRUE(TestEnv::EsperaArquivo(encontro.filePath(QStringLiteral("segurando"))));
        QElapsedTimer t;
        t.start();
        const auto r = GerenciaLotes::ExcluiLote(lote);
        const qint64 ms = t.elapsed();
        // Written only once the removal has returned, because this file is what makes workstation
        // 0 release the row.
        TestEnv::CriaArquivo(encontro.filePath(QStringLiteral("tentou")));
        std::cout << "EXCLUSAO " << (r == GerenciaLotes::TExclusao::EmUso ? "EmUso" : "Outro") << ' ' << ms << std::endl;
    }
    TestEnv::DesconectaEstacao();
}

TEST_F(GerenciaLotesTest, ExportaOsBytesGuardadosDoLote)
{
    const TLoteGerado l = loteDe(1, 1, idOperadora);
    const QString destino = QDir(folder.path()).filePath(QStringLiteral("exportado.xml"));
    GerenciaLotes::ExportaLote(l.IdLote, destino);
    const QByteArray exportado = bytes(destino);
    const QString guardado = scalar(QStringLiteral("SELECT XML FROM LOTE WHERE ID_LOTE = ?"), {l.IdLote}).toString();
    // The database gives text, the file holds ISO-8859-1 bytes; \xE7\xE3 below are the single
    // bytes of "çã", which UTF-8 would write as four.
    EXPECT_EQ(exportado, guardado.toLatin1());
    EXPECT_TRUE(exportado.contains("Observa\xE7\xE3o"));
    // The generator's file is the same bytes with its line end.
    EXPECT_EQ(bytes(l.Arquivo), exportado + "\r\n");
    SalvarMensagemDoTeste(LerArquivoMensagem(destino));
    // The folder "falta" does not exist, so the file cannot be created.
    EXPECT_TRUE(erro([&] { GerenciaLotes::ExportaLote(l.IdLote, QDir(folder.path()).filePath(QStringLiteral("falta/x.xml"))); })
                    .startsWith(QStringLiteral("Não foi possível gravar o arquivo")));
}

TEST_F(GerenciaLotesTest, EnviaPelaChaveDaOperadoraDoLoteAoServicoDaMensagem)
{
    QList<TMensagemTISS> enviadas;
    TEnvioWSDL::SetViewFactory([&] { return std::make_unique<ViewEnvio>(&enviadas); });
    // Both insurers are created with the same "000000", so a send that looked the insurer up by
    // that text could pick the wrong endpoint.
    const int a = operadora(QStringLiteral("000000"), 430);
    const int b = operadora(QStringLiteral("000000"), 430);
    exec(QStringLiteral("UPDATE OPERADORA SET CNPJ = '11444777000161' WHERE ID_OPERADORA = ?"), {a});
    exec(QStringLiteral("UPDATE OPERADORA SET CNPJ = '11222333000181' WHERE ID_OPERADORA = ?"), {b});
    OperadoraTeste::NovoEndpoint(a, QStringLiteral("Lote Guias"), QStringLiteral("https://127.0.0.1:1/a"));
    OperadoraTeste::NovoEndpoint(b, QStringLiteral("Lote Guias"), QStringLiteral("https://127.0.0.1:1/b"));
    OperadoraTeste::NovoEndpoint(idOperadora, QStringLiteral("Lote Anexo"), QStringLiteral("https://127.0.0.1:1/anexo"));
    loteDe(1, 1, a);
    const TLoteGerado deB = loteDe(11, 1, b);
    const TLoteGerado semEndpoint = loteDe(21, 1, idOperadora);

    GerenciaLotes::EnviaLote(deB.IdLote);
    ASSERT_EQ(enviadas.size(), 1);
    EXPECT_EQ(enviadas[0].IdOperadora, b);
    EXPECT_EQ(enviadas[0].WSDL.URL, QStringLiteral("https://127.0.0.1:1/b"));
    EXPECT_EQ(enviadas[0].TipoTransacao, QStringLiteral("ENVIO_LOTE_GUIAS"));
    // Only an endpoint of another service: the text of an insurer not configured.
    EXPECT_EQ(erro([&] { GerenciaLotes::EnviaLote(semEndpoint.IdLote); }), QString::fromUtf8(GerenciaLotes::kSemEndpoint));
    // Any other failure says its own reason.
    const int vazio = lote(90, 430);
    EXPECT_EQ(erro([&] { GerenciaLotes::EnviaLote(vazio); }), QStringLiteral("O lote 90 não tem mensagem gravada"));
    // Neither refused send reached the view, so the list still holds only the lot of b.
    EXPECT_EQ(enviadas.size(), 1);
    // The factory refers to the local list and must not outlive it.
    TEnvioWSDL::SetViewFactory({});
}
