// The parse entry, the value readers, the version codes and the readers' version cuts.
#include "LeituraFixture.h"
#include "tiss/model/uBeneficiario.h"
#include "tiss/readers/uCortesVersaoLeitura.h"
#include "tiss/readers/uErrosLeitura.h"
#include "tiss/readers/uTissEnumerations.h"
#include "tiss/readers/uTransacaoXMLReader.h"
#include "tiss/readers/uXmlReaderUtils.h"
#include "tiss/xml/XMLString.h"

#include <QStringList>
#include <QTemporaryDir>

namespace {
// The one leaf <v> of a small document, parsed for a value reader.
struct Folha {
    // The text goes in as markup, not escaped, so the parser decodes it: "A &amp; B" in the source
    // of a test reaches the reader as "A & B". A text with a bare "<" would change the shape of
    // the document instead of being a value.
    explicit Folha(const char *texto)
        : doc(QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><ans:r xmlns:ans=\"http://www.ans.gov.br/padroes/tiss/schemas\"><ans:v>") + texto
              + "</ans:v></ans:r>")
    {
    }
    // The node points into doc and dies with it. Calls such as
    // LerHora(Folha("10:30:00-03:00").no()) work because the temporary lives until the end of the
    // whole expression. Keeping the node in a variable needs the Folha kept in one too.
    pugi::xml_node no() const { return Filho(doc.Raiz(), "v"); }
    TDocumentoTISS doc;
};
} // namespace

// A code takes the last digit of each of the three parts, so "4.03.00" gives 430 and "4.00.01"
// gives 401. The text must match exactly, with one kind of separator throughout: "4.03_00" mixes
// the two and gives no code.
TEST(CodigoVersaoTISS, TextosDeVersaoParaCodigos)
{
    const struct {
        const char *texto;
        const char *codigo;
    } casos[] = {
        {"4.03.00", "430"}, {"4_03_00", "430"}, {"3.05.00", "350"}, {"3_05_00", "350"}, {"3.02.00", "320"},
        {"2.01.03", "213"}, {"1.00.01", "101"}, {"4.00.01", "401"}, {"3.03.03", "333"},
        // Unknown versions, other spellings, blanks around.
        {"4.3.0", ""}, {"3.03.00", ""}, {"2.01.02", ""}, {" 4.03.00", ""}, {"4.03.00 ", ""}, {"4-03-00", ""},
        {"4.03_00", ""}, {"", ""}, {"ENVIO_LOTE", ""},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(CodigoVersaoTISS(QString::fromLatin1(c.texto)), QString::fromLatin1(c.codigo)) << c.texto;
        // The expected number comes from the expected text. toInt of an empty QByteArray is 0, so
        // this also fixes that an unknown version gives 0 in the integer form, where the text form
        // gives an empty string.
        EXPECT_EQ(CodigoVersaoTISSInteiro(QString::fromLatin1(c.texto)), QByteArray(c.codigo).toInt()) << c.texto;
    }
}

TEST(CortesLeitura, CadaCorteNasVersoesDeMensagem)
{
    // The columns of the table below follow this order, so a version added here needs a value in
    // every row, the new size in esperado and the new bound in the loop.
    const int versoes[] = {320, 321, 322, 331, 340, 350, 400, 430};
    const struct {
        const char *nome;
        bool (*regra)(int);
        // One expected answer per entry of versoes, by position. In these rows a rule that has
        // turned true stays true for the later versions: drogaComUnidade is 0 at 320 and 1 from
        // 321 on, anexoQuimioComTNM turns at 331 and cancelamentoPorTipo at 400.
        bool esperado[8];
    } cortes[] = {
        {"familiasReconhecidas", CortesLeitura::familiasReconhecidas, {1, 1, 1, 1, 1, 1, 1, 1}},
        {"motivosNegativaPorNome", CortesLeitura::motivosNegativaPorNome, {0, 1, 1, 1, 1, 1, 1, 1}},
        {"guiaSPSADTComRegime", CortesLeitura::guiaSPSADTComRegime, {0, 0, 0, 0, 0, 0, 1, 1}},
        {"guiaConsultaComRegime", CortesLeitura::guiaConsultaComRegime, {0, 0, 0, 0, 0, 0, 1, 1}},
        {"motivosPorCodigoGlosa", CortesLeitura::motivosPorCodigoGlosa, {0, 0, 0, 0, 0, 0, 1, 1}},
        {"nomeBeneficiarioNaResposta", CortesLeitura::nomeBeneficiarioNaResposta, {0, 0, 0, 0, 0, 0, 1, 1}},
        {"reciboComunicacaoRet", CortesLeitura::reciboComunicacaoRet, {0, 0, 0, 0, 0, 0, 1, 1}},
        {"radioSemProcedimentosComplementares", CortesLeitura::radioSemProcedimentosComplementares, {0, 0, 0, 1, 1, 1, 1, 1}},
        {"drogaComUnidade", CortesLeitura::drogaComUnidade, {0, 1, 1, 1, 1, 1, 1, 1}},
        {"anexoQuimioComTNM", CortesLeitura::anexoQuimioComTNM, {0, 0, 0, 1, 1, 1, 1, 1}},
        {"cancelamentoPorTipo", CortesLeitura::cancelamentoPorTipo, {0, 0, 0, 0, 0, 0, 1, 1}},
        {"comunicacaoInternacao400", CortesLeitura::comunicacaoInternacao400, {0, 0, 0, 0, 0, 0, 1, 1}},
    };
    for (const auto &c : cortes)
        for (int i = 0; i < 8; ++i) EXPECT_EQ(c.regra(versoes[i]), c.esperado[i]) << c.nome << " em " << versoes[i];
    // The first row of the table is true in every column, so by itself it would also pass for a
    // rule that accepts any number. These two codes lie below 320 and show that the rule does
    // refuse.
    EXPECT_FALSE(CortesLeitura::familiasReconhecidas(301));
    EXPECT_FALSE(CortesLeitura::familiasReconhecidas(213));
}

TEST(XmlReaderUtils, TextosBonsERuinsDeCadaTipo)
{
    // Integers: 32-bit, blanks around collapsed, an optional sign (xs:integer).
    const struct {
        const char *texto;
        bool ok;
        // The limits are those of a signed 32-bit int: 2147483647 is read and 2147483648, one
        // more, is refused rather than wrapped. Leading zeros do not change the base, so "000123"
        // is 123. A sign needs at least one digit after it and may not be doubled.
        int valor;
    } inteiros[] = {{"0", true, 0}, {"000123", true, 123}, {"-7", true, -7}, {"2147483647", true, 2147483647},
                    {"2147483648", false, 0}, {"", false, 0}, {" 1", true, 1}, {"1 ", true, 1}, {"1.0", false, 0},
                    {"12a", false, 0}, {"+1", true, 1}, {"1 2", false, 0}, {"+", false, 0}, {"--1", false, 0}};
    for (const auto &c : inteiros) {
        // A start value that is in no row, so a reader that returns true without writing the
        // result is caught below. The value left after a refusal is not checked, and callers of
        // Inteiro get no promise about it from this test.
        int v = -99;
        EXPECT_EQ(ParseTextoTISS::Inteiro(c.texto, v), c.ok) << c.texto;
        if (c.ok) {
            EXPECT_EQ(v, c.valor) << c.texto;
        }
    }
    // Decimals with a point only.
    const struct {
        const char *texto;
        bool ok;
        // Both Brazilian forms are refused rather than read in part: "1.234,56" must not become
        // 1.234. Exponents and "nan", which common number parsers take, are refused as well.
        double valor;
    } decimais[] = {{"1234.56", true, 1234.56}, {"1.5", true, 1.5}, {"-0.25", true, -0.25}, {"7", true, 7},
                    {"1.234,56", false, 0}, {"1,5", false, 0}, {"1e3", false, 0}, {"", false, 0}, {".", false, 0},
                    {"nan", false, 0}, {"1.2.3", false, 0}};
    for (const auto &c : decimais) {
        double v = -99;
        EXPECT_EQ(ParseTextoTISS::Decimal(c.texto, v), c.ok) << c.texto;
        if (c.ok) {
            // Compared within a few units in the last place, since most decimal fractions have no
            // exact double. The money table below compares integers and needs no such margin.
            EXPECT_DOUBLE_EQ(v, c.valor) << c.texto;
        }
    }
    // Money exact to the ten-thousandth; more decimals round half up.
    const struct {
        const char *texto;
        bool ok;
        // The value counted in ten-thousandths: "10.5" is 105000 and "-3.00" is -30000. "1.23456"
        // is 12345.6 of them and rounds to 12346. One digit on either side of the point is enough,
        // so "1." is 10000 while "." alone is refused, and a number too large for the type is
        // refused instead of wrapping.
        int64_t raw;
    } dinheiro[] = {{"10.5", true, 105000}, {"0.01", true, 100}, {"123456789012.34", true, 1234567890123400},
                    {"-3.00", true, -30000}, {"1.23456", true, 12346}, {"100", true, 1000000},
                    {"1,50", false, 0}, {"1.234,56", false, 0}, {"", false, 0}, {"1.", true, 10000}, {"R$1", false, 0},
                    {"0.1 ", true, 1000}, {"99999999999999999999", false, 0}, {".", false, 0}, {"1 .5", false, 0}};
    for (const auto &c : dinheiro) {
        Currency v;
        EXPECT_EQ(ParseTextoTISS::Dinheiro(c.texto, v), c.ok) << c.texto;
        if (c.ok) {
            EXPECT_EQ(v.raw(), c.raw) << c.texto;
        }
    }
    // Dates by fixed slices, a time after a blank allowed.
    const struct {
        const char *texto;
        // A null QDate marks a text that must be refused. The calendar is checked too: February 29
        // is taken in 2024, a leap year, and refused in 2023. Both month and day need two digits,
        // and a time joined by "T" is refused where one after a blank is dropped.
        QDate valor;
    } datas[] = {{"2024-02-29", QDate(2024, 2, 29)}, {"2026-12-31 10:00:00", QDate(2026, 12, 31)},
                 {"2023-02-29", QDate()}, {"29/02/2024", QDate()}, {"2024-2-29", QDate()}, {"2024-02-29T10", QDate()},
                 {"", QDate()}, {"2024-13-01", QDate()}};
    for (const auto &c : datas) {
        QDate v;
        EXPECT_EQ(ParseTextoTISS::Data(c.texto, v), c.valor.isValid()) << c.texto;
        // Checked on refusals as well, unlike the number tables: v starts null and must still be
        // null when Data returns false, so a half-read date cannot leak out to the caller.
        EXPECT_EQ(v, c.valor) << c.texto;
    }
    // Times: the first eight characters only.
    const struct {
        const char *texto;
        // The zone and the fraction are dropped, not applied: "10:30:00-03:00" stays 10:30. A text
        // shorter than eight characters such as "10:30" is refused, and so is an hour past 23 or
        // another separator.
        QTime valor;
    } horas[] = {{"10:30:00-03:00", QTime(10, 30)}, {"23:59:59.123", QTime(23, 59, 59)}, {"08:05:09", QTime(8, 5, 9)},
                 {"10:30", QTime()}, {"25:00:00", QTime()}, {"10h30m00", QTime()}, {"", QTime()}};
    for (const auto &c : horas) {
        QTime v;
        EXPECT_EQ(ParseTextoTISS::Hora(c.texto, v), c.valor.isValid()) << c.texto;
        EXPECT_EQ(v, c.valor) << c.texto;
    }
    // Booleans: numbers, then the words ignoring case.
    const struct {
        const char *texto;
        bool ok;
        bool valor;
    } booleanos[] = {{"sim", true, true}, {"S", true, true}, {"1", true, true}, {"true", true, true}, {"2", true, true},
                     {"N", true, false}, {"0", true, false}, {"FALSE", true, false}, {"não", true, false},
                     {"talvez", false, false}, {"", false, false}, {"yes", false, false}};
    for (const auto &c : booleanos) {
        // Starting from the opposite of the expected value makes a reader that returns true
        // without setting v fail in every accepted row, for true and false alike.
        bool v = !c.valor;
        EXPECT_EQ(ParseTextoTISS::Booleano(c.texto, v), c.ok) << c.texto;
        if (c.ok) {
            EXPECT_EQ(v, c.valor) << c.texto;
        }
    }
    // Base64, strictly.
    const struct {
        const char *texto;
        bool ok;
        // The text that is shown for the decoded bytes, which is not always their decoding: bytes
        // that are valid UTF-8 appear as text, others as Base64 again. An empty input is valid and
        // gives an empty result, but a missing "=" pad or a character outside the alphabet is
        // refused.
        const char *valor;
    } base64[] = {{"SUQtw4FC", true, "ID-ÁB"}, {"", true, ""}, {"SUQ=", true, "ID"}, {"SU*Q", false, ""},
                  {"SUQ", false, ""}, {"abc def", false, ""},
                  // Bytes that are no UTF-8 show as the Base64 they came as, blanks taken out.
                  {"/wCAQQ==", true, "/wCAQQ=="}, {" /wCA\nQQ== ", true, "/wCAQQ=="}, {"wyg=", true, "wyg="}};
    for (const auto &c : base64) {
        QString v;
        EXPECT_EQ(ParseTextoTISS::Base64(c.texto, v), c.ok) << c.texto;
        if (c.ok) {
            EXPECT_EQ(v, QString::fromUtf8(c.valor)) << c.texto;
            // A plain UTF-8 decoding would put the replacement character in place of each bad byte
            // and lose what the file held. None may appear, whichever of the two forms was shown.
            EXPECT_FALSE(v.contains(QChar::ReplacementCharacter)) << c.texto;
        }
    }
}

TEST(LeituraValores, BinarioBase64GuardaOsBytesEMostraTextoSoSeForUTF8)
{
    const struct {
        const char *texto;
        // Bytes that hold a zero need the explicit length, or QByteArray would stop at it and keep
        // one byte of the four. The literals are split before "A" and "B" because both are hex
        // digits and would be taken into the escape before them.
        QByteArray bytes;
        const char *mostrado;
    } casos[] = {
        {"SUQtw4FC", QByteArray("ID-\xc3\x81" "B"), "ID-ÁB"},
        {"/wCAQQ==", QByteArray("\xff\x00\x80" "A", 4), "/wCAQQ=="},
        {"wyg=", QByteArray("\xc3\x28"), "wyg="},   // a broken two-byte sequence
        {"7aCA", QByteArray("\xed\xa0\x80"), "7aCA"},   // an encoded surrogate
        {"", QByteArray(), ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        QByteArray bytes;
        // This overload fills a QByteArray and gives the raw bytes, while the QString one used in
        // the test above gives the text to show. The call must succeed before the bytes are
        // compared, hence the assert.
        ASSERT_TRUE(ParseTextoTISS::Base64(c.texto, bytes));
        EXPECT_EQ(bytes, c.bytes);
        EXPECT_EQ(TextoDeBinario(bytes), QString::fromUtf8(c.mostrado));
        const Folha folha(c.texto);
        // The same bytes and the same shown text must come out through a parsed node, so the node
        // readers and the plain text parser cannot drift apart.
        EXPECT_EQ(LerBase64(folha.no()), c.bytes);
        EXPECT_EQ(LerTextoBase64(folha.no()), QString::fromUtf8(c.mostrado));
        TBeneficiario b;
        // The beneficiary keeps the raw bytes and derives the text on request. Storing the shown
        // text instead would make "/wCAQQ==" the content itself, and it would be encoded a second
        // time when written.
        b.Identificador = bytes;
        EXPECT_EQ(b.IdentificadorTexto(), QString::fromUtf8(c.mostrado));
    }
    // Written back, the bytes give the same Base64.
    TXMLString x;
    // The bytes FF 00 80 41 include a zero and are not UTF-8, so they survive only if the writer
    // encodes them directly, without passing through a string. The result is the same "/wCAQQ=="
    // that was read above.
    x.TagBase64Binario(QStringLiteral("ans:identificadorBeneficiario"), QByteArray("\xff\x00\x80" "A", 4), false);
    EXPECT_EQ(x.XML, QStringLiteral("<ans:identificadorBeneficiario>/wCAQQ==</ans:identificadorBeneficiario>"));
}

TEST(XmlReaderUtils, AusenteDaODefaultPresenteRuimNomeiaElementoETexto)
{
    // A null node stands for an element that is not in the document. The reader then returns the
    // default given by the caller or, with none given, the empty value of its type: a null date or
    // a zero amount. No exception is thrown here, unlike for the bad texts below.
    EXPECT_EQ(LerInteiro(pugi::xml_node(), 5), 5);
    EXPECT_EQ(LerTexto(pugi::xml_node(), QStringLiteral("x")), QStringLiteral("x"));
    EXPECT_FALSE(LerData(pugi::xml_node()).isValid());
    EXPECT_EQ(LerCurrency(pugi::xml_node()), Currency());
    EXPECT_EQ(LerHora(Folha("10:30:00-03:00").no()), QTime(10, 30));
    EXPECT_EQ(LerTexto(Folha("A &amp; B").no()), QStringLiteral("A & B"));

    const struct {
        const char *texto;
        // Lambdas without captures convert to a plain function pointer, which lets readers with
        // different return types share one table. The first row shows that an element present but
        // empty is an error for a number, not a reason to use the default.
        void (*ler)(pugi::xml_node);
    } ruins[] = {
        {"", [](pugi::xml_node n) { LerInteiro(n); }},
        {"12x", [](pugi::xml_node n) { LerInteiro(n); }},
        {"1.234,56", [](pugi::xml_node n) { LerFloat(n); }},
        {"1,5", [](pugi::xml_node n) { LerCurrency(n); }},
        {"29/02/2024", [](pugi::xml_node n) { LerData(n); }},
        {"9h", [](pugi::xml_node n) { LerHora(n); }},
        {"talvez", [](pugi::xml_node n) { LerBoolean(n); }},
        {"#$%", [](pugi::xml_node n) { LerTextoBase64(n); }},
    };
    for (const auto &c : ruins) {
        Folha f(c.texto);
        try {
            c.ler(f.no());
            ADD_FAILURE() << "aceitou " << c.texto;
        } catch (const EConversaoTISS &e) {
            // The path runs from the root to the element with the prefixes as the file writes
            // them, and the text is the one the file holds, so a user can find the value from the
            // message alone.
            EXPECT_EQ(e.Elemento(), QStringLiteral("ans:r/ans:v"));
            EXPECT_EQ(e.Texto(), QString::fromUtf8(c.texto));
            EXPECT_TRUE(e.message().contains(QStringLiteral("ans:r/ans:v")));
        }
    }
}

// The children gathered once answer every name as the walk over the
// siblings does: the parent's prefix only, the first of repeated names, no
// processing instruction, and past the ones kept in place.
TEST(XmlReaderUtils, FilhosReunidosRespondemComoAProcuraPelosIrmaos)
{
    // The two rounds write the same namespace in its two forms: bound to the prefix "x", and as
    // the default namespace with no prefix at all. Lookups by local name must answer alike in
    // both.
    for (const char *prefixo : {"x:", ""}) {
        QByteArray xml = QByteArray("<") + prefixo + "raiz xmlns:x=\"" + kNamespaceTISS + "\" xmlns:y=\"v\""
                         + (*prefixo ? "" : " xmlns=\"" + QByteArray(kNamespaceTISS) + "\"") + "><?" + prefixo + "b pi?>"
                         + "<y:b>outro prefixo</y:b><" + prefixo + "a>1</" + prefixo + "a>";
        // Added only in the prefixed round, where an element without a prefix is in no namespace
        // and must be passed over. With the default namespace it would be a true first "b", and
        // the "2" expected below would be wrong.
        if (*prefixo) xml += "<b>sem prefixo</b>";
        xml += QByteArray("<!-- nota --><") + prefixo + "b>2</" + prefixo + "b><" + prefixo + "b>3</" + prefixo + "b>";
        // These thirty push the list past the children held in place. The names asked for below
        // come from the start, the middle and the end, so that both kinds of storage are searched.
        for (int i = 0; i < 30; ++i)
            xml += QByteArray("<") + prefixo + "c" + QByteArray::number(i) + ">" + QByteArray::number(i) + "</"
                   + prefixo + "c" + QByteArray::number(i) + ">";
        xml += QByteArray("</") + prefixo + "raiz>";
        const TDocumentoTISS doc(xml);
        const pugi::xml_node raiz = doc.Raiz();
        const TFilhosXML filhos(raiz);
        // Besides plain names, the list asks for the parent's own name, names written with a
        // prefix, the target of the processing instruction and an empty name. The expected answer
        // is whatever Filho gives, so the two lookups must agree on found and not found alike.
        for (const char *nome : {"a", "b", "c0", "c23", "c24", "c29", "c3", "ausente", "raiz", "x:a", "y:b", "pi", ""}) {
            SCOPED_TRACE(std::string(prefixo) + nome);
            EXPECT_EQ(filhos[nome], Filho(raiz, nome));
            EXPECT_EQ(Filho(filhos, nome), Filho(raiz, nome));
        }
        EXPECT_EQ(LerTexto(filhos["b"]), QStringLiteral("2"));
        EXPECT_EQ(LerTexto(filhos["c29"]), QStringLiteral("29"));
        EXPECT_EQ(filhos.No(), raiz);
        try {
            FilhoObrigatorio(filhos, "ausente");
            ADD_FAILURE() << "achou o ausente";
        } catch (const EElementoAusente &e) {
            // The missing element has no prefix of its own, so the path gives it the parent's:
            // "x:raiz/x:ausente" in the first round and "raiz/ausente" in the second.
            EXPECT_EQ(e.Caminho(), QStringLiteral("%1raiz/%1ausente").arg(QLatin1String(prefixo)));
        }
        EXPECT_EQ(FilhoObrigatorio(filhos, "a"), Filho(raiz, "a"));
    }
    // Braces are needed here: with round brackets this line would declare a function. A null
    // parent gives a list that tests as false and finds nothing, so callers can look inside an
    // optional element without checking it first.
    const TFilhosXML nenhum{pugi::xml_node()};
    EXPECT_FALSE(nenhum);
    EXPECT_FALSE(nenhum["a"]);
}

// Texts read while equal values are shared give what they give without it:
// accents, a value split by CDATA, one past the length kept, the empty one,
// and the values read after the table is full. Equal short values share
// their characters; a copy changed leaves the others; outside the scope,
// and after an inner one ends inside an outer, reading is as before.
TEST(XmlReaderUtils, TextosRepartidosLidosComoSemRepartir)
{
    const QByteArray longo(200, 'x');
    QByteArray xml = QByteArray("<r><v>Seringa descartável</v><v>036</v><v>Seringa descartável</v><v>036</v>"
                                "<v>a<![CDATA[<b>]]>c</v><v>a<![CDATA[<b>]]>c</v><v></v><v>")
                     + longo + "</v><v>" + longo + "</v>";
    // Nine thousand different values fill the table, so that "depois" first turns up when there is
    // no room left. The "036" after it was kept long before and must still be found.
    for (int i = 0; i < 9000; ++i) xml += "<v>n" + QByteArray::number(i) + "</v>";
    xml += "<v>depois</v><v>depois</v><v>036</v></r>";
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_buffer(xml.constData(), size_t(xml.size())));
    std::vector<pugi::xml_node> nos;
    for (pugi::xml_node v : doc.child("r").children("v")) nos.push_back(v);

    std::vector<QString> semTabela, comTabela;
    // Read before any scope is open, so these are the plain results that the shared reading is
    // compared with, and each string here owns its own characters.
    for (pugi::xml_node n : nos) semTabela.push_back(TextoDoNo(n));
    {
        const TTextosRepartidos externo;
        {
            // An inner scope, as when one reader calls another that also shares texts. The first
            // value is read inside it and its equal, nos[2], after it has ended. Both must share
            // characters, so the inner scope has to use the outer's table and leave it alone on
            // the way out.
            const TTextosRepartidos interno;
            comTabela.push_back(TextoDoNo(nos[0]));
        }
        for (size_t i = 1; i < nos.size(); ++i) comTabela.push_back(TextoDoNo(nos[i]));
    }
    // This has to hold before the checks by index below, which rely on the list having one entry
    // per node in document order.
    ASSERT_EQ(comTabela, semTabela);
    EXPECT_EQ(comTabela[0], QStringLiteral("Seringa descartável"));
    EXPECT_EQ(comTabela[4], QStringLiteral("a<b>c"));
    EXPECT_TRUE(comTabela[6].isEmpty());
    EXPECT_EQ(comTabela[7], QString::fromLatin1(longo));

    // The inner scope's end left the outer's table in use.
    EXPECT_EQ(comTabela[0].constData(), comTabela[2].constData());
    // Equal addresses mean shared characters, which comparing the strings would not show.
    // constData is used because it does not detach, while a non-const data() would make a private
    // copy and spoil the check.
    EXPECT_EQ(comTabela[1].constData(), comTabela[3].constData());
    EXPECT_EQ(comTabela[1].constData(), comTabela.back().constData());
    EXPECT_NE(comTabela[7].constData(), comTabela[8].constData());
    // Past the table's size a value is read, not kept.
    const size_t depois = nos.size() - 3;
    EXPECT_EQ(comTabela[depois], QStringLiteral("depois"));
    EXPECT_NE(comTabela[depois].constData(), comTabela[depois + 1].constData());
    EXPECT_NE(semTabela[0].constData(), semTabela[2].constData());

    QString mudado = comTabela[0];
    // Writing through a non-const index makes QString detach, so only this copy changes. Sharing
    // is sound because of this: the strings count their users, and no reader can alter the value
    // another holds.
    mudado[0] = u'T';
    EXPECT_EQ(comTabela[2], QStringLiteral("Seringa descartável"));
    // The scope is closed by now, so equal values are again read into separate strings. A table
    // left in use after its scope would make the two addresses below equal.
    EXPECT_EQ(TextoDoNo(nos[0]), QStringLiteral("Seringa descartável"));
    EXPECT_NE(TextoDoNo(nos[0]).constData(), TextoDoNo(nos[2]).constData());
}

// Every child of one name, in document order, from the runs the children
// are gathered in: a run ends at another name or at an element of another
// namespace, not at text or a comment; a child freed as it is given (a
// document read once) does not stop the walk.
TEST(XmlReaderUtils, FilhosDeUmNomeEmOrdemPelasCorridas)
{
    // This gives four runs of "i": 1 to 3, as the comment and the text do not split them, then 4
    // after the element of the other namespace, 5 and 6 after "o", and 7 and 8 after the thirty
    // others. A walk that stopped at the first run would give "1,2,3".
    QByteArray xml = QByteArray("<x:raiz xmlns:x=\"") + kNamespaceTISS + "\" xmlns:y=\"urn:o\">"
                     + "<x:i>1</x:i><!-- nota --><x:i>2</x:i>texto<x:i>3</x:i><y:i>fora</y:i><x:i>4</x:i><x:o>o</x:o>"
                     + "<x:i>5</x:i><x:i>6</x:i>";
    for (int i = 0; i < 30; ++i) xml += "<x:c" + QByteArray::number(i) + "/>";
    xml += "<x:i>7</x:i><x:i>8</x:i></x:raiz>";
    for (bool libera : {false, true}) {
        SCOPED_TRACE(libera);
        const TDocumentoTISS doc(xml);
        const TFilhosXML filhos(doc.Raiz());
        QStringList lidos;
        filhos.ParaCada("i", [&](pugi::xml_node c) {
            lidos << LerTexto(c);
            // Frees the node while the walk is still on it, so ParaCada has to step to the next
            // child before it hands this one over. Reading the sibling afterwards would touch
            // freed memory.
            if (libera) c.parent().remove_child(c);
        });
        EXPECT_EQ(lidos.join(u','), QStringLiteral("1,2,3,4,5,6,7,8"));
        int restam = 0;
        // Each match adds one. The element "y:i" stays in the document in both rounds and is not
        // counted, since TemNomeLocal looks at the namespace as well, so the count is 0 after the
        // freeing round and 8 otherwise.
        for (pugi::xml_node c = doc.Raiz().first_child(); c; c = c.next_sibling()) restam += TemNomeLocal(c, "i");
        EXPECT_EQ(restam, libera ? 0 : 8);
        EXPECT_EQ(LerTexto(Filho(doc.Raiz(), "o")), QStringLiteral("o"));
    }
}

TEST(XmlReaderUtils, FilhosAchadosPeloNamespaceEPeloNomeLocal)
{
    const QByteArray t = kNamespaceTISS;
    const struct {
        const char *nome;
        QByteArray xml;
        const char *achado;   // the text of the child "v" found under "p", or null when none is
    } casos[] = {
        {"um prefixo", "<a:r xmlns:a=\"" + t + "\"><a:p><a:v>1</a:v></a:p></a:r>", "1"},
        {"dois prefixos do mesmo namespace", "<a:r xmlns:a=\"" + t + "\" xmlns:b=\"" + t + "\"><b:p><a:v>1</a:v></b:p></a:r>", "1"},
        {"prefixo declarado no filho", "<a:r xmlns:a=\"" + t + "\"><a:p><c:v xmlns:c=\"" + t + "\">1</c:v></a:p></a:r>", "1"},
        {"namespace padrão", "<r xmlns=\"" + t + "\"><p><v>1</v></p></r>", "1"},
        {"outro namespace com o nome antes", "<a:r xmlns:a=\"" + t + "\" xmlns:o=\"urn:o\"><a:p><o:v>0</o:v><a:v>1</a:v></a:p></a:r>", "1"},
        {"o mesmo prefixo redeclarado", "<a:r xmlns:a=\"" + t + "\"><a:p><a:v xmlns:a=\"urn:o\">0</a:v></a:p></a:r>", nullptr},
        {"padrão desfeito no filho", "<r xmlns=\"" + t + "\"><p><v xmlns=\"\">0</v></p></r>", nullptr},
        {"raiz de outro namespace", "<a:r xmlns:a=\"urn:o\"><a:p><a:v>0</a:v></a:p></a:r>", nullptr},
        {"sem namespace", "<r><p><v>0</v></p></r>", nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const TDocumentoTISS doc(c.xml);
        const pugi::xml_node p = Filho(doc.Raiz(), "p");
        const pugi::xml_node v = Filho(p, "v");
        const TFilhosXML filhos(p);
        // Compares node handles, and two null nodes are equal, so this one line covers the cases
        // with a match and those without.
        EXPECT_EQ(filhos["v"], v);
        // A few names walk as Filho does for each, whichever comes first.
        EXPECT_EQ(Filhos(p, {"v", "ausente"})[0], v);
        // Results come back at the position of the name asked for, not in document order: with
        // "ausente" asked first, the node found is at 1 and slot 0 stays null.
        EXPECT_EQ(Filhos(p, {"ausente", "v"})[1], v);
        EXPECT_FALSE(Filhos(p, {"ausente", "v"})[0]);
        bool temNome = false;
        // Walks every child of p by hand as an independent check on the lookups. In the rows with
        // a null result a child named "v" is there all the same, so it is the namespace that must
        // rule it out, for instance a prefix bound again on the child itself.
        for (pugi::xml_node x = p.first_child(); x; x = x.next_sibling()) temNome = temNome || TemNomeLocal(x, "v");
        if (!c.achado) {
            EXPECT_FALSE(v);
            EXPECT_FALSE(temNome);
            continue;
        }
        ASSERT_TRUE(v);
        EXPECT_EQ(LerTexto(v), QString::fromLatin1(c.achado));
        EXPECT_TRUE(temNome);
        EXPECT_TRUE(NoTISS(v));
    }
}

TEST(DocumentoTISS, CodificacaoDaDeclaracao)
{
    // The same text in both encodings reads the same.
    const QString texto = QStringLiteral("<r xmlns=\"http://www.ans.gov.br/padroes/tiss/schemas\"><v>AÇÃO º</v></r>");
    // The declaration uses single quotes and a lower-case name, and the name is reported in upper
    // case, so callers can compare it with one spelling.
    TDocumentoTISS latin1(QByteArray("<?xml version='1.0' encoding='iso-8859-1'?>") + texto.toLatin1());
    EXPECT_EQ(latin1.Codificacao(), QStringLiteral("ISO-8859-1"));
    EXPECT_EQ(LerTexto(Filho(latin1.Raiz(), "v")), QStringLiteral("AÇÃO º"));
    TDocumentoTISS utf8(QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + texto.toUtf8());
    EXPECT_EQ(utf8.Codificacao(), QStringLiteral("UTF-8"));
    EXPECT_EQ(LerTexto(Filho(utf8.Raiz(), "v")), QStringLiteral("AÇÃO º"));
    TDocumentoTISS semDeclaracao(texto.toUtf8());
    EXPECT_EQ(LerTexto(Filho(semDeclaracao.Raiz(), "v")), QStringLiteral("AÇÃO º"));
    TDocumentoTISS bom(QByteArray("\xEF\xBB\xBF") + texto.toUtf8());
    EXPECT_EQ(LerTexto(Filho(bom.Raiz(), "v")), QStringLiteral("AÇÃO º"));
    EXPECT_TRUE(utf8.AvisoCodificacao().isEmpty());

    // Declared ISO-8859-1 but holding UTF-8: read as UTF-8 and said so, never garbled.
    TDocumentoTISS trocado(QByteArray("<?xml version='1.0' encoding='ISO-8859-1'?>") + texto.toUtf8());
    // The bytes decide over the declaration here. Taken as ISO-8859-1, the two UTF-8 bytes of "Ç"
    // would show as two wrong characters, and no error would tell of it, which is why the warning
    // must not be empty.
    EXPECT_EQ(LerTexto(Filho(trocado.Raiz(), "v")), QStringLiteral("AÇÃO º"));
    EXPECT_FALSE(trocado.AvisoCodificacao().isEmpty());
    // The same with the UTF-8 mark before the declaration.
    TDocumentoTISS marcado(QByteArray("\xEF\xBB\xBF<?xml version='1.0' encoding='ISO-8859-1'?>") + texto.toUtf8());
    // The byte order mark settles the encoding, so UTF-8 is what is reported even though the
    // declaration names another. The contradiction still gives a warning.
    EXPECT_EQ(marcado.Codificacao(), QStringLiteral("UTF-8"));
    EXPECT_EQ(LerTexto(Filho(marcado.Raiz(), "v")), QStringLiteral("AÇÃO º"));
    EXPECT_FALSE(marcado.AvisoCodificacao().isEmpty());
}

TEST(DocumentoTISS, CodificacaoDeclaradaEmCadaForma)
{
    // The declaration's name as the XML grammar lets it be written; one that
    // does not name an encoding leaves the file's own (UTF-8).
    const struct {
        // The search must respect the grammar of the declaration: "encodingX" is another
        // attribute, a value without quotes does not count, and "encoding=" inside the value of
        // another attribute is only text. US-ASCII is read as ISO-8859-1, which holds all of ASCII
        // unchanged.
        const char *declaracao;
        const char *nome;
    } casos[] = {
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "ISO-8859-1"},
        {"<?xml version='1.0'\n  encoding =\t'latin1' standalone='yes'?>", "ISO-8859-1"},
        {"<?xml version=\"1.0\" encoding=\"utf-8\"?>", "UTF-8"},
        {"<?xml version=\"1.0\" encoding=\"US-ASCII\"?>", "ISO-8859-1"},
        {"<?xml version=\"1.0\"?>", "UTF-8"},
        {"<?xml version=\"1.0\" encoding=ISO-8859-1?>", "UTF-8"},
        {"<?xml version=\"1.0\" encoding=\"\"?>", "UTF-8"},
        {"<?xml version=\"1.0\" encodingX=\"ISO-8859-1\" encoding=\"UTF-8\"?>", "UTF-8"},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\" x=\"encoding='ISO-8859-1'\"?>", "UTF-8"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TDocumentoTISS::Codificacao(QByteArray(c.declaracao) + "<r/>").Nome, QLatin1String(c.nome))
            << c.declaracao;
    // A well-formed name of an encoding that is not supported is refused. Falling back to UTF-8,
    // as for a missing name, could turn a readable file into wrong text.
    EXPECT_THROW(TDocumentoTISS::Codificacao("<?xml version='1.0' encoding='KOI8-R'?><r/>"), EXmlInvalido);
}

TEST(DocumentoTISS, Latin1LidoComoOTextoDoArquivo)
{
    // Accents at either end, side by side and across the 8-byte steps of
    // the conversion, bytes handed over (converted where they are), shared
    // with the caller, or only lent.
    QByteArray todos;
    // These 96 characters each take one byte in ISO-8859-1 and two in UTF-8, so this text doubles
    // in size when converted. A conversion in place has to allow for that growth or it would
    // overwrite bytes not yet read.
    for (int c = 0xA0; c <= 0xFF; ++c) todos += char(c);
    // In the third text the accents sit at offsets 7, 16, 17 and 35: the last byte of one group of
    // eight, the first two of another, and the very end. The fourth puts them after a long plain
    // stretch, with line ends close behind.
    const QByteArray textos[] = {
        todos,
        "\xC7" + QByteArray(40, 'a') + "\xC3",
        QByteArray(7, 'a') + "\xE9" + QByteArray(8, 'b') + "\xEA\xEB" + QByteArray(17, 'c') + "\xFA",
        QByteArray(3000, 'x') + "\xE7\xE3o" + QByteArray(5, '\n') + "\xBA",
    };
    for (const QByteArray &t : textos) {
        const QByteArray bytes = "<?xml version='1.0' encoding='ISO-8859-1'?>\n"
                                 "<r xmlns='http://www.ans.gov.br/padroes/tiss/schemas'><v>"
                                 + t + "</v></r>\n";
        const QString esperado = QString::fromLatin1(t);
        TDocumentoTISS entregue{QByteArray(bytes)};
        EXPECT_EQ(LerTexto(Filho(entregue.Raiz(), "v")), esperado);
        QByteArray compartilhado = bytes;
        TDocumentoTISS deCompartilhado{QByteArray(compartilhado)};
        EXPECT_EQ(LerTexto(Filho(deCompartilhado.Raiz(), "v")), esperado);
        EXPECT_EQ(compartilhado, bytes) << "the caller's copy was written over";
        TDocumentoTISS emprestado(bytes);
        EXPECT_EQ(LerTexto(Filho(emprestado.Raiz(), "v")), esperado);
        EXPECT_EQ(emprestado.Codificacao(), QStringLiteral("ISO-8859-1"));
    }
}

TEST(DocumentoTISS, ArquivosRecusadosComMensagemClara)
{
    const struct {
        const char *nome;
        // Contents with zero bytes pass their length, as a plain literal would be cut at the first
        // zero and the case would test a shorter file.
        QByteArray bytes;
        const char *trecho;
    } casos[] = {
        {"vazio", QByteArray(), "vazio"},
        {"só brancos", QByteArray("  \n  "), "não contém um documento XML"},
        {"binário", QByteArray("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR\xff\xfe", 18), "UTF-8"},
        {"binário latin1", QByteArray("<?xml version='1.0' encoding='ISO-8859-1'?>\x01\x02\xff\x00", 48), "XML"},
        {"UTF-8 declarado com bytes ISO-8859-1",
         QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r>\n<v>A\xC7\xC3O</v></r>"), "linha 3"},
        {"codificação desconhecida", QByteArray("<?xml version=\"1.0\" encoding=\"EBCDIC-X\"?><r/>"), "EBCDIC-X"},
        // The mark says UTF-8: bytes that are not are refused, whatever the declaration.
        {"BOM UTF-8 e bytes ISO-8859-1",
         QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>\xC7</r>"), "não é UTF-8"},
        {"BOM UTF-8 e declaração UTF-16",
         QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-16\"?><r/>"), "UTF-16"},
        {"mal formado", QByteArray("<?xml version=\"1.0\"?>\n<r>\n<a></b>\n</r>"), "linha 3"},
        {"sem fechar", QByteArray("<r><a>"), "mal formado"},
        // The line counts in the file's own text, whatever the accents before it.
        {"ISO-8859-1 mal formado",
         QByteArray("<?xml version='1.0' encoding='ISO-8859-1'?>\n<r>\xC7\xC3\xC7\xC3\xC7\xC3\xC7\xC3\xC7\xC3\xC7\xC3"
                    "\n<a></b>\n</r>"),
         "linha 3"},
        // Line ends the parser overwrites inside tags still count.
        {"ISO-8859-1 mal formado com quebras nas marcas",
         QByteArray("<?xml version='1.0' encoding='ISO-8859-1'?>\n<r\n>\xC7\n<a\n></b>\n</r>"), "linha 5"},
        // Names, attribute values, entities and CRLF the parser rewrites where the text is.
        {"mal formado depois de textos que o parser reescreve",
         QByteArray("<?xml version=\"1.0\"?>\r\n<r\r\n a=\"x\r\ny\"\n>&amp;&#10;\n\n<a\n></b>\n</r>"), "linha 8"},
        // Lines of thousands of bytes and text of nothing but line ends, in
        // either encoding: the line still counts from the file's own text.
        {"ISO-8859-1 mal formado depois de linhas longas",
         "<?xml version='1.0' encoding='ISO-8859-1'?>\n<r a='" + QByteArray(20000, 'x') + "'>\xC7\n<v>"
             + QByteArray(300, 'y') + "</v>\n<a></b>\n</r>",
         "linha 4"},
        {"UTF-8 mal formado depois de linhas longas",
         "<?xml version='1.0'?>\n<r a='" + QByteArray(20000, 'x') + "'>\xC3\x87\n<v>" + QByteArray(300, 'y')
             + "</v>\n<a></b>\n</r>",
         "linha 4"},
        {"ISO-8859-1 mal formado depois de muitas quebras",
         "<?xml version='1.0' encoding='ISO-8859-1'?>\n<r>\xC7" + QByteArray(5000, '\n') + "<a></b>\n</r>", "linha 5002"},
        {"UTF-8 mal formado depois de muitas quebras",
         "<?xml version='1.0'?>\n<r>\xC3\x87" + QByteArray(5000, '\n') + "<a></b>\n</r>", "linha 5002"},
        {"DOCTYPE", QByteArray("<?xml version=\"1.0\"?><!DOCTYPE r SYSTEM \"http://127.0.0.1:9/x.dtd\"><r/>"),
         "DOCTYPE"},
        {"bomba de entidades",
         QByteArray("<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\">"
                    "<!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">"
                    "<!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">]>"
                    "<lolz>&lol3;</lolz>"),
         "DOCTYPE"},
    };
    for (const auto &c : casos)
        for (const bool entregues : {false, true}) {
            // Bytes handed over are parsed where they are: the same refusal, the same line.
            TDocumentoTISS d;
            // The document is created empty and loaded in a second step, so it outlives the
            // exception and its state after a failed load can be looked at below.
            try {
                if (entregues) d.Carregar(QByteArray(c.bytes));
                else d.Carregar(c.bytes);
                ADD_FAILURE() << "aceitou: " << c.nome;
            } catch (const EXmlInvalido &e) {
                EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.trecho)))
                    << c.nome << (entregues ? " (entregues)" : "") << ": " << e.message().toStdString();
            }
            // After a refusal there must be no root, so a caller that catches the error cannot go
            // on with half a tree.
            EXPECT_FALSE(d.Raiz()) << c.nome;
        }
}

namespace {
// A schema of one element per value type, over the official simple types,
// in a folder of its own (the validator reads includes from there only).
class EsquemaDosValores {
public:
    EsquemaDosValores()
    {
        const QString origem = TestEnv::SchemaDir() + QStringLiteral("/4.03.00/tissSimpleTypesV4_03_00.xsd");
        QFile::copy(origem, pasta.filePath(QStringLiteral("tissSimpleTypesV4_03_00.xsd")));
        QFile f(pasta.filePath(QStringLiteral("valores.xsd")));
        f.open(QIODevice::WriteOnly);
        // The QFile is closed, and its contents flushed, when the constructor returns, so the
        // schema is complete before the validator opens it by path.
        f.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<schema xmlns="http://www.w3.org/2001/XMLSchema" xmlns:ans="http://www.ans.gov.br/padroes/tiss/schemas"
        targetNamespace="http://www.ans.gov.br/padroes/tiss/schemas" elementFormDefault="qualified">
  <include schemaLocation="tissSimpleTypesV4_03_00.xsd"/>
  <element name="dinheiro" type="ans:st_decimal10-2"/>
  <element name="quantidade" type="ans:st_decimal9-4"/>
  <element name="inteiro" type="ans:st_numerico4"/>
  <element name="data" type="ans:st_data"/>
  <element name="hora" type="ans:st_hora"/>
  <element name="base64" type="base64Binary"/>
  <element name="texto" type="ans:st_texto12"/>
</schema>)");
    }
    QString Arquivo() const { return pasta.filePath(QStringLiteral("valores.xsd")); }

private:
    // Deletes the folder when the object goes, so the schema object must live for as long as
    // documents are validated against the path from Arquivo.
    QTemporaryDir pasta;
};

// The element under test is the root itself. Its text is inserted as markup, which lets the cases
// below put real comments, CDATA sections and line breaks inside a value.
QByteArray DocumentoDoValor(const char *elemento, const char *texto)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><ans:") + elemento
           + " xmlns:ans=\"http://www.ans.gov.br/padroes/tiss/schemas\">" + texto + "</ans:" + elemento + ">";
}
} // namespace

// Every form the schema accepts for a value is read to that value, through
// the node (all of its text pieces) and the element's own type; each form is
// first shown valid by the XSD check.
TEST(XmlReaderUtils, CadaFormaLexicaQueOSchemaAceitaELidaAoSeuValor)
{
    const EsquemaDosValores esquema;
    const struct {
        const char *elemento;
        const char *texto;
        // The forms show what is dropped: blanks around, a plus sign, leading zeros in a number
        // and the zone. The zone does not move the value, so "2025-08-21+14:00" is still August
        // 21. A comment or CDATA section splits the text into pieces that must be joined: "4",
        // then ".68", is 4.68.
        const char *esperado;   // the value read, in a plain form
    } casos[] = {
        {"dinheiro", " 4.68 ", "4.6800"},
        {"dinheiro", "\n\t4.68", "4.6800"},
        {"dinheiro", "+4.68", "4.6800"},
        {"dinheiro", ".00", "0.0000"},
        {"dinheiro", "4.", "4.0000"},
        {"dinheiro", "-0.50", "-0.5000"},
        {"dinheiro", "4<!-- c -->.68", "4.6800"},
        {"dinheiro", "<![CDATA[12]]>.5", "12.5000"},
        {"quantidade", "0.1250", "0.1250"},
        {"quantidade", " +1.5000\n", "1.5000"},
        {"inteiro", " 1 ", "1"},
        {"inteiro", "+1", "1"},
        {"inteiro", "0012", "12"},
        {"data", "2025-08-21", "2025-08-21"},
        {"data", "2025-08-21Z", "2025-08-21"},
        {"data", "2025-08-21-03:00", "2025-08-21"},
        {"data", "2025-08-21+14:00", "2025-08-21"},
        {"hora", "10:30:00", "10:30:00"},
        {"hora", "00:00:00", "00:00:00"},
        {"hora", "10:30:00-03:00", "10:30:00"},
        {"base64", "SUQt\n  w4FC", "ID-ÁB"},
        {"base64", " SUQ= ", "ID"},
        {"texto", "202<!-- c -->5004368", "2025004368"},
        {"texto", "A00001", "A00001"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.elemento) + " \"" + c.texto + "\"");
        const QByteArray bytes = DocumentoDoValor(c.elemento, c.texto);
        // Run first so that a row with a form the schema does not take fails here, and the table
        // cannot come to ask the readers for more than the standard allows.
        const QList<TErroXML> erros = ValidarXMLContraSchema(QString::fromUtf8(bytes), esquema.Arquivo());
        EXPECT_TRUE(erros.isEmpty()) << (erros.isEmpty() ? std::string() : erros.first().Mensagem.toStdString());
        const TDocumentoTISS doc(bytes);
        const pugi::xml_node n = doc.Raiz();
        const QString nome = QString::fromLatin1(c.elemento);
        QString lido;
        // Quantities have four decimals and share the money type, which is exact to the
        // ten-thousandth, so "0.1250" comes through unrounded. toPlain writes all four decimals,
        // hence "4.6800" for 4.68.
        if (nome == u"dinheiro" || nome == u"quantidade") lido = ParseCurrency(n).toPlain();
        else if (nome == u"inteiro") lido = QString::number(ParseInteiro(n));
        else if (nome == u"data") lido = ParseData(n).toString(Qt::ISODate);
        else if (nome == u"hora") lido = ParseHora(n).toString(Qt::ISODate);
        else if (nome == u"base64") lido = LerTextoBase64(n);
        else lido = LerTexto(n);
        EXPECT_EQ(lido, QString::fromUtf8(c.esperado));
    }
}

// What the schema refuses is refused, with the element, the text and a
// Portuguese type name written right.
TEST(XmlReaderUtils, FormasQueOSchemaRecusaSaoRecusadasComTextoCorreto)
{
    const EsquemaDosValores esquema;
    const struct {
        const char *elemento;
        const char *texto;
        const char *tipo;
    } casos[] = {
        {"dinheiro", "4,68", "valor monetário"}, {"dinheiro", "4 .68", "valor monetário"},
        {"dinheiro", ".", "valor monetário"},    {"inteiro", "1.0", "número inteiro"},
        {"data", "2025-08-21T10:00:00", "data aaaa-mm-dd"}, {"data", "2025-08-21+3", "data aaaa-mm-dd"},
        {"base64", "SUQ", "texto em Base64"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.elemento) + " \"" + c.texto + "\"");
        const QByteArray bytes = DocumentoDoValor(c.elemento, c.texto);
        // The counterpart of the test above: the schema must refuse the text too, which keeps the
        // readers from being stricter than the standard in these rows.
        EXPECT_FALSE(ValidarXMLContraSchema(QString::fromUtf8(bytes), esquema.Arquivo()).isEmpty());
        const TDocumentoTISS doc(bytes);
        const pugi::xml_node n = doc.Raiz();
        const QString nome = QString::fromLatin1(c.elemento);
        try {
            if (nome == u"dinheiro") ParseCurrency(n);
            else if (nome == u"inteiro") ParseInteiro(n);
            else if (nome == u"data") ParseData(n);
            else LerTextoBase64(n);
            ADD_FAILURE() << "aceito";
        } catch (const EConversaoTISS &e) {
            // The type name sits in brackets at a fixed place in the message, as in "(valor
            // monetário esperado)", so the user learns which form was expected.
            EXPECT_TRUE(e.message().contains(QStringLiteral("(%1 esperado)").arg(QString::fromUtf8(c.tipo))))
                << e.message().toStdString();
            // "Ã" is what the first byte of a UTF-8 accent such as "á" looks like when read as
            // Latin-1. Finding it would mean that the message's own text went through the wrong
            // conversion.
            EXPECT_FALSE(e.message().contains(QStringLiteral("Ã")));
        }
    }
}

// The header's sequence number is text as the schema has it (twelve
// characters, letters allowed), never cut to a 32-bit number.
TEST(TTransacaoXMLReader, SequencialDaTransacaoEhTextoComoOArquivoTraz)
{
    // Each value breaks a numeric reading in its own way: the first is above 2147483647, the
    // second has a letter, and the third would lose its leading zeros and come back as 42.
    for (const char *seq : {"202401150001", "A00001", "000000000042"}) {
        const QByteArray xml = QByteArray("<ans:mensagemTISS xmlns:ans=\"http://www.ans.gov.br/padroes/tiss/schemas\"><ans:cabecalho><ans:identificacaoTransacao>"
                                          "<ans:tipoTransacao>ENVIO_LOTE_GUIAS</ans:tipoTransacao><ans:sequencialTransacao>")
                               + seq + "</ans:sequencialTransacao></ans:identificacaoTransacao></ans:cabecalho></ans:mensagemTISS>";
        const TDocumentoTISS doc(xml);
        TTransacao t;
        // The message holds a header and no body, and the sequence number must be read even so,
        // since nothing else in the document is there to carry it.
        TTransacaoXMLReaderFactory::NewTransacaoXMLReader(TStrategyContext())->Read(&t, doc.Raiz(), true);
        EXPECT_EQ(t.Sequencia, QString::fromLatin1(seq));
    }
}
