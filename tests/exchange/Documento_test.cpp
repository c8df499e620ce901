// The documents for analysis below the screens: the table with its file
// kept as bytes, its code lists and checks, the reader into the documents
// message, the message of each insurer's version and the preview files.
#include "registries/RegistryFixture.h"
#include "support/EstacoesTeste.h"
#include "support/MensagensTeste.h"
#include "tiss/TissTestSupport.h"

#include "exchange/TempFileManager.h"
#include "exchange/uDatasetsRavendilo.h"
#include "exchange/uDocumentoDatasetReader.h"
#include "exchange/udmDOCUMENTO.h"
#include "exchange/udmInternalFormatoDocumento.h"
#include "exchange/udmInternalTipoDocumento.h"
#include "exchange/udmInternalTipoGuiaDocumento.h"
#include "platform/Connection.h"
#include "platform/Errors.h"
#include "registries/udmContratado.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <iostream>

namespace {

// Gives every byte value from 0 to 255 in order, voltas times over. The run holds NUL, CR, LF and
// the values above 127, which text handling would cut or convert. The default of 4 makes 1024
// bytes, which is 1368 characters of base64 with padding at the end.
QByteArray TodosOsBytes(int voltas = 4)
{
    QByteArray b;
    for (int v = 0; v < voltas; ++v)
        for (int i = 0; i < 256; ++i) b.append(char(i));
    return b;
}

// Returns the text of the first ans: element of that name, still escaped as it stands in the
// message. The pattern takes only a tag without attributes and with no child elements. "<absent>"
// keeps a missing element apart from an empty one, which gives an empty string.
QString Elemento(const QString &xml, const QString &nome)
{
    const auto m = QRegularExpression(QStringLiteral("<ans:%1>([^<]*)</ans:%1>").arg(nome)).match(xml);
    return m.hasMatch() ? m.captured(1) : QStringLiteral("<absent>");
}

// Each test starts with one contratado and one insurer, registered as 123456 with version 0.
// Documents go in through novoDocumento, while states the module's checks would refuse are written
// afterwards with plain SQL.
class DocumentoTest : public RegistryTest {
protected:
    void SetUp() override
    {
        RegistryTest::SetUp();
        LiberaContratado();
        exec(QStringLiteral("INSERT INTO CONTRATADO (ID_CONTRATADO, NOME, CNPJ, NUMERO_CNES) "
                            "VALUES (1, 'Clínica Teste', '11222333000181', '1234567')"));
        idOperadora = novaOperadora(QStringLiteral("123456"), QStringLiteral("99999999123456"), 0);
    }
    void TearDown() override
    {
        LiberaContratado();
        RegistryTest::TearDown();
    }
    // The row is sent with key 0 and the real key is read back through RETURNING, so callers must
    // use the returned value.
    int novaOperadora(const QString &registro, const QString &cnpj, int versao)
    {
        SqlQuery q(GetConfig().Conexao());
        q.exec(QStringLiteral("INSERT INTO OPERADORA (ID_OPERADORA, REGISTRO_ANS, CNPJ, NOME_FANTASIA, RAZAO_SOCIAL, ATIVO, "
                              "GUIA_VERSAO_TISS) VALUES (0, ?, ?, 'Saúde Boa', 'Saúde Boa', 'S', ?) RETURNING ID_OPERADORA"),
               {registro, cnpj, versao});
        return q.value(0, 0).toInt();
    }
    // A complete document posted through the module; its key.
    int novoDocumento(const QByteArray &conteudo, const QString &registro = QStringLiteral("123456"), int lote = 0)
    {
        TdmDOCUMENTO dm;
        // No document has key -1, so this opens an empty set that is ready for an insert.
        dm.OpenByPrimaryKey(-1);
        dm.DataSet().Insert();
        // Zero stands for a key not yet given. The value read back after Post is the one drawn
        // from the generator.
        dm.FieldByName(QStringLiteral("ID_DOCUMENTO")).SetAsInteger(0);
        dm.FieldByName(QStringLiteral("REGISTRO_ANS")).SetAsString(registro);
        dm.FieldByName(QStringLiteral("ID_LOTE")).SetAsInteger(lote);
        dm.FieldByName(QStringLiteral("NRO_GUIA_PRESTADOR")).SetAsString(QStringLiteral("G-0001"));
        // The ampersand here and the angle brackets in OBSERVACAO are deliberate: the message test
        // looks for them in escaped form.
        dm.FieldByName(QStringLiteral("NRO_DOCUMENTO")).SetAsString(QStringLiteral("DOC & 1"));
        dm.FieldByName(QStringLiteral("ID_TIPO_GUIA")).SetAsInteger(2);
        dm.FieldByName(QStringLiteral("ID_FORMATO_DOCUMENTO")).SetAsInteger(2);
        dm.FieldByName(QStringLiteral("ID_TIPO_DOCUMENTO")).SetAsInteger(12);
        dm.FieldByName(QStringLiteral("OBSERVACAO")).SetAsString(QStringLiteral("Exame <urgente>"));
        dm.SetConteudo(conteudo);
        // ID_OPERADORA is not set above: the check of REGISTRO_ANS finds the insurer and fills it,
        // so the checks run before Post. EXPECT is used because a gtest ASSERT cannot stand in a
        // function that returns a value.
        EXPECT_EQ(dm.CheckModel(), QString());
        dm.DataSet().Post();
        return dm.FieldByName(QStringLiteral("ID_DOCUMENTO")).AsInteger();
    }
    // A step of 0 reads the generator without advancing it, so a test can compare the value before
    // and after a call.
    qint64 sequencia() { return scalar(QStringLiteral("SELECT GEN_ID(GEN_LOTE_SEQUENCIA_TRANSMISSAO, 0) FROM RDB$DATABASE")).toLongLong(); }
    // Counts the files one level down, in the folders below TRANSMISSAO, where sending keeps one
    // for each ANS register. If TRANSMISSAO does not exist yet the listing is empty and the result
    // is 0.
    int arquivosTransmissao()
    {
        int n = 0;
        for (const QFileInfo &d : QDir(folder.path() + QStringLiteral("/TRANSMISSAO")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
            n += int(QDir(d.filePath()).entryList(QDir::Files).size());
        return n;
    }

    // Key of insurer 123456, new for each test because SetUp inserts the row again.
    int idOperadora = 0;
};

} // namespace

TEST(DocumentoListas, CodesAndTheFormatOfAFileName)
{
    TdmInternalTipoGuiaDocumento guias;
    TdmInternalTipoDocumento tipos;
    TdmInternalFormatoDocumento formatos;
    EXPECT_EQ(guias.DataSet().RecordCount(), 3);
    EXPECT_EQ(tipos.DataSet().RecordCount(), 17);
    EXPECT_EQ(formatos.DataSet().RecordCount(), 9);
    EXPECT_EQ(guias.DescricaoDoCodigo(3).value_or(QString()), QStringLiteral("3 - Recurso Glosa"));
    EXPECT_EQ(tipos.DescricaoDoCodigo(17).value_or(QString()), QStringLiteral("17 - Relatório de Auditoria"));
    // The codes run from 1 to 17, so 0 and 18 are the nearest values outside and must give no text
    // at all.
    EXPECT_FALSE(tipos.DescricaoDoCodigo(0).has_value());
    EXPECT_FALSE(tipos.DescricaoDoCodigo(18).has_value());
    // 9 is the last format code. A code beyond it gives an empty extension and no error.
    EXPECT_EQ(formatos.ExtensaoDoCodigo(9), QStringLiteral(".tmp"));
    EXPECT_EQ(formatos.ExtensaoDoCodigo(10), QString());

    // Only the last extension counts, in any letter case, and it must match the list exactly:
    // .tiff gives 4 while .tif gives 0, and arquivo.pdf.exe gives 0 despite the .pdf inside it.
    // Zero means no known format.
    const struct {
        const char *arquivo;
        int formato;
    } casos[] = {{"SCAN.JPG", 1},         {"/tmp/pasta.pdf/scan.pdf", 2}, {"x.PNG", 3}, {"raio-x.tiff", 4},
                 {"raio-x.tif", 0},       {"foto.jpeg", 0},               {"sem", 0},   {"arquivo.pdf.exe", 0},
                 {"C:/docs/Laudo.Pdf", 2}};
    for (const auto &c : casos) EXPECT_EQ(formatos.FromFileName(QString::fromLatin1(c.arquivo)), c.formato) << c.arquivo;
}

TEST_F(DocumentoTest, ANewRowGetsTheGeneratorsNextKeyAndAnEditKeepsIt)
{
    const qint64 antes = scalar(QStringLiteral("SELECT GEN_ID(GEN_DOCUMENTO_ID, 0) FROM RDB$DATABASE")).toLongLong();
    const int id = novoDocumento("abc");
    EXPECT_EQ(id, antes + 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM DOCUMENTO WHERE ID_DOCUMENTO = ?"), {id}).toInt(), 1);

    TdmDOCUMENTO dm;
    dm.OpenByPrimaryKey(id);
    ASSERT_FALSE(dm.DataSet().IsEmpty());
    EXPECT_EQ(dm.FieldByName(QStringLiteral("REGISTRO_ANS")).AsString(), QStringLiteral("123456"));
    // Opening the document by its key also places the insurer and code list datasets on the rows
    // it refers to.
    EXPECT_EQ(dm.DatasetOperadora().FieldByName(QStringLiteral("ID_OPERADORA")).AsInteger(), idOperadora);
    EXPECT_EQ(dm.DatasetFormatoDocumento().FieldByName(QStringLiteral("CODIGO")).AsInteger(), 2);
    EXPECT_EQ(dm.DatasetTipoDocumento().FieldByName(QStringLiteral("CODIGO")).AsInteger(), 12);
    dm.DataSet().Edit();
    dm.FieldByName(QStringLiteral("NRO_DOCUMENTO")).SetAsString(QStringLiteral("OUTRO"));
    dm.DataSet().Post();
    EXPECT_EQ(scalar(QStringLiteral("SELECT NRO_DOCUMENTO FROM DOCUMENTO WHERE ID_DOCUMENTO = ?"), {id}).toString(),
              QStringLiteral("OUTRO"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM DOCUMENTO")).toInt(), 1);
    // Posting the edit must not draw another key, so the generator still stands where the insert
    // left it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT GEN_ID(GEN_DOCUMENTO_ID, 0) FROM RDB$DATABASE")).toLongLong(), antes + 1);

    // The empty set of an insert leaves the lists and the insurer on nothing.
    dm.OpenByPrimaryKey(-1);
    EXPECT_TRUE(dm.DataSet().IsEmpty());
    EXPECT_TRUE(dm.DatasetOperadora().IsEmpty());
    EXPECT_TRUE(dm.DatasetFormatoDocumento().IsEmpty());
}

TEST_F(DocumentoTest, EveryByteValueRoundTripsThroughTheTableAndTheBase64)
{
    const QByteArray bytes = TodosOsBytes();
    const int id = novoDocumento(bytes);
    TdmDOCUMENTO dm;
    dm.OpenByPrimaryKey(id);
    EXPECT_EQ(dm.Conteudo(), bytes);

    // From here the bytes follow the way into the message: this query fetches the document by key,
    // the reader fills the TDocumento, and GerarXmlDocumento below writes the XML.
    TDatasetDocumentoRavendilo q;
    q.Open({id});
    uDocumento::TDocumento d;
    TDocumentoDatasetReader4NN(&d).Read(q.DataSet());
    EXPECT_EQ(d.Conteudo, QString::fromLatin1(bytes.toBase64()));
    // 1024 bytes are long enough for an encoder that wraps its lines to show a break here.
    EXPECT_FALSE(d.Conteudo.contains(u'\n'));
    EXPECT_FALSE(d.Conteudo.contains(u'\r'));
    // With this option a character outside the alphabet makes the result empty; by default Qt
    // would skip it and the comparison could still pass.
    EXPECT_EQ(QByteArray::fromBase64(d.Conteudo.toLatin1(), QByteArray::AbortOnBase64DecodingErrors), bytes);
    EXPECT_EQ(d.Numero, QStringLiteral("DOC & 1"));
    EXPECT_EQ(d.TipoGuia, 2);
    EXPECT_EQ(d.Formato, 2);
    EXPECT_EQ(d.Tipo, 12);
    // The reader leaves the sequence at 0, since a number is drawn only when the message is sent.
    EXPECT_EQ(d.Sequencial, 0);
    // A document in no lot names none; no protocol is made up from the local key.
    EXPECT_EQ(d.NumeroLote, QString());
    EXPECT_EQ(d.NumeroProtocolo, QString());

    // The same bytes in the message, which is valid against the schema.
    const QString xml = GerarXmlDocumento(id, false);
    SalvarMensagemDoTeste(xml);
    EXPECT_EQ(Elemento(xml, QStringLiteral("documento")), QString::fromLatin1(bytes.toBase64()));
    EXPECT_EQ(Elemento(xml, QStringLiteral("numeroDocumento")), QStringLiteral("DOC &amp; 1"));
    EXPECT_EQ(Elemento(xml, QStringLiteral("observacao")), QStringLiteral("Exame &lt;urgente&gt;"));

    // An empty dataset is refused by the reader.
    q.Open({id + 1000});
    EXPECT_THROW(TDocumentoDatasetReader4NN(&d).Read(q.DataSet()), EVelmorante);
}

TEST_F(DocumentoTest, TheSuggestedNumberIsNineteenUpperCaseHexDigits)
{
    const QRegularExpression hex(QStringLiteral("^[0-9A-F]{19}$"));
    // A set drops duplicates, so it reaches 20 entries only if all 20 numbers differ. Nineteen hex
    // digits hold 76 bits, so a chance repeat is not a concern.
    QSet<QString> vistos;
    for (int i = 0; i < 20; ++i) {
        const QString n = TdmDOCUMENTO::NovoNumeroDocumento();
        EXPECT_TRUE(hex.match(n).hasMatch()) << n.toStdString();
        vistos << n;
    }
    EXPECT_EQ(vistos.size(), 20);
}

TEST_F(DocumentoTest, ChecksGiveOneMessageALineAndFindTheInsurerByItsCode)
{
    // Two insurers share the register 000000, so that code alone cannot pick one. The CNPJ of the
    // first must still find it.
    const int semRegistro = novaOperadora(QStringLiteral("000000"), QStringLiteral("11111111000191"), 0);
    novaOperadora(QStringLiteral("000000"), QStringLiteral("22222222000191"), 0);
    TdmDOCUMENTO dm;
    dm.OpenByPrimaryKey(-1);
    dm.DataSet().Insert();
    dm.FieldByName(QStringLiteral("ID_DOCUMENTO")).SetAsInteger(0);
    const struct {
        const char *codigo;
        int id;
        const char *mensagem;
    } casos[] = {
        {"999999", 0, "OPERADORA inválida"},
        {"abc", 0, "OPERADORA inválida"},
        {"", 0, "OPERADORA inválida"},
        {"123456", idOperadora, ""},
        {"000000", 0, "Há mais de uma operadora com este registro ANS: informe o CNPJ da operadora."},
        {"11111111000191", semRegistro, ""},
    };
    // The cases reuse one row, so their order matters: 123456 fills ID_OPERADORA, and the
    // ambiguous 000000 right after must set it back to 0. Otherwise the document would keep the
    // insurer of the earlier code.
    for (const auto &c : casos) {
        dm.FieldByName(QStringLiteral("REGISTRO_ANS")).SetAsString(QString::fromLatin1(c.codigo));
        EXPECT_EQ(dm.CheckREGISTRO_ANS(), QString::fromUtf8(c.mensagem)) << c.codigo;
        EXPECT_EQ(dm.FieldByName(QStringLiteral("ID_OPERADORA")).AsInteger(), c.id) << c.codigo;
    }

    dm.FieldByName(QStringLiteral("REGISTRO_ANS")).SetAsString(QStringLiteral("999999"));
    // 10 is one past the last format code, while the other codes and texts have not been filled
    // in. All seven checks therefore fail together, and their messages come in a fixed order with
    // no line break after the last.
    dm.FieldByName(QStringLiteral("ID_FORMATO_DOCUMENTO")).SetAsInteger(10);
    EXPECT_EQ(dm.CheckModel(), QStringLiteral("OPERADORA inválida\nNúmero da guia é obrigatória\nNúmero do documento é obrigatório\n"
                                              "Tipo da guia inválido\nFormato do documento inválido\nTipo do documento inválido\n"
                                              "Conteúdo é obrigatório"));
    // An empty file is no content either.
    dm.SetConteudo(QByteArray(""));
    EXPECT_EQ(dm.CheckCONTEUDO(), QStringLiteral("Conteúdo é obrigatório"));
    // A single NUL byte is content: the check goes by the length and not by the bytes read as
    // text.
    dm.SetConteudo(QByteArray(1, '\0'));
    EXPECT_EQ(dm.CheckCONTEUDO(), QString());
    // A number made only of spaces counts as missing.
    dm.FieldByName(QStringLiteral("NRO_DOCUMENTO")).SetAsString(QStringLiteral("   "));
    EXPECT_EQ(dm.CheckNRO_DOCUMENTO(), QStringLiteral("Número do documento é obrigatório"));
    // Drops the pending insert, so the row with key 0 never reaches the table.
    dm.DataSet().Cancel();
}

TEST_F(DocumentoTest, TheListFiltersByInsurerAndShowsTheTextsOfTheCodes)
{
    const int outra = novaOperadora(QStringLiteral("654321"), QStringLiteral("99999999654321"), 0);
    const int a = novoDocumento("a");
    const int b = novoDocumento("b", QStringLiteral("654321"));
    // Written straight to the table because the module's checks would refuse a code outside the
    // list.
    exec(QStringLiteral("UPDATE DOCUMENTO SET ID_TIPO_DOCUMENTO = 99 WHERE ID_DOCUMENTO = ?"), {b});
    TdmDOCUMENTO dm;
    // Collects the keys in the order of the list. It leaves the dataset at its end, which is why
    // First is called again before a field is read.
    auto chaves = [&] {
        QList<int> r;
        for (dm.DataSet().First(); !dm.DataSet().Eof(); dm.DataSet().Next()) r << dm.FieldByName(QStringLiteral("ID_DOCUMENTO")).AsInteger();
        return r;
    };
    // "0" asks for the documents of all insurers. The later document b comes before a.
    dm.OpenMainListView(QStringLiteral("0"));
    EXPECT_EQ(chaves(), (QList<int>{b, a}));
    dm.OpenMainListView(QString::number(outra));
    EXPECT_EQ(chaves(), QList<int>{b});
    dm.DataSet().First();
    EXPECT_EQ(dm.FieldByName(QStringLiteral("TIPO_GUIA")).DisplayText(), QStringLiteral("2 - Faturamento"));
    // A code missing from the list shows as an empty text, and the row itself stays in the list.
    EXPECT_EQ(dm.FieldByName(QStringLiteral("TIPO_DOCUMENTO")).DisplayText(), QString());
    dm.OpenMainListView(QString::number(idOperadora));
    EXPECT_EQ(chaves(), QList<int>{a});
    dm.DataSet().First();
    EXPECT_EQ(dm.FieldByName(QStringLiteral("TIPO_DOCUMENTO")).DisplayText(), QStringLiteral("12 - Exames de imagem"));
}

TEST_F(DocumentoTest, TheMessageFollowsTheInsurersVersionAndVersionsWithoutItAreRefused)
{
    const int id = novoDocumento(TodosOsBytes(1), QStringLiteral("123456"), 77);
    // The three digits of the stored version are the three parts of the standard's number: 401 is
    // 4.00.01 and 410 is 4.01.00. Zero means none was chosen and gives 4.03.00, the same as 430.
    const struct {
        int versao;
        const char *padrao;
    } validas[] = {{0, "4.03.00"}, {401, "4.00.01"}, {410, "4.01.00"}, {420, "4.02.00"}, {430, "4.03.00"}};
    for (const auto &v : validas) {
        // Only the insurer's row changes between the rounds, so the version must be read anew for
        // each message and not kept with the document.
        exec(QStringLiteral("UPDATE OPERADORA SET GUIA_VERSAO_TISS = ? WHERE ID_OPERADORA = ?"), {v.versao, idOperadora});
        const qint64 antes = sequencia();
        const QString xml = GerarXmlDocumento(id, false);
        EXPECT_EQ(Elemento(xml, QStringLiteral("Padrao")), QString::fromLatin1(v.padrao)) << v.versao;
        EXPECT_EQ(Elemento(xml, QStringLiteral("sequencialTransacao")), QStringLiteral("0")) << v.versao;
        EXPECT_EQ(Elemento(xml, QStringLiteral("numeroLote")), QStringLiteral("77"));
        // The insurer never issued a protocol for it: the optional element is absent.
        EXPECT_FALSE(xml.contains(QStringLiteral("numeroProtocolo"))) << v.versao;
        // Making a message without sending it must not use up a transmission number.
        EXPECT_EQ(sequencia(), antes);
        SalvarMensagemDoTeste(xml, QString::number(v.versao));
    }
    for (const auto &[versao, texto] : {std::pair{350, "3.05.00"}, std::pair{400, "4.00.00"}}) {
        exec(QStringLiteral("UPDATE OPERADORA SET GUIA_VERSAO_TISS = ? WHERE ID_OPERADORA = ?"), {versao, idOperadora});
        const qint64 antes = sequencia();
        // The refusal holds for the preview and for sending alike, and it must come before a
        // number is drawn or a file saved.
        for (bool envia : {false, true}) {
            try {
                GerarXmlDocumento(id, envia);
                // Reached only if no exception came. It records the failure and lets the remaining
                // versions run.
                ADD_FAILURE() << versao << " was written";
            } catch (const EVelmorante &e) {
                EXPECT_EQ(e.message(), QStringLiteral("A transação ENVIO_DOCUMENTO não existe na versão TISS %1.").arg(QLatin1String(texto)));
            }
        }
        EXPECT_EQ(sequencia(), antes);
    }
    // Neither the previews nor the refused sends may leave a file behind.
    EXPECT_EQ(arquivosTransmissao(), 0);
}

TEST_F(DocumentoTest, SendingSavesTheValidatedMessageWithASequenceNumber)
{
    const int id = novoDocumento(TodosOsBytes(2));
    const qint64 antes = sequencia();
    const QString arquivo = GerarXmlDocumento(id, true);
    ASSERT_FALSE(arquivo.isEmpty());
    EXPECT_TRUE(arquivo.startsWith(folder.path() + QStringLiteral("/TRANSMISSAO/123456/"))) << arquivo.toStdString();
    // Sending draws exactly one number, and the same number must stand in the saved message below.
    EXPECT_EQ(sequencia(), antes + 1);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString xml = XMLDeBytes(f.readAll());
    EXPECT_EQ(Elemento(xml, QStringLiteral("sequencialTransacao")), QString::number(antes + 1));
    // An empty result means the schema found no errors. The schema is 4_03_00 because the
    // fixture's insurer has version 0.
    EXPECT_EQ(ErrosXSD(xml, QStringLiteral("4_03_00")), QString());
    EXPECT_EQ(Elemento(xml, QStringLiteral("documento")), QString::fromLatin1(TodosOsBytes(2).toBase64()));

    // A document without its file is neither saved nor numbered.
    exec(QStringLiteral("UPDATE DOCUMENTO SET CONTEUDO = NULL WHERE ID_DOCUMENTO = ?"), {id});
    EXPECT_THROW(GerarXmlDocumento(id, true), EVelmorante);
    // The one file is that of the first, successful sending.
    EXPECT_EQ(arquivosTransmissao(), 1);
    EXPECT_EQ(sequencia(), antes + 1);
    // A document whose insurer is gone cannot be written.
    exec(QStringLiteral("UPDATE DOCUMENTO SET ID_OPERADORA = NULL WHERE ID_DOCUMENTO = ?"), {id});
    EXPECT_THROW(GerarXmlDocumento(id, false), EVelmorante);
}

TEST(TempFileManager, FilesAreNewPrivateAndOfTheExtensionGiven)
{
    const QString pdf = TTempFileManager::GetTempFileName(QStringLiteral(".pdf"));
    const QString outro = TTempFileManager::GetTempFileName(QStringLiteral(".pdf"));
    const QString vazio = TTempFileManager::GetTempFileName(QString());
    // An extension with path separators is not used: the name falls back to .tmp, as for an empty
    // extension, and the file stays in the temporary folder.
    const QString estranho = TTempFileManager::GetTempFileName(QStringLiteral("/../../x.sh"));
    EXPECT_NE(pdf, outro);
    for (const QString &n : {pdf, outro, vazio, estranho}) {
        const QFileInfo fi(n);
        EXPECT_TRUE(fi.exists()) << n.toStdString();
        EXPECT_EQ(fi.absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
        // The mask holds every right of group and others plus the owner's right to execute, and
        // none of them may be set. The owner's read and write are left out of the mask because the
        // program needs them.
        EXPECT_EQ(fi.permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther
                                      | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther),
                  QFileDevice::Permissions()) << n.toStdString();
        EXPECT_TRUE(TTempFileManager::Arquivos().contains(n));
        // Not a name anyone could guess from the program or the document.
        EXPECT_GE(fi.completeBaseName().size(), 18);
    }
    EXPECT_TRUE(pdf.endsWith(QLatin1String(".pdf")));
    EXPECT_TRUE(vazio.endsWith(QLatin1String(".tmp")));
    EXPECT_TRUE(estranho.endsWith(QLatin1String(".tmp")));
    // Deletes the files from disk and also empties the list of names, so both are checked.
    TTempFileManager::RemoveAll();
    for (const QString &n : {pdf, outro, vazio, estranho}) EXPECT_FALSE(QFileInfo::exists(n)) << n.toStdString();
    EXPECT_TRUE(TTempFileManager::Arquivos().isEmpty());
}

// Removal at the end of a program cannot be seen from inside it, so a second process creates the
// files and this one looks for them after it has ended.
TEST(TempFileManager, TheFilesGoWhenTheProgramEnds)
{
    const auto saidas = TestEnv::RodaEstacoes(1, QStringLiteral("TempFileManagerProcesso.DISABLED_CriaArquivos"), QStringLiteral("-"));
    ASSERT_EQ(saidas.size(), 1);
    ASSERT_TRUE(saidas.front().terminou);
    EXPECT_EQ(saidas.front().exitCode, 0) << saidas.front().saida.toStdString() << saidas.front().erros.toStdString();
    // The child reports each file on a line beginning with "TEMP "; the prefix must match the one
    // it prints.
    const QStringList criados = TestEnv::LinhasCom(saidas, QStringLiteral("TEMP "));
    // One line for each of the two extensions. Without this check a child that printed nothing
    // would pass, as the loop below would have no names to test.
    ASSERT_EQ(criados.size(), 2);
    for (const QString &n : criados) EXPECT_FALSE(QFileInfo::exists(n.trimmed())) << n.toStdString();
}

// The program of the test above, run by it as a separate process.
TEST(TempFileManagerProcesso, DISABLED_CriaArquivos)
{
    // Without this variable the test was not started as a child process, so it skips and creates
    // no files.
    if (!qEnvironmentVariableIsSet("VELMORANTE_ESTACAO_BANCO")) GTEST_SKIP();
    for (const char *e : {".pdf", ".jpg"}) {
        const QString n = TTempFileManager::GetTempFileName(QString::fromLatin1(e));
        // Shows that the file did exist while the process ran; its absence afterwards then means
        // it was removed.
        ASSERT_TRUE(QFileInfo::exists(n));
        std::cout << "TEMP " << n.toStdString() << std::endl;
    }
}
