// The previews of the requests the provider sends and of the lots of
// annexes, on messages the project's writers wrote (checked against the
// XSD of their version): which preview the dispatcher picks, the tabs in
// order, the empty annex tabs hidden, the PDF of every form read back, the
// admission printed with and without the insurer's answer, and a lot of
// initial situations that lays out every annex.
#include "MensagensDoVisualizador.h"
#include "ui/reports/layouts/PdfLido.h"
#include "ui/support/ModalHelper.h"
#include "ui/support/NotifyRecorder.h"

#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "platform/Connection.h"
#include "support/TestEnvironment.h"
#include "tiss/readers/uSolicitacaoProcedimentoXMLReader.h"
#include "viewer/MensagemPreview.h"
#include "viewer/uForeignXmlPreview.h"
#include "viewer/uLoteAnexosPreview.h"
#include "viewer/uSolicitacaoProcedimentoPreview.h"
#include "viewer/uSolicitacoesPrestadorPreview.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QRegularExpression>
#include <typeinfo>

using namespace pdf_lido;
using namespace solicitacoes_teste;
using namespace mensagens_visualizador;
using SolicitacoesTeste::Envelope;

namespace {

// The recorder stands in each test so that the ones that expect a silent run can assert that no
// notice was given.
class SolicitacoesPreview : public ::testing::Test {
protected:
    TestEnv::ProgramFolder folder;
    NotifyRecorder notify;
};

// The annex titles are the same whichever request carries the annex, and also when the annex comes
// in a lot of its own.
const QString kOPME = QStringLiteral("Anexo OPME");
const QString kQuimio = QStringLiteral("Anexo Quimioterapia");
const QString kRadio = QStringLiteral("Anexo Radioterapia");

} // namespace

TEST_F(SolicitacoesPreview, SPSADTComOsTresAnexosMostraQuatroAbasNaOrdem)
{
    TSolicitacaoSPSADT s;
    SPSADT(s);
    Quimioterapia(s.AnexoQuimioterapia, 14, QStringLiteral("AQ-1"));
    Radioterapia(s.AnexoRadioterapia, 2, QStringLiteral("AR-1"));
    OPME(s.AnexoOrteseProteseMedicamento, 3, QStringLiteral("AO-1"));
    TAberta a(Pedido(s));
    ASSERT_TRUE(dynamic_cast<TSolicitacaoSPSADTPreview *>(a.preview.get()));
    // The tabs follow the order of the preview, not the order in which the annexes were filled
    // above. From here on, index 1 is OPME, 2 chemotherapy and 3 radiotherapy.
    EXPECT_EQ(a.Titulos(), (QStringList{QStringLiteral("Solicitação SPSADT"), kOPME, kQuimio, kRadio}));
    // Every annex has content, so no tab is hidden and the visible tabs equal the full list of
    // titles.
    EXPECT_EQ(a.Abas(), a.Titulos());

    const TPdfLido pedido = a.Pdf(0, QStringLiteral("solicitacao-spsadt"));
    ASSERT_EQ(pedido.Paginas, 1);
    EXPECT_TRUE(pedido.Paisagem[0]);
    // The values with & and < went through the XML writer, the reader and the PDF. They must come
    // out as they were typed, neither left as entities nor cut at the sign.
    NaOrdemENoPdf(a.paginas[0], pedido,
                  {QStringLiteral("Solicitação de Serviço Profissional Serviço Auxiliar de Diagnóstico e Terapia"),
                   QStringLiteral("SP&<1"), QStringLiteral("309222"), QStringLiteral("P-7"), QStringLiteral("0012345678"),
                   QStringLiteral("4068"), QStringLiteral("Dra. Lúcia & <Sá>"), QStringLiteral("CRM"),
                   QStringLiteral("12345"), QStringLiteral("SP"), QStringLiteral("225125"), QStringLiteral("01/11/2026"),
                   QStringLiteral("Dor & <febre>"), QStringLiteral("EXAME 1"), QStringLiteral("EXAME 2"),
                   QStringLiteral("EXAME 3"), QStringLiteral("88"), QStringLiteral("1234567"),
                   QStringLiteral("Observação & <x>")});
    EXPECT_FALSE(pedido.Tudo().contains(QStringLiteral("Solictação")));
    // The drugs of the chemotherapy annex all print, from the message.
    const TPdfLido quimio = a.Pdf(2);
    for (int k = 1; k <= 14; ++k) EXPECT_TRUE(quimio.Tudo().contains(QStringLiteral("DROGA %1").arg(k))) << k;
    EXPECT_TRUE(a.Pdf(1).Tudo().contains(QStringLiteral("PLACA 3")));
    EXPECT_TRUE(a.Pdf(3).Tudo().contains(QStringLiteral("Obs radio & <r>")));

    // The whole road: one PDF per layout, in the same order.
    std::vector<QByteArray> streams;
    // This takes the message text through the public export instead of the opened preview. The
    // streams must keep the positions of the tabs: 0 is the request and 2 the chemotherapy annex.
    TMensagemPreview().SavePdfFromString(streams, Pedido(s));
    ASSERT_EQ(streams.size(), 4u);
    EXPECT_TRUE(LePdf(streams[0]).Tudo().contains(QStringLiteral("EXAME 3")));
    EXPECT_TRUE(LePdf(streams[2]).Tudo().contains(QStringLiteral("DROGA 14")));
}

// Hiding is a matter of tabs only: an empty annex keeps its place in the list of prepared reports,
// as the test with the local guide shows when it reads index 2 while index 1 is empty.
TEST_F(SolicitacoesPreview, SPSADTSemAnexosEscondeAsTresAbasDeAnexo)
{
    TSolicitacaoSPSADT s;
    SPSADT(s, 1);
    TAberta a(Pedido(s));
    EXPECT_EQ(a.Abas(), QStringList{QStringLiteral("Solicitação SPSADT")});
    const TqrPreparedReport &r = a.paginas[0];
    // The request has a single procedure, so each column of the table must give exactly one text.
    EXPECT_EQ(r.TextsOf(QStringLiteral("Campo24")), QStringList{QStringLiteral("22")});
    EXPECT_EQ(r.TextsOf(QStringLiteral("Campo31")), QStringList{QStringLiteral("1234567")});
}

// The message brings no authorization, so its boxes must keep the look of an empty form: dates
// show the blank mask and the number in box 40 shows 0. The request's own boxes in the same table
// must still be filled.
TEST_F(SolicitacoesPreview, InternacaoSemRespostaDeixaAsCaixasDaAutorizacaoEmBranco)
{
    TSolicitacaoInternacao s;
    Internacao(s);
    OPME(s.AnexoOrteseProteseMedicamento, 1, QStringLiteral("AO-2"));
    Quimioterapia(s.AnexoQuimioterapia, 2, QStringLiteral("AQ-2"));
    TAberta a(Pedido(s));
    ASSERT_TRUE(dynamic_cast<TSolicitacaoInternacaoPreview *>(a.preview.get()));
    EXPECT_EQ(a.Abas(), (QStringList{QStringLiteral("Solicitação de Internação"), kOPME, kQuimio}));
    const TqrPreparedReport &r = a.paginas[0];
    const struct {
        int campo;
        const char *texto;
    } casos[] = {{4, "__/__/____"}, {5, " "}, {6, "__/__/____"}, {39, "__/__/____"}, {40, "0"}, {41, ""}, {43, ""},
                 {29, "K40"}, {30, " "}, {21, "05/11/2026"}, {46, "01/11/2026"}, {17, "SP"}, {26, "S"}, {27, "N"}};
    // Both sides are trimmed, so a box holding one blank and a box holding nothing count as equal.
    // Several texts in one box are joined with a bar, which makes an unexpected second one show
    // up.
    for (const auto &c : casos)
        EXPECT_EQ(r.TextsOf(QStringLiteral("Campo%1").arg(c.campo)).join(u'|').trimmed(), QString::fromUtf8(c.texto).trimmed())
            << c.campo;
    const TPdfLido pdf = a.Pdf(0, QStringLiteral("solicitacao-internacao"));
    NoPdf(pdf, {QStringLiteral("39 - Data Provável Admissão"), QStringLiteral("Hospital & <Central>"), QStringLiteral("EXAME 2"),
                QStringLiteral("Obs & <i>")});
    EXPECT_FALSE(pdf.Tudo().contains(QStringLiteral("Adminissão")));
    EXPECT_FALSE(pdf.Tudo().contains(QStringLiteral("1899")));
}

// The counterpart of the test before: boxes 4, 5, 6, 39, 40 and 41 were blank there and must now
// carry the values of the answer.
TEST_F(SolicitacoesPreview, InternacaoComRespostaImprimeAAutorizacao)
{
    TSolicitacaoInternacao s;
    Internacao(s);
    TAberta a(Pedido(s), RespostaInternacao());
    const TqrPreparedReport &r = a.paginas[0];
    const struct {
        int campo;
        const char *texto;
    } casos[] = {{4, "01/03/2026"}, {5, "SENHA42"}, {6, "01/04/2026"}, {39, "10/03/2026"}, {40, "3"}, {41, "02"},
                 {42, "4068"}, {44, "7654321"}};
    for (const auto &c : casos)
        EXPECT_EQ(r.TextsOf(QStringLiteral("Campo%1").arg(c.campo)).join(u'|'), QString::fromUtf8(c.texto)) << c.campo;
    // An answer that was read well gives no notice.
    EXPECT_TRUE(a.base->Aviso().isEmpty());

    // An answer whose root is there but empty leaves the boxes blank.
    TAberta vazia(Pedido(s), QStringLiteral("<ans:mensagemTISS xmlns:ans=\"http://www.ans.gov.br/padroes/tiss/schemas\"/>"));
    EXPECT_EQ(vazia.paginas[0].TextsOf(QStringLiteral("Campo5")).join(u'|').trimmed(), QString());
    EXPECT_TRUE(vazia.base->Aviso().isEmpty());
}

// A broken answer must not cost the user the request. The form is printed as if no answer had
// come, and a notice tells why.
TEST_F(SolicitacoesPreview, InternacaoComRespostaQuebradaImprimeSemElaEDizPorque)
{
    TSolicitacaoInternacao s;
    Internacao(s);
    // The answer's date does not parse: what was read before it must not print.
    QString quebrada = RespostaInternacao();
    // Only the format of one date changes, from year first to day first. The password SENHA42 is
    // still readable in the text, so finding it on the page would show that a half-read answer was
    // used.
    quebrada.replace(QStringLiteral("<ans:dataProvavelAdmissao>2026-03-10<"), QStringLiteral("<ans:dataProvavelAdmissao>10/03/2026<"));
    TAberta a(Pedido(s), quebrada);
    ASSERT_TRUE(a.base);
    const TqrPreparedReport &r = a.paginas[0];
    EXPECT_EQ(r.TextsOf(QStringLiteral("Campo5")).join(u'|').trimmed(), QString());
    EXPECT_EQ(r.TextsOf(QStringLiteral("Campo4")), QStringList{QStringLiteral("__/__/____")});
    // The card number comes from the request itself and must be there in spite of the broken
    // answer.
    EXPECT_EQ(r.TextsOf(QStringLiteral("Campo7")), QStringList{QStringLiteral("0012345678")});
    EXPECT_TRUE(a.base->Aviso().contains(QStringLiteral("resposta da operadora"))) << a.base->Aviso().toStdString();
    EXPECT_FALSE(a.Pdf(0).Tudo().contains(QStringLiteral("SENHA42")));

    // The viewer window shows the notice on its status bar.
    QString aviso;
    // Capturing by reference is fine because the preview window is modal: the handler runs while
    // PreviewFromString is still waiting, and closing the window is what lets that call return.
    // isVisibleTo tells whether the label is shown within the window, so a text set on a hidden
    // label does not count.
    ModalHelper::OnNextModal([&](QWidget *w) {
        if (auto *l = w->findChild<QLabel *>(QStringLiteral("lblAviso"))) aviso = l->isVisibleTo(w) ? l->text() : QString();
        w->close();
    });
    TMensagemPreview().PreviewFromString(Pedido(s), quebrada);
    EXPECT_TRUE(aviso.contains(QStringLiteral("não pôde ser lida"))) << aviso.toStdString();
}

TEST_F(SolicitacoesPreview, ProrrogacaoNumeraOsItensEDeixaAAutorizacaoEmBranco)
{
    TSolicitacaoProrrogacao s;
    Prorrogacao(s, 12);
    Quimioterapia(s.AnexoQuimioterapia, 1, QStringLiteral("AQ-3"));
    TAberta a(Pedido(s));
    ASSERT_TRUE(dynamic_cast<TSolicitacaoProrrogacaoPreview *>(a.preview.get()));
    EXPECT_EQ(a.Abas(), (QStringList{QStringLiteral("Solicitação de Prorrogação"), kQuimio}));
    const TqrPreparedReport &r = a.paginas[0];
    QStringList numeros;
    // Two digits with a leading zero, "01" to "12", as the form numbers its lines.
    for (int k = 1; k <= 12; ++k) numeros << QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(r.TextsOf(QStringLiteral("Campo99")), numeros);
    // Joined and trimmed, so it does not matter whether the twelve lines print blanks or nothing
    // at all.
    EXPECT_EQ(r.TextsOf(QStringLiteral("Campo24")).join(u'|').trimmed(), QString());
    EXPECT_EQ(r.TextsOf(QStringLiteral("Campo25")).join(u'|').trimmed(), QString());
    EXPECT_EQ(r.TextsOf(QStringLiteral("Campo16")), QStringList{QStringLiteral("2")});
    // value(0) gives an empty string when the box printed nothing, so the check then fails in the
    // ordinary way instead of reading past the end of the list.
    EXPECT_EQ(r.TextsOf(QStringLiteral("Campo2")).value(0), QStringLiteral("PR&<1"));
    const TPdfLido pdf = a.Pdf(0, QStringLiteral("solicitacao-prorrogacao"));
    NoPdf(pdf, {QStringLiteral("Prorrogação de Internação Complementação do Tratamento"), QStringLiteral("EXAME 12"),
                QStringLiteral("Complicação & <pós>"), QStringLiteral("08/11/2026")});
}

TEST_F(SolicitacoesPreview, OdontoImprimeOTratamentoEASituacaoInicial)
{
    TSolicitacaoOdonto s;
    Odonto(s);
    TAberta a(Pedido(s));
    ASSERT_TRUE(dynamic_cast<TSolicitacaoOdontoPreview *>(a.preview.get()));
    EXPECT_EQ(a.Titulos(), (QStringList{QStringLiteral("Guias Tratamento Odontologico"),
                                        QStringLiteral("Anexo Tratamento Odontológico - SI")}));
    EXPECT_EQ(a.Abas(), a.Titulos());
    const TqrPreparedReport &r = a.paginas[0];
    // Two procedures, one on tooth 11 and one on region AS, give two texts per column in the order
    // of the lines. Their values, 1.100,00 and 50,00, add up to the 1.150,00 of box 47.
    EXPECT_EQ(r.TextsOf(QStringLiteral("Campo33")), (QStringList{QStringLiteral("11"), QStringLiteral("AS")}));
    EXPECT_EQ(r.TextsOf(QStringLiteral("Campo35")), (QStringList{QStringLiteral("1,00"), QStringLiteral("1,00")}));
    EXPECT_EQ(r.TextsOf(QStringLiteral("Campo37")), (QStringList{QStringLiteral("1.100,00"), QStringLiteral("50,00")}));
    EXPECT_EQ(r.TextsOf(QStringLiteral("Campo47")), QStringList{QStringLiteral("1.150,00")});
    EXPECT_EQ(r.TextsOf(QStringLiteral("Campo46")), QStringList{QStringLiteral("15,50")});
    EXPECT_EQ(r.TextsOf(QStringLiteral("Campo19")), QStringList{QStringLiteral("MG")});
    const TPdfLido pdf = a.Pdf(0, QStringLiteral("solicitacao-odonto"));
    NoPdf(pdf, {QStringLiteral("43 - Data Término Tratamento"), QStringLiteral("20/12/2026"), QStringLiteral("E1"),
                QStringLiteral("Obs & <o>"), QStringLiteral("Declaro, que após ter sido devidamente esclarecido")});
    // The doubled blank is part of the text the form is expected to print, so this is compared
    // with the prepared report, where the spacing stands as the layout has it, and not with the
    // words read back from the PDF.
    EXPECT_TRUE(TextosEmOrdem(r).contains(QStringLiteral("ao profissional  contratado que assina")));
    EXPECT_FALSE(pdf.Tudo().contains(QStringLiteral("Tratamento)")));
    EXPECT_TRUE(a.Pdf(1).Tudo().contains(QStringLiteral("SI-1")));
}

// A file whose totals differ from its lines prints the totals it states (a
// zero included); where it states none, the lines' sums. Read and written
// back, it states the same totals.
TEST_F(SolicitacoesPreview, OdontoImprimeOsTotaisQueOArquivoDeclara)
{
    TSolicitacaoOdonto s;
    Odonto(s);   // lines: 15,50 US, 1.150,00, 20,00 of franchise
    const QString escrito = Pedido(s);
    // Gives a copy of the message with the text of one element replaced, or with the whole element
    // removed when the value is null. The check that the element is there matters: a replacement
    // that finds nothing would quietly leave the written totals in place, and the test would
    // compare the wrong thing.
    const auto troca = [](QString xml, const char *elemento, const char *valor) {
        const QRegularExpression re(QStringLiteral("<ans:%1>[^<]*</ans:%1>").arg(QLatin1String(elemento)));
        EXPECT_TRUE(xml.contains(re)) << elemento;
        return xml.replace(re, valor ? QStringLiteral("<ans:%1>%2</ans:%1>").arg(QLatin1String(elemento), QLatin1String(valor))
                                     : QString());
    };
    // The first case states three totals that all differ from the sums of the lines, 15,50,
    // 1.150,00 and 20,00; its 0.00 must print as 0,00 and not fall back to 20,00. The second
    // states only the 10.00 and leaves the other two out, so these must come from the lines.
    const struct {
        const char *us, *proc, *franquia;
        QStringList impressos;
    } casos[] = {
        {"7.25", "999.99", "0.00", {QStringLiteral("7,25"), QStringLiteral("999,99"), QStringLiteral("0,00")}},
        {nullptr, "10.00", nullptr, {QStringLiteral("15,50"), QStringLiteral("10,00"), QStringLiteral("20,00")}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.impressos.join(u' ').toStdString());
        // Valida runs after the changes, so the message with elements removed is shown to be one
        // the schema accepts.
        const QString xml =
            Valida(troca(troca(troca(escrito, "qtdTotalUS", c.us), "valorTotalProc", c.proc), "valorTotalFranquia", c.franquia));
        TAberta a(xml);
        ASSERT_TRUE(dynamic_cast<TSolicitacaoOdontoPreview *>(a.preview.get()));
        const TqrPreparedReport &r = a.paginas[0];
        // The three lists are joined before the comparison, so a box that printed nothing or
        // printed twice fails as well as one with a wrong value.
        EXPECT_EQ(r.TextsOf(QStringLiteral("Campo46")) + r.TextsOf(QStringLiteral("Campo47")) + r.TextsOf(QStringLiteral("Campo48")),
                  c.impressos);
        // The lines keep their own values.
        EXPECT_EQ(r.TextsOf(QStringLiteral("Campo37")), (QStringList{QStringLiteral("1.100,00"), QStringLiteral("50,00")}));
    }

    // Read and written back: the totals the file states, the zero included.
    TSolicitacaoOdonto lido;
    {
        // Only two totals are changed. The third keeps the 15.50 that the writer gave it and must
        // also survive the round trip.
        const QString xml = troca(troca(escrito, "valorTotalProc", "999.99"), "valorTotalFranquia", "0.00");
        // The document and the decoder end with this block while the request lives on, so the
        // checks after it rest only on what was copied into the request.
        const TDocumentoTISS doc(BytesDoTexto(xml));
        TSolicitacaoOdontologiaDecoder d;
        d.setXmlDocument(doc);
        // The decoder fills the caller's object, so the document and the target must both be set
        // before Decode runs.
        d.SetSolicitacao(&lido);
        d.Decode();
    }
    // The request gives the total the file stated, while the list of procedures goes on adding its
    // lines, 1100 + 50. The two may differ, and neither overwrites the other.
    EXPECT_EQ(lido.TotalProcedimentos(), Valor("999.99"));
    EXPECT_EQ(lido.Procedimentos.TotalProcedimentos(), Valor("1150.00"));
    const QString reescrito = Pedido(lido);
    EXPECT_TRUE(reescrito.contains(QStringLiteral("<ans:valorTotalProc>999.99</ans:valorTotalProc>")));
    // The zero must be written as a stated value: dropped, it would come back as the 20.00 of the
    // lines the next time the file is read.
    EXPECT_TRUE(reescrito.contains(QStringLiteral("<ans:valorTotalFranquia>0.00</ans:valorTotalFranquia>")));
    EXPECT_TRUE(reescrito.contains(QStringLiteral("<ans:qtdTotalUS>15.50</ans:qtdTotalUS>")));
}

TEST_F(SolicitacoesPreview, LoteDeTresSituacoesIniciaisImprimeCadaAnexoEmSuasPaginas)
{
    TAberta a(LoteSituacoes(3));
    ASSERT_TRUE(dynamic_cast<TAnexoSituacaoInicialPreview *>(a.preview.get()));
    // One layout serves the whole lot, so there is one prepared report; the three annexes show in
    // its number of pages.
    ASSERT_EQ(a.paginas.size(), 1u);
    const TPdfLido pdf = a.Pdf(0, QStringLiteral("lote-anexos-situacao-inicial"));
    ASSERT_EQ(pdf.Paginas, 3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(pdf.Textos[size_t(k)].contains(QStringLiteral("SI-%1").arg(k + 1))) << k;
        EXPECT_TRUE(pdf.Textos[size_t(k)].contains(QStringLiteral("Obs anexo %1").arg(k + 1))) << k;
        // Nothing of the annex before.
        if (k > 0) {
            // One layout object prints the annexes one after another, so a field that is not
            // renewed would carry the text of the annex before.
            EXPECT_FALSE(pdf.Textos[size_t(k)].contains(QStringLiteral("Obs anexo %1").arg(k))) << k;
        }
    }
}

TEST_F(SolicitacoesPreview, OsDentesDeCadaSituacaoFicamNoDocumentoEVaoParaAsSuasCelulas)
{
    // Each annex its own teeth, so a cell filled from another annex shows.
    const struct {
        // Six different teeth, two for each annex. No cell text occurs twice in the table, so any
        // cell found on a page points to one annex only.
        const char *dente, *condicao;
    } dentes[][2] = {{{"18", "A"}, {"11", "H"}}, {{"55", "E"}, {"85", "C"}}, {{"48", "R"}, {"38", "A"}}};
    auto writer = TSituacaoInicialAnexoXmlWriterFactory::NewSituacaoInicialAnexoXmlWriter(Contexto());
    QString anexos;
    for (int k = 0; k < 3; ++k) {
        TSituacaoInicial s;
        SituacaoInicial(s, k + 1);
        // The helper brings teeth of its own; they are cleared so that the annex holds just the
        // two of the table.
        s.SituacaoClinica.Clear();
        for (const auto &d : dentes[k]) {
            TSituacaoClinica *c = s.SituacaoClinica.Add();
            c->ElementoDentario = QString::fromLatin1(d.dente);
            c->CondicaoClinica = QString::fromLatin1(d.condicao);
        }
        // The writer gives the content of the annex without its outer element, which is added
        // here. One writer serves the three annexes in turn.
        anexos += QStringLiteral("<ans:anexoSituacaoInicial>") + TextoDe(*writer, s) + QStringLiteral("</ans:anexoSituacaoInicial>");
    }
    TAberta a(LoteAnexos(anexos));
    const auto *p = dynamic_cast<TAnexoSituacaoInicialPreview *>(a.preview.get());
    ASSERT_TRUE(p);
    ASSERT_EQ(p->Model().Count(), 3);
    // The model must hold each annex without its teeth, which stay in the document until they are
    // printed. The pages below then show that the printing still finds them there.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(p->Model()[k]->SituacaoClinica.Count(), 0) << "teeth held decoded beside the document";
    const TPdfLido pdf = a.Pdf(0);
    ASSERT_EQ(pdf.Paginas, 3);
    for (int k = 0; k < 3; ++k)
        for (int outro = 0; outro < 3; ++outro)
            for (const auto &d : dentes[outro]) {
                const QString celula = QStringLiteral("%1 - %2").arg(QLatin1String(d.dente), QLatin1String(d.condicao));
                // Every page is asked for every annex's cells, 3 * 3 * 2 = 18 checks, and "18 - A"
                // may be on the first page only. Looking just for a page's own teeth would miss a
                // cell filled from a neighbour.
                EXPECT_EQ(pdf.Textos[size_t(k)].contains(celula), outro == k) << k << " " << qPrintable(celula);
            }
}

// Each kind of lot must open with the single tab of its annex. The bodies are built by lambdas
// called on the spot, so each annex object lives only as long as it takes to write it.
TEST_F(SolicitacoesPreview, LotesDeAnexosClinicosMostramOPrimeiroAnexo)
{
    const struct {
        const char *elemento;
        QString corpo;
        QString titulo;
        QString valor;
    } casos[] = {
        {"anexoSolicitacaoQuimio",
         [] {
             TAnexoQuimioterapia q;
             // Twelve drugs, and the text looked for is the last of them, so the list must be
             // printed to its end.
             Quimioterapia(q, 12, QStringLiteral("LQ-1"));
             return AnexoEscrito(q);
         }(),
         kQuimio, QStringLiteral("DROGA 12")},
        {"anexoSolicitacaoRadio",
         [] {
             TAnexoRadioterapia r;
             Radioterapia(r, 1, QStringLiteral("LR-1"));
             return AnexoEscrito(r);
         }(),
         kRadio, QStringLiteral("Obs radio & <r>")},
        {"anexoSolicitacaoOPME",
         [] {
             TAnexoOrteseProteseMedicamento o;
             OPME(o, 2, QStringLiteral("LO-1"));
             return AnexoEscrito(o);
         }(),
         kOPME, QStringLiteral("PLACA 2")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.elemento);
        TAberta a(LoteAnexoClinico(c.elemento, c.corpo));
        ASSERT_TRUE(a.base);
        EXPECT_EQ(a.Abas(), QStringList{c.titulo});
        EXPECT_TRUE(a.Pdf(0).Tudo().contains(c.valor));
    }
}

TEST_F(SolicitacoesPreview, MensagensDoPrestadorVaoCadaUmaAoSeuFormulario)
{
    using T = TPedidoPrestador;
    // Payment and analysis share one preview class and one title, so these two cases are told
    // apart only by the texts expected on the page.
    const struct {
        QString xml;
        // A reference can be kept because type_info objects last as long as the program.
        const std::type_info &preview;
        QString titulo;
        QStringList textos;
        QString foto;
    } casos[] = {
        {PedidoPrestador(T::Elegibilidade),
         typeid(TVerificaElegibilidadePreview), QStringLiteral("Verifica Elegibilidade"),
         {QStringLiteral("4068&<1"), QStringLiteral("0012&<345"), QStringLiteral("__/__/____")},
         QStringLiteral("verifica-elegibilidade")},
        {PedidoPrestador(T::Comunicacao),
         typeid(TComunicacaoInternacaoPreview), QStringLiteral("Comunicação Internação"),
         {QStringLiteral("0012&<345"), QStringLiteral("20/11/2026"), QStringLiteral("A - Alta"),
          QStringLiteral("12 -")},
         QStringLiteral("comunicacao-internacao")},
        {PedidoPrestador(T::StatusProtocolo),
         typeid(TSolicitacaoStatusProtocoloPreview), QStringLiteral("Solicitação Status de Protocolo"),
         {QStringLiteral("P&<123"), QStringLiteral("4068&<1")}, QStringLiteral("status-protocolo")},
        {PedidoPrestador(T::StatusAutorizacao),
         typeid(TSolicitacaoStatusAutorizacaoPreview), QStringLiteral("Solicitação Status Autorização"),
         {QStringLiteral("G&<2026-1"), QStringLiteral("0012&<345")},
         QStringLiteral("status-autorizacao")},
        {PedidoPrestador(T::StatusRecurso),
         typeid(TSolicitacaoStatusRecursoGlosaPreview), QStringLiteral("Solicitação Status de Recurso de Glosa"),
         {QStringLiteral("R&<77")}, QStringLiteral("status-recurso-glosa")},
        {PedidoPrestador(T::Pagamento),
         typeid(TSolicitacaoDemonstrativoRetornoPreview), QStringLiteral("Solicitação Demonstrativo Retorno"),
         {QStringLiteral("202405"), QStringLiteral("01/12/2026")}, QStringLiteral("demonstrativo-retorno")},
        {PedidoPrestador(T::Analise),
         typeid(TSolicitacaoDemonstrativoRetornoPreview), QStringLiteral("Solicitação Demonstrativo Retorno"),
         {QStringLiteral("Demonstrativo de análise da conta médica"), QStringLiteral("12"), QStringLiteral("34&<")}, QString()},
        {PedidoPrestador(T::Cancelamento),
         typeid(TSolicitacaoCancelaGuiaPreview), QStringLiteral("Solicitação Cancelamento de Guias"),
         {QStringLiteral("G&<1"), QStringLiteral("OP&<1"), QStringLiteral("G&<2")}, QStringLiteral("cancela-guia")},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.titulo.toStdString());
        TAberta a(caso.xml);
        ASSERT_TRUE(a.base);
        // Compares the exact class; a dynamic_cast would also accept a class derived from the
        // expected one.
        EXPECT_EQ(typeid(*a.preview), caso.preview);
        EXPECT_EQ(a.Abas(), QStringList{caso.titulo});
        const TPdfLido pdf = a.Pdf(0, caso.foto);
        ASSERT_EQ(pdf.Paginas, 1);
        NoPdf(pdf, caso.textos);
        EXPECT_FALSE(pdf.Tudo().contains(QStringLiteral("1899")));
        EXPECT_FALSE(pdf.Tudo().contains(QStringLiteral("Cancelmanto")));
    }
}

// The 4.xx request names its beneficiary by card only: the local guide of
// the same number completes the request and, by the guide each annex
// refers to, the annex; what the message carries stays.
TEST_F(SolicitacoesPreview, PedidoEAnexosCompletadosPelaGuiaLocal)
{
    // The rows go in through the program's own connection, which is where the preview looks for
    // the local guide.
    SqlQuery q(GetConfig().Conexao());
    q.exec(QStringLiteral("INSERT INTO OPERADORA (ID_OPERADORA, REGISTRO_ANS, CNPJ, NOME_FANTASIA, RAZAO_SOCIAL, ATIVO) "
                          "VALUES (900046, '309222', '99999999309222', 'Op', 'Op', 'S')"));
    // The blanks around the name are there on purpose: the form must print it trimmed.
    q.exec(QStringLiteral("INSERT INTO BENEFICIARIO (ID_BENEFICIARIO, ID_OPERADORA, NUMERO_CARTEIRA, NOME) VALUES "
                          "(900046, 900046, '0012345678', ' Maria Local ')"));
    q.exec(QStringLiteral("INSERT INTO BENEFICIARIO (ID_BENEFICIARIO, ID_OPERADORA, NUMERO_CARTEIRA, NOME) VALUES "
                          "(900047, 900046, 'CART-AQ-9', 'Paciente do Anexo')"));
    // Two guides with different beneficiaries: "SP&<1" has the number of the request and
    // "REF-AQ-9" the one the annex refers to. The number is bound as a parameter, so its & and <
    // reach the table unchanged.
    for (const auto &[id, numero, beneficiario] : {std::tuple{900046, "SP&<1", 900046}, std::tuple{900047, "REF-AQ-9", 900047}})
        q.exec(QStringLiteral("INSERT INTO GUIA (ID_GUIA, TIPO_GUIA, VERSAO_TISS, ID_OPERADORA, ID_BENEFICIARIO, "
                              "NRO_GUIA_PRESTADOR) VALUES (?, 'SP', 430, 900046, ?, ?)"),
               {id, beneficiario, QString::fromLatin1(numero)});
    TSolicitacaoSPSADT s;
    SPSADT(s, 1);
    Quimioterapia(s.AnexoQuimioterapia, 1, QStringLiteral("AQ-9"));
    TAberta a(Pedido(s));
    EXPECT_EQ(a.paginas[0].TextsOf(QStringLiteral("Campo10")), QStringList{QStringLiteral("Maria Local")});
    // The card number came in the message and must stay as it was there.
    EXPECT_EQ(a.paginas[0].TextsOf(QStringLiteral("Campo8")), QStringList{QStringLiteral("0012345678")});
    // Index 2 is the chemotherapy annex although the OPME annex before it is empty. Its patient
    // differs from that of the request, so the name shows that the annex was completed from its
    // own guide and not from the request's.
    EXPECT_EQ(a.paginas[2].TextsOf(QStringLiteral("Campo8")), QStringList{QStringLiteral("Paciente do Anexo")});
    EXPECT_TRUE(notify.Texts().isEmpty());
}

// A request of no known kind or an annex of no known kind gets no family
// preview: the message is shown as foreign XML. A lot without any annex
// is refused with the reason, as the identification refuses it.
TEST_F(SolicitacoesPreview, PedidoOuAnexoDeTipoDesconhecidoVaoAoXmlEstrangeiro)
{
    // The encoders take the inner XML as text, which is how an element of unknown kind gets into
    // an otherwise normal envelope. These messages skip the schema check the other tests use,
    // since the schema would not know the element.
    TSolicitacaoProcedimentosEncoder pedido(Contexto());
    pedido.GuiasTISS = QStringLiteral("<ans:outraSolicitacao/>");
    TLoteAnexosEncoder outro(Contexto());
    outro.NumeroLote = 15;
    outro.AnexosTISS = QStringLiteral("<ans:outroAnexo/>");
    for (const QString &xml : {Envelope(pedido), Envelope(outro)}) {
        TMensagemPreview m;
        m.Carrega(xml);
        const auto preview = m.NewPreview();
        // The foreign preview is the fallback, not an error: nothing is thrown for an unknown
        // kind.
        EXPECT_TRUE(dynamic_cast<TForeignXmlPreview *>(preview.get())) << typeid(*preview).name();
    }
    // The text of the annexes is left unset here, so the lot has a number and no annex at all.
    // Loading it must work; the refusal comes only when the preview is asked for.
    TLoteAnexosEncoder vazio(Contexto());
    vazio.NumeroLote = 15;
    TMensagemPreview m;
    m.Carrega(Envelope(vazio));
    EXPECT_THROW(m.NewPreview(), EVelmorante);
}

// The notice names its beneficiary by card only; where the installation has
// the client table, the client of that card completes the empty name.
TEST_F(SolicitacoesPreview, ComunicacaoCompletadaPelaTabelaDeClientesQuandoElaExiste)
{
    using namespace SolicitacoesTeste;
    TComunicacaoInternacao com;
    Preencher(com);
    // Seven digits chosen to match the client rows below: without its leading zeros the card reads
    // 12345, that is 123 followed by 45.
    com.Beneficiario.NumeroCarteira = QStringLiteral("0012345");
    const auto c = Contexto();
    auto encoder = std::make_unique<TComunicaInternacaoEncoder>(c);
    // Two steps are needed: the writer turns the notice into the XML of the request, and the
    // encoder puts it into the transaction that Envelope closes and Valida checks.
    encoder->Solicitacao = TComunicacaoInternacaoXmlWriterFactory::NewComunicacaoInternacaoXmlWriter(c, &com)->AsXML();
    const QString xml = Valida(Envelope(*encoder));
    // Without the table nothing is looked up and nothing is said.
    EXPECT_EQ(TAberta(xml).paginas[0].TextsOf(QStringLiteral("Campo1")).join(u'|').trimmed(), QString());
    EXPECT_TRUE(notify.Texts().isEmpty());

    SqlQuery q(GetConfig().Conexao());
    q.exec(QStringLiteral("CREATE TABLE GENACLI (CODIGO VARCHAR(20), SEQUENCIA VARCHAR(2), NOME VARCHAR(60), CGCOUCPF BIGINT)"));
    q.exec(QStringLiteral("INSERT INTO GENACLI (CODIGO, SEQUENCIA, NOME, CGCOUCPF) VALUES ('123', '45', ' Cliente Local ', 0)"));
    // A decoy: 1234 followed by 5 also reads 12345. Comparing only the joined digits would match
    // both rows, while the test expects the client whose SEQUENCIA holds the last two digits of
    // the card.
    q.exec(QStringLiteral("INSERT INTO GENACLI (CODIGO, SEQUENCIA, NOME, CGCOUCPF) VALUES ('1234', '5', 'Outro', 0)"));
    // The same message is opened again, and the table created since the first opening must now be
    // found. The name is expected without the blanks it has in the row.
    EXPECT_EQ(TAberta(xml).paginas[0].TextsOf(QStringLiteral("Campo1")), QStringList{QStringLiteral("Cliente Local")});
    EXPECT_TRUE(notify.Texts().isEmpty()) << notify.Texts().join(u'|').toStdString();
}
