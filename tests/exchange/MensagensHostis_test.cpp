/*
 * Feeds malformed, altered and re-prefixed messages to the validator and checks both its verdict
 * and the text the user would be shown. Each validator test writes real files to a temporary
 * directory, because ValidarArquivoXML takes a path. The notification sink and the view factory
 * are installed through static calls, so these tests swap in recording doubles first and put
 * things back at the end. Refusals are read from the recorded texts, successes from a counter that
 * the views increment. The last test needs none of this and checks one digest directly.
 */
#include "exchange/uDM_ValidacaoXML_TISS.h"
#include "platform/Errors.h"
#include "platform/Notify.h"
#include "support/TestEnvironment.h"
#include "tiss/xml/uHashMD5.h"
#include "tiss/xml/uHashTISS.h"
#include "tiss/xml/uLeitorXMLTISS.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class Recorder : public INotifySink {
public:
    NotifyButton message(const NotifyRequest &r) override
    {
        texts << r.text;
        return NotifyButton::Ok;
    }
    // Status texts are dropped, so the size of texts counts messages only.
    void status(const QString &) override {}
    QStringList texts;
};

class View : public ITissValidacaoView {
public:
    explicit View(int *s) : m_s(s) {}
    void MostrarErros(const QString &, const QList<TErroXML> &, bool) override {}
    void MostrarSucesso() override { ++*m_s; }
    // Not owned: the counter belongs to the test and must outlive the views. It sits outside the
    // view because the factory makes a new view on each call.
    int *m_s;
};

// Gives empty bytes when the sample cannot be opened.
QByteArray amostra(const char *nome)
{
    QFile f(TestEnv::SharedDir() + "/samples/" + nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The sample without prefix, its elements given the prefix p.
QByteArray comPrefixo(const QByteArray &p)
{
    // Latin-1 maps each byte to one character, so the round trip keeps the bytes exact.
    QString t = QString::fromLatin1(amostra("lote-exemplo-4.03.00.xml"));
    // A letter must follow "<" or "</", which leaves the "<?xml" declaration alone. With p =
    // "ans", "</hash>" becomes "</ans:hash>".
    t.replace(QRegularExpression("<(/?)([A-Za-z])"), "<\\1" + QString::fromLatin1(p) + ":\\2");
    t.replace("xmlns=", "xmlns:" + QString::fromLatin1(p) + "=");
    return t.toLatin1();
}

} // namespace

// Each refused file gets its own message; none crashes, hangs or passes.
TEST(MensagensHostis, EveryRefusedFileIsToldWhy)
{
    QTemporaryDir dir;
    const QByteArray boa = amostra("lote-exemplo-4.03.00.xml");
    ASSERT_FALSE(boa.isEmpty());
    QByteArray funda = "<?xml version=\"1.0\"?><mensagemTISS xmlns=\"http://www.ans.gov.br/padroes/tiss/schemas\">";
    // None of these elements is closed, yet the nesting message is expected, so the depth limit
    // must act before the end of the input is reached.
    for (int i = 0; i < 200000; ++i) funda += "<a>";
    QByteArray alterada = boa;
    // The text stays well formed but no longer matches its stored hash.
    alterada.replace("123456", "123457");
    QByteArray utf8Invalido = boa;
    utf8Invalido.replace("encoding=\"ISO-8859-1\"", "encoding=\"UTF-8\"");
    // In UTF-8, E9 must be followed by continuation bytes and FF never occurs, so the declared
    // encoding is now false.
    utf8Invalido.replace("</cabecalho>", "\xE9\xFF</cabecalho>");
    struct Caso {
        const char *nome;
        QByteArray bytes;
        const char *mensagem;
    };
    // The last case holds the unaltered sample, so only its file name can cause the refusal.
    const Caso casos[] = {
        {"funda.xml", funda, "níveis de elementos aninhados"},
        {"doctype.xml", "<?xml version=\"1.0\"?><!DOCTYPE m [<!ENTITY e \"x\">]><m>&e;</m>", "DOCTYPE"},
        {"risos.xml", "<!DOCTYPE l [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]><l>&b;</l>", "DOCTYPE"},
        {"bytes.xml", utf8Invalido, "não é UTF-8"},
        {"nao-tiss.xml", "<html><body>x</body></html>", "não é uma mensagem TISS"},
        {"quebrado.xml", "<mensagemTISS><a></mensagemTISS>", "XML mal formado"},
        {"alterada.xml", alterada, "HASH não confere!"},
        {"texto.txt", boa, "não é um arquivo XML"},
    };
    int sucessos = 0;
    TDM_ValidacaoXML_TISS::SetViewFactory([&sucessos] { return std::make_unique<View>(&sucessos); });
    auto rec = std::make_shared<Recorder>();
    auto old = Notify::install(rec);
    TDM_ValidacaoXML_TISS dm;
    for (const Caso &c : casos) {
        QFile f(dir.path() + "/" + c.nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        // Cleared for each case, so a size of 1 below means exactly one message for this file.
        rec->texts.clear();
        EXPECT_FALSE(dm.ValidarArquivoXML(f.fileName())) << c.nome;
        ASSERT_EQ(rec->texts.size(), 1) << c.nome;
        EXPECT_TRUE(rec->texts.first().contains(QString::fromUtf8(c.mensagem))) << c.nome << ": " << rec->texts.first().toStdString();
    }
    // Missing, and over the size limit (a sparse file: nothing is read).
    rec->texts.clear();
    EXPECT_FALSE(dm.ValidarArquivoXML(dir.path() + "/nenhum.xml"));
    QFile grande(dir.path() + "/grande.xml");
    ASSERT_TRUE(grande.open(QIODevice::WriteOnly));
    ASSERT_TRUE(grande.resize(kTamanhoMaximoXMLTISS + 1));
    grande.close();
    EXPECT_FALSE(dm.ValidarArquivoXML(grande.fileName()));
    // Nothing was cleared between the two calls, so index 0 is the missing file and index 1 the
    // oversized one.
    ASSERT_EQ(rec->texts.size(), 2);
    EXPECT_TRUE(rec->texts[0].contains("não foi encontrado"));
    EXPECT_TRUE(rec->texts[1].contains("acima do limite"));
    EXPECT_EQ(sucessos, 0);

    // Deep nesting given as a text: an error, never a crash.
    EXPECT_THROW(ConfereHashTISS(QString::fromLatin1(funda)), EVelmorante);
    Notify::install(old);
    // The factory captured a local counter by reference and must not outlive this test.
    TDM_ValidacaoXML_TISS::SetViewFactory({});
}

// Whatever the prefix, the version and the hash are found and the file is valid.
TEST(MensagensHostis, PrefixesAreReadByLocalName)
{
    QTemporaryDir dir;
    int sucessos = 0;
    TDM_ValidacaoXML_TISS::SetViewFactory([&sucessos] { return std::make_unique<View>(&sucessos); });
    auto rec = std::make_shared<Recorder>();
    auto old = Notify::install(rec);
    TDM_ValidacaoXML_TISS dm;
    for (const QByteArray &p : {QByteArray(), QByteArray("ans"), QByteArray("tiss"), QByteArray("ansTISS")}) {
        // An empty prefix would turn "<a" into "<:a", so that case uses the sample as it is.
        const QByteArray bytes = p.isEmpty() ? amostra("lote-exemplo-4.03.00.xml") : comPrefixo(p);
        QFile f(dir.path() + "/m-" + QString::fromLatin1(p) + ".xml");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        EXPECT_TRUE(ConfereHashTISS(QString::fromLatin1(bytes))) << p.constData();
        EXPECT_EQ(TBaseValidacaoXMLTISS::VersaoDoXml(QString::fromLatin1(bytes)), "4_03_00") << p.constData();
        EXPECT_TRUE(dm.ValidarArquivoXML(f.fileName())) << p.constData() << rec->texts.join("|").toStdString();
    }
    EXPECT_EQ(sucessos, 4);
    // A name holding "hash" is not the hash element.
    QString semPrefixo = QString::fromLatin1(amostra("lote-exemplo-4.03.00.xml"));
    semPrefixo.replace("JOAO COSTA", "Takahashi");
    // The stored digest is replaced to match the changed name.
    semPrefixo.replace(QRegularExpression("<hash>[0-9A-Fa-f]*</hash>"), "<hash>408A2D8D88351CEAB9D65AB7405E2C73</hash>");
    EXPECT_TRUE(ConfereHashTISS(semPrefixo));
    // The name still contains "hash" but the digest is now stale, which shows that the check above
    // depends on the content.
    semPrefixo.replace("Takahashi", "Takahashj");
    EXPECT_FALSE(ConfereHashTISS(semPrefixo));
    Notify::install(old);
    TDM_ValidacaoXML_TISS::SetViewFactory({});
}

// Digests computed apart from the program (Python's hashlib over the texts by hand).
TEST(MensagensHostis, GoldenHashes)
{
    // "é" one byte, "€" and the emoji (a surrogate pair) one "?" each.
    EXPECT_EQ(HashMD5Latin1(QString::fromUtf8("Jos\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80")), "C7FE7CAC5C5360CC5BD0A64520A858F0");
}
