/*
 * Exercises the web service rows of an operadora end to end: names of services, passwords, headers
 * and duplicates. Each test gets its own parent row from SetUp, and the records are written
 * through TdmOperadoraWebservice under that parent's id. What was stored is then read back by
 * plain SQL, past the class, so that the column's real content can be told from what the fields
 * show. Messages meant for the user are collected in the fixture's sink, and checks return their
 * text, empty when all is well.
 */
#include "RegistryFixture.h"

#include "platform/Errors.h"
#include "platform/MachineSettings.h"
#include "registries/uProtecaoSenha.h"
#include "registries/udmOperadora.h"
#include "registries/udmOperadoraWebservice.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

class WebserviceTest : public RegistryTest {
protected:
    void SetUp() override
    {
        RegistryTest::SetUp();
        SqlQuery q(GetConfig().Conexao());
        // The id is taken from RETURNING, not assumed to be the 0 that was sent; the children are
        // tied to what comes back here.
        q.exec(QStringLiteral("INSERT INTO OPERADORA (ID_OPERADORA, REGISTRO_ANS, CNPJ, NOME_FANTASIA, RAZAO_SOCIAL, ATIVO) "
                              "VALUES (0, '999801', '12345678000195', 'Teste WS', 'Teste WS', 'S') RETURNING ID_OPERADORA"));
        idOperadora = q.value(0, 0).toInt();
    }
    // Stores one row through the class. FID_Operadora is set before the insert because it names
    // the parent: the field itself is given 0, yet the tests find the row under idOperadora.
    void novo(TdmOperadoraWebservice &ws, const QString &servico, const QString &senha)
    {
        ws.FID_Operadora = idOperadora;
        // No row has the key -1, so this opens an empty dataset that is ready for Insert.
        ws.OpenByPrimaryKey(-1, QString());
        ws.DataSet().Insert();
        ws.FieldByName(QStringLiteral("ID_OPERADORA")).SetAsInteger(0);
        ws.FieldByName(QStringLiteral("SERVICO")).SetAsString(servico);
        ws.FieldByName(QStringLiteral("ENDERECO")).SetAsString(QStringLiteral("https://127.0.0.1/ws"));
        ws.FieldByName(QStringLiteral("USER_PASSWORD")).SetAsString(senha);
        ws.DataSet().Post();
    }
    int idOperadora = 0;
};

} // namespace

TEST_F(WebserviceTest, ServiceMapBothWays)
{
    TdmOperadoraWebservice ws;
    QStringList nomes;
    ws.PovoarListaServico(nomes);
    // Stops the test here on another size, since nomes is indexed below by the positions of tipos.
    ASSERT_EQ(nomes.size(), 12);
    EXPECT_EQ(nomes.first(), QStringLiteral("Cancela Guia"));
    EXPECT_EQ(nomes.last(), QStringLiteral("Verifica Elegibilidade"));
    // Must stand in the order of PovoarListaServico: position 0 pairs CANCELA_GUIA with "Cancela
    // Guia", position 11 pairs VERIFICA_ELEGIBILIDADE with "Verifica Elegibilidade". A new service
    // needs its place here and a new count above.
    const QStringList tipos{QStringLiteral("CANCELA_GUIA"), QStringLiteral("COMUNICACAO_BENEFICIARIO"),
                            QStringLiteral("ENVIO_DOCUMENTO"), QStringLiteral("ENVIO_ANEXO"),
                            QStringLiteral("ENVIO_LOTE_GUIAS"), QStringLiteral("RECURSO_GLOSA"),
                            QStringLiteral("SOLIC_DEMONSTRATIVO_RETORNO"), QStringLiteral("SOLICITACAO_PROCEDIMENTOS"),
                            QStringLiteral("SOLICITA_STATUS_AUTORIZACAO"), QStringLiteral("SOLIC_STATUS_PROTOCOLO"),
                            QStringLiteral("SOLIC_STATUS_RECURSO_GLOSA"), QStringLiteral("VERIFICA_ELEGIBILIDADE")};
    for (int i = 0; i < tipos.size(); ++i) {
        EXPECT_EQ(ws.ServicoFromIdentificador(tipos[i]), nomes[i]);
        EXPECT_EQ(ws.IdentificadorFromServico(nomes[i]), tipos[i]);
    }
    // The loop only proves that the list and the two lookups agree with each other; these lines
    // tie two names to their literal text.
    EXPECT_EQ(ws.ServicoFromIdentificador(QStringLiteral("ENVIO_ANEXO")), QStringLiteral("Lote Anexo"));
    EXPECT_EQ(ws.ServicoFromIdentificador(QStringLiteral("RECURSO_GLOSA")), QStringLiteral("Lote Recurso Glosa"));
    // An unknown value gives an empty string in either direction, not an exception.
    EXPECT_TRUE(ws.ServicoFromIdentificador(QStringLiteral("PROTOCOLO_RECEBIMENTO")).isEmpty());
    EXPECT_TRUE(ws.IdentificadorFromServico(QStringLiteral("Lote Qualquer")).isEmpty());
}

TEST_F(WebserviceTest, PasswordProtectedAtRestAndPlainForReaders)
{
    {
        TdmOperadoraWebservice ws;
        novo(ws, QStringLiteral("Lote Guias"), QStringLiteral("s3gr3d0 ç"));
        // After Post the field still shows the typed text, with its non-ASCII letter intact,
        // although the column holds another form.
        EXPECT_EQ(ws.FieldByName(QStringLiteral("USER_PASSWORD")).AsString(), QStringLiteral("s3gr3d0 ç"));
    }
    // Only one row exists at this point, so the query needs no SERVICO.
    const QString armazenado = scalar(QStringLiteral("SELECT USER_PASSWORD FROM OPERADORA_WEBSERVICE WHERE ID_OPERADORA = ?"),
                                      {idOperadora}).toString();
    EXPECT_FALSE(armazenado.contains(QStringLiteral("s3gr3d0")));
    EXPECT_TRUE(ProtecaoSenha::Protegido(armazenado));
    // The setting's place comes as one text with a slash, group before it and name after it, which
    // are the two arguments MachineSettings takes. Storing the password above must have left a key
    // there.
    const QStringList chave = ProtecaoSenha::ConfiguracaoChave().split(u'/');
    EXPECT_FALSE(MachineSettings::value(chave[0], chave[1]).toString().isEmpty()) << "the key is the installation's";

    // An earlier version stored plain text: it still reads.
    exec(QStringLiteral("INSERT INTO OPERADORA_WEBSERVICE (ID_OPERADORA, SERVICO, ENDERECO, USER_PASSWORD) VALUES (?, 'Cancela Guia', 'x', 'antiga')"),
         {idOperadora});

    // The same passwords are now read through the parent's list, which has to open the protected
    // one and pass the plain one through unchanged.
    TdmOperadora dm;
    dm.OpenByPrimaryKey(idOperadora);
    Dataset &lista = dm.DatasetWebservices();
    ASSERT_EQ(lista.RecordCount(), 2);
    ASSERT_TRUE(lista.Locate(QStringLiteral("SERVICO"), QStringLiteral("Lote Guias")));
    EXPECT_EQ(lista.FieldByName(QStringLiteral("USER_PASSWORD")).AsString(), QStringLiteral("s3gr3d0 ç"));
    ASSERT_TRUE(lista.Locate(QStringLiteral("SERVICO"), QStringLiteral("Cancela Guia")));
    EXPECT_EQ(lista.FieldByName(QStringLiteral("USER_PASSWORD")).AsString(), QStringLiteral("antiga"));

    // Editing another column rewrites nothing of the password; a new one is stored protected.
    TdmOperadoraWebservice ws;
    ws.OpenByPrimaryKey(idOperadora, QStringLiteral("Cancela Guia"));
    EXPECT_EQ(ws.FieldByName(QStringLiteral("OPERADORA")).AsString(), QStringLiteral("999801 - Teste WS"));
    ws.DataSet().Edit();
    ws.FieldByName(QStringLiteral("USER_PASSWORD")).SetAsString(QStringLiteral("nova"));
    ws.DataSet().Post();
    // Two services exist by now, so SERVICO has to be part of the condition.
    const QString novaArmazenada = scalar(QStringLiteral("SELECT USER_PASSWORD FROM OPERADORA_WEBSERVICE WHERE ID_OPERADORA = ? AND SERVICO = 'Cancela Guia'"),
                                          {idOperadora}).toString();
    EXPECT_TRUE(ProtecaoSenha::Protegido(novaArmazenada));
    EXPECT_EQ(ProtecaoSenha::Abrir(novaArmazenada), QStringLiteral("nova"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM OPERADORA_WEBSERVICE WHERE ID_OPERADORA = ?"), {idOperadora}).toInt(), 2);
    // A tampered value does not open.
    QString adulterado = novaArmazenada;
    // The choice guarantees a real change: an 'A' becomes 'B', and whatever else stands there
    // becomes 'A'.
    adulterado[adulterado.size() - 3] = adulterado[adulterado.size() - 3] == u'A' ? u'B' : u'A';
    EXPECT_THROW(ProtecaoSenha::Abrir(adulterado), EVelmorante);
}

TEST_F(WebserviceTest, PasswordsOpenOnEveryWorkstationWithTheKeyAndAnotherKeyAsksToTypeItAgain)
{
    const QStringList chave = ProtecaoSenha::ConfiguracaoChave().split(u'/');
    {
        TdmOperadoraWebservice ws;
        novo(ws, QStringLiteral("Lote Guias"), QStringLiteral("compartilhada"));
    }
    // Read before the settings file is switched below, because the first case hands this same key
    // to the other workstation.
    const QString nossa = MachineSettings::value(chave[0], chave[1]).toString();
    ASSERT_FALSE(nossa.isEmpty());
    // The variable belongs to the whole process; it is put back after the loop so that later tests
    // find their own settings again.
    const QByteArray settings = qgetenv("VELMORANTE_SETTINGS");
    QTemporaryDir outra;
    struct Caso {
        const char *estacao;
        QString chave;
        bool abre;
    };
    // The second key is 32 bytes of 'k', which makes 44 characters of base64: different from ours,
    // so the stored password cannot be opened with it.
    const Caso casos[] = {
        {"a workstation given the same key", nossa, true},
        {"a workstation with a key of its own", QString::fromLatin1(QByteArray(32, 'k').toBase64()), false},
    };
    for (const Caso &c : casos) {
        // Each case gets an .ini file of its own, named after the station, while the database
        // stays the same. That is what a second workstation looks like to the program.
        qputenv("VELMORANTE_SETTINGS", QFile::encodeName(outra.filePath(QString::fromLatin1(c.estacao) + QStringLiteral(".ini"))));
        ASSERT_TRUE(MachineSettings::setValue(chave[0], chave[1], c.chave));
        // Messages are counted per case, so those from before this opening must go.
        sink->texts.clear();
        TdmOperadoraWebservice ws;
        ws.OpenByPrimaryKey(idOperadora, QStringLiteral("Lote Guias"));
        ASSERT_EQ(ws.DataSet().RecordCount(), 1) << c.estacao;
        TField &senha = ws.FieldByName(QStringLiteral("USER_PASSWORD"));
        if (c.abre) {
            EXPECT_EQ(senha.AsString(), QStringLiteral("compartilhada")) << c.estacao;
            EXPECT_TRUE(sink->texts.isEmpty()) << c.estacao;
        } else {
            // The row still opens with the wrong key; only the password reads as null, and a
            // single message asks for it again.
            EXPECT_TRUE(senha.IsNull()) << c.estacao;
            ASSERT_EQ(sink->texts.size(), 1) << c.estacao;
            EXPECT_TRUE(sink->texts[0].contains(QStringLiteral("digite a senha novamente"))) << c.estacao;
        }
    }
    qputenv("VELMORANTE_SETTINGS", settings);
}

TEST_F(WebserviceTest, ChecksAndDuplicateService)
{
    TdmOperadoraWebservice ws;
    ws.FID_Operadora = idOperadora;
    ws.OpenByPrimaryKey(-1, QString());
    ws.DataSet().Insert();
    // CheckModel joins the messages of the failing checks with nothing between them.
    EXPECT_EQ(ws.CheckModel(), QStringLiteral("O Nome do serviço é obrigatórioO endereço do serviço é obrigatório"));
    ws.FieldByName(QStringLiteral("SERVICO")).SetAsString(QStringLiteral("Serviço digitado"));
    // Free text is refused as a service, while "Lote Anexo", a name from the list, passes below.
    EXPECT_FALSE(ws.CheckSERVICO().isEmpty());
    ws.FieldByName(QStringLiteral("SERVICO")).SetAsString(QStringLiteral("Lote Anexo"));
    ws.FieldByName(QStringLiteral("ENDERECO")).SetAsString(QStringLiteral("https://127.0.0.1/ws"));
    EXPECT_EQ(ws.CheckModel(), QString());

    // One header per line, split at the first '=': "X-Outro=1=2" gives the name X-Outro and the
    // value 1=2. Blank lines and CRLF endings are accepted, so the third text still counts 2. A
    // missing '=', an empty name, a space in the name or a control character in the value makes
    // the text invalid, and then no header is returned.
    struct Caso {
        const char *observacao;
        bool valido;
        int cabecalhos;
    } casos[] = {{"", true, 0},
                 {"X-Token=abc\nX-Outro=1=2", true, 2},
                 {"X-Token=abc\r\n\r\nX-Outro=2\r\n", true, 2},
                 {"Sem igual", false, 0},
                 {"Nome Com Espaco=1", false, 0},
                 {"=valor", false, 0},
                 {"X-Token=a\rInjetado: 1", false, 0},
                 {"X-Token=a\x01", false, 0}};
    for (const Caso &c : casos) {
        ws.FieldByName(QStringLiteral("OBSERVACAO")).SetAsString(QString::fromLatin1(c.observacao));
        EXPECT_EQ(ws.CheckOBSERVACAO().isEmpty(), c.valido) << c.observacao;
        EXPECT_EQ(TdmOperadoraWebservice::LerCabecalhos(QString::fromLatin1(c.observacao)).size(), c.cabecalhos) << c.observacao;
    }
    const auto h = TdmOperadoraWebservice::LerCabecalhos(QStringLiteral("X-Token=abc\nX-Outro=1=2"));
    EXPECT_EQ(h.at(1).first, QByteArray("X-Outro"));
    EXPECT_EQ(h.at(1).second, QByteArray("1=2"));

    // The last case left an invalid text in the field, so it is cleared before the row is saved.
    ws.FieldByName(QStringLiteral("OBSERVACAO")).SetAsString(QString());
    ws.DataSet().Post();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM OPERADORA_WEBSERVICE WHERE ID_OPERADORA = ?"), {idOperadora}).toInt(), 1);

    // FID_Operadora still holds the same parent, so this second "Lote Anexo" collides with the row
    // just saved.
    ws.OpenByPrimaryKey(-1, QString());
    ws.DataSet().Insert();
    ws.FieldByName(QStringLiteral("SERVICO")).SetAsString(QStringLiteral("Lote Anexo"));
    ws.FieldByName(QStringLiteral("ENDERECO")).SetAsString(QStringLiteral("https://127.0.0.1/outro"));
    ws.DataSet().Post();
    // The duplicate reaches the user as a message and Post returns normally. The stored address
    // then shows that the first row was not overwritten.
    EXPECT_EQ(sink->texts, QStringList{QStringLiteral("Registro já cadastrado")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT ENDERECO FROM OPERADORA_WEBSERVICE WHERE ID_OPERADORA = ?"), {idOperadora}).toString(),
              QStringLiteral("https://127.0.0.1/ws"));
}
