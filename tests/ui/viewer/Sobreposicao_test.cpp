// Every printed form of the viewer, laid out from the longest message the
// tests have for it and written as the viewer writes its PDF: no two printed
// words overlap (the words' boxes read back with poppler), and no date or
// hour runs into the text beside it. Every page is kept as a picture under
// screenshots/sobreposicao/.
#include "MensagensDoVisualizador.h"
#include "tiss/LeituraFixture.h"
#include "tiss/MonitoramentoFixture.h"
#include "ui/reports/layouts/LayoutsFixture.h"
#include "ui/support/ModalHelper.h"
#include "ui/support/NotifyRecorder.h"

#include "reports/layouts/uqrAnexoOutrasDespesas.h"
#include "reports/layouts/uqrAnexoSituacaoInicial.h"
#include "reports/layouts/uqrAnexosClinicos.h"
#include "reports/layouts/uqrDemonstrativoAnaliseConta.h"
#include "reports/layouts/uqrDemonstrativoPagamento.h"
#include "reports/layouts/uqrDemonstrativoPagamentoOdonto.h"
#include "reports/layouts/uqrGuiaConsulta.h"
#include "reports/layouts/uqrGuiaHonorarioIndividual.h"
#include "reports/layouts/uqrGuiaOdonto.h"
#include "reports/layouts/uqrGuiaResumoInternacao.h"
#include "reports/layouts/uqrGuiaSPSADT.h"
#include "reports/layouts/uqrMonitoramentoANOP.h"
#include "reports/layouts/uqrProtocoloRecebimento.h"
#include "reports/layouts/uqrProtocoloRecebimentoAnexo.h"
#include "reports/layouts/uqrReciboComunicacao.h"
#include "reports/layouts/uqrRespostaElegibilidade.h"
#include "reports/layouts/uqrRespostaSolicitacao.h"
#include "reports/layouts/uqrSolicitacaoOdonto.h"
#include "reports/layouts/uqrSolicitacoesPrestador.h"
#include "reports/layouts/uqrSolicitacoesProcedimento.h"
#include "reports/uqrRenderer.h"
#include "support/TestEnvironment.h"
#include "tiss/xml/uValidadorXSD.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <poppler-qt6.h>

#include <map>
#include <set>
#include <typeindex>

using namespace mensagens_visualizador;
using namespace Resposta;

namespace {

struct TMensagem {
    // Also begins the file name of each page's picture, so two messages must not share a name. The
    // prefix "lote-" has a meaning of its own: the test uses it to tell which messages open the
    // guide selection.
    QString Nome;
    QString Xml;
    QString Resposta;   // the insurer's answer shown with a request
};

// A sample that does not open is recorded as a failure, but the caller goes on with an empty text.
QString Amostra(const char *nome)
{
    QFile f(TestEnv::SharedDir() + QStringLiteral("/samples/") + QLatin1String(nome));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    return QString::fromLatin1(f.readAll());   // every sample is ISO-8859-1
}

// The version goes to the envelope and to the schema check alike, so the body passed in must be
// written for that same version.
QString Operadora(const char *tipo, const QString &corpo, int v = kVersao)
{
    return Valida(MensagemOperadora(v, QString::fromLatin1(tipo), corpo), v);
}

// The monitoring return of the ANS with rejected records, item errors and totals.
QString RetornoMonitoramento()
{
    // The element name is a parameter because the same field and code pair stands under errosGuia
    // for the guide and under relacaoErros for an item.
    const auto erro = [](const char *elemento, const char *campo, const char *codigo) {
        return E(elemento, E("identificadorCampo", campo) + E("codigoErro", codigo));
    };
    // The pieces are joined in the order the elements must have in the file, and the schema check
    // at the end holds them to it. The caller's errors therefore go last.
    const auto registro = [](const char *guia, const QString &erros) {
        return E("registrosRejeitados",
                 E("contratadoExecutante", E("CNES", "1234567") + E("identificadorExecutante", "1") +
                                               E("codigoCNPJ_CPF", "11222333000181")) +
                     E("numeroGuiaPrestador", guia) + E("numeroGuiaOperadora", QStringLiteral("OP") + QLatin1String(guia)) +
                     E("identificadorReembolso", "R1") + E("dataProcessamento", "2026-11-30") + erros);
    };
    // One item with a tooth, a face and three errors; every rejected record below repeats it.
    const QString item = E("errosItensGuia", E("identProcedimento", E("codigoTabela", "22") +
                                                                       E("Procedimento", E("codigoProcedimento", "81000065"))) +
                                                 E("denteRegiao", E("codDente", "11")) + E("denteFace", "OV") +
                                                 erro("relacaoErros", "127", "5016") + erro("relacaoErros", "045", "1003") +
                                                 erro("relacaoErros", "008", "5001"));
    QString registros;
    // Twelve records with two guide errors and three item errors each make 60 errors, enough to
    // fill the form's detail lines. The pointer from constData() stays valid because its temporary
    // byte array lives until the whole statement ends.
    for (int g = 1; g <= 12; ++g)
        registros += registro(QStringLiteral("G%1").arg(g).toLatin1().constData(),
                              erro("errosGuia", "023", "1301") + erro("errosGuia", "999", "1004") + item);
    // The version here and the one in the schema path below have to change together.
    const QString xml = MensagemMonitoramento(
        QStringLiteral("3.02.00"),
        E("ansParaOperadora",
          E("resumoProcessamento", E("nomeArquivo", "ARQ202405.XTE") + registros +
                                       E("resumoProcessamentoTotais", E("registrosIncluidos", "120") +
                                                                          E("registrosAlterados", "4") +
                                                                          E("registrosExcluidos", "2") +
                                                                          E("registrosComErros", "12")) +
                                       E("arquivoProcessadoPelaANS", "1002"))));
    // The validator's messages are gathered first, so a failure shows them all at once and not
    // just that there was one.
    QStringList erros;
    for (const TErroXML &e : ValidarXMLContraSchema(xml, TestEnv::SchemaDir() + QStringLiteral("/3.02.00/tissMonitoramentoV3_02_00.xsd")))
        erros << e.Mensagem;
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    return xml;
}

// The longest message the tests have for each form.
std::vector<TMensagem> Mensagens()
{
    using namespace solicitacoes_teste;
    // What is put here decides what the test can see: a form is checked only with the content some
    // message gives it, so the lists are long and the optional annexes are present. A new form
    // needs a message here and an entry in Formularios().
    std::vector<TMensagem> m;
    // Lots of guides: the real samples, and lots the project's writers wrote.
    m.push_back({QStringLiteral("lote-sadt-80"), Amostra("lote-sadt-80-guias-3.02.02.xml"), {}});
    m.push_back({QStringLiteral("lote-consulta"), Amostra("lote-consulta-4.01.00.xml"), {}});
    m.push_back({QStringLiteral("lote-resumo"), Amostra("lote-resumo-internacao-3.02.01.xml"), {}});
    {
        // These two lots are written by the project's own writers and checked against the schema
        // before use. The layouts_teste:: prefix tells the guide helpers from the unqualified
        // Odonto that fills a request further down.
        TGuiaHonorarioIndividualList h;
        for (int n = 1; n <= 3; ++n) layouts_teste::Honorario(h, n, 6).DataEmissaoGuia = QDate(2026, 3, 1);
        m.push_back({QStringLiteral("lote-honorario"), Valida(LoteEscrito<TGuiaHonorarioIndividualList, EscritorHonorario>(kVersao, h)), {}});
        TGuiaOdontoList o;
        for (int n = 1; n <= 3; ++n) layouts_teste::Odonto(o, n, true);
        m.push_back({QStringLiteral("lote-odonto"), Valida(LoteEscrito<TGuiaOdontoList, EscritorOdonto>(kVersao, o)), {}});
    }
    // The procedure requests with every annex.
    {
        // One request with its three annexes fills four forms from a single message.
        TSolicitacaoSPSADT s;
        SPSADT(s, 12);
        Quimioterapia(s.AnexoQuimioterapia, 14, QStringLiteral("AQ-1"));
        Radioterapia(s.AnexoRadioterapia, 4, QStringLiteral("AR-1"));
        OPME(s.AnexoOrteseProteseMedicamento, 3, QStringLiteral("AO-1"));
        m.push_back({QStringLiteral("pedido-spsadt"), Pedido(s), {}});
        TSolicitacaoInternacao i;
        Internacao(i);
        // The one request opened together with an insurer's answer, so the authorization boxes of
        // the admission are printed filled and not blank.
        m.push_back({QStringLiteral("pedido-internacao"), Pedido(i), RespostaInternacao()});
        TSolicitacaoProrrogacao p;
        Prorrogacao(p, 12);
        m.push_back({QStringLiteral("pedido-prorrogacao"), Pedido(p), {}});
        TSolicitacaoOdonto d;
        Odonto(d);
        m.push_back({QStringLiteral("pedido-odonto"), Pedido(d), {}});
    }
    // The lots of annexes.
    {
        // The same annex forms as with the requests, reached this time through a lot of annexes.
        // The numbers begin with L instead of A, which tells the two sources apart on the
        // pictures.
        TAnexoQuimioterapia q;
        Quimioterapia(q, 14, QStringLiteral("LQ-1"));
        m.push_back({QStringLiteral("lote-quimio"), LoteAnexoClinico("anexoSolicitacaoQuimio", AnexoEscrito(q)), {}});
        TAnexoRadioterapia r;
        Radioterapia(r, 4, QStringLiteral("LR-1"));
        m.push_back({QStringLiteral("lote-radio"), LoteAnexoClinico("anexoSolicitacaoRadio", AnexoEscrito(r)), {}});
        TAnexoOrteseProteseMedicamento o;
        OPME(o, 3, QStringLiteral("LO-1"));
        m.push_back({QStringLiteral("lote-opme"), LoteAnexoClinico("anexoSolicitacaoOPME", AnexoEscrito(o)), {}});
        m.push_back({QStringLiteral("lote-situacoes"), LoteSituacoes(3), {}});
    }
    // The provider's other requests.
    const std::pair<TPedidoPrestador, const char *> pedidos[] = {
        {TPedidoPrestador::Elegibilidade, "elegibilidade"},    {TPedidoPrestador::Comunicacao, "comunicacao"},
        {TPedidoPrestador::StatusProtocolo, "status-protocolo"}, {TPedidoPrestador::StatusAutorizacao, "status-autorizacao"},
        {TPedidoPrestador::StatusRecurso, "status-recurso"},   {TPedidoPrestador::Pagamento, "demonstrativo-retorno"},
        {TPedidoPrestador::Analise, "demonstrativo-analise"},  {TPedidoPrestador::Cancelamento, "cancela-guia"},
    };
    // The prefix keeps these names apart from the answers: "pedido-elegibilidade" is the question
    // and "elegibilidade" the reply.
    for (const auto &[t, nome] : pedidos) m.push_back({QStringLiteral("pedido-") + QLatin1String(nome), PedidoPrestador(t), {}});
    // The insurer's answers, their errors included.
    const int v = kVersao;
    // The same five bodies go through two transactions, each with its own container element, which
    // makes ten messages. They are needed twice because the answer to a request and the status of
    // an authorization are printed by different form classes.
    for (const auto &[tipo, container] : {std::pair{"RESPOSTA_SOLICITACAO", "autorizacaoServicos"},
                                          std::pair{"STATUS_AUTORIZACAO", "situacaoAutorizacao"}}) {
        // Gives names such as "resposta_solicitacao-servico".
        const QString t = QString::fromLatin1(tipo).toLower();
        m.push_back({t + QStringLiteral("-servico"), Operadora(tipo, E(container, AutorizacaoServico(v, true))), {}});
        m.push_back({t + QStringLiteral("-internacao"), Operadora(tipo, E(container, AutorizacaoInternacao(v))), {}});
        m.push_back({t + QStringLiteral("-prorrogacao"), Operadora(tipo, E(container, AutorizacaoProrrogacao(v))), {}});
        m.push_back({t + QStringLiteral("-odonto"), Operadora(tipo, E(container, AutorizacaoOdonto(v))), {}});
        // Here the container holds an error in place of the authorization.
        m.push_back({t + QStringLiteral("-erro"), Operadora(tipo, E(container, Erro())), {}});
    }
    m.push_back({QStringLiteral("protocolo-medico"), Operadora("PROTOCOLO_RECEBIMENTO", ProtocoloRecebimento(v, false)), {}});
    m.push_back({QStringLiteral("protocolo-odonto"), Operadora("PROTOCOLO_RECEBIMENTO", ProtocoloRecebimento(v, true)), {}});
    m.push_back({QStringLiteral("protocolo-erro"), Operadora("PROTOCOLO_RECEBIMENTO", E("recebimentoLote", Erro())), {}});
    m.push_back({QStringLiteral("situacao-protocolo-medico"), Operadora("SITUACAO_PROTOCOLO", SituacaoProtocolo(v, false)), {}});
    m.push_back({QStringLiteral("situacao-protocolo-odonto"), Operadora("SITUACAO_PROTOCOLO", SituacaoProtocolo(v, true)), {}});
    m.push_back({QStringLiteral("situacao-protocolo-erro"), Operadora("SITUACAO_PROTOCOLO", E("situacaoProtocolo", Erro())), {}});
    m.push_back({QStringLiteral("elegibilidade"), Operadora("SITUACAO_ELEGIBILIDADE", RespostaElegibilidade(v)), {}});
    m.push_back({QStringLiteral("recibo-comunicacao"), Operadora("RECIBO_COMUNICACAO", ReciboComunicacao(v)), {}});
    // The braces form an initializer list, so the four pairs must have one and the same type: a C
    // string and a QString. The last one joins two annexes, A1 and A2, so that the initial
    // situation is laid out more than once in one receipt.
    for (const auto &[nome, anexos] : {std::pair{"quimio", AnexoQuimio(v, "anexoQuimio")},
                                       std::pair{"radio", AnexoRadio(v, "anexoRadio")}, std::pair{"opme", AnexoOPME(v)},
                                       std::pair{"situacao", SituacaoInicialAnexo(v, "A1") + SituacaoInicialAnexo(v, "A2")}})
        m.push_back({QStringLiteral("recibo-anexo-") + QLatin1String(nome),
                     Operadora("PROTOCOLO_RECEBIMENTO_ANEXO", ProtocoloRecebimentoAnexo(v, anexos)), {}});
    m.push_back({QStringLiteral("recibo-anexo-erro"), Operadora("PROTOCOLO_RECEBIMENTO_ANEXO", E("recebimentoAnexo", Erro())), {}});
    // The statements and the monitoring return.
    m.push_back({QStringLiteral("demonstrativo-pagamento"),
                 Operadora("DEMONSTRATIVO_PAGAMENTO",
                           DemonstrativoPagamento(v, PagamentoPorData(v, "2026-02-05") + PagamentoPorData(v, "2026-02-12") +
                                                         PagamentoPorData(v, "2026-02-19"))),
                 {}});
    m.push_back({QStringLiteral("demonstrativo-odonto"), Operadora("DEMONSTRATIVO_ODONTOLOGIA", DemonstrativoOdonto(v)), {}});
    // Two statements in one message, D1 and D2, so the form has to begin again after the first.
    m.push_back({QStringLiteral("demonstrativo-analise"),
                 Operadora("DEMONSTRATIVO_ANALISE_CONTA",
                           E("demonstrativosRetorno", DemonstrativoAnalise(v, "D1") + DemonstrativoAnalise(v, "D2"))),
                 {}});
    m.push_back({QStringLiteral("demonstrativo-erro"),
                 Operadora("DEMONSTRATIVO_ANALISE_CONTA", E("demonstrativosRetorno", Erro())), {}});
    m.push_back({QStringLiteral("monitoramento"), RetornoMonitoramento(), {}});
    return m;
}

// The forms the viewer has, each to be printed by one message at least.
const std::vector<std::type_index> &Formularios()
{
    // This list is kept by hand. A form left out of it is still checked for overlaps when a
    // message prints it, but nothing tells when no message does.
    static const std::vector<std::type_index> f = {
        typeid(TqrGuiaSPSADT), typeid(TqrAnexoOutrasDespesasSPSADT), typeid(TqrGuiaConsulta),
        typeid(TqrGuiaHonorarioIndividual), typeid(TqrGuiaResumoInternacao), typeid(TqrAnexoOutrasDespesasResumoInternacao),
        typeid(TqrGuiaOdonto), typeid(TqrAnexoSituacaoInicialLote), typeid(TqrSolicitacaoSPSADT),
        typeid(TqrSolicitacaoInternacao), typeid(TqrSolicitacaoProrrogacao), typeid(TqrSolicitacaoOdonto),
        typeid(TqrAnexoSituacaoInicialSolicitacao), typeid(TqrAnexoQuimioterapia), typeid(TqrAnexoRadioterapia),
        typeid(TqrAnexoOrteseProteseMedicamento), typeid(TqrVerificaElegibilidade), typeid(TqrComunicacaoInternacao),
        typeid(TqrSolicitacaoStatusProtocolo), typeid(TqrSolicitacaoStatusAutorizacao), typeid(TqrSolicitacaoStatusRecursoGlosa),
        typeid(TqrSolicitacaoDemonstrativoRetorno), typeid(TqrSolicitacaoCancelaGuia), typeid(TqrRespostaSolicitacaoServico),
        typeid(TqrRespostaSolicitacaoInternacao), typeid(TqrRespostaSolicitacaoProrrogacao), typeid(TqrRespostaSolicitacaoOdonto),
        typeid(TqrSituacaoAutorizacaoServico), typeid(TqrSituacaoAutorizacaoInternacao), typeid(TqrSituacaoAutorizacaoProrrogacao),
        typeid(TqrSituacaoAutorizacaoOdonto), typeid(TqrProtocoloRecebimentoMedico), typeid(TqrProtocoloRecebimentoOdonto),
        typeid(TqrSituacaoProtocoloMedico), typeid(TqrSituacaoProtocoloOdonto), typeid(TqrRespostaElegibilidade),
        typeid(TqrReciboComunicacao), typeid(TqrProtocoloRecebimentoAnexo), typeid(TqrAnexoSituacaoInicialRecebimento),
        typeid(TqrDemonstrativoPagamento), typeid(TqrDemonstrativoPagamentoOdonto), typeid(TqrDemonstrativoAnaliseConta),
        typeid(TqrMonitoramentoANOP),
    };
    return f;
}

// The box is the one poppler reports for the word, with y growing downwards: top() is the smaller
// value. The sorting and the early stop in Falhas depend on that.
struct TPalavra {
    QString Texto;
    QRectF Caixa;
};

// Two words overlap when they share more than a sliver: a word's box holds
// its font's whole height, so two lines set close touch by a little.
bool Sobrepoem(const QRectF &a, const QRectF &b)
{
    // The shared height is measured against the lower of the two boxes. With boxes 10 and 8 high
    // the limit is 0.3 * 8 = 2.4, so lines that share 2 pass and lines that share 3 are reported.
    // Boxes that do not meet give an empty intersection of width 0 and pass.
    const QRectF i = a.intersected(b);
    return i.width() > 0.3 && i.height() > 0.3 * std::min(a.height(), b.height());
}

// A date or an hour run into what stands beside it ("21/01/201507:50:00").
const QRegularExpression kColada(QStringLiteral("\\d{2}/\\d{2}/\\d{4}[\\w:]|[\\w:]\\d{2}/\\d{2}/\\d{4}|"
                                                "\\d{2}:\\d{2}:\\d{2}[\\w:/]|\\d[\\d/]\\d{2}:\\d{2}:\\d{2}"));

// What overlaps on one page, at most a few lines of it.
QStringList Falhas(Poppler::Page &pagina)
{
    std::vector<TPalavra> palavras;
    // Blank pieces print no ink, so whatever they cover is no overlap.
    for (const auto &caixa : pagina.textList())
        if (!caixa->text().trimmed().isEmpty()) palavras.push_back({caixa->text(), caixa->boundingBox()});
    // Sorting by the top edge lets the inner loop below stop early. For a word from 100 to 110,
    // one starting at 108 is compared, and the first one starting at 112 ends the search because
    // those after it start no higher.
    std::sort(palavras.begin(), palavras.end(), [](const TPalavra &a, const TPalavra &b) { return a.Caixa.top() < b.Caixa.top(); });
    QStringList out;
    // The limit of eight is looked at once per word, so the pairs found for one word may carry the
    // list a little past it.
    for (size_t i = 0; i < palavras.size() && out.size() < 8; ++i) {
        const TPalavra &a = palavras[i];
        // A date or an hour alone in its word does not match. In "21/01/201507:50:00" the date is
        // followed at once by a digit, which means that poppler found no gap between the two and
        // read them as one word.
        if (kColada.match(a.Texto).hasMatch()) out << QStringLiteral("colada: \"%1\"").arg(a.Texto);
        // Starting at i + 1 reports each pair once and never compares a word with itself.
        for (size_t j = i + 1; j < palavras.size() && palavras[j].Caixa.top() < a.Caixa.bottom(); ++j)
            if (Sobrepoem(a.Caixa, palavras[j].Caixa))
                out << QStringLiteral("\"%1\" sobre \"%2\" em (%3, %4)")
                           .arg(a.Texto, palavras[j].Texto)
                           .arg(a.Caixa.left(), 0, 'f', 1)
                           .arg(a.Caixa.top(), 0, 'f', 1);
    }
    return out;
}

// One recorder serves the whole run, so the check at the end covers the notices of every message
// opened.
class Sobreposicao : public ::testing::Test {
protected:
    TestEnv::ProgramFolder folder;
    NotifyRecorder notify;
};

} // namespace

TEST_F(Sobreposicao, NenhumaPalavraSobreOutraEmCadaFormularioDoVisualizador)
{
    const QString pasta = TestEnv::BinaryDir() + QStringLiteral("/screenshots/sobreposicao");
    // Creates the missing parent folders as well, and does no harm when the folder is there from
    // an earlier run.
    QDir().mkpath(pasta);
    // Filled with the class of each layout that really printed, and compared with Formularios() at
    // the end.
    std::set<std::type_index> impressos;
    // The handler that closes the dialog is armed only for messages that will ask: names beginning
    // with "lote-", less the lot of discharge summaries and the lots of annexes. Arming it for the
    // others would leave it waiting, and it would then act on some later window.
    for (const TMensagem &m : Mensagens()) {
        SCOPED_TRACE(m.Nome.toStdString());
        // A lot of several guides first asks which to print: all of them.
        if (m.Nome.startsWith(QStringLiteral("lote-")) && m.Nome != QStringLiteral("lote-resumo") &&
            !m.Xml.contains(QStringLiteral("ENVIO_ANEXO")))
            ModalHelper::OnNextModal([](QWidget *w) { w->close(); });
        // Opens the message as the viewer does and keeps the preview together with its laid out
        // pages. The layout pointers taken below belong to the preview, so they are good only
        // while this object lives.
        TAberta a(m.Xml, m.Resposta);
        ASSERT_TRUE(a.base) << "sem prévia";
        const std::vector<TqrTemplate *> layouts = a.base->Reports().Layouts();
        // The two lists are read side by side, layout k with prepared report k, so unequal sizes
        // must stop the test before any indexing.
        ASSERT_EQ(layouts.size(), a.paginas.size());
        for (size_t k = 0; k < layouts.size(); ++k) {
            // A layout without data is passed over before it is entered in the set, so a form does
            // not count as printed just because its preview lists it.
            if (layouts[k]->isEmpty()) continue;
            // Dereferencing the pointer gives the class of the object itself and not TqrTemplate,
            // which is what Formularios() holds.
            impressos.insert(typeid(*layouts[k]));
            SCOPED_TRACE(layouts[k]->ReportTitle.toStdString());
            // The PDF is written to memory and read back from there. The buffer has to be open for
            // writing before the renderer gets it.
            QBuffer saida;
            saida.open(QIODevice::WriteOnly);
            TqrRenderer::WritePdf(a.paginas[k], saida);
            const std::unique_ptr<Poppler::Document> doc = Poppler::Document::loadFromData(saida.data());
            ASSERT_TRUE(doc);
            // Failures from here on are EXPECTs, so one bad page does not keep the pictures of the
            // following pages from being written.
            for (int p = 0; p < doc->numPages(); ++p) {
                const std::unique_ptr<Poppler::Page> pagina = doc->page(p);
                const QStringList falhas = Falhas(*pagina);
                EXPECT_TRUE(falhas.isEmpty()) << "página " << p + 1 << ":\n" << falhas.join(u'\n').toStdString();
                // At 72 dots per inch one pixel is one point, so the coordinates in a failure
                // message can be looked up directly on the picture. The layout index and the page,
                // padded to three digits, end the name, as in "lote-quimio-0-001.png".
                EXPECT_TRUE(pagina->renderToImage(72, 72).save(
                    QStringLiteral("%1/%2-%3-%4.png").arg(pasta, m.Nome).arg(k).arg(p + 1, 3, 10, QLatin1Char('0'))));
            }
        }
    }
    // Guards against a test that passes because nothing was printed: each listed form must have
    // come out of at least one message.
    for (const std::type_index &f : Formularios()) EXPECT_TRUE(impressos.count(f)) << "nada impresso por " << f.name();
    EXPECT_TRUE(notify.Texts().isEmpty()) << notify.Texts().join(u'\n').toStdString();
}
