// The printed forms of the insurer's answers, from hand-built messages that
// validate against their version's schema, exported the way the viewer
// exports them (one PDF per form, in tab order) and read back with poppler.
// The first page of each form that prints is kept under screenshots/.
#include "PdfLido.h"
#include "ui/viewer/MensagensDoVisualizador.h"
#include "ui/support/ModalHelper.h"
#include "ui/support/NotifyRecorder.h"

#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "platform/Connection.h"
#include "reports/layouts/uqrProtocoloRecebimento.h"
#include "reports/layouts/uqrProtocoloRecebimentoAnexo.h"
#include "reports/layouts/uqrReciboComunicacao.h"
#include "reports/layouts/uqrRespostaElegibilidade.h"
#include "reports/layouts/uqrRespostaSolicitacao.h"
#include "support/TestEnvironment.h"
#include "tiss/RespostasFixture.h"
#include "tiss/readers/uRecibosXMLReader.h"
#include "viewer/MensagemPreview.h"
#include "viewer/uProtocoloRecebimentoPreview.h"
#include "viewer/uRecibosPreview.h"
#include "viewer/uRespostaSolicitacaoPreview.h"
#include "viewer/ufrmPreview.h"

#include <QTabWidget>
#include <QTest>

#include <typeinfo>

#include <functional>

using namespace Resposta;
using pdf_lido::TPdfLido;

namespace {

// ASSERT_TRUE leaves this function only, so a PDF that does not load marks the test as failed
// while the caller carries on with its next form. The first page is rendered at 110 dpi, and
// mkpath also succeeds when the folder is already there.
void Foto(const QByteArray &pdf, const QString &nome)
{
    std::unique_ptr<Poppler::Document> doc = Poppler::Document::loadFromData(pdf);
    ASSERT_TRUE(doc && doc->numPages() > 0);
    const QString pasta = TestEnv::BinaryDir() + QStringLiteral("/screenshots");
    QDir().mkpath(pasta);
    EXPECT_TRUE(doc->page(0)->renderToImage(110, 110).save(pasta + QStringLiteral("/layout-%1.png").arg(nome)));
}

// A PDF read back page by page in reading order (lines top to bottom).
TPdfLido Le(const QByteArray &bytes)
{
    // LePdf supplies the page count and the other page data; what follows replaces the texts
    // alone. If Poppler cannot load the bytes, the result of LePdf is returned as it came.
    TPdfLido pdf = pdf_lido::LePdf(bytes);
    std::unique_ptr<Poppler::Document> doc = Poppler::Document::loadFromData(bytes);
    if (!doc) return pdf;
    // Textos needs an entry for each page that Paginas counts. Since simplified() joins lines with
    // single spaces, an expected text may run across boxes, from the last caption of one row into
    // the values of the next.
    for (int i = 0; i < pdf.Paginas; ++i) pdf.Textos[size_t(i)] = doc->page(i)->text(QRectF()).simplified();
    return pdf;
}

// The message through the viewer's export; each form read back. Foto names
// the pictures of the forms that print something.
std::vector<TPdfLido> Exporta(const QString &xml, const QString &foto = {})
{
    // Streams are read back in the order the export gives them, so index i of the result is form i
    // of the message, and the tests pick forms by that index.
    std::vector<QByteArray> streams;
    TMensagemPreview().SavePdfFromString(streams, xml);
    std::vector<TPdfLido> out;
    for (size_t i = 0; i < streams.size(); ++i) {
        out.push_back(Le(streams[i]));
        // The answer's own form, and the annex forms that print an annex.
        const QString texto = out.back().Tudo();
        // Without a name in foto no picture is taken. The first form takes the name alone and the
        // others add their index: with "autorizacao-anexos", form 0 is saved as
        // layout-autorizacao-anexos.png and form 2 as layout-autorizacao-anexos-2.png. A later
        // form counts as printing an annex when it shows one of the two beneficiary numbers the
        // fixtures use.
        if (!foto.isEmpty() && (i == 0 || texto.contains(QStringLiteral("0001234500")) || texto.contains(QStringLiteral("0009990000"))))
            Foto(streams[i], foto + (i == 0 ? QString() : QStringLiteral("-%1").arg(i)));
    }
    return out;
}

// Builds the insurer's message and compares its schema errors with an empty string, so a failure
// prints the errors themselves. It is an EXPECT, so the XML is returned even when invalid and the
// test runs on, showing both the schema error and its effect on the form.
QString Valida(int v, const char *tipo, const QString &corpo)
{
    const QString xml = MensagemOperadora(v, QString::fromLatin1(tipo), corpo);
    EXPECT_EQ(ErrosXSD(xml, VersaoTISSArquivo(v)), QString()) << tipo << ' ' << v;
    return xml;
}

// Each text present; the page's text is shown when one is missing.
void Contem(const TPdfLido &pdf, const QStringList &textos)
{
    const QString tudo = pdf.Tudo();
    for (const QString &t : textos)
        EXPECT_TRUE(tudo.contains(t)) << "sem \"" << t.toStdString() << "\" em: " << tudo.toStdString();
}

// This is a plain substring search, so the texts given must be distinctive enough not to turn up
// inside another value. A PDF that yielded no text also passes, so absence alone does not tell
// that a form was printed.
void Ausentes(const TPdfLido &pdf, const QStringList &textos)
{
    for (const QString &t : textos) EXPECT_FALSE(pdf.Tudo().contains(t)) << "\"" << t.toStdString() << "\" não devia estar";
}

// GoogleTest builds a new fixture for each test, so neither the program folder nor the recorded
// notifications carry over from one test to the next.
class LayoutsRespostas : public ::testing::Test {
protected:
    // Declared before the recorder, so the folder is set up first and taken down last.
    TestEnv::ProgramFolder folder;
    NotifyRecorder notify;
};

} // namespace

TEST_F(LayoutsRespostas, AutorizacoesDeCadaTipoNasDuasMensagens)
{
    const int v = 430;
    // This list and the next are required of all the cases in the table, whichever message carries
    // the answer and whichever service it authorises. What differs between the forms goes in the
    // table's own columns.
    const QStringList comuns = {QStringLiteral("G-1001"), QStringLiteral("OP-77"), QStringLiteral("01/03/2026"),
                                QStringLiteral("SENHA42"), QStringLiteral("01/04/2026"), QStringLiteral("0001234500"),
                                QStringLiteral("4068"), QStringLiteral("Procedimentos ou Itens Assistenciais Autorizados")};
    // The dash in "1001 -" matters: the guide number G-1001 also contains 1001 and would satisfy a
    // search for the bare code.
    const QStringList medicas = {QStringLiteral("MARIA DA SILVA"), QStringLiteral("7654321"), QStringLiteral("CONSULTA EM CONSULTORIO"),
                                 // quantities with their decimals, money with two
                                 QStringLiteral("2,00"), QStringLiteral("1,00"), QStringLiteral("3,00"), QStringLiteral("150,00"),
                                 QStringLiteral("75,00"), QStringLiteral("ANV1"), QStringLiteral("REF1"), QStringLiteral("AF1"),
                                 QStringLiteral("51 - Glosas Guia"), QStringLiteral("1001 -"), QStringLiteral("1801 -"),
                                 QStringLiteral("52 - Glosas Item Guia"), QStringLiteral("1802 - QUANTIDADE ACIMA"),
                                 QStringLiteral("50 - Observação"), QStringLiteral("AUTORIZADO EM PARTE")};
    // This caption is required in the admission answer of RESPOSTA_SOLICITACAO and forbidden in
    // the status form of the same admission, so it is what tells the two layouts apart.
    const QString admissao = QStringLiteral("18 - Data Provável Admissão");
    // The container is the element that wraps the answer, formas the number of PDFs the export
    // must give, mais the texts to be found besides the shared lists, and menos those that must
    // not appear on the first form.
    const struct {
        const char *tipo, *container;
        QString resposta;
        const char *titulo;
        size_t formas;
        QStringList mais, menos;
    } casos[] = {
        {"RESPOSTA_SOLICITACAO", "autorizacaoServicos", AutorizacaoServico(v), "Autorização Solicitação Serviço", 3,
         {QStringLiteral("17 - Status Solicitacao")}, {admissao}},
        {"RESPOSTA_SOLICITACAO", "autorizacaoServicos", AutorizacaoInternacao(v), "Autorização Solicitação Internação", 3,
         {admissao, QStringLiteral("10/03/2026"), QStringLiteral("20 - Acomodação Autorizada"), QStringLiteral("02")}, {}},
        {"RESPOSTA_SOLICITACAO", "autorizacaoServicos", AutorizacaoProrrogacao(v), "Autorização Solicitação Prorrogação", 3,
         {QStringLiteral("60 - Contratado"), QStringLiteral("61 - Justificativa"), QStringLiteral("PRORROGADO"),
          QStringLiteral("19 - Acomodação Autorizada"), QStringLiteral("09")},
         {admissao}},
        {"STATUS_AUTORIZACAO", "situacaoAutorizacao", AutorizacaoServico(v), "Situação Autorização Serviço", 3, {}, {admissao}},
        // The status of an admission prints the base's boxes only.
        {"STATUS_AUTORIZACAO", "situacaoAutorizacao", AutorizacaoInternacao(v), "Situação Autorização Internação", 3, {},
         {admissao, QStringLiteral("10/03/2026")}},
        {"STATUS_AUTORIZACAO", "situacaoAutorizacao", AutorizacaoProrrogacao(v), "Situação Autorização Prorrogação", 3, {},
         {QStringLiteral("61 - Justificativa")}},
    };
    // Numbers the pictures from 1, because the cases share one prefix and would otherwise
    // overwrite each other's files.
    int n = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.titulo);
        const auto pdfs = Exporta(Valida(v, c.tipo, E(c.container, c.resposta)), QStringLiteral("autorizacao-%1").arg(++n));
        // The size is asserted before pdfs[0] is touched, since indexing a shorter vector would be
        // undefined. A failed ASSERT ends the whole test, so the cases after it are not run.
        ASSERT_EQ(pdfs.size(), c.formas);
        ASSERT_EQ(pdfs[0].Paginas, 1);
        EXPECT_TRUE(pdfs[0].Paisagem[0]);
        Contem(pdfs[0], QStringList{QString::fromUtf8(c.titulo)} + comuns + medicas + c.mais);
        Ausentes(pdfs[0], c.menos);
        // The procedure's description is listed twice on purpose: it is expected once after the
        // guide's reasons, among the authorised items, and again after the 1802 reason, before the
        // observation.
        pdf_lido::NaOrdem(pdfs[0].Tudo(), {QStringLiteral("51 - Glosas Guia"), QStringLiteral("CONSULTA EM CONSULTORIO"),
                                           QStringLiteral("1802 - QUANTIDADE ACIMA"), QStringLiteral("CONSULTA EM CONSULTORIO"),
                                           QStringLiteral("AUTORIZADO EM PARTE")});
    }

    // The authorised annexes print after the answer, in their own forms.
    const auto comAnexos = Exporta(Valida(v, "RESPOSTA_SOLICITACAO", E("autorizacaoServicos", AutorizacaoServico(v, true))),
                                   QStringLiteral("autorizacao-anexos"));
    // The export gives three forms with the annexes and three without them, as the second size
    // check shows. Whether an annex was printed is therefore read from the content of forms 1 and
    // 2 and not from the number of PDFs.
    ASSERT_EQ(comAnexos.size(), 3u);
    Contem(comAnexos[1], {QStringLiteral("PLANO A"), QStringLiteral("0001234500")});
    Contem(comAnexos[2], {QStringLiteral("0001234500")});
    const auto semAnexos = Exporta(Valida(v, "RESPOSTA_SOLICITACAO", E("autorizacaoServicos", AutorizacaoServico(v, false))));
    ASSERT_EQ(semAnexos.size(), 3u);
    Ausentes(semAnexos[1], {QStringLiteral("0001234500")});
    Ausentes(semAnexos[2], {QStringLiteral("0001234500")});
    // The recorder belongs to the fixture, so this covers every export made above: none of them
    // may have raised a notification.
    EXPECT_TRUE(notify.Texts().isEmpty()) << notify.Texts().join(u'\n').toStdString();
}

TEST_F(LayoutsRespostas, AutorizacaoOdontologicaNasDuasMensagens)
{
    // Two versions by two messages make four exports. The version and the message type both go
    // into the picture's name, so each export keeps its own file.
    for (const int v : {350, 430}) {
        for (const auto &[tipo, container, titulo] :
             {std::tuple{"RESPOSTA_SOLICITACAO", "autorizacaoServicos", "Resposta Solicitação Odonto"},
              std::tuple{"STATUS_AUTORIZACAO", "situacaoAutorizacao", "Situação Autorização Odontológica"}}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(v).arg(QLatin1String(tipo)).toStdString());
            const auto pdfs = Exporta(Valida(v, tipo, E(container, AutorizacaoOdonto(v))),
                                      QStringLiteral("autorizacao-odonto-%1-%2").arg(v).arg(QLatin1String(tipo)));
            // The dental answer has a single form, while the medical answers come with two annex
            // forms after the first.
            ASSERT_EQ(pdfs.size(), 1u);
            Contem(pdfs[0], {QString::fromUtf8(titulo), QStringLiteral("JOAO DENTE"), QStringLiteral("SENHA42"),
                                      QStringLiteral("15 - Status Solicitacao"), QStringLiteral("81000065"), QStringLiteral("11"),
                                      QStringLiteral("AS"), QStringLiteral("OL"), QStringLiteral("2,00"), QStringLiteral("12,50"),
                                      QStringLiteral("80,00"), QStringLiteral("10,00"), QStringLiteral("26 - Glosas Guia"),
                                      QStringLiteral("1001 -"), QStringLiteral("27 - Glosas Item Guia"), QStringLiteral("1801 -"),
                                      QStringLiteral("1802 -")});
            // The observation box is required of the medical forms in the test above. Here it must
            // be missing, which shows that the dental answer did not fall into a medical layout.
            Ausentes(pdfs[0], {QStringLiteral("50 - Observação")});
        }
    }
}

TEST_F(LayoutsRespostas, RespostaDeErroDeCadaTipoMostraCodigoETexto)
{
    const int v = 350;
    // An error does not tell which kind of answer it stands for, so the titles expected here are
    // those of the form used in its place: the service form for the two authorisation messages and
    // the medical form for the two protocol messages. The eligibility, communication receipt and
    // annex receipt messages keep their own form.
    const struct {
        const char *tipo;
        QString corpo;
        const char *titulo;
        QStringList mais;
    } casos[] = {
        {"RESPOSTA_SOLICITACAO", E("autorizacaoServicos", Erro()), "Autorização Solicitação Serviço", {QStringLiteral("51 - Glosas Guia")}},
        {"STATUS_AUTORIZACAO", E("situacaoAutorizacao", Erro()), "Situação Autorização Serviço", {QStringLiteral("51 - Glosas Guia")}},
        // The insurer's register from the message's header: the error carries none.
        {"PROTOCOLO_RECEBIMENTO", E("recebimentoLote", Erro()), "Protocolo de Recebimento Médico",
         {QStringLiteral("Glosas:"), QStringLiteral("Registro ANS: 005711")}},
        {"SITUACAO_PROTOCOLO", E("situacaoProtocolo", Erro()), "Situação Protocolo Médico",
         {QStringLiteral("Glosas:"), QStringLiteral("Registro ANS: 005711")}},
        // The error of the protocol's lot.
        {"SITUACAO_PROTOCOLO", SituacaoProtocolo(v, false, Erro()), "Situação Protocolo Médico",
         {QStringLiteral("Glosas:"), QStringLiteral("Registro ANS: 005711")}},
        {"SITUACAO_ELEGIBILIDADE", E("respostaElegibilidade", ErroDaVersao(v)), "Resposta Elegibilidade",
         {QStringLiteral("6 - Código"), QStringLiteral("NÃO")}},
        {"RECIBO_COMUNICACAO", E("reciboComunicacao", ErroDaVersao(v)), "Recibo Comunicação Internação",
         {QStringLiteral("11 - Erro"), QStringLiteral("NÃO")}},
        // Nothing but the error: the header's register, the date placeholder and no annex.
        {"PROTOCOLO_RECEBIMENTO_ANEXO", E("recebimentoAnexo", Erro()), "Protocolo Recebimento Anexo",
         {QStringLiteral("9 - Código Glosa"), QStringLiteral("5 - Qtde Anexos 005711 __/__/____ 0")}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        const auto pdfs = Exporta(Valida(v, c.tipo, c.corpo), QStringLiteral("erro-%1").arg(QLatin1String(c.tipo)));
        // The table mixes messages with different numbers of forms, so the check asks for at least
        // one and reads the first, where the error is printed.
        ASSERT_FALSE(pdfs.empty());
        ASSERT_GE(pdfs[0].Paginas, 1);
        // The code and its text are required in all the cases. The texts in mais then tie them to
        // the box or caption that each form uses for its reasons.
        Contem(pdfs[0], QStringList{QString::fromUtf8(c.titulo), QStringLiteral("1001"),
                                             QStringLiteral("NUMERO DA CARTEIRA INVALIDO")} + c.mais);
    }
}

TEST_F(LayoutsRespostas, ProtocoloDeRecebimentoMedicoEOdontologico)
{
    const int v = 350;
    // The flag of ProtocoloRecebimento picks the kind of guides: false for the medical protocol,
    // true for the dental one exported further down. The message type is the same for both, so the
    // form has to be chosen from the content.
    const auto medico = Exporta(Valida(v, "PROTOCOLO_RECEBIMENTO", ProtocoloRecebimento(v, false)), QStringLiteral("protocolo-medico"));
    ASSERT_EQ(medico.size(), 1u);
    ASSERT_EQ(medico[0].Paginas, 1);
    EXPECT_TRUE(medico[0].Paisagem[0]);
    const QString m = medico[0].Tudo();
    // The amounts agree with one another: in a guide, 100,00 processed less 20,00 refused leaves
    // 80,00 released, and three guides of 100,00 match the 300,00 of the protocol. Caption and
    // value are searched as one text, so a value printed beside the wrong caption fails.
    Contem(medico[0], {QStringLiteral("Protocolo de Recebimento Médico"), QStringLiteral("Registro ANS: 005711"),
                                QStringLiteral("Contratado: 4068"), QStringLiteral("CLINICA BOA VISTA"),
                                QStringLiteral("Lote: 123456789012"), QStringLiteral("20/02/2026"),
                                QStringLiteral("Protocolo: 12345678901"), QStringLiteral("1301 TIPO, 1001 CARTEIRA"),
                                QStringLiteral("OP-9"), QStringLiteral("MARIA DA SILVA"), QStringLiteral("08:00:00"),
                                QStringLiteral("09:30:00"), QStringLiteral("036"), QStringLiteral("1,50"), QStringLiteral("10,00"),
                                QStringLiteral("15,00"), QStringLiteral("1,0"),
                                // each guide total with its caption
                                QStringLiteral("Valor Processado Guia: 100,00"), QStringLiteral("Valor Liberado Guia: 80,00"),
                                QStringLiteral("Valor Glosa Guia: 20,00"), QStringLiteral("Total Protocolo: 300,00")});
    // Each line, its reasons on rows of their own, the guide's total; guide after guide.
    pdf_lido::NaOrdem(m, {QStringLiteral("GP1"), QStringLiteral("1001 CARTEIRA"), QStringLiteral("CONSULTA EM CONSULTORIO"),
                          QStringLiteral("1801 PROC"), QStringLiteral("1802 SEXO"), QStringLiteral("Valor Glosa Guia: 20,00"),
                          QStringLiteral("GP2"), QStringLiteral("GP3"), QStringLiteral("Total Protocolo:")});

    const auto odonto = Exporta(Valida(v, "PROTOCOLO_RECEBIMENTO", ProtocoloRecebimento(v, true)), QStringLiteral("protocolo-odonto"));
    ASSERT_EQ(odonto.size(), 1u);
    // The dental form prints the protocol's reasons as codes, "1301, 1001", where the medical one
    // above adds their texts, "1301 TIPO, 1001 CARTEIRA". The same holds for the reasons of the
    // lines, joined here as "1801, 1802".
    Contem(odonto[0], {QStringLiteral("Protocolo de Recebimento Odontológico"), QStringLiteral("Glosas: 1301, 1001"),
                                QStringLiteral("JOAO DENTE"), QStringLiteral("0009990000"), QStringLiteral("81000065"),
                                QStringLiteral("1,00"), QStringLiteral("1,50"), QStringLiteral("4,00"), QStringLiteral("40,00"),
                                QStringLiteral("1801, 1802"), QStringLiteral("Valor Processado Guia: 100,00"),
                                QStringLiteral("Valor Glosa Guia: 20,00"), QStringLiteral("Valor Liberado Guia: 80,00"),
                                QStringLiteral("Valor total protocolo: 300,00")});
    pdf_lido::NaOrdem(odonto[0].Tudo(), {QStringLiteral("GP1"), QStringLiteral("GP2"), QStringLiteral("GP3")});
}

TEST_F(LayoutsRespostas, SituacaoDoProtocoloImprimeStatusETotaisDoLote)
{
    const int v = 350;
    // The lot's totals apart from its guides' (100, 20, 80 each).
    const auto totais = [](QString xml) {
        // The new totals are three times those of one guide: 3 x 100 = 300, 3 x 20 = 60 and 3 x 80
        // = 240. With the two sets different, a form that prints a guide's total in the protocol's
        // place is caught. The search text must match the fixture's XML character for character,
        // because replace() leaves the message as it was when it finds nothing.
        return xml.replace(QStringLiteral("<ans:valorTotalLote><ans:valorProcessado>100.00</ans:valorProcessado><ans:valorGlosa>20.00"
                                          "</ans:valorGlosa><ans:valorLiberado>80.00</ans:valorLiberado>"),
                           QStringLiteral("<ans:valorTotalLote><ans:valorProcessado>300.00</ans:valorProcessado><ans:valorGlosa>60.00"
                                          "</ans:valorGlosa><ans:valorLiberado>240.00</ans:valorLiberado>"));
    };
    // The schema check runs on the message as the fixture builds it. The totals are changed
    // afterwards, and the changed text is not validated again.
    const QString xmlMedico = totais(Valida(v, "SITUACAO_PROTOCOLO", SituacaoProtocolo(v, false)));
    // Stops the test when the replacement found nothing, since the totals checked below would then
    // still be those of a single guide.
    ASSERT_TRUE(xmlMedico.contains(QStringLiteral("240.00")));
    const auto medico = Exporta(xmlMedico, QStringLiteral("situacao-protocolo-medico"));
    ASSERT_EQ(medico.size(), 1u);
    Contem(medico[0], {QStringLiteral("Situação Protocolo Médico"), QStringLiteral("Status: 3"),
                                QStringLiteral("Lote: LOTE-77"), QStringLiteral("GS1"), QStringLiteral("GS3"),
                                QStringLiteral("1801, 1802"), QStringLiteral("Valor Processado Guia: 100,00"),
                                QStringLiteral("Valor Processado Protocolo: 300,00"),
                                QStringLiteral("Valor Liberado Protocolo: 240,00"), QStringLiteral("Valor Glosa Protocolo: 60,00")});
    // The status has no band per reason: the codes only, in the line's last column.
    Ausentes(medico[0], {QStringLiteral("1801 PROC")});

    const auto odonto = Exporta(totais(Valida(v, "SITUACAO_PROTOCOLO", SituacaoProtocolo(v, true))),
                                QStringLiteral("situacao-protocolo-odonto"));
    ASSERT_EQ(odonto.size(), 1u);
    // The dental form writes "Valor liberado protocolo" where the medical one has "Valor Liberado
    // Protocolo". The search is case sensitive, so the two lists cannot be shared.
    Contem(odonto[0], {QStringLiteral("Situação Protocolo Odontológico"), QStringLiteral("Status: 3"),
                                QStringLiteral("JOAO DENTE"), QStringLiteral("Valor total protocolo: 300,00"),
                                QStringLiteral("Valor liberado protocolo: 240,00"), QStringLiteral("Valor glosa protocolo: 60,00")});
}

TEST_F(LayoutsRespostas, ElegibilidadeEReciboDeComunicacao)
{
    const auto elegibilidade = Exporta(Valida(350, "SITUACAO_ELEGIBILIDADE", RespostaElegibilidade(350)), QStringLiteral("elegibilidade"));
    ASSERT_EQ(elegibilidade.size(), 1u);
    // The eligibility answer is printed upright, unlike the authorisations and the medical
    // protocol, whose first page must be landscape.
    EXPECT_FALSE(elegibilidade[0].Paisagem[0]);
    // The last text joins a caption to its value, so the NÃO has to follow box 5 and cannot be met
    // by the same word elsewhere on the page.
    Contem(elegibilidade[0], {QStringLiteral("Resposta Elegibilidade"), QStringLiteral("MARIA DA SILVA"),
                                       QStringLiteral("31/01/2027"), QStringLiteral("898001234567890"),
                                       QStringLiteral("5 - Resposta Solicitacao NÃO")});
    // Each reason has its code before its text, and the first reason is printed whole before the
    // second one starts.
    pdf_lido::NaOrdem(elegibilidade[0].Tudo(), {QStringLiteral("Glosas"), QStringLiteral("1001"), QStringLiteral("CARTEIRA"),
                                                QStringLiteral("1006"), QStringLiteral("DESLIGADO")});

    // The two versions carry different data, so each has its own texts. In the 430 case the row of
    // values comes right after the last caption of its row: "9 - Tipo Internacao" is followed by
    // the date placeholder, then "A - Alta", then "12 - Alta Melhorado".
    const struct {
        int v;
        QStringList textos;
    } recibos[] = {
        // No event date from 4.00.00 on.
        {430, {QStringLiteral("9 - Tipo Internacao __/__/____ A - Alta 12 - Alta Melhorado"),
               QStringLiteral("10 - Status 11 - Erro SIM 1801")}},
        {350, {QStringLiteral("02/03/2026"), QStringLiteral("MARIA DA SILVA"), QStringLiteral("898001234567890")}},
    };
    for (const auto &r : recibos) {
        SCOPED_TRACE(r.v);
        const auto pdfs = Exporta(Valida(r.v, "RECIBO_COMUNICACAO", ReciboComunicacao(r.v)), QStringLiteral("recibo-%1").arg(r.v));
        ASSERT_EQ(pdfs.size(), 1u);
        Contem(pdfs[0], QStringList{QStringLiteral("Recibo Comunicação Internação"), QStringLiteral("0001234500")} + r.textos);
    }
    // No admission type: its number and the number again, as the code tables leave it.
    const auto doc = DocumentoDe(Valida(430, "RECIBO_COMUNICACAO", ReciboComunicacao(430)));
    // From here the PDF is left out: the decoder fills the model, the layout gets its address, and
    // Prepare() gives a report whose boxes can be read by name. The model has to stay alive until
    // Prepare() has run.
    TReciboComunicacao recibo;
    TReciboComunicacaoDecoder(*doc, &recibo).Decode();
    TqrReciboComunicacao layout;
    layout.setModel(&recibo);
    const TqrPreparedReport r = layout.Prepare();
    // TextsOf gives a list, so comparing it with a list of one text checks both the value and that
    // the box was printed exactly once.
    EXPECT_EQ(r.TextsOf(QStringLiteral("Campo9")), QStringList{QStringLiteral("0 - 0")});
    EXPECT_EQ(r.TextsOf(QStringLiteral("Campo8")), QStringList{QStringLiteral("12 - Alta Melhorado")});
}

TEST_F(LayoutsRespostas, ReciboDeAnexosComOsAnexosQueTraz)
{
    const int v = 350;
    // The long text is the row of values read right after its last caption: register, protocol
    // number, date, lot and the number of annexes, 7. In the error test above the same row has the
    // date placeholder and 0. The list is used for both exports below, since the receipt must not
    // depend on the annexes it brings.
    const QStringList recibo = {QStringLiteral("Protocolo Recebimento Anexo"), QStringLiteral("12345678901"),
                                QStringLiteral("21/02/2026"), QStringLiteral("5 - Qtde Anexos 005711 12345678901 21/02/2026 LA-5 7"),
                                QStringLiteral("4068"), QStringLiteral("CLINICA BOA VISTA"), QStringLiteral("8 - Observação"),
                                QStringLiteral("RECEBIDO")};
    const auto quimio = Exporta(Valida(v, "PROTOCOLO_RECEBIMENTO_ANEXO", ProtocoloRecebimentoAnexo(v, AnexoQuimio(v, "anexoQuimio"))),
                                QStringLiteral("recibo-anexo-quimio"));
    // The receipt, the chemotherapy, radiotherapy and OPME forms, the initial situations.
    ASSERT_EQ(quimio.size(), 5u);
    Contem(quimio[0], recibo);
    EXPECT_FALSE(quimio[0].Paisagem[0]);
    Contem(quimio[1], {QStringLiteral("0001234500"), QStringLiteral("PLANO A")});
    // Forms without an annex still give a PDF. They keep their places in the list, so an index
    // means the same form whichever annex the message holds.
    for (size_t i : {2u, 3u, 4u}) Ausentes(quimio[i], {QStringLiteral("0001234500")});

    // Two situations are joined in one message. They share form 4 and take a page each, hence the
    // two pages asserted below.
    const auto situacoes = Exporta(Valida(v, "PROTOCOLO_RECEBIMENTO_ANEXO",
                                          ProtocoloRecebimentoAnexo(v, SituacaoInicialAnexo(v, "A1") + SituacaoInicialAnexo(v, "A2"))),
                                   QStringLiteral("recibo-anexo-situacao"));
    ASSERT_EQ(situacoes.size(), 5u);
    Contem(situacoes[0], recibo);
    ASSERT_EQ(situacoes[4].Paginas, 2);
    Contem(situacoes[4], {QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("JOAO DENTE"), QStringLiteral("0009990000")});
}

// The authorised annexes carry no register of their own: their forms print
// the insurer's from the message's header, never 0.
TEST_F(LayoutsRespostas, AnexosAutorizadosImprimemORegistroDoCabecalho)
{
    const int v = 350;
    // The index in forma counts the message's forms in tab order, with 0 as the answer itself. In
    // the annex receipt 1 is chemotherapy, 2 radiotherapy and 3 OPME; the service authorisation
    // brings the first two.
    const struct {
        const char *tipo;
        QString corpo;
        size_t forma;
    } casos[] = {
        {"PROTOCOLO_RECEBIMENTO_ANEXO", ProtocoloRecebimentoAnexo(v, AnexoQuimio(v, "anexoQuimio")), 1},
        {"PROTOCOLO_RECEBIMENTO_ANEXO", ProtocoloRecebimentoAnexo(v, AnexoRadio(v, "anexoRadio")), 2},
        {"PROTOCOLO_RECEBIMENTO_ANEXO", ProtocoloRecebimentoAnexo(v, AnexoOPME(v)), 3},
        {"RESPOSTA_SOLICITACAO", E("autorizacaoServicos", AutorizacaoServico(v, true)), 1},
        {"RESPOSTA_SOLICITACAO", E("autorizacaoServicos", AutorizacaoServico(v, true)), 2},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.tipo)).arg(c.forma).toStdString());
        mensagens_visualizador::TAberta a(Valida(v, c.tipo, c.corpo));
        ASSERT_TRUE(a.base);
        // The index is checked against the prepared pages before both uses below. It must be
        // strictly smaller than their number, as the first form has index 0.
        ASSERT_GT(a.paginas.size(), c.forma);
        // A form without an annex is also prepared, so this makes sure that the box read next
        // belongs to a form that has something to print.
        EXPECT_FALSE(a.base->Reports().Layouts()[c.forma]->isEmpty());
        EXPECT_EQ(a.paginas[c.forma].TextsOf(QStringLiteral("Campo1")), QStringList{QStringLiteral("005711")});
    }
}

TEST_F(LayoutsRespostas, FormaSemModeloOuComPartesAusentesImprimeCaixasVazias)
{
    // The models are declared before the table because its lambdas capture them by reference and
    // the layouts receive their addresses. They must outlive each layout made from them.
    TAutorizacao autorizacao;
    autorizacao.ProcedimentosAutorizados.Add();   // an item with nothing in it
    TProtocoloRecebimentoMedico medico;
    medico.Guias.Add();                             // a guide without lines, beneficiary nor reasons
    TProtocoloRecebimentoOdonto odonto;
    odonto.Guias.Add()->Procedimentos.Add();
    TRespostaElegibilidade elegibilidade;
    elegibilidade.MotivosNegacao.Add();
    TReciboComunicacao comunicacao;
    TProtocoloRecebimentoAnexo anexo;
    const struct {
        const char *nome;
        // Each call makes a new layout, so the run with a model starts from nothing left by the
        // run without one. The layout is created under its own type because setModel is called
        // with that form's model, and it is then moved into a pointer to the common base.
        std::function<std::unique_ptr<TqrTemplate>(bool)> cria;   // with the model, or without
    } casos[] = {
        {"servico", [&](bool m) { auto l = std::make_unique<TqrRespostaSolicitacaoServico>(); if (m) l->setModel(&autorizacao); return std::unique_ptr<TqrTemplate>(std::move(l)); }},
        {"internacao", [&](bool m) { auto l = std::make_unique<TqrRespostaSolicitacaoInternacao>(); if (m) l->setModel(&autorizacao); return std::unique_ptr<TqrTemplate>(std::move(l)); }},
        {"prorrogacao", [&](bool m) { auto l = std::make_unique<TqrRespostaSolicitacaoProrrogacao>(); if (m) l->setModel(&autorizacao); return std::unique_ptr<TqrTemplate>(std::move(l)); }},
        {"situacao-odonto", [&](bool m) { auto l = std::make_unique<TqrSituacaoAutorizacaoOdonto>(); if (m) l->setModel(&autorizacao); return std::unique_ptr<TqrTemplate>(std::move(l)); }},
        {"protocolo-medico", [&](bool m) { auto l = std::make_unique<TqrProtocoloRecebimentoMedico>(); if (m) l->setModel(&medico); return std::unique_ptr<TqrTemplate>(std::move(l)); }},
        {"protocolo-odonto", [&](bool m) { auto l = std::make_unique<TqrProtocoloRecebimentoOdonto>(); if (m) l->setModel(&odonto); return std::unique_ptr<TqrTemplate>(std::move(l)); }},
        {"situacao-medico", [&](bool m) { auto l = std::make_unique<TqrSituacaoProtocoloMedico>(); if (m) l->setModel(&medico); return std::unique_ptr<TqrTemplate>(std::move(l)); }},
        {"situacao-protocolo-odonto", [&](bool m) { auto l = std::make_unique<TqrSituacaoProtocoloOdonto>(); if (m) l->setModel(&odonto); return std::unique_ptr<TqrTemplate>(std::move(l)); }},
        {"elegibilidade", [&](bool m) { auto l = std::make_unique<TqrRespostaElegibilidade>(); if (m) l->setModel(&elegibilidade); return std::unique_ptr<TqrTemplate>(std::move(l)); }},
        {"comunicacao", [&](bool m) { auto l = std::make_unique<TqrReciboComunicacao>(); if (m) l->setModel(&comunicacao); return std::unique_ptr<TqrTemplate>(std::move(l)); }},
        {"anexo", [&](bool m) { auto l = std::make_unique<TqrProtocoloRecebimentoAnexo>(); if (m) l->setModel(&anexo); return std::unique_ptr<TqrTemplate>(std::move(l)); }},
    };
    for (const auto &c : casos) {
        // Eleven layouts, each without and then with its model, make 22 reports. Without a model,
        // setModel is not called at all, so the layout must manage with whatever it holds after
        // construction.
        for (const bool comModelo : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.nome)).arg(comModelo).toStdString());
            const auto layout = c.cria(comModelo);
            const TqrPreparedReport r = layout->Prepare();
            ASSERT_EQ(r.PageCount(), 1);
            // These forms count as printable even with nothing to show, unlike the annex forms,
            // which the viewer hides when they are empty.
            EXPECT_FALSE(layout->isEmpty());
            // The boxes are there, with empty dates as the placeholder.
            const QString textos = pdf_lido::TextosEmOrdem(r);
            // The forms do not share a first caption: some number their boxes from 1, others show
            // 2 or the register's caption. Finding one of the three is enough to tell that the
            // fixed boxes were printed.
            EXPECT_TRUE(textos.contains(QStringLiteral("1 -")) || textos.contains(QStringLiteral("2 -")) ||
                        textos.contains(QStringLiteral("Registro ANS:")))
                << textos.toStdString();
        }
    }
    // An empty item still prints its row, a guide without lines its band and total.
    TqrRespostaSolicitacaoServico servico;
    servico.setModel(&autorizacao);
    // One empty item gives exactly one row, with its missing number printed as 0,00. An empty list
    // here would mean that the row had been dropped.
    EXPECT_EQ(servico.Prepare().TextsOf(QStringLiteral("Campo24")), QStringList{QStringLiteral("0,00")});
    TqrProtocoloRecebimentoMedico protocolo;
    protocolo.setModel(&medico);
    const TqrPreparedReport r = protocolo.Prepare();
    EXPECT_EQ(r.TextsOf(QStringLiteral("qrlDataRealizacaoGuia")), QStringList{QStringLiteral("__/__/____")});
    EXPECT_EQ(r.TextsOf(QStringLiteral("qrlTotalSolicitadoGuia")), QStringList{QStringLiteral("0,00")});
    // The guide has no procedures, so no line may be printed between its band and its total. Both
    // of those were just checked, with the date placeholder and a zero total.
    EXPECT_TRUE(r.TextsOf(QStringLiteral("qrlCodigoProcedimento")).isEmpty());
}

TEST_F(LayoutsRespostas, GuiasDoProtocoloAlternamOSombreado)
{
    TProtocoloRecebimentoMedico m;
    // Three guides are the fewest that show the shading change and then return. Each has one
    // procedure, so each of the bands examined below is printed once per guide.
    for (const char *n : {"G1", "G2", "G3"}) {
        TGuiaProtocoloRecebimentoMedico &g = *m.Guias.Add();
        g.NumeroGuiaPrestador = QLatin1String(n);
        g.Procedimentos.Add()->Procedimento.Codigo = QStringLiteral("10101012");
    }
    TqrProtocoloRecebimentoMedico layout;
    layout.setModel(&m);
    const TqrPreparedReport r = layout.Prepare();
    ASSERT_EQ(r.PageCount(), 1);
    const TqrPage &p = r.Pages[0];
    // The guide's heading, its line and its total are separate bands, and each has a background
    // item named after the band plus "Fundo". All three must give the same sequence of colours, so
    // that a guide is shaded as one block.
    for (const char *banda : {"qrsubGuia", "qrsubItemGuia", "qrsubTotalGuia"}) {
        std::vector<QRgb> cores;
        for (const TqrPageItem &i : p.Items)
            if (p.Name(i) == QLatin1String(banda) + QStringLiteral("Fundo")) {
                // A transparent background would not show its colour, and the comparison below
                // would then say nothing about the printed page.
                EXPECT_FALSE(i.Transparent);
                // rgb() carries the alpha in its top byte. The mask removes it, so an opaque
                // 0xFFFAFAFA is compared as 0xFAFAFA.
                cores.push_back(i.Color.rgb() & 0xFFFFFF);
            }
        // The colours were gathered in the order of the page's items, one per guide: light,
        // darker, light. A shading that never changed would give three equal values.
        EXPECT_EQ(cores, (std::vector<QRgb>{0xFAFAFA, 0xF0F0F0, 0xFAFAFA})) << banda;
    }
}

namespace {

// A local guide of the answer's number, its beneficiary and requesting contractor named.
void GuiaLocal(const char *numero)
{
    // The rows depend on one another through their ids: the guide points to insurer 900001,
    // beneficiary 1 and contractor 3, so the names can be reached from the guide's number alone.
    // The guide is inserted last, when the rows it points to exist.
    SqlQuery q(GetConfig().Conexao());
    q.exec(QStringLiteral("INSERT INTO OPERADORA (ID_OPERADORA, REGISTRO_ANS, CNPJ, NOME_FANTASIA, RAZAO_SOCIAL, ATIVO) "
                          "VALUES (900001, '005711', '99999999005711', 'Op', 'Op', 'S')"));
    q.exec(QStringLiteral("INSERT INTO BENEFICIARIO (ID_BENEFICIARIO, ID_OPERADORA, NUMERO_CARTEIRA, NOME) VALUES "
                          "(1, 900001, '0001234500', ' Maria Local ')"));
    q.exec(QStringLiteral("INSERT INTO PRESTADOR_EXECUTANTE (ID_PRESTADOR_EXECUTANTE, NOME, CPF) VALUES "
                          "(3, 'Clinica Solicitante Local', '12345678909')"));
    q.exec(QStringLiteral("INSERT INTO GUIA (ID_GUIA, TIPO_GUIA, VERSAO_TISS, ID_OPERADORA, ID_BENEFICIARIO, "
                          "ID_CONTRATADO_SOLIC, NRO_GUIA_PRESTADOR) VALUES (10, 'A', 430, 900001, 1, 3, ?)"),
           {QString::fromLatin1(numero)});
}

} // namespace

TEST_F(LayoutsRespostas, AutorizacaoCompletadaPelaGuiaLocal)
{
    // Must come before the export. The number is the one the fixture's authorisation prints,
    // G-1001, and that match is what leads from the answer to the local guide.
    GuiaLocal("G-1001");
    // A file that left the beneficiary's name out (its schema asks for it; the viewer shows it all the same).
    QString xml = MensagemOperadora(430, QStringLiteral("RESPOSTA_SOLICITACAO"), E("autorizacaoServicos", AutorizacaoServico(430, false)));
    // MensagemOperadora is called directly above, because Valida would report the missing element
    // as a schema error. If this text were not found, the message would keep its name and the
    // Ausentes check below would fail.
    xml.remove(QStringLiteral("<ans:nomeBeneficiario>MARIA DA SILVA</ans:nomeBeneficiario>"));
    const auto pdfs = Exporta(xml);
    ASSERT_EQ(pdfs.size(), 3u);
    // Box 7 from the local guide, trimmed; box 13 too (4.00.00 on carries no contractor name).
    Contem(pdfs[0], {QStringLiteral("Maria Local"), QStringLiteral("Clinica Solicitante Local")});
    Ausentes(pdfs[0], {QStringLiteral("MARIA DA SILVA")});
    // A name the answer carries is kept.
    const auto comNome = Exporta(Valida(430, "RESPOSTA_SOLICITACAO", E("autorizacaoServicos", AutorizacaoServico(430, false))));
    // The local guide is still in the database for this second export, so the lookup could supply
    // its name again. The name in the answer must win over it.
    Contem(comNome[0], {QStringLiteral("MARIA DA SILVA")});
    Ausentes(comNome[0], {QStringLiteral("Maria Local")});
    EXPECT_TRUE(notify.Texts().isEmpty());
}

TEST_F(LayoutsRespostas, ProtocoloCompletadoPelasTabelasDeClientesQuandoExistem)
{
    // The same message is exported twice, before and after the client tables are created, so the
    // difference between the two PDFs can come from the database alone.
    const QString xml = Valida(430, "PROTOCOLO_RECEBIMENTO", ProtocoloRecebimento(430, false));
    // Without the client tables the correction is skipped: nothing is said, the name stays empty.
    const auto sem = Exporta(xml);
    ASSERT_EQ(sem.size(), 1u);
    Contem(sem[0], {QStringLiteral("Contratado: 4068")});
    Ausentes(sem[0], {QStringLiteral("PRESTADOR LOCAL")});
    EXPECT_TRUE(notify.Texts().isEmpty()) << notify.Texts().join(u'\n').toStdString();

    SqlQuery q(GetConfig().Conexao());
    q.exec(QStringLiteral("CREATE TABLE GENACLI (CODIGO INTEGER, SEQUENCIA INTEGER, NOME VARCHAR(60), CGCOUCPF BIGINT)"));
    q.exec(QStringLiteral("CREATE TABLE GENAPSOP (PRESTADOR_CODIGO INTEGER, PRESTADOR_SEQUENCIA INTEGER, CODIGO_NA_OPERADORA VARCHAR(20))"));
    q.exec(QStringLiteral("INSERT INTO GENACLI (CODIGO, SEQUENCIA, NOME, CGCOUCPF) VALUES (1, 1, '  PRESTADOR LOCAL ', 0)"));
    // This row links the two tables to the message: 4068 is the contractor's code in the protocol,
    // and the pair 1, 1 is the code and sequence of the client inserted just before. Without it
    // the name could not be reached from the code.
    q.exec(QStringLiteral("INSERT INTO GENAPSOP (PRESTADOR_CODIGO, PRESTADOR_SEQUENCIA, CODIGO_NA_OPERADORA) VALUES (1, 1, '4068')"));
    const auto com = Exporta(xml);
    ASSERT_EQ(com.size(), 1u);
    Contem(com[0], {QStringLiteral("Nome Contratado: PRESTADOR LOCAL")});
}

TEST_F(LayoutsRespostas, CadaRespostaTemSuaPreviaTambemAsDeErro)
{
    const int v = 350;
    // Holding a reference to type_info is sound, because the object that typeid yields lasts until
    // the program ends. The table has an error case for both authorisation messages and both
    // protocol messages, and for the status of a protocol also an error placed inside its lot.
    const struct {
        const char *tipo;
        QString corpo;
        const std::type_info &previa;
    } casos[] = {
        {"RESPOSTA_SOLICITACAO", E("autorizacaoServicos", AutorizacaoServico(v)), typeid(TRespostaSolicitacaoServicoPreview)},
        {"RESPOSTA_SOLICITACAO", E("autorizacaoServicos", AutorizacaoInternacao(v)), typeid(TRespostaSolicitacaoInternacaoPreview)},
        {"RESPOSTA_SOLICITACAO", E("autorizacaoServicos", AutorizacaoProrrogacao(v)), typeid(TRespostaSolicitacaoProrrogacaoPreview)},
        {"RESPOSTA_SOLICITACAO", E("autorizacaoServicos", AutorizacaoOdonto(v)), typeid(TRespostaSolicitacaoOdontoPreview)},
        {"RESPOSTA_SOLICITACAO", E("autorizacaoServicos", Erro()), typeid(TRespostaSolicitacaoErroPreview)},
        {"STATUS_AUTORIZACAO", E("situacaoAutorizacao", AutorizacaoServico(v)), typeid(TSituacaoAutorizacaoServicoPreview)},
        {"STATUS_AUTORIZACAO", E("situacaoAutorizacao", AutorizacaoInternacao(v)), typeid(TSituacaoAutorizacaoInternacaoPreview)},
        {"STATUS_AUTORIZACAO", E("situacaoAutorizacao", AutorizacaoProrrogacao(v)), typeid(TSituacaoAutorizacaoProrrogacaoPreview)},
        {"STATUS_AUTORIZACAO", E("situacaoAutorizacao", AutorizacaoOdonto(v)), typeid(TSituacaoAutorizacaoOdontoPreview)},
        {"STATUS_AUTORIZACAO", E("situacaoAutorizacao", Erro()), typeid(TSituacaoAutorizacaoErroPreview)},
        {"PROTOCOLO_RECEBIMENTO", ProtocoloRecebimento(v, false), typeid(TProtocoloRecebimentoMedicoPreview)},
        {"PROTOCOLO_RECEBIMENTO", ProtocoloRecebimento(v, true), typeid(TProtocoloRecebimentoOdontoPreview)},
        {"PROTOCOLO_RECEBIMENTO", E("recebimentoLote", Erro()), typeid(TProtocoloRecebimentoErroPreview)},
        {"SITUACAO_PROTOCOLO", SituacaoProtocolo(v, false), typeid(TSituacaoProtocoloMedicoPreview)},
        {"SITUACAO_PROTOCOLO", SituacaoProtocolo(v, true), typeid(TSituacaoProtocoloOdontoPreview)},
        {"SITUACAO_PROTOCOLO", E("situacaoProtocolo", Erro()), typeid(TSituacaoProtocoloErroPreview)},
        {"SITUACAO_PROTOCOLO", SituacaoProtocolo(v, false, Erro()), typeid(TSituacaoProtocoloErroPreview)},
        {"SITUACAO_ELEGIBILIDADE", RespostaElegibilidade(v), typeid(TRespostaElegibilidadePreview)},
        {"RECIBO_COMUNICACAO", ReciboComunicacao(v), typeid(TReciboComunicacaoPreview)},
        {"PROTOCOLO_RECEBIMENTO_ANEXO", ProtocoloRecebimentoAnexo(v, AnexoOPME(v)), typeid(TProtocoloRecebimentoAnexoPreview)},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.previa.name());
        TMensagemPreview m;
        m.Carrega(Valida(v, c.tipo, c.corpo));
        const std::unique_ptr<IPreviewStrategy> previa = m.NewPreview();
        // Checked before the dereference below, as typeid on a null pointer's target throws
        // std::bad_typeid.
        ASSERT_TRUE(previa);
        // typeid on the dereferenced pointer gives the type of the object itself, so the match is
        // exact: a class derived from the expected preview would fail, even though it could be
        // used in its place.
        EXPECT_TRUE(typeid(*previa) == c.previa) << typeid(*previa).name();
    }
}

TEST_F(LayoutsRespostas, APreviaQueLeDuasMensagensMostraSoASegunda)
{
    const TDocumentoTISS semResposta;
    const auto primeira = DocumentoDe(Valida(350, "RESPOSTA_SOLICITACAO", E("autorizacaoServicos", AutorizacaoServico(350))));
    const auto segunda = DocumentoDe(Valida(350, "RESPOSTA_SOLICITACAO", E("autorizacaoServicos", Erro())));
    // The preview is created directly and not through the dispatcher, because a single object has
    // to read both messages. The error has no guide, items or observation to write over the first
    // answer's, so anything the preview failed to clear would still be printed.
    TRespostaSolicitacaoServicoPreview previa;
    previa.setXml(*primeira, semResposta);
    previa.setXml(*segunda, semResposta);
    std::vector<QByteArray> streams;
    // Exported once, after the second message was read. The three forms of the service
    // authorisation are still there, although the message now holds an error.
    previa.SaveToStream(streams);
    ASSERT_EQ(streams.size(), 3u);
    const TPdfLido pdf = Le(streams[0]);
    Contem(pdf, {QStringLiteral("NUMERO DA CARTEIRA INVALIDO")});
    // These texts belong to the first message alone: a procedure, the guide's number and the
    // observation.
    Ausentes(pdf, {QStringLiteral("CONSULTA EM CONSULTORIO"), QStringLiteral("G-1001"), QStringLiteral("AUTORIZADO EM PARTE")});
}

TEST_F(LayoutsRespostas, CpfECnpjDoPrestadorFormatadosEmCadaForma)
{
    // The CPF is the sole identification filled in, so the box has nothing else to print. Its
    // eleven digits, 12345678909, come out as 123.456.789-09.
    TAutorizacao autorizacao;
    autorizacao.Contratado.CPF = QStringLiteral("12345678909");
    TqrRespostaSolicitacaoServico servico;
    servico.setModel(&autorizacao);
    EXPECT_EQ(servico.Prepare().TextsOf(QStringLiteral("Campo12")), QStringList{QStringLiteral("123.456.789-09")});
    // The same check with the fourteen digits of a CNPJ: 11444777000161 comes out as
    // 11.444.777/0001-61. It is repeated for the annex receipt because each layout prints the
    // contractor in a box of its own.
    TProtocoloRecebimentoOdonto protocolo;
    protocolo.Prestador.CNPJ = QStringLiteral("11444777000161");
    TqrSituacaoProtocoloOdonto situacao;
    situacao.setModel(&protocolo);
    EXPECT_EQ(situacao.Prepare().TextsOf(QStringLiteral("qrlContratado")), QStringList{QStringLiteral("11.444.777/0001-61")});
    TProtocoloRecebimentoAnexo anexo;
    anexo.Prestador.CNPJ = QStringLiteral("11444777000161");
    TqrProtocoloRecebimentoAnexo recibo;
    recibo.setModel(&anexo);
    EXPECT_EQ(recibo.Prepare().TextsOf(QStringLiteral("Campo6")), QStringList{QStringLiteral("11.444.777/0001-61")});
}

namespace {

// The tabs the viewer window shows for the message (the empty forms are hidden).
QStringList AbasVisiveis(const QString &xml)
{
    QStringList abas;
    // Registered before the preview opens, since PreviewFromString does not return until the
    // window is closed. The handler writes to abas by reference while that call is running, so the
    // list is complete when it is returned.
    ModalHelper::OnNextModal([&](QWidget *w) {
        if (auto *viewer = qobject_cast<TfrmPreview *>(w)) {
            // count() includes the hidden tabs, which is why each one is tested for visibility.
            // The names are added from left to right, so the callers compare the order too.
            for (int i = 0; i < viewer->pgcBrowser->count(); ++i)
                if (viewer->pgcBrowser->isTabVisible(i)) abas << viewer->pgcBrowser->tabText(i);
            QTest::keyClick(viewer, Qt::Key_Escape);
        } else {
            // Another dialog in the viewer's place is closed so that the test does not hang. The
            // list then stays empty and the caller's comparison fails.
            w->close();
        }
    });
    TMensagemPreview m;
    m.setShowXmlView(false);
    m.PreviewFromString(xml);
    return abas;
}

} // namespace

TEST_F(LayoutsRespostas, AJanelaMostraAsFormasQueImprimem)
{
    const int v = 350;
    const QStringList servico = AbasVisiveis(Valida(v, "RESPOSTA_SOLICITACAO", E("autorizacaoServicos", AutorizacaoServico(v, true))));
    // The lists are compared whole, so an extra tab, a missing one or a change of order fails. The
    // "&" in "&Inspetor" is Qt's mark for a keyboard shortcut, and tabText returns it as part of
    // the text.
    EXPECT_EQ(servico, (QStringList{QStringLiteral("Autorização Solicitação Serviço"), QStringLiteral("Anexo Quimioterapia"),
                                    QStringLiteral("Anexo Radioterapia"), QStringLiteral("&Inspetor")}));
    const QStringList semAnexos = AbasVisiveis(Valida(v, "RESPOSTA_SOLICITACAO", E("autorizacaoServicos", AutorizacaoServico(v, false))));
    // The export still gives three PDFs for this kind of message, but the window shows the
    // answer's form alone: the two empty annex forms keep their tabs hidden.
    EXPECT_EQ(semAnexos, (QStringList{QStringLiteral("Autorização Solicitação Serviço"), QStringLiteral("&Inspetor")}));
    // The receipt of initial situations: the receipt and the situations, no empty annex.
    const QStringList anexo = AbasVisiveis(Valida(v, "PROTOCOLO_RECEBIMENTO_ANEXO", ProtocoloRecebimentoAnexo(v, SituacaoInicialAnexo(v, "A1"))));
    EXPECT_EQ(anexo, (QStringList{QStringLiteral("Protocolo Recebimento Anexo"), QStringLiteral("Anexo Tratamento Odontológico - SI"),
                                  QStringLiteral("&Inspetor")}));
    const QStringList odonto = AbasVisiveis(Valida(v, "STATUS_AUTORIZACAO", E("situacaoAutorizacao", AutorizacaoOdonto(v))));
    // The dental status has no annex forms, so its one form and the inspector are all the tabs to
    // be seen.
    EXPECT_EQ(odonto, (QStringList{QStringLiteral("Situação Autorização Odontológica"), QStringLiteral("&Inspetor")}));
}
