#include "exchange/TissSoapConverter.h"
#include "exchange/XmlUtils.h"
#include "tiss/TissTestSupport.h"
#include "tiss/xml/uLimitesXML.h"
#include "tiss/xml/uValidadorXSD.h"
#include "support/MensagensTeste.h"
#include "MensagensTeste.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <sstream>

using namespace MensagensTeste;

namespace {

pugi::xml_document Envelope(const QString &xml, bool recalcular = true)
{
    pugi::xml_document doc;
    CarregarXml(doc, ConverterTissParaSoap(xml, QStringLiteral("ISO-8859-1"), recalcular));
    return doc;
}

pugi::xml_node Ws(const pugi::xml_document &doc) { return doc.document_element().first_child().first_child(); }

QStringList NomesFilhos(const pugi::xml_node &no)
{
    QStringList out;
    for (const pugi::xml_node f : no.children())
        if (f.type() == pugi::node_element) out << QString::fromUtf8(f.name());
    return out;
}

QString Erro(const QString &xml)
{
    try {
        ConverterTissParaSoap(xml);
    } catch (const EVelmorante &e) {
        return e.message();
    }
    return QStringLiteral("(no error)");
}

} // namespace

TEST(TissSoapConverter, MapsEveryTransactionTypeOfTheTable)
{
    struct Linha { const char *tipo, *payload, *ws, *wsdl, *operacao; };
    const Linha tabela[] = {
        {"ENVIO_LOTE_GUIAS", "loteGuias", "loteGuiasWS", "tissLoteGuiasV4_03_00.wsdl", "tissLoteGuias_Operation"},
        {"SOLICITACAO_PROCEDIMENTOS", "solicitacaoProcedimento", "solicitacaoProcedimentoWS", "tissSolicitacaoProcedimentoV4_03_00.wsdl", "tissSolicitacaoProcedimento_Operation"},
        {"SOLICITA_STATUS_AUTORIZACAO", "solicitacaoStatusAutorizacao", "solicitacaoStatusAutorizacaoWS", "tissSolicitacaoStatusAutorizacaoV4_03_00.wsdl", "tissSolicitacaoStatusAutorizacao_Operation"},
        {"SOLIC_STATUS_PROTOCOLO", "solicitacaoStatusProtocolo", "solicitacaoStatusProtocoloWS", "tissSolicitacaoStatusProtocoloV4_03_00.wsdl", "tissSolicitacaoStatusProtocolo_Operation"},
        {"SOLIC_STATUS_RECURSO_GLOSA", "solicitacaoStatusProtocoloRecurso", "solicitacaoStatusRecursoGlosaWS", "tissSolicitacaoStatusRecursoGlosaV4_03_00.wsdl", "tissSolicitacaoStatusProtocoloRecurso_Operation"},
        {"SOLIC_DEMONSTRATIVO_RETORNO", "solicitacaoDemonstrativoRetorno", "solicitacaoDemonstrativoRetornoWS", "tissSolicitacaoDemonstrativoRetornoV4_03_00.wsdl", "tissSolicitacaoDemonstrativoRetorno_Operation"},
        {"RECURSO_GLOSA", "loteRecurso", "loteRecursoGlosaWS", "tissRecursoGlosaV4_03_00.wsdl", "tissRecursoGlosa_Operation"},
        {"VERIFICA_ELEGIBILIDADE", "pedidoElegibilidade", "pedidoElegibilidadeWS", "tissVerificaElegibilidadeV4_03_00.wsdl", "tissVerificaElegibilidade_Operation"},
        {"CANCELA_GUIA", "cancelaGuia", "cancelaGuiaWS", "tissCancelaGuiaV4_03_00.wsdl", "tissCancelaGuia_Operation"},
        {"COMUNICACAO_BENEFICIARIO", "comunicacaoBeneficiario", "comunicacaoBeneficiarioWS", "tissComunicacaoBeneficiarioV4_03_00.wsdl", "tissComunicacaoBeneficiario_Operation"},
        {"ENVIO_ANEXO", "loteAnexo", "loteAnexoWS", "tissLoteAnexoV4_03_00.wsdl", "tissLoteAnexo_Operation"},
        {"ENVIO_DOCUMENTO", "envioDOcumento", "envioDocumentoWS", "tissEnvioDocumentosV4_03_00.wsdl", "tissEnvioDocumentos_Operation"},
        {"ENVIO_DOCUMENTOS", "envioDOcumento", "envioDocumentoWS", "tissEnvioDocumentosV4_03_00.wsdl", "tissEnvioDocumentos_Operation"},
        {"envio_lote_guias", "loteGuias", "loteGuiasWS", "tissLoteGuiasV4_03_00.wsdl", "tissLoteGuias_Operation"},
        {"Cancela_Guia", "cancelaGuia", "cancelaGuiaWS", "tissCancelaGuiaV4_03_00.wsdl", "tissCancelaGuia_Operation"},
    };
    for (const Linha &l : tabela) {
        SCOPED_TRACE(l.tipo);
        TTissSoapOperation op;
        MapearOperacaoSOAP(QLatin1String(l.tipo), QStringLiteral("entrada"), op);
        EXPECT_EQ(op.TipoTransacao, QLatin1String(l.tipo));
        EXPECT_EQ(op.PayloadEntrada, QStringLiteral("entrada"));
        EXPECT_EQ(op.PayloadSoap, QLatin1String(l.payload));
        EXPECT_EQ(op.WsElement, QLatin1String(l.ws));
        EXPECT_EQ(op.WsdlFile, QLatin1String(l.wsdl));
        EXPECT_EQ(op.OperationName, QLatin1String(l.operacao));
    }
    TTissSoapOperation op;
    try {
        MapearOperacaoSOAP(QStringLiteral("PROTOCOLO_RECEBIMENTO"), {}, op);
        FAIL() << "unmapped type accepted";
    } catch (const ETissSoapConverter &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Tipo de transacao \"PROTOCOLO_RECEBIMENTO\" nao possui mapeamento SOAP conhecido."));
    }
}

TEST(TissSoapConverter, ErrorTexts)
{
    const QString bom = Mensagem();
    struct Caso { const char *nome; QString xml; QString erro; };
    QString semPrestador = bom;
    semPrestador.replace(QRegularExpression(QStringLiteral("(?s)<ans:prestadorParaOperadora>.*</ans:prestadorParaOperadora>")),
                         QStringLiteral("<ans:operadoraParaPrestador><ans:x/></ans:operadoraParaPrestador>"));
    semPrestador.replace(QStringLiteral("ENVIO_LOTE_GUIAS"), QStringLiteral("PROTOCOLO_RECEBIMENTO"));
    const Caso casos[] = {
        {"wrong root", QStringLiteral("<ans:outra xmlns:ans=\"x\"><ans:cabecalho/></ans:outra>"),
         QStringLiteral("O XML de entrada deve ter raiz mensagemTISS.")},
        {"no header", QString(bom).replace(QStringLiteral("cabecalho>"), QStringLiteral("cabecalhoX>")),
         QStringLiteral("Elemento \"cabecalho\" nao encontrado.")},
        {"insurer-to-provider message", semPrestador, QStringLiteral("Elemento \"prestadorParaOperadora\" nao encontrado.")},
        {"empty business part", Mensagem(QStringLiteral("ENVIO_LOTE_GUIAS"), QStringLiteral("999801"), QStringLiteral("ans:"), QStringLiteral(" ")),
         QStringLiteral("prestadorParaOperadora nao possui mensagem de negocio.")},
        {"only a comment", Mensagem(QStringLiteral("ENVIO_LOTE_GUIAS"), QStringLiteral("999801"), QStringLiteral("ans:"), QStringLiteral("<!-- nada -->")),
         QStringLiteral("Mensagem de negocio nao encontrada em prestadorParaOperadora.")},
        {"no transaction type", QString(bom).replace(QStringLiteral("tipoTransacao>"), QStringLiteral("tipo>")),
         QStringLiteral("Elemento \"tipoTransacao\" nao encontrado.")},
        {"unmapped type", Mensagem(QStringLiteral("MONITORAMENTO")),
         QStringLiteral("Tipo de transacao \"MONITORAMENTO\" nao possui mapeamento SOAP conhecido.")},
        {"no epilogue", QString(bom).replace(QStringLiteral("epilogo>"), QStringLiteral("fim>")),
         QStringLiteral("Elemento \"epilogo\" nao encontrado.")},
        {"no hash", QString(bom).replace(QStringLiteral("hash>"), QStringLiteral("resumo>")),
         QStringLiteral("Elemento \"hash\" nao encontrado.")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(Erro(c.xml), c.erro);
    }
    EXPECT_TRUE(Erro(QStringLiteral("<ans:mensagemTISS><ans:cabecalho>")).startsWith(QStringLiteral("XML mal formado")));
}

TEST(TissSoapConverter, EnvelopeKeepsTheMessagesPrefixAndTheTableSpelling)
{
    const QString texto = ConverterTissParaSoap(Mensagem());
    SalvarMensagemDoTeste(texto);
    EXPECT_TRUE(texto.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n")));
    EXPECT_FALSE(texto.contains(QRegularExpression(QStringLiteral("[^\r]\n"))));
    EXPECT_TRUE(texto.contains(QStringLiteral("\r\n    <ans:loteGuiasWS>")));

    pugi::xml_document doc;
    CarregarXml(doc, texto);
    const pugi::xml_node env = doc.document_element();
    EXPECT_STREQ(env.name(), "soapenv:Envelope");
    QStringList atributos;
    for (const pugi::xml_attribute a : env.attributes()) atributos << QString::fromUtf8(a.name()) + u'=' + QString::fromUtf8(a.value());
    EXPECT_EQ(atributos, (QStringList{QStringLiteral("xmlns:soapenv=http://schemas.xmlsoap.org/soap/envelope/"),
                                      QStringLiteral("xmlns:ans=http://www.ans.gov.br/padroes/tiss/schemas"),
                                      QStringLiteral("xmlns:ds=http://www.w3.org/2000/09/xmldsig#")}));
    EXPECT_STREQ(env.first_child().name(), "soapenv:Body");
    EXPECT_STREQ(Ws(doc).name(), "ans:loteGuiasWS");
    EXPECT_EQ(NomesFilhos(Ws(doc)), (QStringList{"ans:cabecalho", "ans:loteGuias", "ans:hash"}));
    EXPECT_EQ(NomesFilhos(Ws(doc).child("ans:loteGuias")), (QStringList{"ans:numeroLote", "ans:obs"}));

    // Without prefix: the clones have none, the web-service element still has "ans:".
    const pugi::xml_document semPrefixo = Envelope(LerAmostra(QStringLiteral("lote-exemplo-4.03.00.xml")));
    EXPECT_STREQ(Ws(semPrefixo).name(), "ans:loteGuiasWS");
    EXPECT_EQ(NomesFilhos(Ws(semPrefixo)), (QStringList{"cabecalho", "loteGuias", "hash"}));

    // The document message keeps the table's own spelling of its element.
    const pugi::xml_document doc2 = Envelope(Mensagem(QStringLiteral("ENVIO_DOCUMENTO"), QStringLiteral("999801"), QStringLiteral("ans:"),
                                                      QStringLiteral("<ans:envioDocumento><ans:x>1</ans:x></ans:envioDocumento>")));
    EXPECT_STREQ(Ws(doc2).name(), "ans:envioDocumentoWS");
    EXPECT_EQ(NomesFilhos(Ws(doc2)), (QStringList{"ans:cabecalho", "ans:envioDOcumento", "ans:hash"}));
}

TEST(TissSoapConverter, HashOverTheBodyElement)
{
    // The golden value, and an independent computation over the envelope's own text.
    SalvarMensagemDoTeste(ConverterTissParaSoap(Mensagem()));
    const pugi::xml_document doc = Envelope(Mensagem());
    const QString hash = QString::fromUtf8(Ws(doc).child("ans:hash").child_value());
    EXPECT_EQ(hash, QLatin1String(kHashDourado));
    QString textos;
    for (const char *no : {"ans:tipoTransacao", "ans:sequencialTransacao", "ans:registroANS", "ans:numeroLote", "ans:obs"})
        textos += QString::fromUtf8(Ws(doc).find_node([no](pugi::xml_node n) { return QByteArray(n.name()) == no; }).child_value());
    textos.replace(u'&', QStringLiteral("&amp;")).remove(u' ');
    EXPECT_EQ(hash, QString::fromLatin1(QCryptographicHash::hash(textos.toUtf8(), QCryptographicHash::Md5).toHex().toUpper()));

    // Without the recompute flag the old hash is copied unchanged.
    EXPECT_STREQ(Ws(Envelope(Mensagem(), false)).child("ans:hash").child_value(), "00000000000000000000000000000000");

    // Prefix and white space between elements change nothing.
    EXPECT_STREQ(Ws(Envelope(QString(Mensagem(QStringLiteral("ENVIO_LOTE_GUIAS"), QStringLiteral("999801"), QString())).remove(QStringLiteral("\r\n"))))
                     .child("hash").child_value(),
                 kHashDourado);

    // A comment is copied but is no part of the hash.
    QString comComentario = Mensagem();
    comComentario.replace(QStringLiteral("<ans:numeroLote>"), QStringLiteral("<!-- lote 99 --><ans:numeroLote>"));
    const pugi::xml_document doc3 = Envelope(comComentario);
    EXPECT_STREQ(Ws(doc3).child("ans:hash").child_value(), kHashDourado);
    EXPECT_STREQ(Ws(doc3).child("ans:loteGuias").first_child().value(), " lote 99 ");
}

TEST(TissSoapConverter, OwnSerialiserAndTextHelpers)
{
    pugi::xml_document doc;
    CarregarXml(doc, QStringLiteral("<a:r x=\"1 &quot;'&lt;&amp;\" y=\"\"><a:t>O'Neil &lt;&gt; \"&amp;\"</a:t>"
                                    "<v/><c><![CDATA[<b>]]></c><!-- fora --></a:r>"));
    EXPECT_EQ(NoParaXml(doc.document_element()),
              QStringLiteral("<a:r x=\"1 &quot;'&lt;&amp;\" y=\"\"><a:t>O&apos;Neil &lt;&gt; &quot;&amp;&quot;</a:t>"
                             "<v/><c><![CDATA[<b>]]></c></a:r>"));
    EXPECT_EQ(NoParaXml(pugi::xml_node()), QString());

    EXPECT_EQ(RemoverElemento(QStringLiteral("<a>1<ans:hash>X</ans:hash>2<HASH a=\"b\">Y</HASH>3<hash/>4<hashes>5</hashes></a>"),
                              QStringLiteral("hash")),
              QStringLiteral("<a>1234<hashes>5</hashes></a>"));
    EXPECT_EQ(RemoverTagsEEspacos(QStringLiteral(" <a\nb=\"1\">x y\r\n\tz</a> ")), QStringLiteral("xyz"));
    EXPECT_EQ(MD5DeTexto(QStringLiteral("ç")),
              QString::fromLatin1(QCryptographicHash::hash("\xc3\xa7", QCryptographicHash::Md5).toHex().toUpper()));

    EXPECT_EQ(PrefixoDoNome(QStringLiteral("a:b:c")), QStringLiteral("a:b"));
    EXPECT_EQ(NomeLocal(QStringLiteral("a:b:c")), QStringLiteral("c"));
    EXPECT_EQ(NomeQualificado(QStringLiteral("ans:x"), QStringLiteral("y")), QStringLiteral("ans:y"));
    EXPECT_EQ(NomeQualificado(QStringLiteral("x"), QStringLiteral("y")), QStringLiteral("y"));
}

// A DOCTYPE or an entity declaration is refused before anything is read,
// as the validator refuses it: never expanded, never silently dropped.
TEST(TissSoapConverter, DoctypeAndEntityDeclarationsAreRefused)
{
    QString xml = Mensagem();
    xml.replace(QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"),
                QStringLiteral("<?xml version=\"1.0\"?>\r\n<!DOCTYPE m [<!ENTITY xxe SYSTEM \"file:///etc/passwd\">"
                               "<!ENTITY bomba \"BOOM\">]>\r\n"));
    xml.replace(QStringLiteral("Ação A &amp; B"), QStringLiteral("&xxe;&bomba;"));
    const QString semEntidades = QString(Mensagem()).replace(QStringLiteral("?>\r\n"), QStringLiteral("?>\r\n<!DOCTYPE m>\r\n"));
    for (const QString &texto : {xml, semEntidades}) {
        try {
            ConverterTissParaSoap(texto);
            ADD_FAILURE() << "DOCTYPE accepted";
        } catch (const EXmlRecusado &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("DOCTYPE"))) << e.message().toStdString();
        }
    }
}

// 100,000 nested elements: refused at the message core's depth limit, and
// the walks themselves never recurse (a tree built past the limit is
// searched, copied and written without exhausting the stack).
TEST(TissSoapConverter, DeepNestingIsRefusedAndWalkedWithoutRecursion)
{
    constexpr int kNiveis = 100000;
    QByteArray funda = "<?xml version=\"1.0\"?><mensagemTISS xmlns=\"http://www.ans.gov.br/padroes/tiss/schemas\">\n<cabecalho>";
    for (int i = 0; i < kNiveis; ++i) funda += "<a>";
    funda += "<tipoTransacao>ENVIO_LOTE_GUIAS</tipoTransacao>";
    for (int i = 0; i < kNiveis; ++i) funda += "</a>";
    funda += "</cabecalho></mensagemTISS>";
    try {
        ConverterTissParaSoap(QString::fromLatin1(funda));
        ADD_FAILURE() << "deep text accepted";
    } catch (const EXmlRecusado &e) {
        EXPECT_EQ(e.message(), QStringLiteral("A mensagem tem mais de %1 níveis de elementos aninhados (linha 2); ela não foi lida.")
                                   .arg(kProfundidadeMaximaXMLTISS));
    }
    // Exactly at the limit is read.
    QByteArray limite = "<r>";
    for (int i = 1; i < kProfundidadeMaximaXMLTISS; ++i) limite += "<a>";
    limite += "x";
    for (int i = 1; i < kProfundidadeMaximaXMLTISS; ++i) limite += "</a>";
    limite += "</r>";
    pugi::xml_document ok;
    EXPECT_NO_THROW(CarregarXml(ok, limite));

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_buffer(funda.constData(), size_t(funda.size())));
    const pugi::xml_node raiz = doc.document_element();
    EXPECT_EQ(TextoDescendentePorNomeLocal(raiz, QStringLiteral("tipoTransacao")), QStringLiteral("ENVIO_LOTE_GUIAS"));
    EXPECT_FALSE(BuscarDescendentePorNomeLocal(raiz, QStringLiteral("nenhum")));
    const QString esperado = QString::fromLatin1(funda).remove(QStringLiteral("<?xml version=\"1.0\"?>")).remove(u'\n');
    EXPECT_TRUE(NoParaXml(raiz) == esperado);
    pugi::xml_document copia;
    const pugi::xml_node clone = ClonarNo(copia, raiz, QStringLiteral("outro"));
    EXPECT_TRUE(NoParaXml(clone) == QString(esperado).replace(QStringLiteral("mensagemTISS"), QStringLiteral("outro")));
}

// A message under any prefix gives an envelope that declares it, and whose
// web-service element is valid against the web-service schema of its version.
TEST(TissSoapConverter, EnvelopeDeclaresTheBodysOwnPrefixAndIsValid)
{
    const QString amostra = LerAmostra(QStringLiteral("lote-exemplo-4.03.00.xml"));
    ASSERT_FALSE(amostra.isEmpty());
    const QString esquema = TestEnv::SchemaDir() + QStringLiteral("/4.03.00/tissWebServicesV4_03_00.xsd");
    for (const QString &p : {QStringLiteral("tiss"), QString(), QStringLiteral("ans")}) {
        SCOPED_TRACE(p.toStdString());
        QString xml = amostra;
        if (!p.isEmpty()) {
            xml.replace(QRegularExpression(QStringLiteral("<(/?)([A-Za-z])")), QStringLiteral("<\\1") + p + QStringLiteral(":\\2"));
            xml.replace(QStringLiteral("xmlns="), QStringLiteral("xmlns:") + p + u'=');
        }
        const QString envelope = ConverterTissParaSoap(xml);
        SalvarMensagemDoTeste(envelope, p.isEmpty() ? QStringLiteral("sem-prefixo") : p);
        pugi::xml_document doc;
        CarregarXml(doc, envelope);
        const pugi::xml_node ws = Ws(doc);
        EXPECT_STREQ(ws.name(), "ans:loteGuiasWS");
        const QString prefixo = p.isEmpty() ? QString() : p + u':';
        EXPECT_EQ(NomesFilhos(ws), (QStringList{prefixo + QStringLiteral("cabecalho"), prefixo + QStringLiteral("loteGuias"),
                                                prefixo + QStringLiteral("hash")}));
        // Declared on each copied element unless the envelope already binds it so.
        const QByteArray declaracao = p.isEmpty() ? QByteArray("xmlns") : ("xmlns:" + p.toLatin1());
        for (const pugi::xml_node filho : ws.children())
            EXPECT_EQ(QString::fromUtf8(filho.attribute(declaracao.constData()).value()),
                      p == u"ans" ? QString() : QLatin1String(TissSoap::kTissNs))
                << filho.name();
        // The web-service element alone, with the envelope's declarations, against the schema.
        pugi::xml_document so;
        pugi::xml_node copia = so.append_copy(ws);
        copia.prepend_attribute("xmlns:ans") = TissSoap::kTissNs;
        std::ostringstream out;
        so.save(out, "", pugi::format_raw, pugi::encoding_utf8);
        const QList<TErroXML> erros = ValidarXMLContraSchema(QString::fromStdString(out.str()), esquema);
        EXPECT_TRUE(erros.isEmpty()) << (erros.isEmpty() ? std::string() : erros.first().Mensagem.toStdString());
    }
}
