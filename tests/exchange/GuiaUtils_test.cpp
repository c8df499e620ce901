// One stored guide printed, checked and exported, and request guides in the
// lot generator.
#include "GeraLotesFixture.h"
#include "OperadoraTeste.h"
#include "SolicitacoesFixture.h"

#include "core/uSQLTemp.h"
#include "exchange/GuiaUtils.h"
#include "exchange/uAvisoArquivos.h"
#include "exchange/uEnvioWSDL.h"

#include <QTemporaryDir>


namespace {

// Takes stored guides through print, check and export, and request guides through the lot
// generator, then compares what reached the database, the TRANSMISSAO folder, the user and the
// send window. The guide tests open a row with AbreGuiaParaMensagem and pass its data set to the
// class under test. Messages to the user are read from sink, balloons from baloes and clipboard
// text from copiado. The notice callbacks, the print preview and the send window's factory are
// global hooks, so they are cleared again after use.
class GuiaUtilsTest : public GeraLotesGuiasTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, because the update below needs its connection and its
        // stored contratado. That update has no WHERE and so counts on there being a single
        // contratado to renumber.
        GeraLotesGuiasTest::SetUp();
        // The stored registration has the key 1, which the export re-posts.
        exec(QStringLiteral("UPDATE CONTRATADO SET ID_CONTRATADO = 1"));
        // Both callbacks capture this and are valid only while the fixture lives. A balloon is
        // kept as title, text and folder joined by bars, so one startsWith can match title and
        // text together.
        InstalaAvisoArquivos({[this](const QString &t, const QString &texto, const QString &pasta, int) {
                                  baloes << t + u'|' + texto + u'|' + pasta;
                              },
                              [this](const QString &t) { copiado = t; }});
    }
    void TearDown() override
    {
        // The hooks go before the base teardown; left installed, they would write into a destroyed
        // fixture during a later test.
        InstalaAvisoArquivos({});
        TGuiaTISSPrinter::SetPreview({});
        GeraLotesGuiasTest::TearDown();
    }
    qint64 sequencial()
    {
        return scalar(QStringLiteral("SELECT GEN_ID(GEN_LOTE_SEQUENCIA_TRANSMISSAO, 0) FROM RDB$DATABASE")).toLongLong();
    }
    // Hides the base method of the same name so that the guides point to the contratado key set in
    // SetUp. The update touches every guide in the table, not only the new ones.
    void guiasSP(int primeiro, int quantos, int operadora, int versao = 430, const QString &tipo = QStringLiteral("SP"))
    {
        GeraLotesGuiasTest::guiasSP(primeiro, quantos, operadora, versao, tipo);
        exec(QStringLiteral("UPDATE GUIA SET ID_CONTRATADO_EXEC = 1"));
    }
    // sub is the insurer's folder name. A folder that does not exist gives an empty list, so an
    // empty result means no file, whether or not the folder was made.
    QStringList arquivos(const QString &sub)
    {
        return QDir(QDir(folder.path()).filePath(QStringLiteral("TRANSMISSAO/") + sub)).entryList(QDir::Files);
    }
    QStringList baloes;
    QString copiado;
};

} // namespace

TEST_F(GuiaUtilsTest, ExportaNaPastaDoRegistroOuDoCNPJComUmSequencial)
{
    // A registration of 123456 names the folder itself; 000000 does not, and the folder is then
    // named by the insurer's CNPJ.
    struct Caso {
        const char *registro;
        const char *pasta;
    } casos[] = {{"123456", "123456"}, {"000000", "99999999000000"}};
    int id = 1;
    for (const Caso &c : casos) {
        const int op = operadora(QString::fromLatin1(c.registro), 430);
        guiasSP(id, 1, op);
        // Read again in each round, because the export of the first round has already moved the
        // generator.
        const qint64 antes = sequencial();
        auto guia = AbreGuiaParaMensagem(id);
        // Enviar returns the path of the written file, or an empty string after telling the user
        // why; hence the sink's texts in the failure output.
        const QString arquivo = TGuiaTISSEnviar(guia->DataSet(), nullptr).Enviar();
        ASSERT_FALSE(arquivo.isEmpty()) << sink->texts.join(u'|').toStdString();
        EXPECT_EQ(sequencial(), antes + 1) << "export draws exactly one number";
        SalvarMensagemDoTeste(LerArquivoMensagem(arquivo), QLatin1String(c.pasta));
        EXPECT_EQ(QFileInfo(arquivo).absolutePath(), QDir(folder.path()).filePath(QStringLiteral("TRANSMISSAO/") + QLatin1String(c.pasta)));
        // A successful export leaves two traces in the database: the guide carries its new lot,
        // and the lot keeps the message text besides the file.
        const int lote = scalar(QStringLiteral("SELECT ID_LOTE FROM GUIA WHERE ID_GUIA = ?"), {id}).toInt();
        EXPECT_GT(lote, 0);
        EXPECT_FALSE(scalar(QStringLiteral("SELECT XML FROM LOTE WHERE ID_LOTE = ?"), {lote}).toString().isEmpty());
        // No endpoint and no site: the path on the clipboard and the balloon.
        EXPECT_EQ(copiado, arquivo);
        // Must stop the test when no balloon came, since last() may not be called on an empty
        // list.
        ASSERT_FALSE(baloes.isEmpty());
        EXPECT_TRUE(baloes.last().startsWith(QStringLiteral("Xml ANS|1 arquivo foi gerado na pasta\r")));
        ++id;
    }
    EXPECT_EQ(ErrosXSD(LerArquivoMensagem(QDir(folder.path()).filePath(QStringLiteral("TRANSMISSAO/123456/") + arquivos(QStringLiteral("123456")).first())),
                       VersaoTISSArquivo(430)),
              QString());

    // A CNPJ typed with its punctuation names the folder by its digits alone.
    EXPECT_EQ(TGuiaTISSEnviar::SubPastaOperadora(QStringLiteral("000000"), QStringLiteral("../11.222.333/0001-81")),
              QStringLiteral("11222333000181"));

    // A guide already in a lot is not exported again.
    sink->texts.clear();
    // Guide 1 received its lot in the first round above. The refusal must add none, so the count
    // stays at 2, one lot for each round.
    auto guia = AbreGuiaParaMensagem(1);
    EXPECT_TRUE(TGuiaTISSEnviar(guia->DataSet(), nullptr).Enviar().isEmpty());
    ASSERT_EQ(sink->texts.size(), 1);
    EXPECT_TRUE(sink->texts[0].startsWith(QStringLiteral("Não foi possível exportar a guia")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LOTE")).toInt(), 2);
}

// With an endpoint for the lot service the file goes to the send window, and neither the clipboard
// nor a balloon is used. The window is replaced by ViewEnvio, which records in enviadas the
// messages it is given.
TEST_F(GuiaUtilsTest, ComEndpointOArquivoVaiParaAJanelaDeEnvio)
{
    const int op = operadora(QStringLiteral("999701"), 430);
    OperadoraTeste::NovoEndpoint(op, QStringLiteral("Lote Guias"), QStringLiteral("https://127.0.0.1:1/lote"));
    guiasSP(1, 1, op);
    QList<TMensagemTISS> enviadas;
    TEnvioWSDL::SetViewFactory([&] { return std::make_unique<ViewEnvio>(&enviadas); });
    auto guia = AbreGuiaParaMensagem(1);
    const QString arquivo = TGuiaTISSEnviar(guia->DataSet(), nullptr).Enviar();
    // Cleared before the first ASSERT, which returns from the test on failure and would leave a
    // factory holding a reference to a local list.
    TEnvioWSDL::SetViewFactory({});
    ASSERT_EQ(enviadas.size(), 1);
    EXPECT_EQ(enviadas[0].FileName, arquivo);
    SalvarMensagemDoTeste(enviadas[0].Conteudo);
    EXPECT_EQ(enviadas[0].WSDL.URL, QStringLiteral("https://127.0.0.1:1/lote"));
    EXPECT_TRUE(baloes.isEmpty());
    EXPECT_TRUE(copiado.isEmpty());
}

// A guide whose message its schema refuses is not exported: no lot, no file,
// nothing for the send window, and the user is told the schema's error.
TEST_F(GuiaUtilsTest, GuiaQueOSchemaRecusaNaoEhExportadaNemEnviada)
{
    const int op = operadora(QStringLiteral("999701"), 430);
    OperadoraTeste::NovoEndpoint(op, QStringLiteral("Lote Guias"), QStringLiteral("https://127.0.0.1:1/lote"));
    guiasSP(1, 1, op);
    exec(QStringLiteral("UPDATE GUIA SET TIPO_ATENDIMENTO = 5 WHERE ID_GUIA = 1"));   // not a 4.03.00 care type
    QList<TMensagemTISS> enviadas;
    TEnvioWSDL::SetViewFactory([&] { return std::make_unique<ViewEnvio>(&enviadas); });
    // Firebird does not take a generator back on rollback, so a number drawn before the refusal
    // would still show in the comparison at the end.
    const qint64 antes = sequencial();
    auto guia = AbreGuiaParaMensagem(1);
    EXPECT_TRUE(TGuiaTISSEnviar(guia->DataSet(), nullptr).Enviar().isEmpty());
    TEnvioWSDL::SetViewFactory({});
    EXPECT_TRUE(enviadas.isEmpty());
    ASSERT_EQ(sink->texts.size(), 1);
    // The text is nested: the export's own refusal wraps the lot generator's, which goes on to
    // name the schema version, the guide and the element.
    EXPECT_TRUE(sink->texts[0].startsWith(QStringLiteral("Não foi possível exportar a guia: Não foi possível gerar o lote ")));
    EXPECT_TRUE(sink->texts[0].contains(QStringLiteral(
        ": a mensagem é inválida pelo schema TISS 4.03.00, na guia SP-00001, no elemento mensagemTISS/prestadorParaOperadora/")))
        << sink->texts[0].toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LOTE")).toInt(), 0);
    // COALESCE makes NULL and 0 read alike, since both mean that the guide is in no lot.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COALESCE(ID_LOTE, 0) FROM GUIA WHERE ID_GUIA = 1")).toInt(), 0);
    EXPECT_TRUE(arquivos(QStringLiteral("999701")).isEmpty());
    EXPECT_EQ(sequencial(), antes) << "a message the schema refuses draws no number";
}

// The insurer has a site but the address is a file one. The export still succeeds and ends in the
// balloon, as it does with no site at all.
TEST_F(GuiaUtilsTest, SiteQueNaoEhEnderecoWebNaoEhAberto)
{
    exec(QStringLiteral("UPDATE OPERADORA SET SITE = 'file:///etc/passwd' WHERE ID_OPERADORA = ?"), {idOperadora});
    guiasSP(1, 1, idOperadora);
    auto guia = AbreGuiaParaMensagem(1);
    const QString arquivo = TGuiaTISSEnviar(guia->DataSet(), nullptr).Enviar();
    ASSERT_FALSE(arquivo.isEmpty());
    SalvarMensagemDoTeste(LerArquivoMensagem(arquivo));
    EXPECT_EQ(baloes.size(), 1) << "the balloon instead of the file address";
}

TEST_F(GuiaUtilsTest, ImprimirEValidarNaoSorteiamNumeroEMostramFalhas)
{
    guiasSP(1, 1, idOperadora);
    // An arbitrary start that both printing and checking must leave at 41, while the printed
    // message carries 0 as its sequence number.
    gerador("GEN_LOTE_SEQUENCIA_TRANSMISSAO", 41);
    QString mostrado;
    TGuiaTISSPrinter::SetPreview([&](const QString &xml) { mostrado = xml; });
    auto guia = AbreGuiaParaMensagem(1);
    TGuiaTISSPrinter(guia->DataSet(), nullptr).Imprimir();
    SalvarMensagemDoTeste(mostrado);
    EXPECT_TRUE(mostrado.contains(QStringLiteral("<ans:sequencialTransacao>0</ans:sequencialTransacao>")));
    EXPECT_TRUE(TGuiaTISSValidator(guia->DataSet(), nullptr).Validar()) << sink->texts.join(u'|').toStdString();
    EXPECT_EQ(sequencial(), 41);

    // Without the viewer: said so.
    sink->texts.clear();
    // An empty preview puts the printer back in the state of a program without a viewer; Imprimir
    // must then tell the user instead of failing silently.
    TGuiaTISSPrinter::SetPreview({});
    TGuiaTISSPrinter(guia->DataSet(), nullptr).Imprimir();
    EXPECT_EQ(sink->texts, QStringList{QStringLiteral("A visualização de guias ainda não está disponível nesta versão do programa.")});

    // A guide that cannot be written: print and check say why.
    sink->texts.clear();
    exec(QStringLiteral("UPDATE GUIA SET TIPO_GUIA = 'XX' WHERE ID_GUIA = 1"));
    // Opened again so that print and check start from the row with the changed type.
    guia = AbreGuiaParaMensagem(1);
    TGuiaTISSPrinter(guia->DataSet(), nullptr).Imprimir();
    EXPECT_FALSE(TGuiaTISSValidator(guia->DataSet(), nullptr).Validar());
    // One text from each call, in call order: the print's failure first, then the check's.
    ASSERT_EQ(sink->texts.size(), 2);
    EXPECT_TRUE(sink->texts[0].startsWith(QStringLiteral("Não foi possível imprimir a guia: Tipo de guia sem mensagem TISS")));
    EXPECT_TRUE(sink->texts[1].startsWith(QStringLiteral("Não foi possível validar a guia")));
}

// Enviar2 rewrites the message of a lot that already exists and throws on failure, where Enviar
// tells the user and returns an empty path.
TEST_F(GuiaUtilsTest, Enviar2ComFalhaNaoMudaOLoteECancelarEnvioDeLoteApagado)
{
    guiasSP(1, 1, idOperadora, 430, QStringLiteral("CS"));
    const int idLote = lote(50, 430);
    // A marker text: if it is still there after the failure, the old message was not cleared
    // before the new one was ready.
    exec(QStringLiteral("UPDATE LOTE SET XML = 'antes' WHERE ID_LOTE = ?"), {idLote});
    exec(QStringLiteral("UPDATE GUIA SET ID_LOTE = ?, TIPO_GUIA = 'XX' WHERE ID_GUIA = 1"), {idLote});
    // Opened after the update, so the row carries the lot that CancelarEnvio later has to find.
    auto guia = AbreGuiaParaMensagem(1);
    EXPECT_THROW(TGuiaTISSEnviar(guia->DataSet(), nullptr).Enviar2(idLote), EVelmorante);
    EXPECT_EQ(scalar(QStringLiteral("SELECT XML FROM LOTE WHERE ID_LOTE = ?"), {idLote}).toString(), QStringLiteral("antes"));

    // Cancelling deletes the lot and releases the guide. The guide's lot is compared through
    // toInt, which gives 0 for NULL as well.
    TGuiaTISSEnviar(guia->DataSet(), nullptr).CancelarEnvio();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LOTE")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ID_LOTE FROM GUIA WHERE ID_GUIA = 1")).toInt(), 0);
    // The data set was opened before the lot was deleted, so this second call works from a row
    // that may still name it; it must not throw.
    TGuiaTISSEnviar(guia->DataSet(), nullptr).CancelarEnvio();   // gone already: nothing
}

// Request guides go one a lot, each lot with its own guide's request message.
TEST_F(SolicitacoesTest, TresSolicitacoesDaoTresLotes)
{
    for (int id = 1; id <= 3; ++id) guiaSI(id, 430, QStringLiteral("SI-000%1").arg(id));
    // With the generator at 20 the three lots get the ids 21, 22 and 23, which makes the file
    // names below predictable.
    gerador("GEN_LOTE_ID", 20);
    QTemporaryDir pasta;
    TGeraLotesGuias g;
    // The generator asks this callback for each lot's folder. It holds a reference to pasta, so
    // the temporary folder must outlive the call to Gerar.
    g.PastaLote = [&pasta](const TGuiaParaLote &) { return pasta.path(); };
    const auto lotes = g.Gerar(TGeraLotesGuias::SelecionaNaoEnviadas(0, {}, 430));
    ASSERT_EQ(lotes.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const TLoteGerado &l = lotes[i];
        ASSERT_EQ(l.Erro, QString()) << i;
        // Lots come back in guide order with one guide each: lot 0 holds guide 1, lot 2 holds
        // guide 3.
        EXPECT_EQ(l.Guias, QList<int>{i + 1});
        // The lot id is padded with zeros to nine digits, so the first file is SI005711-Op
        // 005711000000021.xml.
        EXPECT_EQ(QFileInfo(l.Arquivo).fileName(), QStringLiteral("SI005711-Op 005711%1.xml").arg(21 + i, 9, 10, QChar(u'0')));
        const QString xml = LerArquivoMensagem(l.Arquivo);
        EXPECT_TRUE(xml.contains(QStringLiteral("SOLICITACAO_PROCEDIMENTOS")));
        SalvarMensagemDoTeste(xml, QString::number(l.IdLote));
        EXPECT_TRUE(xml.contains(QStringLiteral("SI-000%1").arg(i + 1)));
        // File and database must hold the same message; trimming keeps blank space at the ends of
        // the file's text from counting as a difference.
        EXPECT_EQ(xml.trimmed(), scalar(QStringLiteral("SELECT XML FROM LOTE WHERE ID_LOTE = ?"), {l.IdLote}).toString());
        EXPECT_EQ(ErrosXSD(xml, VersaoTISSArquivo(430)), QString()) << i;
    }
}

// The code lists offer every code for every version; the schema of the
// guide's own version is what refuses a code that version does not know.
TEST_F(GuiaUtilsTest, ValidarApontaOCodigoQueAVersaoDaGuiaNaoConhece)
{
    // The same code is stored in both rounds and only the guide's version differs, so the
    // different result can come only from the schema chosen for it.
    struct Caso {
        int versao;
        bool valida;
    } casos[] = {{320, false}, {430, true}};
    int id = 1;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.versao);
        guiasSP(id, 1, idOperadora, c.versao);
        // Type of care 23 came with the 4.x schemas.
        exec(QStringLiteral("UPDATE GUIA SET TIPO_ATENDIMENTO = 23 WHERE ID_GUIA = ?"), {id});
        // Emptied in each round, so that the errors of version 320 are not taken for errors of
        // version 430.
        sink->texts.clear();
        auto guia = AbreGuiaParaMensagem(id);
        EXPECT_EQ(TGuiaTISSValidator(guia->DataSet(), nullptr).Validar(), c.valida) << sink->texts.join(u'|').toStdString();
        if (!c.valida) {
            ASSERT_FALSE(sink->texts.isEmpty());
            // The user must be able to find the field, so the error has to name the element and
            // not merely say that the check failed.
            EXPECT_TRUE(sink->texts.join(u'\n').contains(QStringLiteral("tipoAtendimento"))) << sink->texts.join(u'|').toStdString();
        }
        ++id;
    }
}

// What the export needs is checked before anything is committed, and a lot
// is never committed without its file.
TEST_F(GuiaUtilsTest, ExportacaoRecusadaNaoDeixaLoteNemArquivo)
{
    // This insurer has an endpoint, but for another service. That is not the same as having none:
    // the export is refused for lack of the lot service instead of ending on the clipboard.
    const int soSolicitacao = operadora(QStringLiteral("999701"), 430);
    OperadoraTeste::NovoEndpoint(soSolicitacao, QStringLiteral("Solicitacao Procedimento"), QStringLiteral("https://127.0.0.1:1/solic"));
    const int semEndpoint = operadora(QStringLiteral("999702"), 430);
    guiasSP(1, 1, soSolicitacao);
    guiasSP(2, 1, semEndpoint);
    // The insurer's folder of TRANSMISSAO cannot be made: a file stands in its place.
    QDir().mkpath(QDir(folder.path()).filePath(QStringLiteral("TRANSMISSAO")));
    QFile bloqueio(QDir(folder.path()).filePath(QStringLiteral("TRANSMISSAO/999702")));
    // An empty file with the folder's name is enough to make creating the folder fail. It is
    // closed at once, as only its presence matters.
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    struct Caso { int guia; const char *motivo; };
    // Guide 1 must fail on the missing service address. Guide 2 is matched by the folder's name
    // alone, leaving the rest of the wording open.
    const Caso casos[] = {
        {1, "Sem informação de wsdl: a operadora não tem endereço do serviço \"Lote Guias\""},
        {2, "999702"},
    };
    QList<TMensagemTISS> enviadas;
    TEnvioWSDL::SetViewFactory([&] { return std::make_unique<ViewEnvio>(&enviadas); });
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.guia);
        sink->texts.clear();
        const qint64 antes = sequencial();
        auto guia = AbreGuiaParaMensagem(c.guia);
        EXPECT_TRUE(TGuiaTISSEnviar(guia->DataSet(), nullptr).Enviar().isEmpty());
        ASSERT_EQ(sink->texts.size(), 1);
        EXPECT_TRUE(sink->texts[0].contains(QString::fromUtf8(c.motivo))) << sink->texts[0].toStdString();
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LOTE")).toInt(), 0);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COALESCE(ID_LOTE, 0) FROM GUIA WHERE ID_GUIA = ?"), {c.guia}).toInt(), 0);
        // Only guide 1 is held to drawing no number; for guide 2 the test leaves open whether one
        // was used up before the folder failed.
        if (c.guia == 1) {
            EXPECT_EQ(sequencial(), antes) << "refused before a number is drawn";
        }
    }
    TEnvioWSDL::SetViewFactory({});
    EXPECT_TRUE(enviadas.isEmpty());
    EXPECT_TRUE(copiado.isEmpty());
    EXPECT_TRUE(baloes.isEmpty());
    EXPECT_TRUE(arquivos(QStringLiteral("999701")).isEmpty());

    // Once the folder can be made the same guide goes out, the path on the clipboard.
    QFile::remove(bloqueio.fileName());
    // The earlier refusal left guide 2 in no lot, so it can be exported now. Its insurer has no
    // endpoint, which is why the path ends on the clipboard.
    auto guia = AbreGuiaParaMensagem(2);
    const QString arquivo = TGuiaTISSEnviar(guia->DataSet(), nullptr).Enviar();
    ASSERT_FALSE(arquivo.isEmpty());
    EXPECT_EQ(copiado, arquivo);
    SalvarMensagemDoTeste(LerArquivoMensagem(arquivo));
}

// The database refuses the export's commit: the message file written for it
// is removed and the guide is in no lot.
TEST_F(GuiaUtilsTest, CommitRecusadoRemoveOArquivoDaGuia)
{
    guiasSP(1, 1, idOperadora);
    // The exception has to exist before the trigger that raises it can be created.
    GetConfig().Conexao().executeImmediate(QStringLiteral("CREATE EXCEPTION E_TESTE_COMMIT 'commit recusado pelo teste'"));
    // A database trigger that runs at the commit of any transaction but raises only if guide 1
    // then has a lot. The export's commit fails after its file was written, while commits that
    // leave the guide without a lot pass.
    GetConfig().Conexao().executeImmediate(QStringLiteral(
        "CREATE TRIGGER T_TESTE_COMMIT ON TRANSACTION COMMIT AS BEGIN "
        "IF (EXISTS (SELECT 1 FROM GUIA WHERE ID_GUIA = 1 AND COALESCE(ID_LOTE, 0) <> 0)) THEN EXCEPTION E_TESTE_COMMIT; END"));
    auto guia = AbreGuiaParaMensagem(1);
    EXPECT_TRUE(TGuiaTISSEnviar(guia->DataSet(), nullptr).Enviar().isEmpty());
    // Dropped before the first ASSERT, so a failing test cannot leave it behind. Its own commit
    // passes because the refused export left the guide without a lot.
    GetConfig().Conexao().executeImmediate(QStringLiteral("DROP TRIGGER T_TESTE_COMMIT"));
    ASSERT_EQ(sink->texts.size(), 1);
    // The database's own text must reach the user inside the export's message, not be replaced by
    // a general one.
    EXPECT_TRUE(sink->texts[0].contains(QStringLiteral("commit recusado pelo teste"))) << sink->texts[0].toStdString();
    EXPECT_TRUE(arquivos(QStringLiteral("005711")).isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LOTE")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COALESCE(ID_LOTE, 0) FROM GUIA WHERE ID_GUIA = 1")).toInt(), 0);
    EXPECT_TRUE(copiado.isEmpty());
}
