/*
 * Tests how TISS message files are hashed, named, saved and checked, and where their schemas are
 * looked for. The hash tests compare messages with the MD5 taken over their leaf texts; the saving
 * tests point VELMORANTE_HOME at a temporary folder, call SalvarXMLTISS and look at what is on
 * disk. Where a failure is reported to the user instead of thrown, a Recorder takes the place of
 * the notification sink for the length of the call. The full-disk test works as a pair: one test
 * starts a disabled one on a small disk and reads the lines it prints.
 */
#include "TissTestSupport.h"
#include "support/DiscoPequeno.h"
#include "tiss/xml/uPastasSchemasTISS.h"
#include "tiss/xml/uTextoLatin1.h"
#include "platform/Errors.h"
#include "platform/Notify.h"
#include "tiss/writers/uLoteGuiasEncoder.h"
#include "tiss/xml/uArquivoTISS.h"
#include "tiss/xml/uHashMD5.h"
#include "tiss/xml/uHashTISS.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>

namespace {

// Stands in for the user: it keeps the text of each message and answers Ok at once, so a test can
// count and read the notices. Status texts are dropped.
class Recorder : public INotifySink {
public:
    NotifyButton message(const NotifyRequest &r) override
    {
        texts << r.text;
        return NotifyButton::Ok;
    }
    void status(const QString &) override {}
    QStringList texts;
};

const char *const kAmostras[] = {"lote-consulta-4.01.00.xml", "lote-exemplo-4.03.00.xml",
                                 "lote-resumo-internacao-3.02.01.xml", "lote-sadt-3.02.02.xml",
                                 "lote-sadt-80-guias-3.02.02.xml", "recurso-glosa-4.01.00.xml"};

// A tiny message whose hash is computed the way the check expects.
QString mensagem(const QString &valor, const QString &tagHash = "ans:hash", bool lower = false)
{
    // The hash element is still empty while the text is hashed, so only the content of ans:v
    // counts; the finished hash is put in afterwards.
    const QString semHash = "<ans:m xmlns:ans=\"urn:x\"><ans:v>" + valor + "</ans:v><" + tagHash + "></" + tagHash + "></ans:m>";
    QString h = HashMD5Latin1(TextoDosNos(semHash));
    if (lower) h = h.toLower();
    QString out = semHash;
    // The 2 stands for the angle brackets: for "ans:hash" the hash goes in 10 characters after the
    // start of the tag, just before the closing tag.
    out.insert(out.indexOf("<" + tagHash + ">") + tagHash.size() + 2, h);
    return out;
}

} // namespace

TEST(ConfereHashTISS, StoredHashesOfThirdPartyMessagesCheck)
{
    for (const char *nome : kAmostras) {
        const QString xml = LerAmostra(nome);
        ASSERT_FALSE(xml.isEmpty()) << nome;
        EXPECT_TRUE(ConfereHashTISS(xml)) << nome;
    }
}

TEST(ConfereHashTISS, ChangedTextFailsTheCheck)
{
    for (const char *nome : {"lote-sadt-3.02.02.xml", "lote-resumo-internacao-3.02.01.xml"}) {
        QString xml = LerAmostra(nome);
        // "<ans:numeroCarteira>" is 20 characters long, so this is the first character of the card
        // number.
        const qsizetype at = xml.indexOf("<ans:numeroCarteira>") + 20;
        // A 9 becomes 8 and anything else becomes 9, so the text is sure to change while its
        // length and the XML structure stay the same.
        xml[at] = xml[at] == u'9' ? u'8' : u'9';
        EXPECT_FALSE(ConfereHashTISS(xml)) << nome;
    }
}

TEST(ConfereHashTISS, HashFormsAndMissingHash)
{
    EXPECT_TRUE(ConfereHashTISS(mensagem("abc")));
    EXPECT_TRUE(ConfereHashTISS(mensagem("abc", "ans:hash", true)));
    EXPECT_TRUE(ConfereHashTISS(mensagem("a &amp; b")));
    EXPECT_TRUE(ConfereHashTISS(mensagem(QString::fromUtf8("José"))));
    EXPECT_TRUE(ConfereHashTISS(mensagem("abc", "hash")));
    // A message without a hash element, or with an empty one, fails the check quietly; text that
    // is not well formed, as in the last case where the root is not closed, throws instead.
    EXPECT_FALSE(ConfereHashTISS("<ans:m xmlns:ans=\"urn:x\"><ans:v>abc</ans:v></ans:m>"));
    EXPECT_FALSE(ConfereHashTISS("<ans:m xmlns:ans=\"urn:x\"><ans:v>abc</ans:v><ans:hash></ans:hash></ans:m>"));
    EXPECT_THROW(ConfereHashTISS("<ans:m><ans:hash>ABC</ans:hash>"), EVelmorante);
}

TEST(ArquivoTISS, ValorDaTagAndRemoverHash)
{
    EXPECT_EQ(ValorDaTag("ans:numeroLote", "<a><ans:numeroLote>12</ans:numeroLote></a>"), "12");
    EXPECT_EQ(ValorDaTag("ans:outra", "<a><ans:numeroLote>12</ans:numeroLote></a>"), "");
    EXPECT_EQ(ValorDaTag("", "<a/>"), "");
    // The value comes back as it stands in the XML, with its entities not decoded, unlike the text
    // TextoDosNos gives.
    EXPECT_EQ(ValorDaTag("ans:v", "<ans:v>a&amp;b</ans:v>"), "a&amp;b");
    // Only the content goes; the element itself stays, whatever its prefix. The last case shows
    // that the same content under another name is left alone.
    EXPECT_EQ(RemoverHash("<e><ans:hash>AB12</ans:hash></e>"), "<e><ans:hash></ans:hash></e>");
    EXPECT_EQ(RemoverHash("<e><hash>AB12</hash></e>"), "<e><hash></hash></e>");
    EXPECT_EQ(RemoverHash("<e><ansTISS:hash>AB12</ansTISS:hash></e>"), "<e><ansTISS:hash></ansTISS:hash></e>");
    EXPECT_EQ(RemoverHash("<e><x>AB12</x></e>"), "<e><x>AB12</x></e>");
}

TEST(ArquivoTISS, TextoDosNosTakesOnlyLeafTexts)
{
    // Traced through: x gives 1, the CDATA gives <2>, w gives 3, e gives nothing and f gives é&.
    // The a and b are dropped because z has a child element, and the attribute and the line breaks
    // between elements do not count either.
    const QString xml = "<?xml version=\"1.0\"?>\r\n<r a=\"attr\">\r\n  <x>1</x>\r\n  <y><![CDATA[<2>]]></y>"
                        "<z>a<w>3</w>b</z><e/><f>&#233;&amp;</f></r>";
    EXPECT_EQ(TextoDosNos(xml), QString::fromUtf8("1<2>3é&"));
}

TEST(SalvarXMLTISS, WritesTheFileNamedBySequenceAndHashInLatin1)
{
    QTemporaryDir home;
    qputenv("VELMORANTE_HOME", home.path().toLocal8Bit());
    TOrigemDestino origem, destino;
    // The euro sign does not exist in Latin-1, so it must reach the file as the character
    // reference &#8364;, while ç and í are written as single bytes.
    origem.CodigoNaOperadora = QString::fromUtf8("Açaí €");
    destino.RegistroANS = 123;
    TStrategyContext ctx;
    ctx.FVersao = 410;
    TLoteGuiasEncoder enc(ctx);
    enc.Origem = &origem;
    enc.Destino = &destino;
    enc.Sequencia = 57;
    // The guides of a real lot.
    const QString amostra = LerAmostra("lote-consulta-4.01.00.xml");
    const qsizetype a = amostra.indexOf("<ans:guiasTISS>");
    // Points just past the closing tag, so the slice taken below holds the whole guiasTISS element
    // with both its tags.
    const qsizetype b = amostra.indexOf("</ans:guiasTISS>") + int(strlen("</ans:guiasTISS>"));
    ASSERT_GT(a, 0);
    enc.GuiasTISS = amostra.mid(a, b - a);
    const QString xml = enc.GetMensagem();
    // Besides keeping a copy, this fails the test if the encoder's message is not valid against
    // the schema of its version.
    TestEnv::SaveMessage(xml);
    const QString hash = ValorDaTag("ans:hash", xml);

    // An empty folder name means TRANSMISSAO; the last argument is the subfolder. The file name is
    // the sequence, padded with zeros, and the hash found in the message.
    const QString nome = SalvarXMLTISS(xml, "", "000123");
    EXPECT_EQ(QDir::fromNativeSeparators(nome),
              home.path() + "/TRANSMISSAO/000123/00000000000000000057_" + hash + ".xml");
    QFile f(nome);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The literal is split after \xE7 because the following a is a hexadecimal digit and would be
    // read as part of the escape.
    EXPECT_TRUE(bytes.contains("A\xE7" "a\xED &#8364;"));
    // Read back, the text and its hash are intact.
    EXPECT_TRUE(TextoDosNos(XMLDeBytes(bytes)).contains(QString::fromUtf8("Açaí €")));
    EXPECT_TRUE(ConfereHashTISS(XMLDeBytes(bytes)));
    qunsetenv("VELMORANTE_HOME");
}

TEST(SalvarXMLTISS, RefusesHashesAndFoldersThatAreNotWhatTheyMustBe)
{
    QTemporaryDir home;
    qputenv("VELMORANTE_HOME", home.path().toLocal8Bit());
    // 32 digits in mixed case: the hash must appear in the file name exactly as the message spells
    // it.
    const QString hash = "0123456789abcdefABCDEF0123456789";
    auto xml = [](const QString &h) {
        return "<tiss:m xmlns:tiss=\"urn:x\"><tiss:sequencialTransacao>0012</tiss:sequencialTransacao>"
               "<tiss:hash>" + h + "</tiss:hash></tiss:m>";
    };
    // Any prefix: the elements are found by their local names.
    const QString nome = QDir::fromNativeSeparators(SalvarXMLTISS(xml(hash), "RECEPCAO", "000123"));
    EXPECT_EQ(nome, home.path() + "/RECEPCAO/000123/00000000000000000012_" + hash + ".xml");
    EXPECT_TRUE(QFile::exists(nome));

    struct Caso {
        const char *hash, *pasta, *subPasta, *nomeNaMensagem;
    };
    // Each row has one bad value, and its last column is the text the error must contain. An empty
    // hash has nothing to quote, so the word "Hash" is looked for; the single dot is looked for in
    // quotes, as a bare one could match ordinary punctuation.
    const Caso recusados[] = {
        {"../../evil", "", "1", "../../evil"},
        {"", "", "1", "Hash"},
        {"0123456789abcdef0123456789abcde", "", "1", "0123456789abcdef0123456789abcde"},    // 31 digits
        {"0123456789abcdef0123456789abcdefa", "", "1", "0123456789abcdef0123456789abcdefa"}, // 33 digits
        {"0123456789abcdef0123456789abcdeg", "", "1", "0123456789abcdef0123456789abcdeg"},
        {"0123456789abcdef0123456789abcdef", "RECEPCAO", "../../etc", "../../etc"},
        {"0123456789abcdef0123456789abcdef", "../RECEPCAO", "1", "../RECEPCAO"},
        {"0123456789abcdef0123456789abcdef", "RECEPCAO", "a/b", "a/b"},
        {"0123456789abcdef0123456789abcdef", "RECEPCAO", "..", ".."},
        {"0123456789abcdef0123456789abcdef", ".", "1", "\".\""},
    };
    for (const Caso &c : recusados) {
        try {
            SalvarXMLTISS(xml(c.hash), c.pasta, c.subPasta);
            // Reached only when the call returned, that is, when a bad value was accepted.
            ADD_FAILURE() << c.hash << " " << c.pasta << " " << c.subPasta;
        } catch (const EVelmorante &e) {
            EXPECT_TRUE(e.message().contains(c.nomeNaMensagem)) << e.message().toStdString();
        }
    }
    // Nothing was written but the one good file.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"RECEPCAO"});
    // Here the sequence is not a number and there is no hash either; the next message has a good
    // hash but no sequence.
    EXPECT_THROW(SalvarXMLTISS("<a><ans:sequencialTransacao>12a</ans:sequencialTransacao></a>", "", "1"), EVelmorante);
    EXPECT_THROW(SalvarXMLTISS("<a><ans:hash>" + hash + "</ans:hash></a>", "", "1"), EVelmorante);
    qunsetenv("VELMORANTE_HOME");
}

TEST(SalvarXMLTISS, AFailedWriteIsReportedAndGivesNoName)
{
    QTemporaryDir home;
    qputenv("VELMORANTE_HOME", home.path().toLocal8Bit());
    // A file where the folder should be.
    QFile blocker(home.path() + "/TRANSMISSAO");
    // A plain file of that name stops the folder from being created even for a user who may write
    // everywhere, which removing permissions would not.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    auto rec = std::make_shared<Recorder>();
    auto old = Notify::install(rec);
    const QString nome = SalvarXMLTISS("<a><ans:sequencialTransacao>1</ans:sequencialTransacao>"
                                       "<ans:hash>0123456789ABCDEF0123456789ABCDEF</ans:hash></a>",
                                       "", "000001");
    // The former sink goes back before the checks, so a failing ASSERT cannot leave the Recorder
    // installed for later tests.
    Notify::install(old);
    // This failure is not thrown: the caller gets an empty name and the user one notice that names
    // the file.
    EXPECT_TRUE(nome.isEmpty());
    ASSERT_EQ(rec->texts.size(), 1);
    EXPECT_TRUE(rec->texts.first().contains("00000000000000000001_0123456789ABCDEF0123456789ABCDEF.xml"));
    qunsetenv("VELMORANTE_HOME");
}

TEST(PastaMensagens, OneSpellingPerKindAndTheFilesOfAnotherSpellingAreFoundInIt)
{
    QTemporaryDir home;
    qputenv("VELMORANTE_HOME", home.path().toLocal8Bit());
    // An ASSERT inside a lambda leaves only the lambda, which must return void for it. The file is
    // closed on return, so its content is on disk before the folders are merged.
    auto grava = [&](const QString &caminho, const QByteArray &conteudo) {
        QDir().mkpath(QFileInfo(home.path() + u'/' + caminho).absolutePath());
        QFile f(home.path() + u'/' + caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    };
    // A file that cannot be opened gives "(none)", which tells it apart from an empty one.
    auto le = [&](const QString &caminho) {
        QFile f(home.path() + u'/' + caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    };
    // Written by older versions: the lot generator's "Transmissao"; a "Recepcao" beside a "RECEPCAO".
    grava("Transmissao/005711/SP005711(1).xml", "lote antigo");
    // The two spellings must be separate folders, so the test needs a file system that tells upper
    // from lower case. antiga.xml exists in one only and can move; mesma.xml exists in both and
    // must not.
    grava("Recepcao/005711/antiga.xml", "resposta antiga");
    grava("Recepcao/005711/mesma.xml", "da outra grafia");
    grava("RECEPCAO/005711/mesma.xml", "da grafia certa");

    EXPECT_EQ(PastaMensagens("TRANSMISSAO"), home.path() + "/TRANSMISSAO");
    EXPECT_EQ(PastaMensagens("RECEPCAO"), home.path() + "/RECEPCAO");
    EXPECT_EQ(le("TRANSMISSAO/005711/SP005711(1).xml"), QByteArray("lote antigo"));
    EXPECT_EQ(le("RECEPCAO/005711/antiga.xml"), QByteArray("resposta antiga"));
    EXPECT_EQ(le("RECEPCAO/005711/mesma.xml"), QByteArray("da grafia certa")) << "nothing is overwritten";
    EXPECT_EQ(le("Recepcao/005711/mesma.xml"), QByteArray("da outra grafia")) << "a name taken in both stays";
    EXPECT_FALSE(QFileInfo::exists(home.path() + "/Transmissao"));

    // The message saver writes into the one folder.
    const QString hash = "0123456789abcdefABCDEF0123456789";
    // A third spelling, made after the earlier merge, shows that SalvarXMLTISS brings old files
    // over itself. The emptied folder is gone afterwards, while Recepcao remains because it still
    // holds mesma.xml.
    grava("transmissao/000123/velha.xml", "x");
    const QString nome = QDir::fromNativeSeparators(SalvarXMLTISS(
        "<m><sequencialTransacao>7</sequencialTransacao><hash>" + hash + "</hash></m>", "TRANSMISSAO", "000123"));
    EXPECT_EQ(nome, home.path() + "/TRANSMISSAO/000123/00000000000000000007_" + hash + ".xml");
    EXPECT_EQ(le("TRANSMISSAO/000123/velha.xml"), QByteArray("x"));
    QStringList pastas = QDir(home.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    pastas.sort();
    EXPECT_EQ(pastas, (QStringList{"RECEPCAO", "Recepcao", "TRANSMISSAO"}));
    qunsetenv("VELMORANTE_HOME");
}

TEST(PastaSchemasTISS, SettingThenProgramFolderThenBesideTheExecutableThenEnvironment)
{
    QTemporaryDir home;
    qputenv("VELMORANTE_HOME", home.path().toLocal8Bit());
    const QString executavel = QDir::cleanPath(QCoreApplication::applicationDirPath() + "/schemas");
    // The environment's folder is the one TestEnv::Init put in VELMORANTE_SCHEMA_DIR. Folders are
    // listed whether they exist or not: home has no schemas folder yet.
    EXPECT_EQ(PastasSchemasTISS(), (QStringList{home.path() + "/schemas", executavel, QDir::cleanPath(TestEnv::SchemaDir())}));
    // Where a schemas folder lies beside this test program it comes before the environment's, so
    // the expectation holds only without one.
    if (!QFileInfo(executavel).isDir()) {
        EXPECT_EQ(PastaSchemasTISS(), QDir::cleanPath(TestEnv::SchemaDir()));
    }
    ASSERT_TRUE(QDir().mkpath(home.path() + "/schemas"));
    EXPECT_EQ(PastaSchemasTISS(), home.path() + "/schemas");
    // A folder given as the setting replaces the whole list; its outer spaces and final slash are
    // removed.
    EXPECT_EQ(PastasSchemasTISS(" /opt/x/ "), QStringList{"/opt/x"});
    EXPECT_EQ(PastaSchemasTISS(" /opt/x/ "), "/opt/x");

    // Each version is looked for in every folder: an empty schemas/ of the
    // program folder does not hide the others.
    EXPECT_EQ(LocalizaSchemaTISS(PastasSchemasTISS(), "4_03_00"), TestEnv::SchemaDir() + "/4.03.00/tissV4_03_00.xsd");
    // A missing one names the version and every folder, on one line.
    try {
        LocalizaSchemaTISS(PastasSchemasTISS(), "4_04_00");
        ADD_FAILURE() << "no schema 4.04.00";
    } catch (const EVelmorante &e) {
        EXPECT_TRUE(e.message().startsWith("Não há schema XSD da versão TISS 4.04.00 nas pastas de schemas ")) << e.message().toStdString();
        for (const QString &pasta : PastasSchemasTISS())
            EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(pasta))) << pasta.toStdString();
        // The message is checked for line breaks because the folder list could easily be written
        // one per line.
        EXPECT_FALSE(e.message().contains(u'\n'));
        EXPECT_FALSE(e.message().contains(u'\r'));
    }
    qunsetenv("VELMORANTE_HOME");

    EXPECT_EQ(ArquivoSchemaTISS(TestEnv::SchemaDir(), "4_03_00"), TestEnv::SchemaDir() + "/4.03.00/tissV4_03_00.xsd");
    // An unknown version, a path, a short form, an empty text and the dotted spelling all give an
    // empty name here, where LocalizaSchemaTISS throws.
    for (const char *bad : {"4_04_00", "../4_03_00", "4_03_0", "", "4.03.00"})
        EXPECT_EQ(ArquivoSchemaTISS(TestEnv::SchemaDir(), bad), QString()) << bad;
}

// A program in a folder of its own, its program folder elsewhere and without
// schemas/, and nothing in the environment: the schemas the build put beside
// the executable are found.
TEST(PastaSchemasTISS, AProgramFolderWithoutSchemasFindsTheBuildsBesideTheExecutable)
{
    const QString daBuild = TestEnv::BinaryDir() + "/bin/schemas";
    if (!QFileInfo(daBuild + "/4.03.00/tissV4_03_00.xsd").isFile()) GTEST_SKIP() << "the build has no schemas beside the program";
    QTemporaryDir instalacao, home;
    const QString programa = instalacao.filePath("schema_probe");
    // The program is copied, not linked, because a link would be resolved to the build folder and
    // the schemas looked for there. For the schemas themselves a link is enough.
    ASSERT_TRUE(QFile::copy(TestEnv::BinaryDir() + "/test-bin/schema_probe", programa));
    ASSERT_TRUE(QFile::link(daBuild, instalacao.filePath("schemas")));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VELMORANTE_HOME", home.path());
    // TestEnv::Init set this for the current process and the child would inherit it, so the
    // environment could answer in place of the folder beside the executable.
    env.remove("VELMORANTE_SCHEMA_DIR");
    const auto roda = [&](const QString &versao) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(programa, {versao});
        EXPECT_TRUE(p.waitForFinished(60000));
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    };
    EXPECT_EQ(roda("4_03_00"), "SCHEMA " + instalacao.path() + "/schemas/4.03.00/tissV4_03_00.xsd");
    // Only two folders may be named: the program folder's and the executable's. A third would mean
    // the environment still had a say.
    EXPECT_EQ(roda("4_04_00"), "ERRO Não há schema XSD da versão TISS 4.04.00 nas pastas de schemas " + home.path() +
                                   "/schemas, " + instalacao.path() + "/schemas.");
}

TEST(ValidarXMLContraSchema, NothingOutsideTheSchemaFolderIsLoaded)
{
    QTemporaryDir dir;
    QFile segredo(dir.path() + "/segredo.txt");
    ASSERT_TRUE(segredo.open(QIODevice::WriteOnly));
    segredo.write("123456");
    segredo.close();
    // An external entity in the message is neither fetched nor expanded.
    const QString xml = "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e SYSTEM \"file://" + segredo.fileName() +
                        "\">]><ans:mensagemTISS xmlns:ans=\"http://www.ans.gov.br/padroes/tiss/schemas\">&e;</ans:mensagemTISS>";
    const QList<TErroXML> erros =
        ValidarXMLContraSchema(xml, ArquivoSchemaTISS(TestEnv::SchemaDir(), "4_03_00"));
    // Without an error to read, the loop below would pass while proving nothing about the entity.
    ASSERT_FALSE(erros.isEmpty());
    for (const TErroXML &e : erros) EXPECT_FALSE(e.Mensagem.contains("123456")) << e.Mensagem.toStdString();

    // A schema that imports a file from elsewhere cannot be read.
    QFile xsd(dir.path() + "/s.xsd");
    ASSERT_TRUE(xsd.open(QIODevice::WriteOnly));
    xsd.write("<schema xmlns=\"http://www.w3.org/2001/XMLSchema\"><include schemaLocation=\"" +
              QFile::encodeName(TestEnv::SchemaDir()) + "/4.03.00/tissSimpleTypesV4_03_00.xsd\"/></schema>");
    xsd.close();
    EXPECT_THROW(ValidarXMLContraSchema("<a/>", xsd.fileName()), EVelmorante);
}

// On a full disk (no room, one page, almost the room the message needs) the
// message is refused with its path and the reason, and no part of it stays.
TEST(SalvarXMLTISS, OnAFullDiskNothingIsLeftAndTheClerkIsToldWhy)
{
    const QString sem = TestEnv::SemDiscoPequeno();
    if (!sem.isEmpty()) GTEST_SKIP() << sem.toStdString();
    const qint64 tamanho = XMLParaLatin1(LerAmostra("lote-sadt-3.02.02.xml")).size();
    // Above two pages the three amounts of free space below are all different, and each is too
    // small for the message.
    ASSERT_GT(tamanho, 8192);
    QTemporaryDir d;
    // The last amount is the largest number of whole 4096-byte pages below the size: for 10000
    // bytes, 9999 / 4096 is 2, giving 8192. Taking 1 off first keeps it short for exact multiples
    // too: 12288 also gives 8192.
    for (const qint64 livre : {qint64(0), qint64(4096), (tamanho - 1) / 4096 * 4096}) {
        SCOPED_TRACE(livre);
        const QString home = d.filePath(QString::number(livre));
        const auto s = TestEnv::RodaEmDiscoPequeno(QStringLiteral("SalvarXMLTISSDisco.DISABLED_Salva"), home, 256 * 1024, {},
                                                   {{QStringLiteral("DISCO_LIVRE"), QString::number(livre)}});
        ASSERT_TRUE(s.terminou);
        ASSERT_EQ(s.exitCode, 0) << s.saida.toStdString() << s.erros.toStdString();
        // Nothing between NOME and the line end means an empty file name was returned; the bare
        // PASTA line below means in the same way that the folder is empty.
        EXPECT_NE(s.saida.indexOf(QStringLiteral("NOME \n")), -1) << s.saida.toStdString();
        EXPECT_NE(s.saida.indexOf(QStringLiteral("AVISO Não foi possível gravar o arquivo ") + home
                                  + QStringLiteral("/TRANSMISSAO/000123/")),
                  -1)
            << s.saida.toStdString();
        EXPECT_NE(s.saida.indexOf(QStringLiteral(".xml: disco cheio\n")), -1) << s.saida.toStdString();
        EXPECT_NE(s.saida.indexOf(QStringLiteral("PASTA \n")), -1) << s.saida.toStdString();
    }
}

// The prefix keeps this out of ordinary runs; the test above asks for it by name. Run without a
// small disk it skips itself, and its printed lines are what the other test compares, so both must
// change together.
TEST(SalvarXMLTISSDisco, DISABLED_Salva)
{
    const QString home = TestEnv::PastaDiscoPequeno();
    if (home.isEmpty()) GTEST_SKIP();
    qputenv("VELMORANTE_HOME", home.toLocal8Bit());
    const QString pasta = home + QStringLiteral("/TRANSMISSAO/000123");
    // The folder is made while there is still room, so that what fails later is writing the file
    // and not creating its folder.
    ASSERT_TRUE(QDir().mkpath(pasta));
    ASSERT_TRUE(TestEnv::DeixaLivre(home, qEnvironmentVariableIntValue("DISCO_LIVRE")));
    auto rec = std::make_shared<Recorder>();
    auto old = Notify::install(rec);
    const QString nome = SalvarXMLTISS(LerAmostra("lote-sadt-3.02.02.xml"), "", "000123");
    Notify::install(old);
    std::cout << "NOME " << nome.toStdString() << std::endl;
    for (const QString &t : rec->texts) std::cout << "AVISO " << t.toStdString() << std::endl;
    // Hidden files are listed as well, so a leftover temporary file with a leading dot would show
    // up.
    std::cout << "PASTA " << QDir(pasta).entryList(QDir::Files | QDir::Hidden).join(u' ').toStdString() << std::endl;
}
