// Export of the guides selected in a list, and the TISS version change of
// the guides in no lot.
#include "AmbienteEnvio.h"
#include "GeraLotesFixture.h"
#include "MensagensTeste.h"
#include "OperadoraTeste.h"
#include "support/HttpTestServer.h"

#include "exchange/uEnvioWSDL.h"
#include "exchange/uExportaGuias.h"
#include "exchange/uTrocaVersaoGuias.h"

namespace {

// Adds to the lot fixture a view that records in enviadas what the export hands to the send
// window, so the tests can see it without sending.
class ExportaGuiasTest : public GeraLotesGuiasTest {
protected:
    void SetUp() override
    {
        GeraLotesGuiasTest::SetUp();
        TEnvioWSDL::SetViewFactory([this] { return std::make_unique<ViewEnvio>(&enviadas); });
    }
    void TearDown() override
    {
        // The factory captured this fixture, so it must be gone before the fixture is.
        TEnvioWSDL::SetViewFactory({});
        GeraLotesGuiasTest::TearDown();
    }
    QString transmissao(const QString &sub) const { return QDir(folder.path()).filePath(QStringLiteral("TRANSMISSAO/") + sub); }
    QList<TMensagemTISS> enviadas;
};

// Both ends are included; a start above the end gives an empty list.
QList<int> ids(int de, int ate)
{
    QList<int> r;
    for (int i = de; i <= ate; ++i) r << i;
    return r;
}

} // namespace

TEST_F(ExportaGuiasTest, LotesPorRegistroTipoEVersaoNaPastaDoRegistro)
{
    // The second argument is how many guides to make, with consecutive ids. Guides 1 to 2 and 11
    // to 260 make 252 of version 430, which split into lots of 100, 100 and 52.
    guiasSP(1, 2, idOperadora, 430, QStringLiteral("CS"));
    guiasSP(11, 250, idOperadora, 430, QStringLiteral("CS"));
    guiasSP(301, 1, idOperadora, 400, QStringLiteral("CS"));
    guiasSP(311, 1, idOperadora);
    exec(QStringLiteral("UPDATE GUIA SET ID_LOTE = ? WHERE ID_GUIA = 311"), {lote(90, 430)});   // already sent
    // The next lot number is therefore 3: the lot of version 400 takes it, and those of version
    // 430 get 4, 5 and 6.
    gerador("GEN_LOTE_ID", 2);
    // Selected twice and out of order: each guide once, in register, type and version order.
    QList<int> selecao = ids(301, 311) + ids(1, 2) + ids(11, 260) + ids(1, 2);
    const auto lotes = ExportaGuiasSelecionadas(selecao);
    ASSERT_EQ(lotes.size(), 4);
    // Version 400 comes before 430.
    EXPECT_EQ(lotes[0].Guias, QList<int>{301});
    // The name is made of the type, the register, "-Op ", the register again, the lot number
    // padded to nine digits and the number of guides in brackets. Lot 3 with one guide ends in
    // 005711000000003(1).
    EXPECT_EQ(lotes[0].Arquivo, transmissao(QStringLiteral("005711/CS005711-Op 005711000000003(1).xml")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT VERSAO_TISS FROM LOTE WHERE ID_LOTE = 3")).toInt(), 400);
    const int tamanhos[] = {100, 100, 52};
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(lotes[i].IdLote, 3 + i);
        EXPECT_EQ(lotes[i].Guias.size(), tamanhos[i - 1]);
        EXPECT_EQ(lotes[i].Arquivo, transmissao(QStringLiteral("005711/CS005711-Op 005711%1(%2).xml")
                                                    .arg(3 + i, 9, 10, QChar(u'0'))
                                                    .arg(tamanhos[i - 1])));
    }
    // Guides are in id order inside the lot, although the selection began with 301.
    EXPECT_EQ(lotes[1].Guias.mid(0, 3), (QList<int>{1, 2, 11}));
    for (const auto &l : lotes) {
        EXPECT_TRUE(QFile::exists(l.Arquivo)) << l.Arquivo.toStdString();
        SalvarMensagemDoTeste(LerArquivoMensagem(l.Arquivo), QString::number(l.IdLote));
    }
    // The guide that was already in lot 90 stays there and is not exported again.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ID_LOTE FROM GUIA WHERE ID_GUIA = 311")).toInt(), 90);
}

TEST_F(ExportaGuiasTest, NadaParaExportarEEnvioSoDeQuemTemEndpoint)
{
    guiasSP(1, 1, idOperadora);
    exec(QStringLiteral("UPDATE GUIA SET ID_LOTE = ? WHERE ID_GUIA = 1"), {lote(90, 430)});
    ExportarGuiasSelecionadas({1});
    EXPECT_EQ(sink->texts, QStringList{QStringLiteral("Nenhum arquivo foi exportado")});
    // The only lot is the one made by the test: an export with nothing to do creates no empty lot.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LOTE")).toInt(), 1);

    // The insurer that follows in the order has no endpoint: only the first one's file is sent.
    sink->texts.clear();
    // Registers of no seeded insurer, so that the send finds these by register.
    const int comEndpoint = operadora(QStringLiteral("999701"), 430);
    const int semEndpoint = operadora(QStringLiteral("999702"), 430);
    // Nothing connects to this address, because the view only records; the row just has to exist
    // with an address in it.
    OperadoraTeste::NovoEndpoint(comEndpoint, QStringLiteral("Lote Guias"), QStringLiteral("https://127.0.0.1:1/lote"));
    guiasSP(11, 1, comEndpoint);
    guiasSP(21, 1, semEndpoint);
    ExportarGuiasSelecionadas({11, 21});
    ASSERT_EQ(sink->texts.size(), 1) << sink->texts.join(u'|').toStdString();
    // Both files are counted as generated, since the lack of an endpoint prevents the sending and
    // not the export.
    EXPECT_TRUE(sink->texts[0].startsWith(QStringLiteral("(2) arquivos foram gerados na pasta\r"))) << sink->texts[0].toStdString();
    ASSERT_EQ(enviadas.size(), 1);
    EXPECT_TRUE(enviadas[0].FileName.startsWith(transmissao(QStringLiteral("999701/SP999701-"))))
        << enviadas[0].FileName.toStdString();
}

// A lot the schema refuses never reaches a file or the send window; the user
// is told its error and guide, and the other lots are exported and sent.
TEST_F(ExportaGuiasTest, LoteQueOSchemaRecusaNaoVaiParaAJanelaDeEnvio)
{
    const int op = operadora(QStringLiteral("999701"), 430);
    OperadoraTeste::NovoEndpoint(op, QStringLiteral("Lote Guias"), QStringLiteral("https://127.0.0.1:1/lote"));
    // Two types for the same insurer make two lots, so the refusal of one can be told apart from
    // the other.
    guiasSP(1, 1, op, 430, QStringLiteral("CS"));
    guiasSP(11, 1, op);
    exec(QStringLiteral("UPDATE GUIA SET TIPO_ATENDIMENTO = 5 WHERE ID_GUIA = 11"));   // not a 4.03.00 care type
    ExportarGuiasSelecionadas({1, 11});
    // The failures are told first, then the count of files that were made.
    ASSERT_EQ(sink->texts.size(), 2) << sink->texts.join(u'|').toStdString();
    EXPECT_TRUE(sink->texts[0].startsWith(QStringLiteral("Houve falhas na exportação destes lotes:")));
    EXPECT_TRUE(sink->texts[0].contains(QStringLiteral("(SP): Não foi possível gerar o lote ")));
    EXPECT_TRUE(sink->texts[0].contains(QStringLiteral(": a mensagem é inválida pelo schema TISS 4.03.00, na guia SP-00011, no elemento "
                                                       "mensagemTISS/prestadorParaOperadora/loteGuias/guiasTISS/guiaSP-SADT/")))
        << sink->texts[0].toStdString();
    EXPECT_TRUE(sink->texts[1].startsWith(QStringLiteral("(1) arquivos foram gerados na pasta\r"))) << sink->texts[1].toStdString();
    ASSERT_EQ(enviadas.size(), 1);
    EXPECT_TRUE(enviadas[0].FileName.startsWith(transmissao(QStringLiteral("999701/CS999701-")))) << enviadas[0].FileName.toStdString();
    EXPECT_EQ(QDir(transmissao(QStringLiteral("999701"))).entryList(QDir::Files).size(), 1);
    // The refused guide is left without a lot, as 0 or NULL, so it can be selected again once it
    // is corrected.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COALESCE(ID_LOTE, 0) FROM GUIA WHERE ID_GUIA = 11")).toInt(), 0);
}

TEST_F(ExportaGuiasTest, TrocaVersaoSoDasGuiasSemLote)
{
    const int outra = operadora(QStringLiteral("000111"), 430);
    // Guides 1 and 2 cover the two ways of having no lot, 0 and NULL; guide 3 is in a lot, and
    // guide 4 belongs to another insurer.
    guiasSP(1, 1, idOperadora, 330);                 // ID_LOTE 0
    guiasSP(2, 1, idOperadora, 330);
    exec(QStringLiteral("UPDATE GUIA SET ID_LOTE = NULL WHERE ID_GUIA = 2"));
    guiasSP(3, 1, idOperadora, 330);
    exec(QStringLiteral("UPDATE GUIA SET ID_LOTE = ? WHERE ID_GUIA = 3"), {lote(90, 330)});
    guiasSP(4, 1, outra, 330);
    // Reads the versions of guides 1 to 4 in that order, so each list below can be compared
    // position by position.
    auto versoes = [this] {
        QList<int> v;
        for (int id = 1; id <= 4; ++id) v << scalar(QStringLiteral("SELECT VERSAO_TISS FROM GUIA WHERE ID_GUIA = ?"), {id}).toInt();
        return v;
    };
    TrocaVersaoGuias(idOperadora, 400);
    EXPECT_EQ(versoes(), (QList<int>{400, 400, 330, 330}));
    // Insurer 0 means every insurer, so guide 4 changes as well. Guide 3 keeps 330 because its lot
    // was made in that version.
    TrocaVersaoGuias(0, 430);
    EXPECT_EQ(versoes(), (QList<int>{430, 430, 330, 430}));
    // The change also reaches the version stored with the insurer, not only its guides.
    EXPECT_EQ(scalar(QStringLiteral("SELECT GUIA_VERSAO_TISS FROM OPERADORA WHERE ID_OPERADORA = ?"), {idOperadora}).toInt(), 430);

    // With the connection closed the update must fail, and the caller gets one fixed text instead
    // of the database's own error.
    GetConfig().Conexao().close();
    try {
        TrocaVersaoGuias(0, 400);
        FAIL() << "no error";
    } catch (const EVelmorante &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Não foi possível alterar a versão das guias"));
    }
    // Opened again so that what runs after this test finds a working connection.
    GetConfig().Conexao().open();
}

namespace {
// The send window that sends at once, as the user's click would.
class ViewQueEnvia : public IEnvioWSDLView {
public:
    // The list belongs to the test and must outlive the view.
    explicit ViewQueEnvia(QStringList *t) : m_t(t) {}
    void Mostrar(const QList<TMensagemTISS> &Mensagens, const QList<TArquivoIgnorado> &Ignorados) override
    {
        // The sender lives only during this call, so its transcript is added to the test's list
        // before it is lost.
        TEnvioWSDL envio;
        envio.SetMensagens(Mensagens, Ignorados);
        envio.EnviarTodas();
        *m_t += envio.Transcricao();
    }

private:
    QStringList *m_t;
};
} // namespace

// Two insurers without register, each with its endpoint: each gets only its
// own lot, at its own address, and its answer lands in its own folder.
TEST_F(ExportaGuiasTest, DuasOperadorasSemRegistroCadaUmaComSeuLoteESuaResposta)
{
    AmbienteEnvio ambiente;
    TestEnv::HttpTestServer server;
    server.listen();
    // The path tells the two insurers apart, and the transaction number in the answer then shows
    // in the file name which of them replied.
    server.handler = [](const TestEnv::HttpRequestSeen &r) {
        return TestEnv::HttpAnswer::xml(MensagensTeste::Resposta(r.path == "/a" ? QStringLiteral("1") : QStringLiteral("2")));
    };
    const int a = operadora(QStringLiteral("000000"), 430);
    const int b = operadora(QStringLiteral("000000"), 430);
    // Both have the same empty register, so the CNPJ is what separates their folders.
    exec(QStringLiteral("UPDATE OPERADORA SET CNPJ = '11444777000161' WHERE ID_OPERADORA = ?"), {a});
    exec(QStringLiteral("UPDATE OPERADORA SET CNPJ = '11222333000181' WHERE ID_OPERADORA = ?"), {b});
    OperadoraTeste::NovoEndpoint(a, QStringLiteral("Lote Guias"), server.url(QStringLiteral("/a")));
    OperadoraTeste::NovoEndpoint(b, QStringLiteral("Lote Guias"), server.url(QStringLiteral("/b")));
    guiasSP(1, 2, a);
    guiasSP(11, 2, b);
    QStringList transcricao;
    TEnvioWSDL::SetViewFactory([&] { return std::make_unique<ViewQueEnvia>(&transcricao); });
    // The guides are given mixed, to show that they are grouped by insurer even when the registers
    // are equal.
    const auto lotes = ExportaGuiasSelecionadas({11, 1, 12, 2});
    ASSERT_EQ(lotes.size(), 2);
    EXPECT_EQ(lotes[0].IdOperadora, a);
    EXPECT_EQ(lotes[0].Guias, (QList<int>{1, 2}));
    EXPECT_EQ(lotes[1].IdOperadora, b);
    EXPECT_EQ(lotes[1].Guias, (QList<int>{11, 12}));
    // The folder carries the CNPJ, but the file name still has the zeros of the register, so the
    // folder is what keeps the two insurers apart.
    EXPECT_TRUE(lotes[0].Arquivo.startsWith(transmissao(QStringLiteral("11444777000161/SP000000-Op 000000"))));
    EXPECT_TRUE(lotes[1].Arquivo.startsWith(transmissao(QStringLiteral("11222333000181/SP000000-Op 000000"))));
    for (const auto &l : lotes) {
        EXPECT_EQ(scalar(QStringLiteral("SELECT ID_OPERADORA FROM LOTE WHERE ID_LOTE = ?"), {l.IdLote}).toInt(), l.IdOperadora);
        SalvarMensagemDoTeste(LerArquivoMensagem(l.Arquivo), QString::number(l.IdLote));
    }

    // The export hands both to the send window, each to its own insurer.
    QDir(QDir(folder.path()).filePath(QStringLiteral("TRANSMISSAO"))).removeRecursively();
    // The first export put these guides into lots. Without this reset the second one would find
    // nothing to export.
    exec(QStringLiteral("UPDATE GUIA SET ID_LOTE = 0"));
    ExportarGuiasSelecionadas({11, 1, 12, 2});
    // The factory refers to the local transcript and is removed as soon as the export has
    // returned.
    TEnvioWSDL::SetViewFactory({});
    ASSERT_EQ(transcricao.size(), 2) << transcricao.join(u'\n').toStdString();
    for (const QString &l : transcricao) EXPECT_TRUE(l.contains(QStringLiteral("SUCESSO"))) << l.toStdString();
    ASSERT_EQ(server.requests.size(), 2);
    for (const auto &r : server.requests) {
        // Each body must hold the guide of its own insurer and not that of the other. The path
        // decides which is expected, so the order of the requests does not matter.
        const bool paraA = r.path == "/a";
        EXPECT_EQ(r.body.contains("SP-00001"), paraA) << r.path.constData();
        EXPECT_EQ(r.body.contains("SP-00011"), !paraA) << r.path.constData();
    }
    const QString recepcao = QDir(folder.path()).filePath(QStringLiteral("RECEPCAO/"));
    EXPECT_EQ(QDir(recepcao + QStringLiteral("11444777000161")).entryList(QDir::Files),
              QStringList{QStringLiteral("00000000000000000001_0123456789ABCDEF0123456789abcdef.xml")});
    EXPECT_EQ(QDir(recepcao + QStringLiteral("11222333000181")).entryList(QDir::Files),
              QStringList{QStringLiteral("00000000000000000002_0123456789ABCDEF0123456789abcdef.xml")});
}

// A lot goes to the send window only with the endpoint of its own service:
// 'Lote Guias' for billing, 'Solicitacao Procedimento' for a request, with an address.
TEST_F(ExportaGuiasTest, SoOEndpointDoServicoDoLoteLevaAoEnvio)
{
    const int soSolicitacao = operadora(QStringLiteral("999701"), 430);
    const int soLote = operadora(QStringLiteral("999702"), 430);
    const int semEndereco = operadora(QStringLiteral("999703"), 430);
    OperadoraTeste::NovoEndpoint(soSolicitacao, QStringLiteral("Solicitacao Procedimento"), QStringLiteral("https://127.0.0.1:1/solic"));
    OperadoraTeste::NovoEndpoint(soLote, QStringLiteral("Lote Guias"), QStringLiteral("https://127.0.0.1:1/lote"));
    // An address made only of a space counts as no address, though the row exists.
    OperadoraTeste::NovoEndpoint(semEndereco, QStringLiteral("Lote Guias"), QStringLiteral(" "));
    struct Caso { int operadora; const char *tipo; bool envia; };
    // Type A stands for a request here and needs 'Solicitacao Procedimento'; SP is billing and
    // needs 'Lote Guias'. An endpoint of the other service does not help.
    const Caso casos[] = {{soSolicitacao, "SP", false}, {soSolicitacao, "A", true}, {soLote, "SP", true},
                          {soLote, "A", false}, {semEndereco, "SP", false}};
    int id = 1;
    QList<int> ids;
    for (const Caso &c : casos) {
        // The ids run from 1 in the order of the cases, so IdGuia - 1 below finds the case of a
        // guide whatever order the selection returns.
        guiasSP(id, 1, c.operadora, 430, QLatin1String(c.tipo));
        ids << id++;
    }
    const auto guias = TGeraLotesGuias::SelecionaPorIds(ids);
    ASSERT_EQ(guias.size(), 5);
    for (const TGuiaParaLote &g : guias) {
        const Caso &c = casos[g.IdGuia - 1];
        EXPECT_EQ(g.WebServices, c.envia) << g.IdGuia;
    }
    // Both guides of this insurer are listed, the one that cannot be sent included: WebServices
    // marks a guide and does not filter it out.
    EXPECT_EQ(TGeraLotesGuias::SelecionaNaoEnviadas(soSolicitacao, {}, 430).size(), 2);

    // The billing guide of the insurer with only the request endpoint is saved, not sent.
    ExportarGuiasSelecionadas({1});
    EXPECT_TRUE(enviadas.isEmpty());
    ASSERT_EQ(sink->texts.size(), 1);
    EXPECT_TRUE(sink->texts[0].startsWith(QStringLiteral("(1) arquivos foram gerados na pasta\r"))) << sink->texts[0].toStdString();
    // Guide 3 is the billing guide of the insurer that has the billing endpoint, so this export
    // does reach the send window.
    ExportarGuiasSelecionadas({3});
    ASSERT_EQ(enviadas.size(), 1);
    EXPECT_EQ(enviadas[0].IdOperadora, soLote);
    EXPECT_EQ(enviadas[0].WSDL.URL, QStringLiteral("https://127.0.0.1:1/lote"));
}
