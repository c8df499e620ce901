/*
 * Runs the message encoders from a version and two parties to finished XML text, then checks that
 * text against the schema, its hash and literal fragments. Most tests set the context version,
 * point Origem and Destino at local objects, call GetMensagem and inspect the string it returns.
 * Two small encoders override PreencherCorpo, so the envelope around the body can be tested
 * without a guide. The lot and request encoders take a ready-made body through GuiasTISS instead.
 * The parties are passed by pointer, so they have to outlive the call, and a change to them shows
 * in the next message.
 */
#include "TissTestSupport.h"
#include "platform/Errors.h"
#include "tiss/model/uVersaoTISS.h"
#include "tiss/writers/uLoteGuiasEncoder.h"
#include "tiss/writers/uSolicitacaoXmlWriter.h"
#include "tiss/xml/uArquivoTISS.h"
#include "tiss/xml/uHashMD5.h"
#include "tiss/xml/uHashTISS.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// A status request: the smallest body every version accepts.
class TStatusProtocoloEncoder : public TMensagemTISSEncoder {
public:
    // The base takes the context first and the transaction type is then set through
    // FStrategyContext, so a test supplies only a version.
    explicit TStatusProtocoloEncoder(const TStrategyContext &c) : TMensagemTISSEncoder(c)
    {
        FStrategyContext.SetMensagem(QStringLiteral("SOLIC_STATUS_PROTOCOLO"));
    }
    // Public and changeable so that a test can put in text that needs escaping or holds a line
    // break.
    QString NomeContratado = QStringLiteral("CLINICA EXEMPLO");

protected:
    void PreencherCorpo() override
    {
        // The chained calls nest the second element in the first, so the closing calls at the end
        // run in the opposite order.
        FXML.OpenTag("ans:prestadorParaOperadora").OpenTag("ans:solicitacaoStatusProtocolo");
        FXML.OpenTag("ans:dadosPrestador");
        FXML.TagValue("ans:codigoPrestadorNaOperadora", "4068", true);
        // Left out of the contracted-party data from 4.00.00 on.
        if (FStrategyContext.FVersao < 400) FXML.TagValueSafe("ans:nomeContratado", NomeContratado, true);
        FXML.CloseTag("ans:dadosPrestador");
        FXML.TagValue("ans:numeroProtocolo", "123", true);
        FXML.CloseTag("ans:solicitacaoStatusProtocolo").CloseTag("ans:prestadorParaOperadora");
    }
};

// Keeps whatever transaction type the context carries; no body.
class TSemCorpoEncoder : public TMensagemTISSEncoder {
public:
    using TMensagemTISSEncoder::TMensagemTISSEncoder;

protected:
    // With nothing written here the message is just the envelope. No transaction type is set
    // either, so the context has to carry one before the encoder is built.
    void PreencherCorpo() override {}
};

// The version is one integer: 321 is written as 3.02.01 and 410 goes with schema 4_01_00. Only the
// version is set; the transaction type comes from the encoder or from the test.
TStrategyContext contexto(int versao)
{
    TStrategyContext c;
    c.FVersao = versao;
    return c;
}

// Encoders are given the addresses of these two members, so a Partes has to stay in scope until
// the last GetMensagem call.
struct Partes {
    TOrigemDestino origem;
    TOrigemDestino destino;
    Partes()
    {
        // Both a code and a CNPJ are filled. For a message from a provider the code wins, as the
        // origin table below shows.
        origem.CodigoNaOperadora = "4068";
        origem.CNPJ = "11444777000161";
        // This register has no special rule: the hash comes out in upper case. A test that wants
        // another rule changes it.
        destino.RegistroANS = 309222;
    }
};

// Returns the hash text with its letter case untouched, since the tests compare that case.
QString hashDe(const QString &xml) { return ValorDaTag("ans:hash", xml); }

} // namespace

TEST(TMensagemTISSEncoder, EnvelopeOfEveryVersionIsValidAgainstItsSchema)
{
    for (int versao : VersoesTISS()) {
        Partes p;
        TStatusProtocoloEncoder enc(contexto(versao));
        enc.Origem = &p.origem;
        enc.Destino = &p.destino;
        // A number other than the default, so that finding it in the XML proves it was passed on.
        // The next test leaves it unset and expects 0.
        enc.Sequencia = 987654;
        const QString xml = enc.GetMensagem();
        TestEnv::SaveMessage(xml, QString::number(versao));
        // ErrosXSD gives back the errors as text and an empty string means valid, so comparing
        // strings prints the errors when the test fails.
        EXPECT_EQ(ErrosXSD(xml, VersaoTISSArquivo(versao)), QString()) << versao;
        EXPECT_TRUE(ConfereHashTISS(xml)) << versao;
        // The declaration and the root element are compared as one literal, so a line break
        // between them would fail the test.
        EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>"
                                   "<ans:mensagemTISS xmlns:ans=\"http://www.ans.gov.br/padroes/tiss/schemas\""));
        EXPECT_TRUE(xml.contains("xsi:schemaLocation=\"http://www.ans.gov.br/padroes/tiss/schemas "
                                 "http://www.ans.gov.br/validatiss/schemas/tissV" + VersaoTISSArquivo(versao) + ".xsd\""));
        EXPECT_TRUE(xml.contains("<ans:tipoTransacao>SOLIC_STATUS_PROTOCOLO</ans:tipoTransacao>"
                                 "<ans:sequencialTransacao>987654</ans:sequencialTransacao>"));
        EXPECT_TRUE(xml.contains("<ans:destino><ans:registroANS>309222</ans:registroANS></ans:destino>"));
        // The tag name changes after 321: that version writes versaoPadrao, 322 writes Padrao.
        // Only the opening tag and the dotted version are searched for.
        const QString padrao = versao > 321 ? "<ans:Padrao>" : "<ans:versaoPadrao>";
        EXPECT_TRUE(xml.contains(padrao + VersaoTISSTexto(versao))) << versao;
    }
}

TEST(TMensagemTISSEncoder, HeaderDateTimeAndStandardVersionTags)
{
    Partes p;
    // 321 and 322 lie on either side of the change of tag name, so both spellings are pinned with
    // fixed values here.
    TStatusProtocoloEncoder e321(contexto(321));
    e321.Origem = &p.origem;
    e321.Destino = &p.destino;
    const QString x321 = e321.GetMensagem();
    TestEnv::SaveMessage(x321, "x321");
    EXPECT_TRUE(x321.contains("<ans:versaoPadrao>3.02.01</ans:versaoPadrao>"));
    // An unset sequence is written as 0; the element is not left out.
    EXPECT_TRUE(x321.contains("<ans:sequencialTransacao>0</ans:sequencialTransacao>"));
    // Only the shape is checked, digits and separators, with the time element directly after the
    // date element.
    EXPECT_TRUE(QRegularExpression("<ans:dataRegistroTransacao>\\d{4}-\\d\\d-\\d\\d</ans:dataRegistroTransacao>"
                                   "<ans:horaRegistroTransacao>\\d\\d:\\d\\d:\\d\\d</ans:horaRegistroTransacao>")
                    .match(x321).hasMatch());
    TStatusProtocoloEncoder e322(contexto(322));
    e322.Origem = &p.origem;
    e322.Destino = &p.destino;
    EXPECT_TRUE(e322.GetMensagem().contains("<ans:Padrao>3.02.02</ans:Padrao>"));
}

TEST(TMensagemTISSEncoder, InvalidVersionWritesNothing)
{
    Partes p;
    // 323 is no known version. The encoder is built outside the try block, so the constructor has
    // to accept it and GetMensagem has to be what throws.
    TStatusProtocoloEncoder enc(contexto(323));
    enc.Origem = &p.origem;
    enc.Destino = &p.destino;
    try {
        enc.GetMensagem();
        FAIL();
    } catch (const EVelmorante &e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("Versão inválida"));
    }
}

TEST(TMensagemTISSEncoder, OriginChoiceByDirectionAndParty)
{
    // For a lot sent by a provider the order is code, then CPF, then CNPJ. Numbers are padded with
    // zeros: CPF 123 becomes 00000000123 and CNPJ 191 becomes 00000000000191. A CPF of "0" counts
    // as absent. For a receipt the register is written, except towards 414492, which gets the
    // CNPJ.
    struct Case {
        const char *mensagem;
        const char *codigo, *cpf, *cnpj;
        int destino;
        const char *origemXml;
    } cases[] = {
        {"ENVIO_LOTE_GUIAS", "77", "123", "11444777000161", 1,
         "<ans:identificacaoPrestador><ans:codigoPrestadorNaOperadora>77</ans:codigoPrestadorNaOperadora></ans:identificacaoPrestador>"},
        {"ENVIO_LOTE_GUIAS", "", "123", "11444777000161", 1,
         "<ans:identificacaoPrestador><ans:CPF>00000000123</ans:CPF></ans:identificacaoPrestador>"},
        {"ENVIO_LOTE_GUIAS", "", "0", "191", 1,
         "<ans:identificacaoPrestador><ans:CNPJ>00000000000191</ans:CNPJ></ans:identificacaoPrestador>"},
        {"ENVIO_LOTE_GUIAS", "", "0", "", 1, "<ans:identificacaoPrestador></ans:identificacaoPrestador>"},
        {"ENVIO_LOTE_GUIAS", "A&B", "", "", 1,
         "<ans:identificacaoPrestador><ans:codigoPrestadorNaOperadora>A&amp;B</ans:codigoPrestadorNaOperadora></ans:identificacaoPrestador>"},
        {"PROTOCOLO_RECEBIMENTO", "", "", "191", 414492,
         "<ans:identificacaoPrestador><ans:CNPJ>00000000000191</ans:CNPJ></ans:identificacaoPrestador>"},
        {"PROTOCOLO_RECEBIMENTO", "", "", "191", 1, "<ans:registroANS>000042</ans:registroANS>"},
    };
    for (const Case &c : cases) {
        TOrigemDestino origem, destino;
        // Filled in every case but expected only in the last one, padded to six digits as 000042.
        origem.RegistroANS = 42;
        origem.CodigoNaOperadora = c.codigo;
        origem.CPF = c.cpf;
        origem.CNPJ = c.cnpj;
        destino.RegistroANS = c.destino;
        // The destination has a code as well. The check below is tied to ans:origem, so an
        // identification taken from the wrong party fails.
        destino.CodigoNaOperadora = "9";
        TStrategyContext ctx = contexto(430);
        // Has to come before the encoder is built, because TSemCorpoEncoder sets no type of its
        // own.
        ctx.SetMensagem(c.mensagem);
        TSemCorpoEncoder enc(ctx);
        enc.Origem = &origem;
        enc.Destino = &destino;
        const QString xml = enc.GetMensagem();
        // The case without any identification is the encoder's own edge, not a message to send.
        const bool semIdentificacao = !*c.codigo && !*c.cnpj && QLatin1String(c.cpf) == u"0";
        // c is a reference into the array, so the subtraction gives its index and a separate name
        // per case. Index 3 has no code, no CNPJ and CPF "0", which gives "3-invalido".
        TestEnv::SaveMessage(xml, QString::number(&c - cases) + (semIdentificacao ? QStringLiteral("-invalido") : QString()));
        EXPECT_TRUE(xml.contains(QStringLiteral("<ans:origem>") + c.origemXml + "</ans:origem>")) << xml.toStdString();
    }
}

TEST(TMensagemTISSEncoder, HashRulesLowerCaseInsurerCrLfAndEscapedText)
{
    Partes p;
    // 350 is below 400, so PreencherCorpo writes nomeContratado; from 400 on the text under test
    // would not be in the message.
    TStatusProtocoloEncoder enc(contexto(350));
    enc.Origem = &p.origem;
    enc.Destino = &p.destino;
    enc.NomeContratado = "A & B\r\nLTDA";
    const QString xml = enc.GetMensagem();
    TestEnv::SaveMessage(xml);
    // The line break is dropped, not turned into a space: "B\r\nLTDA" ends up as "BLTDA".
    EXPECT_FALSE(xml.contains("\r\n"));
    EXPECT_TRUE(xml.contains("<ans:nomeContratado>A &amp; BLTDA</ans:nomeContratado>"));
    EXPECT_EQ(hashDe(xml), hashDe(xml).toUpper());
    // The hash covers the unescaped "&".
    EXPECT_TRUE(TextoDosNos(xml).contains("A & BLTDA"));
    // Works the hash out again from the message itself. The hash is removed first because a digest
    // cannot cover its own digits.
    EXPECT_EQ(hashDe(xml), HashMD5Latin1(TextoDosNos(RemoverHash(xml))));
    EXPECT_EQ(ErrosXSD(xml, "3_05_00"), QString());

    // The encoder still points at p.destino, so changing the register here is enough to make the
    // next message follow the lower-case rule.
    p.destino.RegistroANS = 384577;
    const QString lower = enc.GetMensagem();
    TestEnv::SaveMessage(lower, "lower");
    EXPECT_EQ(hashDe(lower), hashDe(lower).toLower());
    // Proves the digest holds at least one letter. One made of digits alone would equal both its
    // lower-case and its upper-case form.
    EXPECT_NE(hashDe(lower), hashDe(lower).toUpper());
    EXPECT_TRUE(ConfereHashTISS(lower));
}

// Every insurer of the rule table and one outside it: the hash case and the
// origin of a message an insurer sends to another. The digest was computed
// apart from the program: python3 hashlib.md5 over the Latin-1 bytes of the
// element texts "José384577 & <x>".
TEST(TMensagemTISSEncoder, InsurerRulesByRegister)
{
    // The using declarations make the constructor, CalcularHash and OrigemXML callable from the
    // test, which can then check the rules without building a message.
    class TRegrasEncoder : public TSemCorpoEncoder {
    public:
        using TSemCorpoEncoder::TSemCorpoEncoder;
        using TSemCorpoEncoder::CalcularHash;
        using TSemCorpoEncoder::OrigemXML;
    };
    // The é is one byte in Latin-1 and two in UTF-8, and the entities have to be unescaped first,
    // so a mistake in either step gives another digest.
    const QString texto = QString::fromUtf8("<ans:m><ans:a>José</ans:a><ans:b>384577 &amp; &lt;x&gt;</ans:b></ans:m>");
    const QString golden = "183f165b55df7a532f8a413c0b48b2bb";
    const QString porRegistro = "<ans:registroANS>000042</ans:registroANS>";
    const QString porCNPJ = "<ans:identificacaoPrestador><ans:CNPJ>11444777000161</ans:CNPJ></ans:identificacaoPrestador>";
    const struct {
        int destino;
        bool minusculo;
        QString origem;
    } casos[] = {
        {384577, true, porRegistro},
        {346926, false, porCNPJ},
        {414492, false, porCNPJ},
        {309222, false, porRegistro},
    };
    for (const auto &c : casos) {
        TOrigemDestino origem, destino;
        origem.RegistroANS = 42;
        // Register and CNPJ are both present, so the insurer's rule decides between them and not a
        // lack of data.
        origem.CNPJ = "11444777000161";
        destino.RegistroANS = c.destino;
        TStrategyContext ctx = contexto(430);
        ctx.SetMensagem("PROTOCOLO_RECEBIMENTO");
        TRegrasEncoder enc(ctx);
        enc.Origem = &origem;
        enc.Destino = &destino;
        // Neither call needs GetMensagem first: the context and the two parties are enough.
        EXPECT_EQ(enc.CalcularHash(texto), c.minusculo ? golden : golden.toUpper()) << c.destino;
        EXPECT_EQ(enc.OrigemXML(), c.origem) << c.destino;
    }
}

TEST(TLoteGuiasEncoder, RewrapsTheGuidesOfARealLot)
{
    const QString amostra = LerAmostra("lote-consulta-4.01.00.xml");
    ASSERT_FALSE(amostra.isEmpty());
    const qsizetype a = amostra.indexOf("<ans:guiasTISS>");
    // b lies just past the closing tag, so mid(a, b - a) keeps both guiasTISS tags.
    const qsizetype b = amostra.indexOf("</ans:guiasTISS>") + int(strlen("</ans:guiasTISS>"));
    ASSERT_GT(a, 0);
    Partes p;
    // Matches the version of the sample, because its guides go into the new envelope as they stand
    // and are validated against 4_01_00.
    TLoteGuiasEncoder enc(contexto(410));
    enc.Origem = &p.origem;
    enc.Destino = &p.destino;
    enc.Sequencia = 57;
    // Zero has to be written as a number and not be taken for an empty value.
    enc.NumeroLote = 0;
    enc.GuiasTISS = amostra.mid(a, b - a);
    const QString xml = enc.GetMensagem();
    TestEnv::SaveMessage(xml);
    EXPECT_TRUE(xml.contains("<ans:prestadorParaOperadora><ans:loteGuias><ans:numeroLote>0</ans:numeroLote><ans:guiasTISS>"));
    EXPECT_TRUE(xml.contains("<ans:tipoTransacao>ENVIO_LOTE_GUIAS</ans:tipoTransacao>"));
    EXPECT_EQ(ErrosXSD(xml, "4_01_00"), QString());
    EXPECT_TRUE(ConfereHashTISS(xml));
}

TEST(TSolicitacaoProcedimentosEncoder, BodyWrapsTheRequest)
{
    Partes p;
    TSolicitacaoProcedimentosEncoder enc(contexto(430));
    enc.Origem = &p.origem;
    enc.Destino = &p.destino;
    // A request as the request writer gives it.
    TSolicitacaoSPSADT s;
    s.RegistroANS = 309222;
    s.NumeroGuiaPrestador = "A-1";
    s.TipoEtapaAutorizacao = 1;
    s.Beneficiario.NumeroCarteira = "0012345678";
    s.Beneficiario.AtendimentoRN = "N";
    s.ContratadoSolicitante.CodigoOperadora = "4068";
    s.ContratadoSolicitante.Nome = "Clínica";
    s.ProfissionalSolicitante.SiglaConselho = "CRM";
    s.ProfissionalSolicitante.NumeroConselho = "1001";
    s.ProfissionalSolicitante.UFConselho = "SP";
    s.ProfissionalSolicitante.CBOS = "225125";
    s.CaraterAtendimento = "N";
    s.DataSolicitacao = QDate(2026, 11, 17);
    // The list hands back a pointer to the new item, which is filled in place; the test does not
    // delete it.
    TItemSolicitacao *i = s.Procedimentos.Add();
    i->Procedimento.Tabela = 22;
    i->Procedimento.Codigo = "40301630";
    i->Procedimento.Descricao = "Hemograma";
    i->Quantidade = Currency::fromUnits(1);
    // The writer is given the same version as the encoder, since its text is inserted unchanged,
    // and it reads s through a pointer, so s has to live until AsXML returns.
    const QString corpo = TSolicitacaoSPSADTXMLWriterFactory::NewSolicitacaoSPSADTXMLWriter(contexto(430), &s)->AsXML();
    ASSERT_TRUE(corpo.startsWith("<ans:solicitacaoSP-SADT>"));
    // GuiasTISS carries the request here, although its outer element is solicitacaoSP-SADT and not
    // guiasTISS.
    enc.GuiasTISS = corpo;
    const QString xml = enc.GetMensagem();
    TestEnv::SaveMessage(xml);
    EXPECT_EQ(ErrosXSD(xml, "4_03_00"), QString());
    EXPECT_TRUE(xml.contains("<ans:tipoTransacao>SOLICITACAO_PROCEDIMENTOS</ans:tipoTransacao>"));
    // One long literal pins that the body arrives unchanged, that each wrapper closes around it
    // and that the epilogue follows at once.
    EXPECT_TRUE(xml.contains("<ans:prestadorParaOperadora><ans:solicitacaoProcedimento>" + corpo +
                             "</ans:solicitacaoProcedimento></ans:prestadorParaOperadora><ans:epilogo><ans:hash>"));
}

TEST(TMensagemTISSEncoder, MalformedBodyFailsInsteadOfHashing)
{
    Partes p;
    TLoteGuiasEncoder enc(contexto(430));
    enc.Origem = &p.origem;
    enc.Destino = &p.destino;
    // An opening tag that is not closed. Version and parties are usable ones, so the body is what
    // makes GetMensagem throw.
    enc.GuiasTISS = "<ans:guiasTISS>";
    EXPECT_THROW(enc.GetMensagem(), EVelmorante);
}
