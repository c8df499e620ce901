/*
 * Checks the text a TISS message is made of, from a single element up to the hash of a whole lot.
 * A TXMLString appends to its public XML text through calls that can be chained; the tests compare
 * that text to the character, or load it with pugixml to see the values come back as given. The
 * encoder tests set its hash against the parser's way, where TextoDosNos gives the texts and
 * HashMD5Latin1 hashes them. The builder escapes characters but drops none, so refusing one is
 * left to a later check.
 */
#include "TissTestSupport.h"
#include "platform/Errors.h"
#include "tiss/writers/uLoteGuiasEncoder.h"
#include "tiss/xml/XMLString.h"
#include "tiss/xml/uArquivoTISS.h"
#include "tiss/xml/uHashMD5.h"
#include "tiss/xml/uHashTISS.h"

#include <QDate>
#include <QLocale>
#include <functional>
#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

// One row of the formatting table: build makes its calls on a new builder, and the whole XML text
// must then equal expected, read as UTF-8.
struct Case {
    const char *name;
    std::function<void(TXMLString &)> build;
    const char *expected;
};

// The raw value counts ten-thousandths, so 12345000 is 1234.50. Starting from it keeps floating
// point out of the amounts.
Currency money(int64_t raw) { return Currency::fromRaw(raw); }

} // namespace

// The flag after the value decides what happens when that value counts as blank, zero or unset:
// false leaves the element out, true writes it. TagBoolean and TagBooleanSN write theirs even when
// the flag is false, so a false value is not lost.
TEST(TXMLString, FormatsAndOmitsValuesByTheirRules)
{
    // TagCurrency writes at least two decimals but does not round: raw 100050 gives 10.005 and
    // 12351 gives 1.2351. TagQuantidade drops trailing zeros, so 20000 gives 2. A mask is a
    // minimum width: 1234567 under six zeros keeps its seven digits. The date 1899-12-30 counts as
    // no date, so even with true its element is written empty. The literal with \x01 is split
    // before the b because b is a hex digit and would be read as part of the escape.
    const Case cases[] = {
        {"blank left out", [](TXMLString &x) { x.TagValue("ans:x", "  ", false); }, ""},
        {"blank kept with AddEmpty", [](TXMLString &x) { x.TagValue("ans:x", "  ", true); }, "<ans:x>  </ans:x>"},
        {"control chars count as blank", [](TXMLString &x) { x.TagValueSafe("ans:x", "\t\r\n", false); }, ""},
        {"safe escapes all five", [](TXMLString &x) { x.TagValueSafe("ans:x", "A&B <C> \"d\" 'e'", true); },
         "<ans:x>A&amp;B &lt;C&gt; &quot;d&quot; &apos;e&apos;</ans:x>"},
        {"plain value still escaped", [](TXMLString &x) { x.TagValue("ans:x", "A&B <C>", true); },
         "<ans:x>A&amp;B &lt;C&gt;</ans:x>"},
        {"plain value keeps quotes", [](TXMLString &x) { x.TagValue("ans:x", "D'Avila", true); },
         "<ans:x>D'Avila</ans:x>"},
        {"escaped entity escaped again", [](TXMLString &x) { x.AppendSafe("&lt;"); }, "&amp;lt;"},
        {"control character kept for the check before numbering",
         [](TXMLString &x) { x.TagValue("ans:x", QString("a") + QChar(0x01) + "b", true); },
         "<ans:x>a\x01" "b</ans:x>"},
        {"markup embedded as is", [](TXMLString &x) { x.TagXML("ans:x", "<ans:y>1</ans:y>", true); },
         "<ans:x><ans:y>1</ans:y></ans:x>"},
        {"integer zero left out", [](TXMLString &x) { x.TagInteger("ans:n", 0, false); }, ""},
        {"integer zero kept", [](TXMLString &x) { x.TagInteger("ans:n", 0, true); }, "<ans:n>0</ans:n>"},
        {"mask of two", [](TXMLString &x) { x.TagInteger("ans:c", 5, true, "00"); }, "<ans:c>05</ans:c>"},
        {"mask of six", [](TXMLString &x) { x.TagInteger("ans:r", 123, true, "000000"); }, "<ans:r>000123</ans:r>"},
        {"mask grows", [](TXMLString &x) { x.TagInteger("ans:r", 1234567, true, "000000"); }, "<ans:r>1234567</ans:r>"},
        {"int64 mask", [](TXMLString &x) { x.TagInteger("ans:s", qint64(12345678901234), true, "00000000000000000000"); },
         "<ans:s>00000012345678901234</ans:s>"},
        {"double truncates", [](TXMLString &x) { x.TagInteger("ans:q", 2.9, true); }, "<ans:q>2</ans:q>"},
        {"negative double truncates", [](TXMLString &x) { x.TagInteger("ans:q", -2.9, true); }, "<ans:q>-2</ans:q>"},
        {"money two decimals", [](TXMLString &x) { x.TagCurrency("ans:v", money(12345000), false); },
         "<ans:v>1234.50</ans:v>"},
        {"money four decimals", [](TXMLString &x) { x.TagCurrency4("ans:v", money(12345000), false); },
         "<ans:v>1234.5000</ans:v>"},
        {"money keeps its third decimal", [](TXMLString &x) { x.TagCurrency("ans:v", money(100050), false); },
         "<ans:v>10.005</ans:v>"},
        {"money keeps its fourth decimal", [](TXMLString &x) { x.TagCurrency("ans:v", money(12351), false); },
         "<ans:v>1.2351</ans:v>"},
        {"money large, no grouping", [](TXMLString &x) { x.TagCurrency("ans:v", money(98765432101200), false); },
         "<ans:v>9876543210.12</ans:v>"},
        {"whole quantity", [](TXMLString &x) { x.TagQuantidade("ans:q", money(20000), true); }, "<ans:q>2</ans:q>"},
        {"fraction of a quantity kept", [](TXMLString &x) { x.TagQuantidade("ans:q", money(29000), true); },
         "<ans:q>2.9</ans:q>"},
        {"small fraction kept", [](TXMLString &x) { x.TagQuantidade("ans:q", money(3333), true); },
         "<ans:q>0.3333</ans:q>"},
        {"money zero left out", [](TXMLString &x) { x.TagCurrency("ans:v", money(0), false); }, ""},
        {"money zero kept", [](TXMLString &x) { x.TagCurrency("ans:v", money(0), true); }, "<ans:v>0.00</ans:v>"},
        {"date", [](TXMLString &x) { x.TagDate("ans:d", QDate(2024, 3, 7), false); }, "<ans:d>2024-03-07</ans:d>"},
        {"zero date left out", [](TXMLString &x) { x.TagDate("ans:d", QDate(1899, 12, 30), false); }, ""},
        {"zero date never written", [](TXMLString &x) { x.TagDate("ans:d", QDate(1899, 12, 30), true); },
         "<ans:d></ans:d>"},
        {"no date left out", [](TXMLString &x) { x.TagDate("ans:d", QDate(), false); }, ""},
        {"year and month", [](TXMLString &x) { x.TagDateYYYYMM("ans:m", QDate(2024, 3, 7), false); },
         "<ans:m>202403</ans:m>"},
        {"time 24h", [](TXMLString &x) { x.TagTime("ans:h", QTime(17, 5, 9), false); }, "<ans:h>17:05:09</ans:h>"},
        // A given midnight is a time: only an unset one is left out.
        {"midnight written", [](TXMLString &x) { x.TagTime("ans:h", QTime(0, 0), false); }, "<ans:h>00:00:00</ans:h>"},
        {"midnight kept", [](TXMLString &x) { x.TagTime("ans:h", QTime(0, 0), true); }, "<ans:h>00:00:00</ans:h>"},
        {"unset time kept as zero", [](TXMLString &x) { x.TagTime("ans:h", QTime(), true); }, "<ans:h>00:00:00</ans:h>"},
        {"unset time left out", [](TXMLString &x) { x.TagTime("ans:h", QTime(), false); }, ""},
        {"cdata terminator as text", [](TXMLString &x) { x.TagCDATA("ans:t", "a]]>b"); }, "<ans:t>a]]&gt;b</ans:t>"},
        {"base64 of utf-8", [](TXMLString &x) { x.TagBase64("ans:i", QString::fromUtf8("é"), true); },
         "<ans:i>w6k=</ans:i>"},
        {"base64 blank left out", [](TXMLString &x) { x.TagBase64("ans:i", " ", false); }, ""},
        {"boolean always", [](TXMLString &x) { x.TagBoolean("ans:b", false, false); }, "<ans:b>false</ans:b>"},
        {"boolean SN always", [](TXMLString &x) { x.TagBooleanSN("ans:b", true, false); }, "<ans:b>S</ans:b>"},
        {"attributes joined", [](TXMLString &x) {
             x.TagAttributes("r", {TAttribute::Create("a", "1"), TAttribute::Create("b", "x\"&y")});
         }, "<r a=\"1\" b=\"x&quot;&amp;y\">"},
        {"no attributes", [](TXMLString &x) { x.TagAttributes("r", {}); }, "<r >"},
        {"cdata", [](TXMLString &x) { x.TagCDATA("ans:t", "a<b"); }, "<ans:t><![CDATA[a<b]]></ans:t>"},
    };
    for (const Case &c : cases) {
        TXMLString x;
        c.build(x);
        EXPECT_EQ(x.XML, QString::fromUtf8(c.expected)) << c.name;
    }
}

TEST(TXMLString, NamespacePrefixesOnlyOpenAndClose)
{
    TXMLString x;
    x.NameSpace = "ans";
    x.OpenTag("x").CloseTag("x");
    EXPECT_EQ(x.XML, "<ans:x></ans:x>");
    // Emptying XML by hand leaves NameSpace set; Clear, further down, resets both.
    x.XML.clear();
    x.TagAttributeValue("x", TAttribute::Create("k", "v"), "a&b");
    EXPECT_EQ(x.XML, "<x k=\"v\">a&amp;b</ans:x>");
    x.Clear();
    EXPECT_TRUE(x.NameSpace.isEmpty());
    EXPECT_TRUE(x.XML.isEmpty());
}

// A CDATA section ends at its first ]]>, so a value holding one would let what follows through as
// markup. TagCDATA writes such a value as escaped text instead of a section, which also keeps it
// in one piece.
TEST(TXMLString, CdataCannotBeClosedByItsValue)
{
    TXMLString x;
    x.OpenTag("r").TagCDATA("t", "x]]><evil/>y").CloseTag("r");
    pugi::xml_document doc;
    const QByteArray utf8 = x.XML.toUtf8();
    // pugixml returns empty nodes for children it cannot find, so without a successful load the
    // absence of evil below would prove nothing.
    ASSERT_TRUE(doc.load_buffer(utf8.constData(), size_t(utf8.size())));
    EXPECT_FALSE(doc.child("r").child("evil"));
    QString text;
    for (pugi::xml_node n : doc.child("r").child("t").children()) text += QString::fromUtf8(n.value());
    EXPECT_EQ(text, "x]]><evil/>y");
    // One text node: the element counts in the hash.
    EXPECT_EQ(std::distance(doc.child("r").child("t").children().begin(), doc.child("r").child("t").children().end()), 1);
}

TEST(TXMLString, TypedValuesNeverBreakTheDocument)
{
    // Holds markup, a ready-made entity, a bare ampersand, both quotes, a CDATA terminator and a
    // control character. If one of them were mishandled, the load would fail or the value would
    // come back changed.
    const QString hostile = QStringLiteral("<a>&amp; & \"'</a>]]>") + QChar(0x07);
    TXMLString x;
    x.OpenTag("r").TagValue("v", hostile, true).TagValueSafe("s", hostile, true).TagAttributeValue("w", TAttribute::Create("k", hostile), hostile).CloseTag("r");
    pugi::xml_document doc;
    const QByteArray utf8 = x.XML.toUtf8();
    ASSERT_TRUE(doc.load_buffer(utf8.constData(), size_t(utf8.size()))) << x.XML.toStdString();
    // The control character comes back as it went in: the check before
    // numbering refuses it, the builder never drops it.
    EXPECT_EQ(QString::fromUtf8(doc.child("r").child("v").text().get()), hostile);
    EXPECT_EQ(QString::fromUtf8(doc.child("r").child("s").text().get()), hostile);
    EXPECT_EQ(QString::fromUtf8(doc.child("r").child("w").attribute("k").value()), hostile);
}

TEST(TXMLString, MoneyIgnoresTheLocale)
{
    const QLocale before;
    // Brazilian Portuguese writes this amount as -1.234,56, so a builder that formatted through
    // the default locale would fail the comparison.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    TXMLString x;
    x.TagCurrency("v", Currency::fromRaw(-12345600), false);
    // Put back before the comparison, because the default locale belongs to the whole process and
    // later tests would inherit it.
    QLocale::setDefault(before);
    EXPECT_EQ(x.XML, "<v>-1234.56</v>");
}

// Values that need no change are copied whole, the others character by
// character: both ways give the text escaping always gave.
TEST(TXMLString, EscapesEveryKindOfCharacterAsBefore)
{
    const QString par = QString(QChar(0xD83D)) + QChar(0xDE00); // one emoji, two UTF-16 units
    const struct {
        const char *nome;
        QString valor;
        QString texto;  // TagValue, XMLEscapeText
        QString seguro; // TagValueSafe, AppendSafe, XMLEscape
    } casos[] = {
        {"plain", "Hemograma 40301630", "Hemograma 40301630", "Hemograma 40301630"},
        {"markup", "a&b<c>d", "a&amp;b&lt;c&gt;d", "a&amp;b&lt;c&gt;d"},
        {"quotes", "\"D'Avila\"", "\"D'Avila\"", "&quot;D&apos;Avila&quot;"},
        {"latin-1 kept", QString::fromUtf8("José Ç ÿ"), QString::fromUtf8("José Ç ÿ"), QString::fromUtf8("José Ç ÿ")},
        {"beyond latin-1 kept", QString::fromUtf8("€ 10"), QString::fromUtf8("€ 10"), QString::fromUtf8("€ 10")},
        {"surrogate pair kept", "a" + par + "b", "a" + par + "b", "a" + par + "b"},
        // What XML cannot carry is kept as it is: the check before a message
        // is numbered refuses it by its field, nothing is dropped on the way.
        {"lone surrogates kept", QString(QChar(0xDE00)) + "x" + QChar(0xD83D), QString(QChar(0xDE00)) + "x" + QChar(0xD83D),
         QString(QChar(0xDE00)) + "x" + QChar(0xD83D)},
        {"non-characters kept", QString(QChar(0xFFFE)) + "y" + QChar(0xFFFF), QString(QChar(0xFFFE)) + "y" + QChar(0xFFFF),
         QString(QChar(0xFFFE)) + "y" + QChar(0xFFFF)},
        {"controls and blanks kept", QString("\t1") + QChar(0x01) + "\r\n" + QChar(0x1F),
         QString("\t1") + QChar(0x01) + "\r\n" + QChar(0x1F), QString("\t1") + QChar(0x01) + "\r\n" + QChar(0x1F)},
        {"everything at once", QString::fromUtf8("<é&") + par + "'" + QChar(0x02),
         QString::fromUtf8("&lt;é&amp;") + par + "'" + QChar(0x02), QString::fromUtf8("&lt;é&amp;") + par + "&apos;" + QChar(0x02)},
    };
    for (const auto &c : casos) {
        TXMLString x;
        // One chain sends the value through three calls: TagValue leaves quotes alone, while
        // TagValueSafe and AppendSafe escape them. The free functions below must give the same two
        // texts, so the builder and the functions cannot drift apart.
        x.TagValue("ans:v", c.valor, true).TagValueSafe("ans:s", c.valor, true).AppendSafe(c.valor);
        EXPECT_EQ(x.XML, "<ans:v>" + c.texto + "</ans:v><ans:s>" + c.seguro + "</ans:s>" + c.seguro) << c.nome;
        EXPECT_EQ(XMLEscapeText(c.valor), c.texto) << c.nome;
        EXPECT_EQ(XMLEscape(c.valor), c.seguro) << c.nome;
        TXMLString a;
        a.TagAttributeValue("ans:a", TAttribute::Create("k", c.valor), c.valor);
        EXPECT_EQ(a.XML, "<ans:a k=\"" + c.seguro + "\">" + c.texto + "</ans:a>") << c.nome;
    }
}

// A builder is cleared once per item and keeps its buffer: a text handed
// out before never changes, and the next item starts from nothing.
TEST(TXMLString, ClearedBuilderNeverTouchesTextHandedOut)
{
    TXMLString x;
    x.NameSpace = "ans";
    for (int i = 0; i < 500; ++i) x.TagInteger("n", i, true);
    // QString copies share their buffer until one of them changes, so the builder must not write
    // over memory that this copy still uses.
    const QString primeiro = x.XML;
    x.Clear();
    // Clear drops the namespace too, which is why curto comes out with no prefix.
    x.TagValue("curto", "1", true);
    EXPECT_EQ(x.XML, "<curto>1</curto>");
    // The empty element is 15 characters long, 7500 for all 500. The numbers add 10 of one digit,
    // 90 of two and 400 of three: 10 + 180 + 1200 = 1390, which makes 8890 in all.
    EXPECT_EQ(primeiro.size(), 500 * int(strlen("<ans:n></ans:n>")) + 1390);
    EXPECT_TRUE(primeiro.startsWith("<ans:n>0</ans:n><ans:n>1</ans:n>"));
    EXPECT_TRUE(primeiro.endsWith("<ans:n>499</ans:n>"));
}

namespace {

// Makes the two hash methods callable from a test. They take the text as an argument, so no
// message body has to be built and PreencherCorpo can stay empty.
class THashEncoder : public TMensagemTISSEncoder {
public:
    using TMensagemTISSEncoder::TMensagemTISSEncoder;
    using TMensagemTISSEncoder::CalcularHash;
    using TMensagemTISSEncoder::HashEMarca;

protected:
    void PreencherCorpo() override {}
};

} // namespace

// The encoder reads the text it wrote in one pass and leaves to the parser
// whatever that pass does not know: the hash and the place of the hash
// element are those of the parser's reading, and a text the parser refuses
// is refused alike.
TEST(TMensagemTISSEncoder, OnePassHashEqualsTheParsersReading)
{
    const QString par = QString(QChar(0xD83D)) + QChar(0xDE00);
    const QString casos[] = {
        // what the writers write
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><ans:m xmlns:ans=\"u\" a='1'><ans:a>José</ans:a>"
        "<ans:b>1 &amp; &lt;2&gt; &quot;3&quot; &apos;4&apos;</ans:b><ans:epilogo><ans:hash></ans:hash></ans:epilogo></ans:m>",
        "<m><a>" + QString::fromUtf8("€ ÿ ") + par + "</a><b/><c /><d></d><e>\t x \n</e></m>",
        "<m><a><![CDATA[<x> & ]]></a><b><![CDATA[]]></b><c>  </c></m>",
        "<m>\n  <a>1</a>\n  <b>2</b>\n</m>\n",
        // mixed content: an element with two children counts for nothing
        "<m><a>x<b>y</b></a><c><![CDATA[p]]>q</c><d>r<![CDATA[s]]></d><e><f/>t</e></m>",
        "<m><a><![CDATA[<ans:hash>]]></a><ans:hash></ans:hash></m>",
        // left to the parser
        "<m><a>&#233;&#x41;</a><b>&nome;</b><c>a & b</c></m>",
        "<m><a>x\ry</a><b><![CDATA[\r]]></b></m>",
        "<m><a>1</a><!-- nota --><?pi x?><b>2</b></m>",
        QString::fromUtf8("<m><ção>1</ção><a x = \"1\">2</a><b\tx='1'>3</b></m>"),
        "<m><a>" + QString(QChar(0xD83D)) + "</a></m>",
        "<m><a>1</a></m><n><b>2</b></n>",
        "texto <m><a>1</a></m>",
        "",
        // refused
        "<m><a>1</b></m>",
        "<m><a>1</a>",
        "<m><a x=\"1>2</a></m>",
        QString("<m><a>1") + QChar(0) + "</a></m>",
    };
    // The braces make this an object: with TStrategyContext() the line would declare a function.
    // One encoder reads all the texts, so nothing left over from one may change the result of the
    // next.
    THashEncoder enc(TStrategyContext{});
    for (const QString &t : casos) {
        QString esperado;
        bool recusado = false;
        try {
            // The expected hash is got the parser's way, from the texts it reads. An EVelmorante
            // here marks the text as one that HashEMarca must refuse too.
            esperado = HashMD5Latin1(TextoDosNos(t));
        } catch (const EVelmorante &) {
            recusado = true;
        }
        // indexOf gives -1 or a position, so -2 cannot pass for a result: a call that leaves the
        // mark unset is caught.
        qsizetype marca = -2;
        if (recusado) {
            EXPECT_THROW(enc.HashEMarca(t, marca), EVelmorante) << t.toStdString();
            continue;
        }
        EXPECT_EQ(enc.HashEMarca(t, marca), esperado) << t.toStdString();
        // The mark is the place of the first opening hash tag in the raw text, and -1 when there
        // is none, as for the empty text.
        EXPECT_EQ(marca, t.indexOf("<ans:hash>")) << t.toStdString();
        EXPECT_EQ(enc.CalcularHash(t), esperado) << t.toStdString();
    }
}

// A lot written in one go, with what the one pass must get right: CR LF
// pairs taken out, entities, characters outside Latin-1, a CDATA section.
TEST(TMensagemTISSEncoder, LotHashedInOnePassIsConfirmedByTheChecks)
{
    // The encoder is handed the addresses of both records, so they must live until GetMensagem has
    // run.
    TOrigemDestino origem, destino;
    origem.CodigoNaOperadora = "4068";
    destino.RegistroANS = 309222;
    TStrategyContext ctx;
    ctx.FVersao = 430;
    TLoteGuiasEncoder enc(ctx);
    enc.Origem = &origem;
    enc.Destino = &destino;
    enc.NumeroLote = 7;
    enc.GuiasTISS = QString::fromUtf8("<ans:guiasTISS>\r\n<ans:x>São &amp; € \r\n1</ans:x><ans:y><![CDATA[a<b]]></ans:y>"
                                      "<ans:z>D'Avila &quot;</ans:z></ans:guiasTISS>");
    const QString xml = enc.GetMensagem();
    // Its body is built for the hash's edges, not a guide.
    TestEnv::SaveMessage(xml, QStringLiteral("invalido"));
    EXPECT_FALSE(xml.contains("\r\n"));
    const QString hash = ValorDoElemento("hash", xml);
    // The hash cannot cover its own value, so RemoverHash is applied before the texts are joined
    // and hashed again.
    EXPECT_EQ(hash, HashMD5Latin1(TextoDosNos(RemoverHash(xml))));
    // The three elements read in order: São & € 1 with its CR LF gone, then a<b from the section,
    // then D'Avila with its quote. The hash follows at once, as the last text of the message.
    EXPECT_TRUE(TextoDosNos(xml).endsWith(QString::fromUtf8("São & € 1a<bD'Avila \"") + hash));
    EXPECT_TRUE(ConfereHashTISS(xml));
}
