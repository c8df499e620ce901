/*
 * Checks the field limits the program enforces on TISS messages against the schemas themselves.
 * The sweep takes every field of the message table, finds its limit for each version in kVersoes,
 * builds a value at the limit and one just over it, and asks both RecusaCampoMensagem and the XSD
 * for a verdict, which must agree. SchemaDosTipos gives the XSD's side through small schemas it
 * generates and caches, so one instance serves the whole sweep. The other tests pin the exact
 * wording of known refusals and the characters that XML cannot carry.
 */
#include "tiss/TissTestSupport.h"
#include "tiss/model/uVersaoTISS.h"
#include "tiss/xml/uCamposMensagem.h"
#include "tiss/xml/uLimitesTISS.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <pugixml.hpp>

namespace {

// Versions are coded as integers: 430 is printed as 4.03.00 and 410 as 4.01.00. The sweep covers
// only what is listed here, so a new version has to be added by hand.
constexpr int kVersoes[] = {320, 321, 322, 331, 332, 333, 340, 341, 350, 400, 401, 410, 420, 430};

// A field may have several candidate paths, and the first one the version knows decides its limit.
// When none is known the default value comes back, so callers must test Encontrado before using
// the rest.
TLimiteTISS limiteDoCampo(const TCampoMensagem &c, int versao)
{
    for (const QString &caminho : c.Caminhos)
        if (TLimiteTISS l = LimiteTISS(versao, c.Tipo, caminho); l.Encontrado) return l;
    return {};
}

// Each version's simple types, each as an element of its own name, in a
// schema beside a copy of the version's file: the XSD's own verdict on a
// value of that type.
class SchemaDosTipos {
public:
    // The type's name doubles as the element's name, so a one-element document is enough to test a
    // value. Accepted means that the validator returned no error text at all.
    bool Aceita(int versao, const QString &tipo, const QString &valor)
    {
        // The type and the value go in through a single arg() call, so a percent sign inside the
        // value is not taken for another marker.
        const QString chave = QStringLiteral("%1|%2|%3").arg(versao).arg(tipo, valor);
        if (auto it = m_vistos.constFind(chave); it != m_vistos.constEnd()) return *it;
        // Escaping keeps a value with & or < from breaking the markup, so a refusal concerns the
        // value and not the form of the document.
        const QString xml = QStringLiteral("<ans:%1 xmlns:ans=\"http://www.ans.gov.br/padroes/tiss/schemas\">%2</ans:%1>")
                                .arg(tipo, valor.toHtmlEscaped());
        const bool ok = ValidarXMLContraSchema(xml, Schema(versao)).isEmpty();
        m_vistos.insert(chave, ok);
        return ok;
    }

private:
    // Builds the version's schema on first use and returns its path afterwards. The folder must
    // exist before the copy, and the copy must sit beside tipos.xsd because the include names it
    // by bare file name.
    QString Schema(int versao)
    {
        // The reference points into the map, so the assignment further down is what fills the
        // cache. An empty path means not built yet.
        auto &s = m_schemas[versao];
        if (!s.isEmpty()) return s;
        const QString arquivo = VersaoTISSArquivo(versao);
        const QString pasta = m_dir.path() + u'/' + arquivo;
        QDir().mkpath(pasta);
        const QString simples = QStringLiteral("tissSimpleTypesV%1.xsd").arg(arquivo);
        // The simple types are looked for in the folder of the version's main schema, whose
        // location ArquivoSchemaTISS knows.
        const QString origem = QFileInfo(ArquivoSchemaTISS(TestEnv::SchemaDir(), arquivo)).absolutePath() + u'/' + simples;
        // QFile::copy never overwrites and returns false if the target exists; one folder per
        // version, built once, keeps that from happening.
        EXPECT_TRUE(QFile::copy(origem, pasta + u'/' + simples)) << origem.toStdString();
        pugi::xml_document tipos;
        // The encoding is forced to Latin-1 for reading, but pugixml hands its text out as UTF-8,
        // hence fromUtf8 on the names below.
        EXPECT_TRUE(tipos.load_file(origem.toLocal8Bit().constData(), pugi::parse_default, pugi::encoding_latin1));
        QString elementos;
        // pugixml compares names literally, without namespaces, so only types written as
        // simpleType with no prefix are picked up.
        for (pugi::xml_node t : tipos.document_element().children("simpleType"))
            elementos += QStringLiteral("<element name=\"%1\" type=\"ans:%1\"/>\n").arg(QString::fromUtf8(t.attribute("name").value()));
        s = pasta + QStringLiteral("/tipos.xsd");
        QFile out(s);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        // The default namespace here is XML Schema's own, so the generated elements must reach
        // their types through the ans prefix. The target namespace has to match the included
        // file's for the include to be valid.
        out.write(QStringLiteral("<schema xmlns=\"http://www.w3.org/2001/XMLSchema\" "
                                 "xmlns:ans=\"http://www.ans.gov.br/padroes/tiss/schemas\" "
                                 "targetNamespace=\"http://www.ans.gov.br/padroes/tiss/schemas\" elementFormDefault=\"qualified\">\n"
                                 "<include schemaLocation=\"%1\"/>\n%2</schema>\n")
                      .arg(simples, elementos)
                      .toUtf8());
        // The QFile goes out of scope on return and closes, which puts the buffered text on disk
        // before the caller validates against it.
        return s;
    }
    // Deletes the generated schemas along with this object, so paths returned by Schema must not
    // outlive it.
    QTemporaryDir m_dir;
    std::map<int, QString> m_schemas;
    QHash<QString, bool> m_vistos;
};

// A value of the type at its limit and one just over it; empty when the
// type has no limit a field check names (a pattern's form, a date).
struct TValores {
    // The order matters because valores fills these by position. limite is the text that the
    // refusal has to contain.
    QString noLimite, alem, limite;
};

TValores valores(const TLimiteTISS &l)
{
    // A code list has no number to quote, so limite stays empty and the later check on the message
    // rests on the version's text. XX stands for a code outside the list.
    if (!l.Codigos.isEmpty()) return {l.Codigos.constFirst(), QStringLiteral("XX"), {}};
    if (!l.Padroes.isEmpty()) return {};
    // With a MaxLength of 20 this gives 20 letters, 21 letters and the text "20". Types with a
    // pattern have already left above, since a run of A might fail the pattern rather than the
    // length.
    if (l.MaxLength > 0) return {QString(l.MaxLength, u'A'), QString(l.MaxLength + 1, u'A'), QString::number(l.MaxLength)};
    // Nines fill each digit: a TotalDigits of 12 gives twelve nines, then thirteen. Other bases
    // fall through and are not compared.
    if (l.TotalDigits > 0 && l.Base == u"integer")
        return {QString(l.TotalDigits, u'9'), QString(l.TotalDigits + 1, u'9'), QString::number(l.TotalDigits)};
    return {};
}

} // namespace

// Every field of the table in every version: a value just over its element's
// limit is refused by the field's caption and the limit, and so is it by
// the XSD; a value at the limit passes both. So the schema pass meets
// nothing a field check could have named.
TEST(LimitesTISS, CadaCampoEmCadaVersaoConcordaComOXSD)
{
    SchemaDosTipos xsd;
    QSet<QString> achados;
    int conferidos = 0;
    for (const TCampoContexto &cc : TodosCamposMensagem()) {
        const TCampoMensagem &c = cc.Campo;
        const QString nome = c.Tabela + u'.' + c.Coluna + u'/' + cc.Contexto;
        for (const int v : kVersoes) {
            const TLimiteTISS l = limiteDoCampo(c, v);
            if (!l.Encontrado) continue;
            // Noted before the values are built, so a field with only a pattern or a date still
            // counts as present in some version.
            achados << c.Tabela + u'.' + c.Coluna;
            const TValores x = valores(l);
            if (x.noLimite.isEmpty() || l.Tipo.isEmpty()) continue;
            ++conferidos;
            const std::string onde = nome.toStdString() + " " + std::to_string(v) + " " + l.Tipo.toStdString();
            EXPECT_EQ(RecusaCampoMensagem(c.Tabela, cc.Contexto, c.Coluna, v, x.noLimite), QString()) << onde;
            EXPECT_TRUE(xsd.Aceita(v, l.Tipo, x.noLimite)) << onde;
            // The caption is passed in here so that the start of the message can be checked the
            // same way for every field.
            const QString recusa = RecusaCampoMensagem(c.Tabela, cc.Contexto, c.Coluna, v, x.alem, QStringLiteral("Legenda"));
            EXPECT_TRUE(recusa.startsWith(QStringLiteral("Legenda: "))) << onde << " " << recusa.toStdString();
            EXPECT_TRUE(recusa.contains(x.limite) && recusa.contains(VersaoTISSTexto(v))) << onde << " " << recusa.toStdString();
            EXPECT_FALSE(xsd.Aceita(v, l.Tipo, x.alem)) << onde;
        }
    }
    // A column the schema of no version has is a mistake of the table.
    for (const TCampoContexto &cc : TodosCamposMensagem())
        EXPECT_TRUE(achados.contains(cc.Campo.Tabela + u'.' + cc.Campo.Coluna))
            << (cc.Campo.Tabela + u'.' + cc.Campo.Coluna).toStdString();
    // A floor against passing for nothing: if the lookups stopped finding limits, the loops above
    // would skip every field without a failure.
    EXPECT_GT(conferidos, 500);
}

// The cases a reviewer met only at the schema pass, each at its caption.
TEST(LimitesTISS, CasosDoSchemaNomeadosNoCampo)
{
    // Each esperado is only the beginning of the message, so a row may stop before the version or
    // the count. The lengths are one past the limit or more, such as 21 digits where 20 are
    // allowed.
    const struct {
        const char *tabela, *contexto, *coluna;
        int versao;
        QString valor;
        const char *esperado;
    } casos[] = {
        {"VERIFICA_ELEGIBILIDADE", "", "NUMERO_CARTEIRA", 430, QString(21, u'1'), "Número da Carteira: no máximo 20 caracteres"},
        {"SOLIC_STATUS_PROTOCOLO", "", "PROTOCOLO", 430, QString(13, u'1'), "Número do Protocolo: no máximo 12 caracteres"},
        {"VERIFICA_ELEGIBILIDADE", "", "NUMERO_CNS", 331, QString(16, u'1'), "Cartão Nacional de Saúde: no máximo 15 caracteres"},
        {"GUIA", "SP", "OBSERVACAO", 430, QString(501, u'a'), "Observação: no máximo 500 caracteres na versão 4.03.00 do TISS (tem 501)"},
        {"GUIA", "CS", "OBSERVACAO", 400, QString(800, u'a'), "Observação: no máximo 500 caracteres"},
        {"RECURSO_GLOSA", "N", "CODIGO_OPERADORA", 430, QString(15, u'C'), "Código na Operadora: no máximo 14 caracteres"},
        {"RECURSO_GLOSA", "N", "NUMERO_PROTOCOLO", 430, QString(13, u'1'), "Nº Protocolo: no máximo 12 dígitos"},
        {"RECURSO_GUIA_ITEM", "N", "GRAU_PARTICIPACAO", 430, QStringLiteral("99"), "Grau de Participação: o código \"99\" não é aceito"},
        {"RECURSO_GUIA_ITEM", "S", "DENTE", 430, QStringLiteral("99"), "Dente: o código \"99\" não é aceito"},
        {"RECURSO_GUIA_ITEM", "S", "REGIAO", 430, QStringLiteral("XX"), "Região: o código \"XX\" não é aceito"},
        {"GUIA_ITEM", "OD", "DENTE", 430, QStringLiteral("99"), "Dente: o código \"99\" não é aceito"},
        {"GUIA", "SP", "NUMERO_CARTEIRA", 430, QStringLiteral("12") + QChar(0x01) + QStringLiteral("3"),
         "Número da Carteira: tem um caractere de controle (U+0001)"},
        {"VERIFICA_ELEGIBILIDADE", "", "TIPO_IDENT", 430, QStringLiteral("99"),
         "Tipo de Identificação do Beneficiário: o código \"99\" não é aceito na versão 4.03.00 do TISS"},
        {"SOLICITA_STATUS_AUTORIZACAO", "", "TIPO_IDENT", 400, QStringLiteral("09"),
         "Tipo de Identificação do Beneficiário: o código \"09\" não é aceito na versão 4.00.00 do TISS"},
        {"CONTRATADO", "", "CNPJ", 400, QString(15, u'1'),
         "CNPJ / CPF: o valor \"111111111111111\" não tem 14 dígitos, como a versão 4.00.00 do TISS pede"},
        {"CONTRATADO", "", "CNPJ", 430, QString(15, u'1'),
         "CNPJ / CPF: o valor \"111111111111111\" não tem a forma [A-Z0-9]{12}[0-9]{2}, como a versão 4.03.00 do TISS pede"},
        {"CONTRATADO", "", "CPF", 430, QString(12, u'1'), "CNPJ / CPF: o valor \"111111111111\" não tem 11 dígitos"},
    };
    for (const auto &c : casos) {
        const QString m = RecusaCampoMensagem(QLatin1String(c.tabela), QLatin1String(c.contexto), QLatin1String(c.coluna),
                                              c.versao, c.valor);
        // The captions carry accents, so the expected text is decoded as UTF-8, while the table
        // and column names are plain ASCII.
        EXPECT_TRUE(m.startsWith(QString::fromUtf8(c.esperado))) << c.coluna << ": " << m.toStdString();
    }
    // At the limits, and codes the version takes.
    EXPECT_EQ(RecusaCampoMensagem(QStringLiteral("GUIA"), QStringLiteral("SP"), QStringLiteral("OBSERVACAO"), 430, QString(500, u'a')),
              QString());
    EXPECT_EQ(RecusaCampoMensagem(QStringLiteral("RECURSO_GUIA_ITEM"), QStringLiteral("N"), QStringLiteral("GRAU_PARTICIPACAO"), 430,
                                  QStringLiteral("1")),
              QString())
        << "written as 01";
    EXPECT_EQ(RecusaCampoMensagem(QStringLiteral("GUIA_ITEM"), QStringLiteral("OD"), QStringLiteral("DENTE"), 430, QStringLiteral("11")),
              QString());
    // Counterpart of the row above that refuses the same code in version 400: the code list must
    // be looked up by version.
    EXPECT_EQ(RecusaCampoMensagem(QStringLiteral("SOLICITA_STATUS_AUTORIZACAO"), {}, QStringLiteral("TIPO_IDENT"), 410, QStringLiteral("09")),
              QString())
        << "09 came with 4.01.00";
    // Fourteen digits also satisfy the form [A-Z0-9]{12}[0-9]{2}, so a purely numeric CNPJ is
    // still taken in 430.
    EXPECT_EQ(RecusaCampoMensagem(QStringLiteral("CONTRATADO"), {}, QStringLiteral("CNPJ"), 430, QStringLiteral("11222333000181")),
              QString());
    // The schema pass names these elements by their captions too.
    EXPECT_EQ(LegendaDoElemento(QStringLiteral("tipoIdent")), QString::fromUtf8("Tipo de Identificação do Beneficiário"));
    for (const char *e : {"cnpjContratado", "CNPJ", "cpfContratado", "CPF"})
        EXPECT_EQ(LegendaDoElemento(QLatin1String(e)), QStringLiteral("CNPJ / CPF")) << e;
}

TEST(LimitesTISS, CaracteresQueOXMLNaoCarrega)
{
    for (const char16_t c : {u'\u0000', u'\u0001', u'\u0008', u'\u000B', u'\u001F', u'\uFFFE', u'\uFFFF', u'\xD800'}) {
        const QString valor = QStringLiteral("ab") + QChar(c) + QStringLiteral("c");
        // The result is a position: "ab" fills 0 and 1, so the forbidden character is found at 2.
        EXPECT_EQ(CaractereProibidoXML(valor), 2) << int(c);
        // An empty limit restricts nothing, so the refusal can only come from the character
        // itself.
        EXPECT_FALSE(RecusaLimiteTISS({}, valor, QStringLiteral("Nome"), 430).isEmpty()) << int(c);
    }
    // Tab, line feed and carriage return are the control characters XML 1.0 allows. The emoji
    // takes two UTF-16 units, which shows that a complete surrogate pair passes where a lone half
    // does not.
    const QString boa = QStringLiteral("a\tb\nc\rd é ") + QString::fromUcs4(U"\U0001F600");
    EXPECT_EQ(CaractereProibidoXML(boa), -1);
    EXPECT_EQ(RecusaLimiteTISS({}, boa, QStringLiteral("Nome"), 430), QString());
}

