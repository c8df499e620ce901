// Unsent guides cut into lots: the size and order of the lots, their file
// names and contents, a lot that fails, hostile insurer names, and two
// workstations cutting lots from one database at the same time.
#include "GeraLotesFixture.h"
#include "support/EstacoesTeste.h"

#include "models/udmLote.h"

#include <QSet>
#include <utility>
#include <QTemporaryDir>
#include <iostream>

TEST_F(GeraLotesGuiasTest, DuzentasECinquentaGuiasDaoCemCemECinquenta)
{
    guiasSP(1, 250, idOperadora);
    gerador("GEN_LOTE_ID", 122);
    const auto lotes = gera(TGeraLotesGuias::SelecionaNaoEnviadas(0, {}, 430));
    ASSERT_EQ(lotes.size(), 3);
    const int tamanhos[] = {100, 100, 50};
    for (int i = 0; i < 3; ++i) {
        const TLoteGerado &l = lotes[i];
        EXPECT_EQ(l.Erro, QString());
        EXPECT_EQ(l.IdLote, 123 + i);
        EXPECT_EQ(l.Guias.size(), tamanhos[i]);
        EXPECT_EQ(l.Guias.first(), 1 + 100 * i) << "guides are taken in id order";
        EXPECT_EQ(QFileInfo(l.Arquivo).fileName(),
                  QStringLiteral("SP005711-Op 005711%1(%2).xml").arg(123 + i, 9, 10, QChar(u'0')).arg(tamanhos[i]));
        EXPECT_EQ(QFileInfo(l.Arquivo).absolutePath(), pasta());
        const QByteArray arquivo = bytes(l.Arquivo);
        ASSERT_TRUE(arquivo.endsWith("</ans:mensagemTISS>\r\n"));
        // The file is the stored message, in ISO-8859-1.
        const QString xml = scalar(QStringLiteral("SELECT XML FROM LOTE WHERE ID_LOTE = ?"), {l.IdLote}).toString();
        EXPECT_EQ(QString::fromLatin1(arquivo.chopped(2)), xml);
        EXPECT_TRUE(arquivo.contains("Observa\xE7\xE3o: retorno")) << "ISO-8859-1";
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA WHERE ID_LOTE = ?"), {l.IdLote}).toInt(), tamanhos[i]);
        EXPECT_EQ(scalar(QStringLiteral("SELECT VERSAO_TISS FROM LOTE WHERE ID_LOTE = ?"), {l.IdLote}).toInt(), 430);
    }
    EXPECT_EQ(ErrosXSD(QString::fromLatin1(bytes(lotes[2].Arquivo)), VersaoTISSArquivo(430)), QString());
    EXPECT_EQ(semLote(), 0);
    // Nothing is left to cut.
    EXPECT_TRUE(TGeraLotesGuias::SelecionaNaoEnviadas(0, {}, 430).isEmpty());
}

TEST_F(GeraLotesGuiasTest, UmLotePorOperadoraETipoNaOrdemDoCNPJEDoTipo)
{
    const int outra = operadora(QStringLiteral("000111"), 430);   // its CNPJ sorts first
    guiasSP(1, 2, idOperadora);
    guiasSP(11, 2, idOperadora, 430, QStringLiteral("CS"));
    guiasSP(21, 2, outra);
    guiasSP(31, 1, outra, 430, QStringLiteral("CS"));
    guiasSP(41, 3, outra, 400);   // another version: not selected
    const auto lotes = gera(TGeraLotesGuias::SelecionaNaoEnviadas(0, {}, 430));
    ASSERT_EQ(lotes.size(), 4);
    const std::pair<int, const char *> esperado[] = {{outra, "CS"}, {outra, "SP"}, {idOperadora, "CS"}, {idOperadora, "SP"}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(lotes[i].IdOperadora, esperado[i].first) << i;
        EXPECT_EQ(lotes[i].TipoGuia, QLatin1String(esperado[i].second)) << i;
        EXPECT_TRUE(QFile::exists(lotes[i].Arquivo)) << i;
    }
    EXPECT_EQ(lotes[0].Guias, QList<int>{31});
    EXPECT_EQ(semLote(), 3);

    // Filters: one insurer, and the unticked types left out.
    guiasSP(51, 2, idOperadora);
    guiasSP(61, 2, outra);
    guiasSP(71, 2, outra, 430, QStringLiteral("CS"));
    auto sel = TGeraLotesGuias::SelecionaNaoEnviadas(outra, {QStringLiteral("CS"), QStringLiteral("A")}, 430);
    ASSERT_EQ(sel.size(), 2);
    EXPECT_EQ(sel[0].IdGuia, 61);
    EXPECT_TRUE(TGeraLotesGuias::SelecionaNaoEnviadas(0, {"A", "SI", "SO", "SPR", "CS", "SP", "HI", "OD", "RI"}, 430).isEmpty());
}

// A lot that fails leaves no trace; the lots before it stay and the run goes on.
TEST_F(GeraLotesGuiasTest, FalhaNoSegundoLoteNaoDesfazOPrimeiroNemImpedeOTerceiro)
{
    guiasSP(1, 250, idOperadora);
    GetConfig().Conexao().executeImmediate(QStringLiteral(
        "CREATE EXCEPTION E_TESTE_LOTE 'guia recusada pelo teste'"));
    GetConfig().Conexao().executeImmediate(QStringLiteral(
        "CREATE TRIGGER T_TESTE_LOTE FOR GUIA BEFORE UPDATE AS BEGIN "
        "IF (NEW.ID_GUIA = 150 AND COALESCE(NEW.ID_LOTE, 0) <> 0) THEN EXCEPTION E_TESTE_LOTE; END"));
    const auto lotes = gera(TGeraLotesGuias::SelecionaNaoEnviadas(0, {}, 430));
    ASSERT_EQ(lotes.size(), 3);
    EXPECT_EQ(lotes[0].Erro, QString());
    EXPECT_GT(lotes[0].IdLote, 0);
    EXPECT_TRUE(lotes[1].Erro.contains(QStringLiteral("guia recusada pelo teste"))) << lotes[1].Erro.toStdString();
    EXPECT_EQ(lotes[1].IdLote, 0);
    EXPECT_TRUE(lotes[1].Arquivo.isEmpty());
    EXPECT_EQ(lotes[2].Erro, QString());
    EXPECT_EQ(lotes[2].Guias.size(), 50);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LOTE")).toInt(), 2);
    EXPECT_EQ(lotesSemXml(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA WHERE COALESCE(ID_LOTE, 0) = 0 AND ID_GUIA BETWEEN 101 AND 200")).toInt(), 100);
    EXPECT_EQ(QDir(pasta()).entryList(QDir::Files).size(), 2);
    EXPECT_FALSE(GetConfig().Conexao().inTransaction());
}

TEST_F(GeraLotesGuiasTest, NomeHostilDaOperadoraNaoSaiDaPasta)
{
    struct Caso {
        const char *fantasia;
        const char *nome;   // the file's name without the lot part
    } casos[] = {
        {"../../etc/passwd", "SP005711-..#..#etc#passwd"},
        {"Plano Sul/Norte Saúde", "SP005711-Plano Sul#Norte Saude"},
        {"a\x01" "b\tc", "SP005711-abc"},
    };
    for (const Caso &c : casos) {
        const QString nome = TGeraLotesGuias::NomeArquivoLote(QStringLiteral("SP"), QStringLiteral("005711-") + QString::fromUtf8(c.fantasia), 7, 1);
        EXPECT_EQ(nome, QString::fromUtf8(c.nome) + QStringLiteral("000000007(1).xml")) << c.fantasia;
        EXPECT_TRUE(CaminhoDentroDe(pasta(), nome).startsWith(pasta() + u'/'));
    }
    // A name of dots alone loses them all.
    EXPECT_EQ(TGeraLotesGuias::NomeOperadoraArquivo(QStringLiteral("..")), QString());
    EXPECT_THROW(CaminhoDentroDe(pasta(), QStringLiteral("..")), EVelmorante);
    EXPECT_THROW(CaminhoDentroDe(pasta(), QStringLiteral("../x.xml")), EVelmorante);

    exec(QStringLiteral("UPDATE OPERADORA SET NOME_FANTASIA = '../../fora' WHERE ID_OPERADORA = ?"), {idOperadora});
    guiasSP(1, 1, idOperadora);
    const auto lotes = gera(TGeraLotesGuias::SelecionaNaoEnviadas(0, {}, 430));
    ASSERT_EQ(lotes.size(), 1);
    EXPECT_EQ(QFileInfo(lotes[0].Arquivo).absolutePath(), pasta());
    EXPECT_TRUE(QFile::exists(lotes[0].Arquivo));
}

// Two workstations cutting the same unsent guides at once: every guide goes
// into exactly one lot, every lot number is drawn once, and every lot has its message.
TEST_F(GeraLotesGuiasTest, DuasEstacoesGerandoLotesAoMesmoTempo)
{
    guiasSP(1, 300, idOperadora);
    const auto saidas = TestEnv::RodaEstacoes(2, QStringLiteral("GeraLotesEstacao.DISABLED_Gera"), folder.databasePath(),
                                              {{QStringLiteral("GERA_LOTES_PASTA"), pasta()}});
    for (const auto &s : saidas) {
        ASSERT_TRUE(s.terminou);
        EXPECT_EQ(s.exitCode, 0) << s.saida.toStdString() << s.erros.toStdString();
    }
    // A guide the other workstation took is passed over, not reported as a failure.
    EXPECT_EQ(TestEnv::LinhasCom(saidas, QStringLiteral("ERRO ")), QStringList());
    const QStringList lotes = TestEnv::LinhasCom(saidas, QStringLiteral("LOTE "));
    QSet<int> ids;
    int guias = 0;
    for (const QString &l : lotes) {
        const QStringList p = l.split(u' ');
        ids.insert(p[0].toInt());
        guias += p[1].toInt();
    }
    EXPECT_EQ(ids.size(), lotes.size()) << lotes.join(u',').toStdString();
    EXPECT_EQ(guias, 300);
    EXPECT_EQ(semLote(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LOTE")).toInt(), lotes.size());
    EXPECT_EQ(lotesSemXml(), 0);
    // Each stored lot holds exactly the guides its workstation reported.
    for (const QString &l : lotes) {
        const QStringList p = l.split(u' ');
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA WHERE ID_LOTE = ?"), {p[0].toInt()}).toInt(), p[1].toInt());
        SalvarMensagemDoTeste(scalar(QStringLiteral("SELECT XML FROM LOTE WHERE ID_LOTE = ?"), {p[0].toInt()}).toString(), p[0]);
    }
}

TEST(GeraLotesEstacao, DISABLED_Gera)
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

// One workstation removes the lots without message while another is in the
// middle of writing one: that lot and its guides stay whole; a lot left
// without message before is removed and its guides freed.
TEST_F(GeraLotesGuiasTest, LotesVaziosNuncaLevamOLoteQueOutraEstacaoEscreve)
{
    guiasSP(1, 3, idOperadora);
    guiasSP(10, 1, idOperadora, 400);
    exec(QStringLiteral("UPDATE GUIA SET ID_LOTE = ? WHERE ID_GUIA = 10"), {lote(90, 400)});   // left without message
    QTemporaryDir encontro;
    const auto saidas = TestEnv::RodaEstacoes(2, QStringLiteral("GeraLotesEstacao.DISABLED_EscreveEnquantoOutraLimpa"),
                                              folder.databasePath(),
                                              {{QStringLiteral("GERA_LOTES_PASTA"), pasta()},
                                               {QStringLiteral("GERA_LOTES_ENCONTRO"), encontro.path()}});
    for (const auto &s : saidas) {
        ASSERT_TRUE(s.terminou);
        EXPECT_EQ(s.exitCode, 0) << s.saida.toStdString() << s.erros.toStdString();
    }
    const QStringList lotes = TestEnv::LinhasCom(saidas, QStringLiteral("LOTE "));
    ASSERT_EQ(lotes.size(), 1) << (saidas[0].saida + saidas[1].saida).toStdString();
    const int id = lotes[0].split(u' ')[0].toInt();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA WHERE ID_LOTE = ?"), {id}).toInt(), 3);
    EXPECT_FALSE(scalar(QStringLiteral("SELECT XML FROM LOTE WHERE ID_LOTE = ?"), {id}).toString().isEmpty());
    SalvarMensagemDoTeste(scalar(QStringLiteral("SELECT XML FROM LOTE WHERE ID_LOTE = ?"), {id}).toString());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LOTE WHERE ID_LOTE = 90")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ID_LOTE FROM GUIA WHERE ID_GUIA = 10")).toInt(), 0);
}

TEST(GeraLotesEstacao, DISABLED_EscreveEnquantoOutraLimpa)
{
    if (!TestEnv::ConectaEstacao()) GTEST_SKIP();
    const QDir encontro(qEnvironmentVariable("GERA_LOTES_ENCONTRO"));
    if (TestEnv::NumeroEstacao() == 0) {
        TGeraLotesGuias g;
        const QString pasta = qEnvironmentVariable("GERA_LOTES_PASTA");
        g.PastaLote = [pasta](const TGuiaParaLote &) { return pasta; };
        // Stamped, message not yet written: the other workstation cleans now.
        g.OnEscrevendoLote = [&](const TGuiaParaLote &) {
            TestEnv::CriaArquivo(encontro.filePath(QStringLiteral("escrevendo")));
            EXPECT_TRUE(TestEnv::EsperaArquivo(encontro.filePath(QStringLiteral("limpou"))));
        };
        for (const TLoteGerado &l : g.Gerar(TGeraLotesGuias::SelecionaNaoEnviadas(0, {}, 430))) {
            EXPECT_EQ(l.Erro, QString());
            std::cout << "LOTE " << l.IdLote << ' ' << l.Guias.size() << std::endl;
        }
    } else {
        ASSERT_TRUE(TestEnv::EsperaArquivo(encontro.filePath(QStringLiteral("escrevendo"))));
        TdmLote().DeleteLotesEmptys();
        TestEnv::CriaArquivo(encontro.filePath(QStringLiteral("limpou")));
    }
    TestEnv::DesconectaEstacao();
}

// The database refuses the commit itself: the lot's file, already written,
// is removed, and neither the lot nor its stamps stay.
TEST_F(GeraLotesGuiasTest, CommitRecusadoNaoDeixaArquivoNemLote)
{
    guiasSP(1, 1, idOperadora);
    guiasSP(11, 1, idOperadora, 430, QStringLiteral("CS"));
    GetConfig().Conexao().executeImmediate(QStringLiteral("CREATE EXCEPTION E_TESTE_COMMIT 'commit recusado pelo teste'"));
    GetConfig().Conexao().executeImmediate(QStringLiteral(
        "CREATE TRIGGER T_TESTE_COMMIT ON TRANSACTION COMMIT AS BEGIN "
        "IF (EXISTS (SELECT 1 FROM GUIA WHERE ID_GUIA = 11 AND COALESCE(ID_LOTE, 0) <> 0)) THEN EXCEPTION E_TESTE_COMMIT; END"));
    const auto lotes = gera(TGeraLotesGuias::SelecionaNaoEnviadas(0, {}, 430));
    ASSERT_EQ(lotes.size(), 2);
    const TLoteGerado &recusado = lotes[0].TipoGuia == u"CS" ? lotes[0] : lotes[1];
    const TLoteGerado &aceito = lotes[0].TipoGuia == u"CS" ? lotes[1] : lotes[0];
    EXPECT_TRUE(recusado.Erro.contains(QStringLiteral("commit recusado pelo teste"))) << recusado.Erro.toStdString();
    EXPECT_EQ(recusado.IdLote, 0);
    EXPECT_TRUE(recusado.Arquivo.isEmpty());
    EXPECT_EQ(aceito.Erro, QString());
    // Only the accepted lot's file is in the folder.
    EXPECT_EQ(QDir(pasta()).entryList(QDir::Files), QStringList{QFileInfo(aceito.Arquivo).fileName()});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LOTE")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COALESCE(ID_LOTE, 0) FROM GUIA WHERE ID_GUIA = 11")).toInt(), 0);
    GetConfig().Conexao().executeImmediate(QStringLiteral("DROP TRIGGER T_TESTE_COMMIT"));
}

// A lot whose message its schema refuses is rolled back and reported with the
// schema's first error and the guide it is in; the run goes on with the others.
TEST_F(GeraLotesGuiasTest, LoteQueOSchemaRecusaVoltaAtrasEOsOutrosSaem)
{
    const int outra = operadora(QStringLiteral("000111"), 430);   // its CNPJ sorts first
    guiasSP(1, 1, outra);
    guiasSP(11, 2, idOperadora, 430, QStringLiteral("CS"));
    guiasSP(21, 3, idOperadora);
    // A care type of the 3.x versions that 4.03.00 no longer has: no reader
    // check knows it, the schema does.
    exec(QStringLiteral("UPDATE GUIA SET TIPO_ATENDIMENTO = 5 WHERE ID_GUIA = 22"));
    GetConfig().Conexao().executeImmediate(QStringLiteral("SET GENERATOR GEN_LOTE_SEQUENCIA_TRANSMISSAO TO 60"));
    const auto lotes = gera(TGeraLotesGuias::SelecionaNaoEnviadas(0, {}, 430));
    ASSERT_EQ(lotes.size(), 3);
    for (int i : {0, 1}) {
        EXPECT_EQ(lotes[i].Erro, QString()) << i;
        EXPECT_GT(lotes[i].IdLote, 0) << i;
        EXPECT_EQ(ErrosXSD(QString::fromLatin1(bytes(lotes[i].Arquivo)), VersaoTISSArquivo(430)), QString()) << i;
    }
    const TLoteGerado &recusado = lotes[2];
    EXPECT_EQ(recusado.TipoGuia, QStringLiteral("SP"));
    // Refused before it was numbered: the two lots written took the only numbers drawn.
    EXPECT_TRUE(recusado.Erro.startsWith(QStringLiteral("Não foi possível gerar o lote ")));
    EXPECT_TRUE(recusado.Erro.contains(QStringLiteral(": a mensagem é inválida pelo schema TISS 4.03.00, na guia SP-00022, no elemento "
                                                      "mensagemTISS/prestadorParaOperadora/loteGuias/guiasTISS/guiaSP-SADT/")))
        << recusado.Erro.toStdString();
    EXPECT_TRUE(recusado.Erro.contains(QStringLiteral("/tipoAtendimento: o valor \"05\" não é um dos códigos aceitos")))
        << recusado.Erro.toStdString();
    EXPECT_FALSE(recusado.Erro.contains(QStringLiteral("linha"))) << recusado.Erro.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT GEN_ID(GEN_LOTE_SEQUENCIA_TRANSMISSAO, 0) FROM RDB$DATABASE")).toInt(), 62);
    EXPECT_EQ(recusado.IdLote, 0);
    EXPECT_TRUE(recusado.Arquivo.isEmpty());
    EXPECT_TRUE(recusado.Guias.isEmpty());
    // Nothing of it stays: no lot row, its guides in no lot, no file.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LOTE")).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA WHERE COALESCE(ID_LOTE, 0) = 0")).toInt(), 3);
    EXPECT_EQ(QDir(pasta()).entryList(QDir::Files).size(), 2);
    const TResumoLotes resumo = ResumoLotes(lotes);
    ASSERT_EQ(resumo.Erros.size(), 1);
    EXPECT_TRUE(resumo.Erros[0].contains(QStringLiteral("na guia SP-00022"))) << resumo.Erros[0].toStdString();
    EXPECT_EQ(resumo.Arquivos.size(), 2);
}

// A guide number the insurer holds already for the contratado and type is
// refused at its field and by the lot, which names both guides and keeps
// nothing; the same number at another insurer, of another type or of another
// contratado is no repetition.
TEST_F(GeraLotesGuiasTest, NumeroRepetidoNaOperadoraERecusadoNoCampoENoLote)
{
    const int outra = operadora(QStringLiteral("000222"), 430);
    guiasSP(1, 2, idOperadora);
    guiasSP(3, 1, outra);
    guiasSP(4, 1, idOperadora, 430, QStringLiteral("CS"));
    for (int id : {2, 3, 4}) exec(QStringLiteral("UPDATE GUIA SET NRO_GUIA_PRESTADOR = 'SP-00001' WHERE ID_GUIA = ?"), {id});

    TdmGUIA dm;
    struct Caso {
        int guia;
        const char *contratado;   // of the guide being edited
        const char *mensagem;
    } casos[] = {
        {2, nullptr, "O número SP-00001 já está na guia de ID 1 desta operadora"},
        {1, nullptr, "O número SP-00001 já está na guia de ID 2 desta operadora"},
        {3, nullptr, ""},   // another insurer
        {4, nullptr, ""},   // another type
        {2, "8", ""},       // another contratado
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.guia);
        dm.OpenByPrimaryKey(c.guia);
        dm.DataSet().Edit();
        if (c.contratado) dm.FieldByName(QStringLiteral("ID_CONTRATADO_EXEC")).SetAsInteger(QString::fromLatin1(c.contratado).toInt());
        EXPECT_EQ(dm.CheckNRO_GUIA_PRESTADOR(), QString::fromUtf8(c.mensagem));
        dm.DataSet().Cancel();
    }

    const int lotesAntes = scalar(QStringLiteral("SELECT COUNT(*) FROM LOTE")).toInt();
    const auto lotes = gera(TGeraLotesGuias::SelecionaNaoEnviadas(idOperadora, {QStringLiteral("CS")}, 430));
    ASSERT_EQ(lotes.size(), 1);
    EXPECT_EQ(lotes[0].Erro, QStringLiteral("Guia de ID 1: o número SP-00001 já está na guia de ID 2 desta operadora"));
    EXPECT_TRUE(lotes[0].Arquivo.isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LOTE")).toInt(), lotesAntes);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA WHERE ID_GUIA IN (1, 2) AND COALESCE(ID_LOTE, 0) = 0")).toInt(), 2);

    // Renumbered, the lot goes.
    exec(QStringLiteral("UPDATE GUIA SET NRO_GUIA_PRESTADOR = 'SP-00002' WHERE ID_GUIA = 2"));
    const auto depois = gera(TGeraLotesGuias::SelecionaNaoEnviadas(idOperadora, {QStringLiteral("CS")}, 430));
    ASSERT_EQ(depois.size(), 1);
    EXPECT_EQ(depois[0].Erro, QString());
    EXPECT_EQ(depois[0].Guias, (QList<int>{1, 2}));
}

// Of several guides holding the number, the one named is the lowest other
// ID, whatever order the rows were stored in (here 7, 5, 6).
TEST_F(GeraLotesGuiasTest, NumeroRepetidoNomeiaAOutraGuiaDeMenorID)
{
    for (int id : {7, 5, 6}) guiasSP(id, 1, idOperadora);
    exec(QStringLiteral("UPDATE GUIA SET NRO_GUIA_PRESTADOR = 'SP-00009' WHERE ID_GUIA IN (5, 6, 7)"));

    TdmGUIA dm;
    for (const auto &[guia, outra] : {std::pair{5, 6}, std::pair{6, 5}, std::pair{7, 5}}) {
        SCOPED_TRACE(guia);
        dm.OpenByPrimaryKey(guia);
        dm.DataSet().Edit();
        EXPECT_EQ(dm.CheckNRO_GUIA_PRESTADOR(), QStringLiteral("O número SP-00009 já está na guia de ID %1 desta operadora").arg(outra));
        dm.DataSet().Cancel();
    }
    const auto lotes = gera(TGeraLotesGuias::SelecionaNaoEnviadas(idOperadora, {}, 430));
    ASSERT_EQ(lotes.size(), 1);
    EXPECT_EQ(lotes[0].Erro, QStringLiteral("Guia de ID 5: o número SP-00009 já está na guia de ID 6 desta operadora"));
}

// Two workstations type one number into new guides of one insurer at the
// same time: both pass the field, the lot refuses the pair.
TEST_F(GeraLotesGuiasTest, DuasEstacoesDigitandoOMesmoNumeroPassamOCampoEOLoteRecusa)
{
    QTemporaryDir encontro;
    const auto saidas = TestEnv::RodaEstacoes(2, QStringLiteral("GeraLotesEstacao.DISABLED_DigitaNumero"), folder.databasePath(),
                                              {{QStringLiteral("GERA_LOTES_ENCONTRO"), encontro.path()},
                                               {QStringLiteral("GERA_LOTES_OPERADORA"), QString::number(idOperadora)}});
    for (const auto &s : saidas) {
        ASSERT_TRUE(s.terminou);
        EXPECT_EQ(s.exitCode, 0) << s.saida.toStdString() << s.erros.toStdString();
    }
    EXPECT_EQ(TestEnv::LinhasCom(saidas, QStringLiteral("CAMPO ")), (QStringList{QString(), QString()}));
    const QStringList guias = TestEnv::LinhasCom(saidas, QStringLiteral("GUIA "));
    ASSERT_EQ(guias.size(), 2) << (saidas[0].saida + saidas[1].saida).toStdString();
    const int primeira = qMin(guias[0].toInt(), guias[1].toInt()), segunda = qMax(guias[0].toInt(), guias[1].toInt());

    TdmGUIA dm;
    dm.OpenByPrimaryKey(segunda);
    dm.DataSet().Edit();
    EXPECT_EQ(dm.CheckNRO_GUIA_PRESTADOR(), QStringLiteral("O número SP-7777 já está na guia de ID %1 desta operadora").arg(primeira));
    dm.DataSet().Cancel();
    const auto lotes = gera(TGeraLotesGuias::SelecionaPorIds({primeira, segunda}));
    ASSERT_EQ(lotes.size(), 1);
    EXPECT_EQ(lotes[0].Erro, QStringLiteral("Guia de ID %1: o número SP-7777 já está na guia de ID %2 desta operadora")
                                 .arg(primeira).arg(segunda));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LOTE")).toInt(), 0);
    EXPECT_EQ(semLote(), 2);
}

TEST(GeraLotesEstacao, DISABLED_DigitaNumero)
{
    if (!TestEnv::ConectaEstacao()) GTEST_SKIP();
    const QDir encontro(qEnvironmentVariable("GERA_LOTES_ENCONTRO"));
    const int eu = TestEnv::NumeroEstacao();
    TdmGUIA dm;
    dm.OpenByPrimaryKey(-1);
    dm.DataSet().Append();
    dm.FieldByName(QStringLiteral("TIPO_GUIA")).SetAsString(QStringLiteral("SP"));
    dm.FieldByName(QStringLiteral("ID_OPERADORA")).SetAsInteger(qEnvironmentVariableIntValue("GERA_LOTES_OPERADORA"));
    dm.FieldByName(QStringLiteral("ID_CONTRATADO_EXEC")).SetAsInteger(7);
    dm.FieldByName(QStringLiteral("NRO_GUIA_PRESTADOR")).SetAsString(QStringLiteral("SP-7777"));
    std::cout << "CAMPO " << dm.CheckNRO_GUIA_PRESTADOR().toStdString() << std::endl;
    // Both have left the field before either saves.
    TestEnv::CriaArquivo(encontro.filePath(QStringLiteral("digitou-%1").arg(eu)));
    ASSERT_TRUE(TestEnv::EsperaArquivo(encontro.filePath(QStringLiteral("digitou-%1").arg(1 - eu))));
    dm.DataSet().Post();
    std::cout << "GUIA " << dm.FieldByName(QStringLiteral("ID_GUIA")).AsInteger() << std::endl;
    TestEnv::DesconectaEstacao();
}
