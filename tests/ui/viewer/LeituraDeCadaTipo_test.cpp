// One message of every type through the viewer. Read the same whatever
// namespace form the file takes: one prefix, another prefix, two prefixes
// bound to the TISS namespace (header under one, body under the other), the
// default namespace; the same message with the TISS names in another
// namespace goes the road of a message without a TISS header. And every
// value the schema types as text read as text, whatever it holds.
#include "tiss/MonitoramentoFixture.h"
#include "tiss/RespostasFixture.h"
#include "tiss/SolicitacoesTeste.h"
#include "ui/reports/layouts/PdfLido.h"
#include "ui/reports/layouts/SolicitacoesFixture.h"
#include "ui/support/NotifyRecorder.h"

#include "support/TestEnvironment.h"
#include "tiss/readers/uErrosLeitura.h"
#include "tiss/readers/uIdentificadorMensagem.h"
#include "tiss/writers/uComunicaInternacaoEncoder.h"
#include "tiss/writers/uComunicacaoInternacaoXmlWriter.h"
#include "tiss/writers/uDemonstrativoRetornoEncoder.h"
#include "tiss/writers/uLoteAnexosEncoder.h"
#include "tiss/writers/uAnexoXmlWriter.h"
#include "tiss/writers/uSituacaoInicialGuiaXmlWriter.h"
#include "tiss/writers/uSolicitaCancelaGuiaEncoder.h"
#include "tiss/writers/uSolicitaStatusAutorizacaoEncoder.h"
#include "tiss/writers/uSolicitacaoCancelaGuiaXmlWriter.h"
#include "tiss/writers/uSolicitacaoDemonstrativoAnaliseXmlWriter.h"
#include "tiss/writers/uSolicitacaoDemonstrativoRetornoXmlWriter.h"
#include "tiss/writers/uSolicitacaoStatusAutorizacaoXMLWriter.h"
#include "tiss/writers/uSolicitacaoStatusRecursoGlosaEncoder.h"
#include "tiss/writers/uSolicitacaoStatusRecursoGlosaXMLWriter.h"
#include "tiss/writers/uSolicitacaoXmlWriter.h"
#include "tiss/writers/uStatusProtocoloEncoder.h"
#include "tiss/writers/uStatusProtocoloXMLWriter.h"
#include "tiss/writers/uVerificaElegibilidadeXMLWriter.h"
#include "tiss/writers/uVerificacaoElegibilidadeEncoder.h"
#include "viewer/MensagemPreview.h"
#include "viewer/uBasePreview.h"
#include "viewer/ufrmSelecaoGuias.h"

#include <QDateTime>
#include <QApplication>
#include <QRegularExpression>
#include <QTimer>
#include "viewer/uForeignXmlPreview.h"

#include "tiss/readers/uSolicitacoesPrestadorXMLReader.h"
#include "tiss/readers/uXmlReaderUtils.h"

#include <QDir>
#include <QSet>
#include <gtest/gtest.h>
#include <functional>
#include <sstream>
#include <typeinfo>

using namespace solicitacoes_teste;

namespace {

// Version the request, order and annex messages are written in; it has to agree with the schema
// "4_03_00" that UmaDeCadaTipo pairs with them. The insurer's answers use 350 and the sample lots
// keep their own versions.
constexpr int kVersao = 430;
// DeclaracaoAns builds the declaration text from this, and the rewriting helpers below search for
// that exact text, so a change here must still match what the writers and samples contain.
const QString kURI = QStringLiteral("http://www.ans.gov.br/padroes/tiss/schemas");

TStrategyContext Contexto() { return SolicitacoesTeste::Contexto(kVersao); }

// Wraps a body already written as XML in a full message. TEncoder must be constructible from a
// context and have a Solicitacao member, which is set before Envelope produces the text.
template <typename TEncoder>
QString Solicitacao(const QString &corpo)
{
    TEncoder e(Contexto());
    e.Solicitacao = corpo;
    return SolicitacoesTeste::Envelope(e);
}

// Same as Solicitacao, for the encoder that takes its body in GuiasTISS; the four procedure orders
// go through here.
QString Pedido(const QString &corpo)
{
    TSolicitacaoProcedimentosEncoder e(Contexto());
    e.GuiasTISS = corpo;
    return SolicitacoesTeste::Envelope(e);
}

// An annex needs one more element around it than a request does: "anexoSolicitacaoOPME" gives
// <ans:anexoSolicitacaoOPME>...</ans:anexoSolicitacaoOPME> inside lot 15.
QString LoteAnexos(const char *elemento, const QString &anexo)
{
    TLoteAnexosEncoder e(Contexto());
    e.NumeroLote = 15;
    // Both arguments go to a single arg() call, which substitutes them in one pass; chained calls
    // would also replace a "%1" or "%2" that happened to be inside the annex's own text.
    e.AnexosTISS = QStringLiteral("<ans:%1>%2</ans:%1>").arg(QLatin1String(elemento), anexo);
    return SolicitacoesTeste::Envelope(e);
}

// A message with the schema it is checked against. The name appears in the test trace, and
// "monitoramento" is also compared by value, so renaming that case changes which checks apply to
// it.
struct TCaso {
    QString nome;
    QString xml;       // as the writers write it: every element under "ans:"
    QString versao;    // its schema, "4_03_00"; empty where no TISS schema applies
};

// Builds the 36 messages both table-driven tests run on: requests, orders and annexes written here
// in 4.03.00, three lots read from samples, the insurer's answers in 3.05.00, and one monitoring
// message. A new message type belongs here, with its schema version, to be covered by both tests.
std::vector<TCaso> UmaDeCadaTipo()
{
    using namespace SolicitacoesTeste;
    const TStrategyContext c = Contexto();
    std::vector<TCaso> casos;
    const QString v430 = QStringLiteral("4_03_00");
    // Keeps the order of the calls and copies the XML, so the objects filled below may be changed
    // and reused after their message was added.
    const auto mais = [&](const char *nome, const QString &xml, const QString &versao) {
        casos.push_back({QString::fromLatin1(nome), xml, versao});
    };

    // The pattern of the requests that follow: fill the object, let the version's writer turn it
    // into inner XML, and have the encoder add the envelope. The writer gets a pointer to the
    // local object, which must stay alive until AsXML returns.
    TVerificaElegibilidade eleg;
    Preencher(eleg);
    mais("elegibilidade",
         Solicitacao<TVerificacaoElegibilidadeEncoder>(
             TVerificaElegibilidadeXMLWriterFactory::NewVerificaElegibilidadeXMLWriter(c, &eleg)->AsXML()),
         v430);
    TComunicacaoInternacao com;
    Preencher(com);
    mais("comunicacao",
         Solicitacao<TComunicaInternacaoEncoder>(
             TComunicacaoInternacaoXmlWriterFactory::NewComunicacaoInternacaoXmlWriter(c, &com)->AsXML()),
         v430);
    TStatusProtocolo prot;
    Preencher(prot);
    mais("status-protocolo",
         Solicitacao<TStatusProtocoloEncoder>(TStatusProtocoloXMLWriterFactory::NewStatusProtocoloXMLWriter(c, &prot)->AsXML()),
         v430);
    TSolicitacaoStatusAutorizacao aut;
    Preencher(aut);
    mais("status-autorizacao",
         Solicitacao<TSolicitaStatusAutorizacaoEncoder>(
             TSolicitacaoStatusAutorizacaoXMLWriterFactory::NewSolicitacaoStatusAutorizacaoXMLWriter(c, &aut)->AsXML()),
         v430);
    TSolicitacaoStatusRecursoGlosa rec;
    Preencher(rec);
    mais("status-recurso",
         Solicitacao<TSolicitacaoStatusRecursoGlosaEncoder>(
             TSolicitacaoStatusRecursoGlosaXMLWriterFactory::NewSolicitacaoStatusRecursoGlosaXMLWriter(c, &rec)->AsXML()),
         v430);
    TSolicitacaoDemonstrativoRetorno pag;
    PreencherPagamento(pag);
    mais("demonstrativo-retorno",
         Solicitacao<TDemonstrativoRetornoEncoder>(
             TSolicitacaoDemonstrativoRetornoXmlWriterFactory::NewSolicitacaoDemonstrativoRetornoXmlWriter(c, &pag)->AsXML()),
         v430);
    TSolicitacaoCancelaGuia can;
    Preencher(can);
    mais("cancela-guia",
         Solicitacao<TSolicitaCancelaGuiaEncoder>(
             TSolicitacaoCancelaGuiaXmlWriterFactory::NewSolicitacaoCancelaGuiaXmlWriter(c, &can)->AsXML()),
         v430);
    // Reuses the object of the previous case, so this must come after "cancela-guia" was written.
    // With the guides cleared and a lot number set, the same writer produces the cancellation of a
    // whole lot.
    can.GuiasCancelamento.Clear();
    can.NumeroLote = QStringLiteral("2025");
    mais("cancela-lote",
         Solicitacao<TSolicitaCancelaGuiaEncoder>(
             TSolicitacaoCancelaGuiaXmlWriterFactory::NewSolicitacaoCancelaGuiaXmlWriter(c, &can)->AsXML()),
         v430);

    TSolicitacaoSPSADT sadt;
    SPSADT(sadt);
    mais("pedido-sadt", Pedido(TSolicitacaoSPSADTXMLWriterFactory::NewSolicitacaoSPSADTXMLWriter(c, &sadt)->AsXML()), v430);
    TSolicitacaoInternacao internacao;
    Internacao(internacao);
    mais("pedido-internacao",
         Pedido(TSolicitacaoInternacaoXmlWriterFactory::NewSolicitacaoInternacaoXmlWriter(c, &internacao)->AsXML()), v430);
    TSolicitacaoProrrogacao prorrogacao;
    Prorrogacao(prorrogacao, 2);
    mais("pedido-prorrogacao",
         Pedido(TSolicitacaoProrrogacaoXMLWriterFactory::NewSolicitacaoProrrogacaoXMLWriter(c, &prorrogacao)->AsXML()), v430);
    TSolicitacaoOdonto odonto;
    Odonto(odonto);
    mais("pedido-odonto", Pedido(TSolicitacaoOdontoXmlWriterFactory::NewSolicitacaoOdontoXmlWriter(c, &odonto)->AsXML()), v430);

    TAnexoQuimioterapia quimio;
    Quimioterapia(quimio, 2);
    mais("anexo-quimio", LoteAnexos("anexoSolicitacaoQuimio", TAnexoQuimioterapiaXmlWriterFactory::NewAnexoQuimioterapiaXmlWriter(c, &quimio)->AsXML()), v430);
    TAnexoRadioterapia radio;
    Radioterapia(radio, 2);
    mais("anexo-radio", LoteAnexos("anexoSolicitacaoRadio", TAnexoRadioterapiaXmlWriterFactory::NewAnexoRadioterapiaXmlWriter(c, &radio)->AsXML()), v430);
    TAnexoOrteseProteseMedicamento opme;
    OPME(opme, 2);
    mais("anexo-opme", LoteAnexos("anexoSolicitacaoOPME", TAnexoOrteseProteseMedicamentoXmlWriterFactory::NewAnexoOrteseProteseMedicamentoXmlWriter(c, &opme)->AsXML()), v430);
    TSituacaoInicial situacao;
    SituacaoInicial(situacao, 1);
    // This writer is passed to TextoDe together with the object instead of being asked for AsXML,
    // but the resulting annex is wrapped like the other three.
    mais("anexo-situacao-inicial",
         LoteAnexos("anexoSituacaoInicial", TextoDe(*TSituacaoInicialAnexoXmlWriterFactory::NewSituacaoInicialAnexoXmlWriter(c), situacao)),
         v430);

    // Samples are read as they stand, so each names the schema of its own version: dots in the
    // file name, underscores here.
    mais("lote-sadt", LerAmostra(QStringLiteral("lote-sadt-3.02.02.xml")), QStringLiteral("3_02_02"));
    mais("lote-consulta", LerAmostra(QStringLiteral("lote-consulta-4.01.00.xml")), QStringLiteral("4_01_00"));
    mais("lote-resumo", LerAmostra(QStringLiteral("lote-resumo-internacao-3.02.01.xml")), QStringLiteral("3_02_01"));

    using namespace Resposta;
    // The answers are built for 3.05.00 rather than kVersao; v and v350 must be changed together,
    // or the messages would be validated against another version's schema.
    const int v = 350;
    const QString v350 = QStringLiteral("3_05_00");
    const auto resposta = [&](const char *nome, const char *tipo, const QString &corpo) {
        mais(nome, MensagemOperadora(v, QString::fromLatin1(tipo), corpo), v350);
    };
    // The first five share one transaction type and differ only in the body, so choosing the right
    // forms for them takes more than the type in the header.
    resposta("resposta-servico", "RESPOSTA_SOLICITACAO", E("autorizacaoServicos", AutorizacaoServico(v)));
    resposta("resposta-internacao", "RESPOSTA_SOLICITACAO", E("autorizacaoServicos", AutorizacaoInternacao(v)));
    resposta("resposta-prorrogacao", "RESPOSTA_SOLICITACAO", E("autorizacaoServicos", AutorizacaoProrrogacao(v)));
    resposta("resposta-odonto", "RESPOSTA_SOLICITACAO", E("autorizacaoServicos", AutorizacaoOdonto(v)));
    resposta("resposta-erro", "RESPOSTA_SOLICITACAO", E("autorizacaoServicos", Erro()));
    resposta("situacao-autorizacao", "STATUS_AUTORIZACAO", E("situacaoAutorizacao", AutorizacaoServico(v)));
    // The flag switches between the medical (false) and dental (true) body under the same
    // transaction type.
    resposta("protocolo-medico", "PROTOCOLO_RECEBIMENTO", ProtocoloRecebimento(v, false));
    resposta("protocolo-odonto", "PROTOCOLO_RECEBIMENTO", ProtocoloRecebimento(v, true));
    resposta("situacao-protocolo-medico", "SITUACAO_PROTOCOLO", SituacaoProtocolo(v, false));
    resposta("situacao-protocolo-odonto", "SITUACAO_PROTOCOLO", SituacaoProtocolo(v, true));
    resposta("situacao-elegibilidade", "SITUACAO_ELEGIBILIDADE", RespostaElegibilidade(v));
    resposta("recibo-comunicacao", "RECIBO_COMUNICACAO", ReciboComunicacao(v));
    resposta("protocolo-anexo", "PROTOCOLO_RECEBIMENTO_ANEXO", ProtocoloRecebimentoAnexo(v, AnexoOPME(v)));
    resposta("demonstrativo-pagamento", "DEMONSTRATIVO_PAGAMENTO", DemonstrativoPagamento(v, PagamentoPorData(v, "2026-02-05")));
    resposta("demonstrativo-odonto", "DEMONSTRATIVO_ODONTOLOGIA", DemonstrativoOdonto(v));
    resposta("demonstrativo-analise", "DEMONSTRATIVO_ANALISE_CONTA", E("demonstrativosRetorno", DemonstrativoAnalise(v, "D1")));

    // The empty version marks it as having no TISS schema to check: the first test skips
    // validation for it and also lets it open in the XML-only preview, and the second test leaves
    // it out.
    mais("monitoramento",
         MensagemMonitoramento(QStringLiteral("3.02.00"),
                               QStringLiteral("<ans:ansParaOperadora><ans:arquivoRejeitado><ans:nomeArquivo>ARQ.XTE</ans:nomeArquivo>"
                                              "<ans:codigoRejeicao>5001</ans:codigoRejeicao></ans:arquivoRejeitado>"
                                              "</ans:ansParaOperadora>")),
         QString());
    return casos;
}

// The declaration of "ans" the writers and the samples carry.
QString DeclaracaoAns() { return QStringLiteral("xmlns:ans=\"") + kURI + u'"'; }

// Rewrites the message as plain text, without parsing. prefixo carries its colon, as in "tiss:";
// an empty one means the default namespace. Only the declaration and the element tags change, so
// the two readings can be compared text by text.
QString ComPrefixo(QString xml, const QString &prefixo)
{
    // A default namespace of another URI (a real sample binds the XML Schema's
    // there) gives way to the TISS one.
    if (prefixo.isEmpty()) xml.remove(QRegularExpression(QStringLiteral(" xmlns=\"[^\"]*\"")));
    // chopped(1) drops the colon for the declaration: "tiss:" gives xmlns:tiss="...". The old
    // default declaration has to be gone before this step, since the removal would also match the
    // one inserted here.
    xml.replace(DeclaracaoAns(), prefixo.isEmpty() ? QStringLiteral("xmlns=\"") + kURI + u'"'
                                                   : QStringLiteral("xmlns:") + prefixo.chopped(1) + QStringLiteral("=\"") + kURI + u'"');
    // With "tiss:" the tag <ans:x> becomes <tiss:x>; with an empty prefix it becomes <x>, which
    // the default namespace then covers. Closing tags need their own replacement because "</ans:"
    // does not contain "<ans:".
    xml.replace(QStringLiteral("<ans:"), u'<' + prefixo).replace(QStringLiteral("</ans:"), QStringLiteral("</") + prefixo);
    return xml;
}

// The root under "a:", everything below it under "b:", both bound to the TISS namespace.
QString DoisPrefixos(QString xml)
{
    // One arg() call fills both places of %1, so the two prefixes are bound to the same URI.
    xml.replace(DeclaracaoAns(), QStringLiteral("xmlns:a=\"%1\" xmlns:b=\"%1\"").arg(kURI));
    xml.replace(QStringLiteral("<ans:"), QStringLiteral("<b:")).replace(QStringLiteral("</ans:"), QStringLiteral("</b:"));
    // After everything was moved to "b:", the first opening tag is the root's and the last closing
    // tag is its end. Both must be switched to "a:", or the document would no longer be well
    // formed.
    const qsizetype abre = xml.indexOf(QStringLiteral("<b:"));
    xml.replace(abre, 3, QStringLiteral("<a:"));
    const qsizetype fecha = xml.lastIndexOf(QStringLiteral("</b:"));
    xml.replace(fecha, 4, QStringLiteral("</a:"));
    return xml;
}

// The same names in a namespace of someone else's.
QString OutroNamespace(QString xml)
{
    // Only the URI changes; prefix, names and values stay, so a reader that looked at prefixes
    // instead of namespaces would still take this for a TISS message.
    return xml.replace(DeclaracaoAns(), QStringLiteral("xmlns:ans=\"http://www.exemplo.com.br/outro\""));
}

// The same message without its header: what a file of no TISS element reads as.
QString SemCabecalho(QString xml)
{
    // The header is renamed rather than cut out, so its content remains but no element called
    // "cabecalho" is found.
    return xml.replace(QStringLiteral("<ans:cabecalho>"), QStringLiteral("<ans:cabecalhoOutro>"))
        .replace(QStringLiteral("</ans:cabecalho>"), QStringLiteral("</ans:cabecalhoOutro>"));
}

// What one reading is compared by. Two forms of a message count as read alike when all three
// members are equal.
struct TLido {
    // The name from typeid, whose spelling depends on the compiler: compare it only with another
    // typeid name, never with a literal.
    std::string preview;
    QString tipo;
    QString textos;   // every text of every form laid out
};

// Takes a message along the viewer's path without showing it: load, identify the type, choose the
// preview, fill its reports and collect their texts. A preview that is not a TBasePreview returns
// with textos empty.
TLido Le(const QString &xml)
{
    TMensagemPreview m;
    m.Carrega(xml);
    TLido l;
    l.tipo = TMensagemPreview::XmlTipoTransacao(m.Xml());
    const std::unique_ptr<IPreviewStrategy> preview = m.NewPreview();
    // Dereferencing gives the class of the object created, not of the interface pointer, so this
    // tells which preview was chosen.
    l.preview = typeid(*preview).name();
    auto *base = dynamic_cast<TBasePreview *>(preview.get());
    if (!base) return l;
    // No answer accompanies these messages, so an empty document stands in its place. Being
    // static, it outlives every preview it is handed to.
    static const TDocumentoTISS semResposta;
    base->setXml(m.Xml(), semResposta);
    // A lot of several guides asks which to show: every one, as when the
    // question is closed.
    QTimer fechaSelecao;
    // While the selection dialog is open FillReports does not return, but the dialog's own event
    // loop still delivers this timeout. The cast leaves other modal windows alone, and for a
    // message that asks nothing the timer finds nothing to close.
    QObject::connect(&fechaSelecao, &QTimer::timeout, [] {
        if (auto *d = qobject_cast<TfrmSelecaoGuias *>(QApplication::activeModalWidget())) d->reject();
    });
    // Must be running before FillReports, which would otherwise wait on the dialog with nobody to
    // close it. It repeats every 10 ms, so it does not matter when the dialog appears.
    fechaSelecao.start(10);
    base->FillReports();
    fechaSelecao.stop();
    // One print time for every reading, so a second passing between two of them changes no text.
    for (TqrTemplate *layout : base->Reports().Layouts()) {
        // Has to be set before Prepare, which lays out the report whose texts are collected on the
        // next line.
        layout->SetPrintDateTime(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
        l.textos += pdf_lido::TextosEmOrdem(layout->Prepare()) + u'\n';
    }
    return l;
}

// Runs the PDF export and returns its failure as text, so that two messages can be compared by how
// they fail. Only EVelmorante is turned into text; another exception leaves the function and fails
// the test.
QString ErroDe(const QString &xml)
{
    try {
        std::vector<QByteArray> streams;
        TMensagemPreview().SavePdfFromString(streams, xml);
    } catch (const EVelmorante &e) {
        return e.message();
    }
    // A visible marker, so that an export that succeeded is not confused with one that failed with
    // an empty message.
    return QStringLiteral("(sem erro)");
}

// The local names the version's schema types as text (st_texto...), and
// those it types otherwise in some other place.
struct TNomesDeTexto {
    // A name may be in both sets, because a schema can declare the same local name with different
    // types in different places; ComLetras treats such names separately.
    QSet<QString> texto, outros;
};

TNomesDeTexto NomesDeTexto(const QString &versao)
{
    TNomesDeTexto n;
    // "4_03_00" becomes the folder "4.03.00". The copy is needed because replace changes the
    // string in place and versao is const.
    const QDir pasta(TestEnv::SchemaDir() + u'/' + QString(versao).replace(u'_', u'.'));
    for (const QString &arquivo : pasta.entryList({QStringLiteral("tiss*.xsd")})) {
        QFile f(pasta.filePath(arquivo));
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QByteArray bytes = f.readAll();
        pugi::xml_document d;
        if (!d.load_buffer(bytes.constData(), size_t(bytes.size()))) continue;
        // Matching on local-name() works whatever prefix the schema file gives XML Schema.
        // Elements with an inline type or a ref have no type attribute and end up in neither set.
        for (const pugi::xpath_node &x : d.select_nodes("//*[local-name()='element'][@name][@type]")) {
            const QString nome = QString::fromUtf8(x.node().attribute("name").value());
            QString tipo = QString::fromUtf8(x.node().attribute("type").value());
            // Drops the type's prefix: "ans:st_texto20" gives "st_texto20". Without a colon
            // indexOf returns -1, so mid(0) keeps the whole name.
            tipo = tipo.mid(tipo.indexOf(u':') + 1);
            (tipo.startsWith(QLatin1String("st_texto")) ? n.texto : n.outros) << nome;
        }
    }
    return n;
}

// The message with every text-typed value starting with a letter ("2025" is
// "X025"): a name the schema also types otherwise is changed only where the
// schema still takes it. The count of values changed goes to Trocados.
QString ComLetras(const QString &xml, const QString &versao, int &Trocados)
{
    // Works in two passes: names typed only as text are changed at once, while ambiguous names are
    // put aside and tried one by one against the schema.
    const TNomesDeTexto nomes = NomesDeTexto(versao);
    pugi::xml_document d;
    const QByteArray utf8 = xml.toUtf8();
    EXPECT_TRUE(d.load_buffer(utf8.constData(), size_t(utf8.size())));
    // Serialises the tree as it stands now; called after each trial change and for the result. Raw
    // format adds no indentation, so no whitespace enters the message.
    const auto texto = [&] {
        std::ostringstream out;
        d.save(out, "", pugi::format_raw | pugi::format_no_declaration);
        return QString::fromStdString(out.str());
    };
    // Handles to nodes of the document, valid through the second pass because only texts are
    // changed and no node is removed.
    std::vector<pugi::xml_node> mistos;
    Trocados = 0;
    // A std::function because the lambda calls itself, which needs a name with a known type to
    // capture.
    const std::function<void(pugi::xml_node)> anda = [&](pugi::xml_node n) {
        for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element) continue;
            // An element with child elements holds structure, not a value: it is walked into, and
            // only the leaves are candidates for a change.
            if (c.find_child([](pugi::xml_node x) { return x.type() == pugi::node_element; })) {
                anda(c);
                continue;
            }
            const QString local = QString::fromUtf8(NomeLocalDoNo(c));
            // The empty check also protects the substr(1) below, which throws on an empty string.
            if (!nomes.texto.contains(local) || QString::fromUtf8(c.text().get()).isEmpty()) continue;
            if (nomes.outros.contains(local)) {
                mistos.push_back(c);
                continue;
            }
            // Copied first, since get() points into the document and set() may overwrite that
            // text. Replacing one byte with "X" keeps the length, so a length limit met by the old
            // value is met by the new one.
            const std::string v = c.text().get();
            c.text().set(("X" + v.substr(1)).c_str());
            ++Trocados;
        }
    };
    anda(d);
    // Each ambiguous value is changed alone and the whole message validated. If the schema
    // objects, as it would to "X025" where a number is due, the old value is put back before the
    // next trial; accepted changes stay.
    for (pugi::xml_node c : mistos) {
        const std::string v = c.text().get();
        c.text().set(("X" + v.substr(1)).c_str());
        if (ErrosXSD(texto(), versao).isEmpty()) ++Trocados;
        else c.text().set(v.c_str());
    }
    return texto();
}

// Both members are made anew for each test. folder is declared first, so it exists before notify
// and is destroyed after it.
class LeituraDeCadaTipo : public ::testing::Test {
protected:
    TestEnv::ProgramFolder folder;
    NotifyRecorder notify;
};

} // namespace

TEST_F(LeituraDeCadaTipo, CadaTipoLidoIgualEmCadaFormaEOutroNamespaceComoSemCabecalho)
{
    const std::vector<TCaso> casos = UmaDeCadaTipo();
    // The list holds 36 cases; the floor keeps the loop from passing quietly on a list that lost
    // some.
    ASSERT_GE(casos.size(), size_t(35));
    for (const TCaso &c : casos) {
        SCOPED_TRACE(c.nome.toStdString());
        // The rewriting helpers replace exactly this text. Without it they would leave the
        // declaration alone, and the forms compared below would not be the ones their names
        // promise.
        ASSERT_TRUE(c.xml.contains(DeclaracaoAns())) << c.xml.left(300).toStdString();
        const TLido original = Le(c.xml);
        EXPECT_FALSE(original.tipo.isEmpty());
        if (c.nome != QLatin1String("monitoramento")) {
            EXPECT_NE(original.preview, typeid(TForeignXmlPreview).name()) << "every one of these has its forms";
        }
        // Trimmed because Le adds a line break per layout, so reports without any text would still
        // give a non-empty string.
        EXPECT_FALSE(original.textos.trimmed().isEmpty());
        const struct {
            const char *nome;
            QString xml;
        } formas[] = {
            {"tiss:", ComPrefixo(c.xml, QStringLiteral("tiss:"))},
            {"padrão", ComPrefixo(c.xml, QString())},
            {"dois prefixos", DoisPrefixos(c.xml)},
        };
        for (const auto &f : formas) {
            SCOPED_TRACE(f.nome);
            // Each form is the same message to the schema.
            if (!c.versao.isEmpty()) {
                // Shows that a difference in reading would come from the reader, not from a
                // rewrite that spoiled the message.
                EXPECT_EQ(ErrosXSD(f.xml, c.versao), QString());
            }
            const TLido lido = Le(f.xml);
            EXPECT_EQ(lido.tipo, original.tipo);
            EXPECT_EQ(lido.preview, original.preview);
            EXPECT_EQ(lido.textos, original.textos);
        }
        // Another namespace: no TISS type, the XML-only preview, and the
        // failure of a message without a header.
        const QString outro = OutroNamespace(c.xml);
        // The same document gets two answers: XmlTipoTransacao reports an empty type, so the
        // viewer can fall back to plain XML, while TIdentificadorMensagem::Tipo further down
        // throws.
        const TDocumentoTISS doc(BytesDoTexto(outro));
        EXPECT_EQ(TMensagemPreview::XmlTipoTransacao(doc), QString());
        TMensagemPreview m;
        m.Carrega(outro);
        const std::unique_ptr<IPreviewStrategy> preview = m.NewPreview();
        EXPECT_EQ(typeid(*preview), typeid(TForeignXmlPreview));
        // Compares the two failures with each other instead of with a fixed wording, so the
        // message text may change without touching this test.
        EXPECT_EQ(ErroDe(outro), ErroDe(SemCabecalho(c.xml)));
        EXPECT_THROW(TIdentificadorMensagem::Tipo(doc), EElementoAusente);
    }
}

TEST_F(LeituraDeCadaTipo, ValoresQueOSchemaTipaComoTextoSaoLidosComoTexto)
{
    int total = 0;
    for (const TCaso &c : UmaDeCadaTipo()) {
        // Without a schema there is no list of text-typed names to change and nothing to validate
        // the result against.
        if (c.versao.isEmpty()) continue;
        SCOPED_TRACE(c.nome.toStdString());
        int trocados = 0;
        const QString letras = ComLetras(c.xml, c.versao, trocados);
        total += trocados;
        // Confirms the changed message is still valid, so a value refused by the reading below is
        // the reader's doing and not a bad sample.
        ASSERT_EQ(ErrosXSD(letras, c.versao), QString());
        // Read and laid out with no value refused; the lot's number of a
        // cancellation among them.
        TLido lido;
        // Declared outside the macro so the result can be used after it. The preview must be the
        // one chosen for the unchanged message: letters in a value must not alter the type
        // recognised.
        EXPECT_NO_THROW(lido = Le(letras));
        EXPECT_EQ(lido.preview, Le(c.xml).preview);
    }
    // Guards the test itself: if the schema folder gave no names, or the names stopped matching,
    // nothing would be changed and every check above would pass on unaltered messages.
    EXPECT_GT(total, 300);
}

// Round trip of a lot number with letters and a hyphen, written, validated and decoded into a
// fresh object: reading it as a number could not give the same text back.
TEST_F(LeituraDeCadaTipo, NumeroDoLoteCanceladoComLetrasVoltaComoVeio)
{
    TSolicitacaoCancelaGuia can;
    SolicitacoesTeste::Preencher(can);
    can.GuiasCancelamento.Clear();
    can.NumeroLote = QStringLiteral("LT2025-0001");
    const QString xml = Solicitacao<TSolicitaCancelaGuiaEncoder>(
        TSolicitacaoCancelaGuiaXmlWriterFactory::NewSolicitacaoCancelaGuiaXmlWriter(Contexto(), &can)->AsXML());
    ASSERT_EQ(ErrosXSD(xml, QStringLiteral("4_03_00")), QString());
    const TDocumentoTISS doc(BytesDoTexto(xml));
    TSolicitacaoCancelaGuia lida;
    TSolicitacaoCancelaGuiaDecoder(doc, &lida).Decode();
    EXPECT_EQ(lida.NumeroLote, QStringLiteral("LT2025-0001"));
    // The cancellation of a lot must not come back with guides, since the guide list and the lot
    // number are what tell the two kinds apart here.
    EXPECT_TRUE(lida.GuiasCancelamento.Count() == 0);
}

TEST_F(LeituraDeCadaTipo, SituacaoDeUmLoteDeAnexosAbreSoComoXml)
{
    using namespace Resposta;
    // The annex branch is checked in both versions the built messages use, each against its own
    // schema.
    for (int v : {350, 430}) {
        SCOPED_TRACE(v);
        // The schema's other branch of the status; its lot carries an error of its own.
        const QString xml = MensagemOperadora(
            v, QStringLiteral("SITUACAO_PROTOCOLO"),
            E("situacaoProtocolo", E("situacaoProtocoloAnexo", E("identificacaoOperadora", "005711") +
                                                                   Resposta::Contratado(v, "dadosPrestador") + E("loteAnexo", Erro()))));
        ASSERT_EQ(ErrosXSD(xml, VersaoTISSArquivo(v)), QString());
        const TDocumentoTISS doc(BytesDoTexto(xml));
        // tprNull is the answer for an annex lot: neither the medical nor the dental form applies,
        // and that is not an error. The viewer then falls back to the XML-only preview.
        EXPECT_EQ(TIdentificadorMensagem::TipoSituacaoProtocolo(doc), TTipoProtocoloRecebimento::tprNull);
        TLido lido;
        ASSERT_NO_THROW(lido = Le(xml));
        EXPECT_EQ(lido.preview, typeid(TForeignXmlPreview).name());
        std::vector<QByteArray> streams;
        EXPECT_NO_THROW(TMensagemPreview().SavePdfFromString(streams, xml));
        // With no form to print, the export ends without an exception and without a single PDF.
        EXPECT_TRUE(streams.empty());
    }
    // The lot's branch still needs its inner elements.
    const QString semLote = MensagemOperadora(
        430, QStringLiteral("SITUACAO_PROTOCOLO"),
        E("situacaoProtocolo", E("situacaoDoProtocolo", E("identificacaoOperadora", "005711"))));
    // Contrast with the annex lot above: here the branch is the one that has forms, but the
    // element telling which is absent, so the reader throws instead of answering tprNull.
    EXPECT_THROW(TIdentificadorMensagem::TipoSituacaoProtocolo(TDocumentoTISS(BytesDoTexto(semLote))), EElementoAusente);
}
