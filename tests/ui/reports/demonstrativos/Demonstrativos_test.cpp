// The three statements of the insurer as printed forms: the payment
// statement, the dental payment statement and the account analysis, each
// with its error answer, read back from the PDF and checked against the
// message they came from.

#include "DemonstrativosFixture.h"
#include "reports/uVisualizadorUtils.h"
#include "viewer/MensagemPreview.h"
#include "viewer/uDemonstrativosPreview.h"

using namespace demonstrativos_teste;
using namespace Resposta;

namespace {

// The version for the tests that read a single message. Tests that loop pair it with an older one,
// 320 or 331. Being above 400, it takes the branches of the builders below that leave the names of
// beneficiary and provider out.
const int kVersao = 430;

// A payment statement of three payment dates with two protocols each.
QString PagamentoTresDatas(int v)
{
    // The dates ascend, one week apart, and the tests expect three payments in this order with two
    // protocols each. Changing the number or order of the dates changes the expected rows and the
    // alternating colors too.
    return MensagemOperadora(v, "DEMONSTRATIVO_PAGAMENTO",
                             DemonstrativoPagamento(v, PagamentoPorData(v, "2026-02-05") + PagamentoPorData(v, "2026-02-12") +
                                                           PagamentoPorData(v, "2026-02-19")));
}

// Builds the preview and has it read the message at once. The caller owns the preview; the message
// stays with the caller, and the tests keep it alive longer than the preview by declaring it
// first.
template <typename TPreview>
std::unique_ptr<TPreview> Previa(const TDocumentoTISS &doc)
{
    // Static, so that the reference handed to setXml is still good after this function has
    // returned the preview.
    static const TDocumentoTISS semResposta;
    auto p = std::make_unique<TPreview>();
    // The model is filled here, before any layout is made: Modelo() can be checked right after
    // this call, while the pages still need FillReports and Prepare.
    p->setXml(doc, semResposta);
    return p;
}

// ----- the dental statement of 3 payments x 4 protocols x 10 guides -----

QString Num(int p, int r, int g) { return QStringLiteral("%1%2%3").arg(p).arg(r).arg(g, 2, 10, QLatin1Char('0')); }

// One guide whose identifiers and released amount all carry its position. Payment 1, protocol 2,
// guide 3 gives the number 1203, hence GP1203, GO1203, "OBS 1203" and 1203.00, so a value printed
// on the wrong row shows up at once. The other totals are the same for every guide.
QString GuiaOdonto(int v, int p, int r, int g)
{
    // The guide takes two digits, so guide 10 of payment 1, protocol 1 is 1110 and the number
    // keeps four digits. Without the padding, guide 1 would give 111.
    const QString n = Num(p, r, g);
    // The number itself read as an amount: 1203 becomes 1203.00. The big test computes the same
    // amount from Num when it builds its expected list.
    const QString liberado = QStringLiteral("%1.00").arg(n.toInt());
    // The appeal flag is S for odd guides and N for even ones. The last argument of
    // ItemPagamentoOdonto is the number of glosa codes: g % 3 gives one for guide 1, two for guide
    // 2 and none for guide 3, then starts again.
    return E("dadosPagamentoGuia",
             E("numeroGuiaPrestador", QStringLiteral("GP") + n) + E("numeroGuiaOperadora", QStringLiteral("GO") + n) +
                 E("recurso", g % 2 ? "S" : "N") + E("nomeExecutante", QStringLiteral("DRA %1").arg(n)) +
                 E("carteiraBeneficiario", QStringLiteral("CART") + n) +
                 (v < 400 ? E("nomeBeneficiario", QStringLiteral("BENEF %1").arg(n)) : QString()) +
                 ItemPagamentoOdonto(v, E("denteRegiao", E("codDente", "11")), g % 3) + E("observacaoGuia", QStringLiteral("OBS ") + n) +
                 E("valorTotalInformadoGuia", "80.00") + E("valorTotalProcessadoGuia", "70.00") +
                 E("valorTotalGlosaGuia", "10.00") + E("valorTotalFranquiaGuia", "5.00") +
                 E("valorTotalLiberadoGuia", liberado));
}

// One protocol with its ten guides. The totals are the guides' sums (10 x 80.00 = 800.00), except
// the released one, which is a marker of its own: 100 * p + r, so payment 3, protocol 4 has
// 304.00. As its guides add up to far more, a form that summed them instead of printing the
// message's total would fail.
QString ProtocoloOdonto(int v, int p, int r)
{
    QString guias;
    // Guides are counted from 1, as in the expected lists of the big test; both loops have to keep
    // the same bounds.
    for (int g = 1; g <= 10; ++g) guias += GuiaOdonto(v, p, r, g);
    const QString liberado = QStringLiteral("%1.00").arg(p * 100 + r);
    return E("protocolos", E("numeroLote", QStringLiteral("L%1%2").arg(p).arg(r)) +
                               E("numeroProtocolo", QStringLiteral("PR%1-%2").arg(p).arg(r)) + guias +
                               E("totaisPorProtocolo", E("valorTotalInformadoPorProtocolo", "800.00") +
                                                           E("valorTotalProcessadoPorProtocolo", "700.00") +
                                                           E("valorTotalGlosaPorProtocolo", "100.00") +
                                                           E("valorTotalFranquiaPorProtocolo", "50.00") +
                                                           E("valorTotalLiberadoPorProtocolo", liberado)));
}

// A whole dental message of 3 x 4 x 10 = 120 guides, long enough to run over many pages. Its
// amounts are chosen so that each level can be told apart when printed.
QString DemonstrativoOdontoGrande(int v)
{
    QString datas;
    // The payment number goes into the date after a literal zero, as in 2026-03-01, so this form
    // of the date holds for up to nine payments.
    for (int p = 1; p <= 3; ++p) {
        QString protocolos;
        for (int r = 1; r <= 4; ++r) protocolos += ProtocoloOdonto(v, p, r);
        // The totals of the date follow its four protocols (4 x 800.00 = 3200.00). The released
        // amount is 1000 * p and the net is that less the 3.00 discount: payment 3 has 3000.00 and
        // 2997.00.
        datas += E("dadosPagamentoPorData",
                   E("dadosPagamento", E("dataPagamento", QStringLiteral("2026-03-0%1").arg(p)) + E("banco", "237") +
                                           E("agencia", "0001") + E("conta", "123-4")) +
                       protocolos +
                       E("totaisPorData", E("valorBrutonformadoPorData", "3200.00") + E("valorBrutoProcessadoPorData", "2800.00") +
                                              E("valorBrutoGlosaPorData", "400.00") + E("valorBrutoFranquiaPorData", "200.00") +
                                              E("valorBrutoLiberadoPorData", QStringLiteral("%1.00").arg(1000 * p))) +
                       E("debCredPorDataPagamento", DebitoCredito("descontos", "02", "3.00")) +
                       E("totalLiquidoPorData", E("valorTotalDebitosPorData", "3.00") + E("valorTotalCreditosPorData", "0.00") +
                                                    E("valorFinalAReceberPorData", QStringLiteral("%1.00").arg(1000 * p - 3))));
    }
    // The statement's totals close the sums of the three dates: 1000 + 2000 + 3000 = 6000.00
    // released, less 3 x 3.00 = 9.00 of debits, leaves 5991.00. The provider has a CPF and no
    // CNPJ, which the test needs for Campo9. Names and order of the elements have to pass Valida.
    return MensagemOperadora(
        v, "DEMONSTRATIVO_ODONTOLOGIA",
        E("demonstrativosRetorno",
          E("demonstrativoPagamentoOdonto",
            E("cabecalhoDemonstrativoOdonto",
              E("registroANS", "005711") + E("numeroDemonstrativo", "ODONTO999") + E("nomeOperadora", "ODONTO SA") +
                  E("cnpjOper", "12345678000190") + E("periodoProc", E("datainicio", "2026-02-01") + E("datafim", "2026-02-28"))) +
                E("dadosPrestador", E("codigoPrestador", "4068") + (v < 400 ? E("nomePrestador", "CLINICA SORRISO") : QString()) +
                                        E("cpfCNPJContratado", E("cpfContratado", "12345678909"))) +
                datas +
                E("totaisBrutoDemonstrativo", E("valorInformadoPorDemonstrativoData", "9600.00") +
                                                  E("valorlProcessadoPorDemonstrativo", "8400.00") +
                                                  E("valorlGlosaPorDemonstrativo", "1200.00") +
                                                  E("valoFranquiaPorDemonstrativo", "600.00") +
                                                  E("valorLiberadoPorDemonstrativo", "6000.00")) +
                E("totalDebitosDemonstativo", "9.00") + E("totalCreditosDemonstrativo", "0.00") +
                E("valorRecebidoDemonstrativo", "5991.00") + E("observacao", "FIM DO LOTE GRANDE"))));
}

} // namespace

// Takes the medical statement through the whole road twice, once per version: message, preview,
// prepared pages, PDF, text. The exact values and their order are checked on the prepared pages;
// the PDF is checked for the presence of the texts.
TEST(DemonstrativosLayouts, PagamentoMedicoImpressoComoChegou)
{
    // The expectations do not branch on the version, so both messages must print the same values.
    for (const int v : {320, kVersao}) {
        SCOPED_TRACE(v);
        const auto doc = Valida(PagamentoTresDatas(v), v);
        auto p = Previa<TDemonstrativoPagamentoPreview>(*doc);
        const TqrPreparedReport r = Paginas(*p);
        EXPECT_EQ(r.Title, QStringLiteral("Demonstrativo de Pagamento"));
        // Comparing the whole list also fixes how often the field is printed: here exactly once.
        EXPECT_EQ(r.TextsOf(QStringLiteral("Campo1")), QStringList{QStringLiteral("005711")});
        // value(0) looks at the first instance alone and gives an empty string if there is none,
        // so a missing field fails the comparison instead of reading past the end.
        EXPECT_EQ(r.TextsOf(QStringLiteral("Campo2")).value(0), QStringLiteral("00000012345678901234"));
        // The insurer's CNPJ with its punctuation, as on every form.
        EXPECT_EQ(r.TextsOf(QStringLiteral("Campo4")), QStringList{QStringLiteral("12.345.678/0001-90")});
        EXPECT_EQ(r.TextsOf(QStringLiteral("Campo5")), QStringList{QStringLiteral("28/02/2026")});
        EXPECT_EQ(r.TextsOf(QStringLiteral("Campo6")), QStringList{QStringLiteral("4068")});
        EXPECT_EQ(r.TextsOf(QStringLiteral("Campo8")), QStringList{QStringLiteral("7654321")});
        // One date per payment block, in the order of the message and turned from 2026-02-05 into
        // 05/02/2026.
        EXPECT_EQ(r.TextsOf(QStringLiteral("Campo9")),
                  (QStringList{QStringLiteral("05/02/2026"), QStringLiteral("12/02/2026"), QStringLiteral("19/02/2026")}));
        // Each payment's protocols under it, in order.
        EXPECT_EQ(r.TextsOf(QStringLiteral("Campo15")).join(u' '),
                  QStringLiteral("12345678901 P2 12345678901 P2 12345678901 P2"));
        EXPECT_EQ(r.TextsOf(QStringLiteral("Campo17")).value(0), QStringLiteral("1.000,00"));
        EXPECT_EQ(r.TextsOf(QStringLiteral("Campo20")).value(0), QStringLiteral("50,00"));
        // One per payment date, not one per protocol, of which there are six.
        EXPECT_EQ(r.TextsOf(QStringLiteral("Campo21")).size(), 3);
        EXPECT_EQ(r.TextsOf(QStringLiteral("Campo27")).value(0), QStringLiteral("IMPOSTO"));
        EXPECT_EQ(r.TextsOf(QStringLiteral("Campo28")).value(0), QStringLiteral("5,00"));
        // Index 2 is the third payment, so this also proves that the last block has its total.
        EXPECT_EQ(r.TextsOf(QStringLiteral("Campo31")).value(2), QStringLiteral("1.695,00"));
        EXPECT_EQ(r.TextsOf(QStringLiteral("Campo39")), (QStringList{QStringLiteral("10,00"), QStringLiteral("2,50")}));
        // The third date alone has 1.695,00, more than the 1.687,50 expected for the whole
        // statement. The form prints the total that the message gives and does not add up the
        // dates.
        EXPECT_EQ(r.TextsOf(QStringLiteral("Campo42")), QStringList{QStringLiteral("1.687,50")});
        // The note is printed after two lines that hold one blank each. They are part of the text
        // and must match as well.
        EXPECT_EQ(r.TextsOf(QStringLiteral("Campo43")), QStringList{QStringLiteral(" \n \nPAGO")});
        // The payment blocks alternate, the first light.
        const QColor claro(0xFA, 0xFA, 0xFA), escuro(0xF0, 0xF0, 0xF0);
        // The color goes by the place of the payment: first light, second dark, third light again.
        EXPECT_EQ(Cores(r, QStringLiteral("qrFundoQRSubDetalhePagamento")), (std::vector<QColor>{claro, escuro, claro}));
        // The protocol rows take the color of their payment instead of alternating among
        // themselves, hence three pairs for 3 x 2 protocols.
        EXPECT_EQ(Cores(r, QStringLiteral("qrFundoqrSubDetalhe")),
                  (std::vector<QColor>{claro, claro, escuro, escuro, claro, claro}));

        // The version is part of the name, so the second turn of the loop does not overwrite the
        // picture of the first.
        const TPdfLido pdf = Pdf(r, QStringLiteral("demonstrativo-pagamento-%1").arg(v));
        ASSERT_GE(pdf.Paginas, 1);
        QString tudo;
        // The pages are joined because a text may fall on any of them. The blank keeps the last
        // word of one page from running into the first of the next.
        for (const QString &t : pdf.Textos) tudo += t + u' ';
        Contem(tudo, {QStringLiteral("Demonstrativo"), QStringLiteral("00000012345678901234"), QStringLiteral("005711"),
                       QStringLiteral("OPERADORA SAUDE"), QStringLiteral("12.345.678/0001-90"), QStringLiteral("Prestador"),
                       QStringLiteral("4068"), QStringLiteral("05/02/2026"), QStringLiteral("15/01/2026"),
                       QStringLiteral("12345678901"), QStringLiteral("98765432101"), QStringLiteral("1.000,00"),
                       QStringLiteral("900,00"), QStringLiteral("850,00"), QStringLiteral("P2"), QStringLiteral("2.000,00"),
                       QStringLiteral("IMPOSTO"), QStringLiteral("1.695,00"), QStringLiteral("12/02/2026"),
                       QStringLiteral("19/02/2026"), QStringLiteral("BRUTO"), QStringLiteral("10,00"), QStringLiteral("2,50"),
                       QStringLiteral("1.687,50"), QStringLiteral("PAGO")});
    }
}

// Binds the layout straight to a model, without message or preview, to reach the two empty levels:
// no payments, then a payment without protocols.
TEST(DemonstrativosLayouts, PagamentoSemDatasESemProtocolos)
{
    // Built by hand: a statement without payment dates, and one whose date has no protocol.
    TDemonstrativoPagamento d;
    d.Numero = QStringLiteral("N1");
    // fromUnits takes whole units of money: 7 is printed as 7,00.
    d.TotalLiberado = Currency::fromUnits(7);
    TqrDemonstrativoPagamento semDatas;
    semDatas.setModel(&d);
    TqrPreparedReport r = semDatas.Prepare();
    // No payment block at all is printed, yet the statement's total and its note below still are.
    EXPECT_TRUE(r.TextsOf(QStringLiteral("Campo9")).isEmpty());
    EXPECT_EQ(r.TextsOf(QStringLiteral("Campo42")), QStringList{QStringLiteral("7,00")});
    // The note is empty in this model, but its field is printed once all the same.
    EXPECT_EQ(r.TextsOf(QStringLiteral("Campo43")).size(), 1);

    // The same model now gets one payment, and a new layout is bound to it so that nothing from
    // the first pages is carried over.
    TPagamento &p = *d.Pagamentos.Add();
    p.Data = QDate(2026, 4, 1);
    p.TotalLiquido = Currency::fromUnits(3);
    TqrDemonstrativoPagamento semProtocolos;
    semProtocolos.setModel(&d);
    r = semProtocolos.Prepare();
    EXPECT_EQ(r.TextsOf(QStringLiteral("Campo9")), QStringList{QStringLiteral("01/04/2026")});
    // There is no protocol row, but Column14 and the payment's date and net total are still
    // printed once each.
    EXPECT_TRUE(r.TextsOf(QStringLiteral("Campo15")).isEmpty());
    EXPECT_EQ(r.TextsOf(QStringLiteral("Column14")).size(), 1);
    EXPECT_EQ(r.TextsOf(QStringLiteral("Campo31")), QStringList{QStringLiteral("3,00")});
}

// The dental counterpart of the medical test: two versions, the same expected values for both,
// first on the prepared pages and then in the PDF.
TEST(DemonstrativosLayouts, PagamentoOdontologicoImpressoComoChegou)
{
    for (const int v : {331, kVersao}) {
        SCOPED_TRACE(v);
        const auto doc = Valida(MensagemOperadora(v, "DEMONSTRATIVO_ODONTOLOGIA", DemonstrativoOdonto(v)), v);
        auto p = Previa<TDemonstrativoPagamentoOdontoPreview>(*doc);
        const TqrPreparedReport r = Paginas(*p);
        EXPECT_EQ(r.Title, QStringLiteral("Demonstrativo de Pagamento Odonto"));
        EXPECT_EQ(r.TextsOf(QStringLiteral("Campo2")).value(0), QStringLiteral("ODONTO123456"));
        EXPECT_EQ(r.TextsOf(QStringLiteral("Campo4")), QStringList{QStringLiteral("12.345.678/0001-90")});
        EXPECT_EQ(r.TextsOf(QStringLiteral("Campo5")), QStringList{QStringLiteral("01/01/2026")});
        EXPECT_EQ(r.TextsOf(QStringLiteral("Campo6")), QStringList{QStringLiteral("31/01/2026")});
        // This provider has a CNPJ. The big dental test covers the same field with a CPF.
        EXPECT_EQ(r.TextsOf(QStringLiteral("Campo9")), QStringList{QStringLiteral("12.345.678/0001-90")});
        // Two entries with the same date are printed one after the other and are not merged into
        // one.
        EXPECT_EQ(r.TextsOf(QStringLiteral("Campo10")), (QStringList{QStringLiteral("05/02/2026"), QStringLiteral("05/02/2026")}));
        EXPECT_EQ(r.TextsOf(QStringLiteral("Campo16")), (QStringList{QStringLiteral("GO1"), QStringLiteral("GO1")}));
        EXPECT_EQ(r.TextsOf(QStringLiteral("Campo18")).value(0), QStringLiteral("S"));
        EXPECT_EQ(r.TextsOf(QStringLiteral("Campo19")).value(0), QStringLiteral("DRA ANA"));
        // Tooth 11 and no region; then neither.
        EXPECT_EQ(r.TextsOf(QStringLiteral("Campo25")).mid(0, 2), (QStringList{QStringLiteral("11"), QString()}));
        // The quantity with its decimals, as on every form.
        EXPECT_EQ(r.TextsOf(QStringLiteral("Campo28")).value(0), QStringLiteral("2,00"));
        EXPECT_EQ(r.TextsOf(QStringLiteral("Campo29")).value(0), QStringLiteral("80,00"));
        EXPECT_EQ(r.TextsOf(QStringLiteral("Campo31")).value(0), QStringLiteral("10,00"));
        // The codes are joined by a comma after a leading blank, and an item without codes still
        // prints that one blank, so the second entry is " " and not empty.
        EXPECT_EQ(r.TextsOf(QStringLiteral("Campo34")).mid(0, 2),
                  (QStringList{QStringLiteral(" 1801, 1802, 1803"), QStringLiteral(" ")}));
        EXPECT_EQ(r.TextsOf(QStringLiteral("Campo35")).value(0), QStringLiteral(" \n \nOBS GUIA"));
        EXPECT_EQ(r.TextsOf(QStringLiteral("Campo40")).value(0), QStringLiteral("130,00"));
        EXPECT_EQ(r.TextsOf(QStringLiteral("Campo45")).size(), 2);
        EXPECT_EQ(r.TextsOf(QStringLiteral("Campo54")).value(0), QStringLiteral("3,00"));
        // The expected amounts fit together: 130,00 less 3,00 is 127,00 for one payment. Two of
        // them make 254,00, and less the 1,00 of Campo66 that leaves the 253,00 of Campo69.
        EXPECT_EQ(r.TextsOf(QStringLiteral("Campo57")).value(0), QStringLiteral("127,00"));
        EXPECT_EQ(r.TextsOf(QStringLiteral("Campo62")), QStringList{QStringLiteral("260,00")});
        EXPECT_EQ(r.TextsOf(QStringLiteral("Campo66")), QStringList{QStringLiteral("1,00")});
        EXPECT_EQ(r.TextsOf(QStringLiteral("Campo69")), QStringList{QStringLiteral("253,00")});
        EXPECT_EQ(r.TextsOf(QStringLiteral("Campo70")), QStringList{QStringLiteral(" \n \nPAGO ODONTO")});

        const TPdfLido pdf = Pdf(r, QStringLiteral("demonstrativo-odonto-%1").arg(v));
        QString tudo;
        for (const QString &t : pdf.Textos) tudo += t + u' ';
        // The codes are looked for one by one, the first with its comma, because the words come
        // back split at blanks. The accented title also shows that such letters survive the
        // export.
        Contem(tudo, {QStringLiteral("ODONTOLÓGICO"), QStringLiteral("ODONTO123456"), QStringLiteral("ODONTO"),
                       QStringLiteral("01/01/2026"), QStringLiteral("31/01/2026"), QStringLiteral("12.345.678/0001-90"),
                       QStringLiteral("05/02/2026"), QStringLiteral("237"), QStringLiteral("98765432101"),
                       QStringLiteral("GO1"), QStringLiteral("OP-2"), QStringLiteral("DRA"), QStringLiteral("0009990000"),
                       QStringLiteral("81000065"), QStringLiteral("20/01/2026"), QStringLiteral("1801,"),
                       QStringLiteral("1803"), QStringLiteral("OBS"), QStringLiteral("130,00"), QStringLiteral("PROTOCOLO"),
                       QStringLiteral("127,00"), QStringLiteral("260,00"), QStringLiteral("253,00"),
                       QStringLiteral("PAGO")});
    }
}

// Checks order and completeness over many pages: rows must be neither lost nor repeated where a
// page breaks.
TEST(DemonstrativosLayouts, OdontologicoDeTresDatasQuatroProtocolosEDezGuias)
{
    const auto doc = Valida(DemonstrativoOdontoGrande(kVersao), kVersao);
    auto p = Previa<TDemonstrativoPagamentoOdontoPreview>(*doc);
    const TqrPreparedReport r = Paginas(*p);
    // Every guide once, in the order of its date, protocol and place.
    QStringList guias, liberados, protocolos, observacoes;
    // The expected lists are built with the same nesting and bounds as DemonstrativoOdontoGrande,
    // so entry 0 is guide 1101 and entry 119 is guide 3410.
    for (int d = 1; d <= 3; ++d)
        for (int q = 1; q <= 4; ++q) {
            protocolos << QStringLiteral("PR%1-%2").arg(d).arg(q);
            for (int g = 1; g <= 10; ++g) {
                // The guides carry both a GP and a GO number; Campo16 shows the GP one, that of
                // numeroGuiaPrestador.
                guias << QStringLiteral("GP") + Num(d, q, g);
                // The released amount is the guide's number in whole units, as GuiaOdonto wrote
                // it.
                liberados << FormatarValor(Currency::fromUnits(Num(d, q, g).toInt()));
                observacoes << QStringLiteral(" \n \nOBS ") + Num(d, q, g);
            }
        }
    EXPECT_EQ(r.TextsOf(QStringLiteral("Campo16")), guias);
    EXPECT_EQ(r.TextsOf(QStringLiteral("Campo40")), liberados);
    EXPECT_EQ(r.TextsOf(QStringLiteral("Campo35")), observacoes);
    // Twelve entries exactly: a protocol whose guides run over to the next page does not have its
    // number printed again.
    EXPECT_EQ(r.TextsOf(QStringLiteral("Campo15")), protocolos);
    // One item per guide, 3 x 4 x 10.
    EXPECT_EQ(r.TextsOf(QStringLiteral("Campo23")).size(), 120);
    // Glosa codes of each item: none, one or two, as its guide carries them.
    const QStringList codigos = r.TextsOf(QStringLiteral("Campo34"));
    // Stops here if the count is wrong, since the comparison of the first three below would then
    // mean little.
    ASSERT_EQ(codigos.size(), 120);
    // Guides 1, 2 and 3 have g % 3 = 1, 2 and 0 codes, in that order.
    EXPECT_EQ(codigos.mid(0, 3), (QStringList{QStringLiteral(" 1801"), QStringLiteral(" 1801, 1802"), QStringLiteral(" ")}));
    EXPECT_EQ(r.TextsOf(QStringLiteral("Campo45")).size(), 12);
    // Index 11 is the last protocol, payment 3 and protocol 4: 3 * 100 + 4 = 304.
    EXPECT_EQ(r.TextsOf(QStringLiteral("Campo45")).value(11), QStringLiteral("304,00"));
    EXPECT_EQ(r.TextsOf(QStringLiteral("Campo50")),
              (QStringList{QStringLiteral("1.000,00"), QStringLiteral("2.000,00"), QStringLiteral("3.000,00")}));
    // 1000 * 3 less the 3.00 discount of that date.
    EXPECT_EQ(r.TextsOf(QStringLiteral("Campo57")).value(2), QStringLiteral("2.997,00"));
    // A CPF-only provider prints its CPF with its punctuation.
    EXPECT_EQ(r.TextsOf(QStringLiteral("Campo9")), QStringList{QStringLiteral("123.456.789-09")});
    EXPECT_EQ(r.TextsOf(QStringLiteral("Campo69")), QStringList{QStringLiteral("5.991,00")});
    // The page header repeats the statement's number on every page.
    EXPECT_GT(r.PageCount(), 10);
    // The expected list holds the number as many times as there are pages, so a page without it,
    // or with two of it, fails.
    EXPECT_EQ(r.TextsOf(QStringLiteral("Campo2")), QStringList(r.PageCount(), QStringLiteral("ODONTO999")));

    const TPdfLido pdf = Pdf(r, QStringLiteral("demonstrativo-odonto-3x4x10"));
    ASSERT_EQ(pdf.Paginas, r.PageCount());
    // The first page must open with the first date, protocol and guide, next to the header.
    Contem(pdf.Textos.front(), {QStringLiteral("ODONTO999"), QStringLiteral("123.456.789-09"), QStringLiteral("01/03/2026"),
                                 QStringLiteral("PR1-1"), QStringLiteral("GP1101")});
    // The statement's totals and its note come after the last guide, so they are looked for on the
    // last page.
    Contem(pdf.Textos.back(), {QStringLiteral("9.600,00"), QStringLiteral("6.000,00"), QStringLiteral("5.991,00"),
                                QStringLiteral("FIM")});
}

// One message carries two statements here, and the form must start a new page for the second
// instead of running on.
TEST(DemonstrativosLayouts, AnaliseDeContaUmDemonstrativoPorPagina)
{
    for (const int v : {320, kVersao}) {
        SCOPED_TRACE(v);
        const auto doc = Valida(MensagemOperadora(v, "DEMONSTRATIVO_ANALISE_CONTA",
                                                  E("demonstrativosRetorno", DemonstrativoAnalise(v, "D1") +
                                                                                 DemonstrativoAnalise(v, "D2"))),
                                v);
        auto p = Previa<TDemonstrativoAnaliseContaPreview>(*doc);
        const TqrPreparedReport r = Paginas(*p);
        EXPECT_EQ(r.Title, QStringLiteral("Demonstrativo de Analise de Conta"));
        // The pages are indexed by statement further down, so a wrong count has to end the test
        // here.
        ASSERT_EQ(r.PageCount(), 2);
        EXPECT_EQ(r.TextsOf(QStringLiteral("Campo2")), (QStringList{QStringLiteral("D1"), QStringLiteral("D2")}));
        EXPECT_EQ(r.TextsOf(QStringLiteral("qrlRegistroANS")).value(0), QStringLiteral("005711"));
        EXPECT_EQ(r.TextsOf(QStringLiteral("qrlCNPJOperadora")).value(0), QStringLiteral("12.345.678/0001-90"));
        EXPECT_EQ(r.TextsOf(QStringLiteral("qrlContratado")).value(0), QStringLiteral("4068"));
        EXPECT_EQ(r.TextsOf(QStringLiteral("qrlGlosaProtocolo")).value(0), QStringLiteral("1301"));
        EXPECT_EQ(r.TextsOf(QStringLiteral("qrlSituacaoProtocolo")).value(0), QStringLiteral("5"));
        EXPECT_EQ(r.TextsOf(QStringLiteral("qrlHoraIniFaturamento")).value(0), QStringLiteral("10:15:00"));
        // Every glosa code of the guide; every code of the item and the sum of its amounts.
        EXPECT_EQ(r.TextsOf(QStringLiteral("qrlMotivoGlosa")).value(0), QStringLiteral("1001, 1006"));
        EXPECT_EQ(r.TextsOf(QStringLiteral("qrlTipoGlosa")).value(0), QStringLiteral("1801, 1802"));
        EXPECT_EQ(r.TextsOf(QStringLiteral("qrlValorGlosa")).value(0), QStringLiteral("20,00"));
        // "2.5000" as the file has it, in the Brazilian form.
        EXPECT_EQ(r.TextsOf(QStringLiteral("qrlQtdeExecutada")).value(0), QStringLiteral("2,50"));
        EXPECT_EQ(r.TextsOf(QStringLiteral("qrlTotalGuia4")).value(0), QStringLiteral("20,00"));
        EXPECT_EQ(r.TextsOf(QStringLiteral("qrlTotalProtocolo3")).value(0), QStringLiteral("70,00"));
        // 100,00 twice, not 100,00 and then 200,00: the grand total starts again with each
        // statement.
        EXPECT_EQ(r.TextsOf(QStringLiteral("qrlTotalGeral1")), (QStringList{QStringLiteral("100,00"), QStringLiteral("100,00")}));

        const TPdfLido pdf = Pdf(r, QStringLiteral("demonstrativo-analise-%1").arg(v));
        ASSERT_EQ(pdf.Paginas, 2);
        for (int k = 0; k < 2; ++k) {
            // Both pages must hold the same data in full, header included; the number of the
            // statement is the one text that differs.
            Contem(pdf.Textos[size_t(k)],
                    {QStringLiteral("005711"), QStringLiteral("OPERADORA"), QStringLiteral("12.345.678/0001-90"),
                     QStringLiteral("01/02/2026"), QStringLiteral("4068"), QStringLiteral("7654321"),
                     k ? QStringLiteral("D2") : QStringLiteral("D1"), QStringLiteral("98765432101"),
                     QStringLiteral("12345678901"), QStringLiteral("10/01/2026"), QStringLiteral("1301"),
                     QStringLiteral("GA1"), QStringLiteral("OP-5"), QStringLiteral("SX"), QStringLiteral("0001234500"),
                     QStringLiteral("05/01/2026"), QStringLiteral("10:15:00"), QStringLiteral("1001,"),
                     QStringLiteral("1006"), QStringLiteral("10101012"), QStringLiteral("100,00"), QStringLiteral("2,50"),
                     QStringLiteral("90,00"), QStringLiteral("70,00"), QStringLiteral("20,00"), QStringLiteral("1801,"),
                     QStringLiteral("Total"), QStringLiteral("Geral:")});
            EXPECT_TRUE(pdf.Textos[size_t(k)].contains(QStringLiteral("Página")));
        }
        // Without this, a page that held both statements would pass the checks in the loop.
        EXPECT_FALSE(pdf.Textos[0].contains(QStringLiteral("D2")));
    }
}

// Builds the list by hand to cover what is absent at each level: a protocol without guides, a
// protocol without number or totals, and a guide and an item without glosas.
TEST(DemonstrativosLayouts, AnaliseSemGuiasESemGlosas)
{
    TDemonsTrativoAnaliseContaList l;
    TDemonstrativoAnaliseConta &d = *l.Add();
    d.Numero = QStringLiteral("D9");
    TProtocoloDemonstrativo &vazio = *d.Protocolos.Add();
    vazio.Numero = QStringLiteral("SEMGUIAS");
    vazio.ValorInformado = Currency::fromUnits(1);
    // Neither number nor amounts are set, so this one shows how unset values are printed.
    TProtocoloDemonstrativo &outro = *d.Protocolos.Add();
    TGuiaDemonstrativo &g = *outro.Guias.Add();
    g.NumeroGuiaPrestador = QStringLiteral("G1");
    TItemGuiaDemonstrativo &i = *g.ItensGuia.Add();
    // The quantity is held as a Currency too, and 2 is printed as 2,00.
    i.QuantidadePaga = Currency::fromUnits(2);
    TqrDemonstrativoAnaliseConta layout;
    layout.setModel(&l);
    const TqrPreparedReport r = layout.Prepare();
    // The protocol without guides keeps its row, and the one without a number prints an empty text
    // in its place.
    EXPECT_EQ(r.TextsOf(QStringLiteral("qrlProtocolo")), (QStringList{QStringLiteral("SEMGUIAS"), QString()}));
    // An unset amount is printed as 0,00, not left blank.
    EXPECT_EQ(r.TextsOf(QStringLiteral("qrlTotalProtocolo1")), (QStringList{QStringLiteral("1,00"), QStringLiteral("0,00")}));
    // With no codes the guide's field is one blank while the item's field below is empty. The two
    // are not the same text, and both are fixed here.
    EXPECT_EQ(r.TextsOf(QStringLiteral("qrlMotivoGlosa")), QStringList{QStringLiteral(" ")});
    EXPECT_EQ(r.TextsOf(QStringLiteral("qrlTipoGlosa")), QStringList{QString()});
    // The sum over no glosas is printed as 0,00.
    EXPECT_EQ(r.TextsOf(QStringLiteral("qrlValorGlosa")), QStringList{QStringLiteral("0,00")});
    EXPECT_EQ(r.TextsOf(QStringLiteral("qrlQtdeExecutada")), QStringList{QStringLiteral("2,00")});
}

// An error answer of each statement prints its code and text under the
// header of its own layout, with the register of the message's insurer.
TEST(DemonstrativosLayouts, RespostaDeErroDeCadaDemonstrativo)
{
    // A row has the transaction type, a function that makes the preview for it, and the field in
    // which its layout prints the insurer's register. The functions return the base type, so one
    // loop can run previews of three classes.
    const struct {
        const char *Tipo;
        std::function<std::unique_ptr<TBasePreview>(const TDocumentoTISS &)> Cria;
        const char *Registro;
    } casos[] = {
        {"DEMONSTRATIVO_PAGAMENTO", [](const TDocumentoTISS &d) -> std::unique_ptr<TBasePreview> { return Previa<TDemonstrativoPagamentoPreview>(d); },
         "Campo1"},
        {"DEMONSTRATIVO_ODONTOLOGIA", [](const TDocumentoTISS &d) -> std::unique_ptr<TBasePreview> { return Previa<TDemonstrativoPagamentoOdontoPreview>(d); },
         "Campo1"},
        {"DEMONSTRATIVO_ANALISE_CONTA", [](const TDocumentoTISS &d) -> std::unique_ptr<TBasePreview> { return Previa<TDemonstrativoAnaliseContaPreview>(d); },
         "qrlRegistroANS"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.Tipo);
        // The message holds an error in place of a statement, so the register expected below can
        // come from nothing but the message around it.
        const auto doc = Valida(MensagemOperadora(kVersao, c.Tipo, E("demonstrativosRetorno", Erro("5001", "MENSAGEM FORA DO PADRAO"))),
                                kVersao);
        auto p = c.Cria(*doc);
        const TqrPreparedReport r = Paginas(*p);
        // An error takes a single page, also in the layouts that run over several.
        ASSERT_EQ(r.PageCount(), 1);
        EXPECT_EQ(r.TextsOf(QLatin1String(c.Registro)), QStringList{QStringLiteral("005711")});
        // The type in lower case makes the name of the picture, as in
        // erro-demonstrativo_pagamento, one per case.
        const TPdfLido pdf = Pdf(r, QStringLiteral("erro-%1").arg(QString::fromLatin1(c.Tipo).toLower()));
        Contem(pdf.Textos.at(0), {QStringLiteral("005711"), QStringLiteral("Mensagem"), QStringLiteral("Erro"),
                                   QStringLiteral("5001"), QStringLiteral("MENSAGEM FORA DO PADRAO")});
        // Nothing of a statement is printed.
        EXPECT_FALSE(pdf.Textos.at(0).contains(QStringLiteral("0,00")));
    }
}

// One preview reads three messages in turn: statement, error, statement. Each reading must start
// from an empty model, or the rest of the one before would be printed with it.
TEST(DemonstrativosLayouts, OModeloEsvaziadoACadaLeitura)
{
    const auto statement = Valida(PagamentoTresDatas(kVersao), kVersao);
    const auto erro = Valida(MensagemOperadora(kVersao, "DEMONSTRATIVO_PAGAMENTO", E("demonstrativosRetorno", Erro())), kVersao);
    const TDocumentoTISS semResposta;
    TDemonstrativoPagamentoPreview p;
    p.setXml(*statement, semResposta);
    ASSERT_EQ(p.Modelo().Pagamentos.Count(), 3);
    p.setXml(*erro, semResposta);
    // The payments, the number and the error are checked one by one, because what the new message
    // does not mention would otherwise keep its old value.
    EXPECT_EQ(p.Modelo().Pagamentos.Count(), 0);
    EXPECT_TRUE(p.Modelo().Numero.isEmpty());
    EXPECT_EQ(p.Modelo().MensagemErro.Codigo, QStringLiteral("1001"));
    // The other direction: the error code has to go once a statement is read again.
    p.setXml(*statement, semResposta);
    EXPECT_TRUE(p.Modelo().MensagemErro.Codigo.isEmpty());
    // Three dates and not six: the payments of the first reading were not kept beside the new
    // ones.
    EXPECT_EQ(Paginas(p).TextsOf(QStringLiteral("Campo9")).size(), 3);
}

// The preview leaves the protocols' guides unread (the medical form prints
// none of them), and its pages are those of the same layout bound to the
// statement read whole, guides and all; the dental form, which prints its
// guides, still has them.
TEST(DemonstrativosLayouts, PagamentoMedicoSemAsGuiasQueNaoImprime)
{
    const auto doc = Valida(PagamentoTresDatas(kVersao), kVersao);
    TDemonstrativoPagamento inteiro;
    // Decodes the message straight into a model, without the preview, which gives the guides that
    // the preview leaves out.
    TDemonstrativoPagamentoDecoder(*doc, &inteiro).Decode();
    // Proves that the message does have guides. Without this, the zero counts below would pass for
    // a message that had none.
    ASSERT_EQ(inteiro.Pagamentos[0]->Protocolos[0]->Guias.Count(), 1);

    auto p = Previa<TDemonstrativoPagamentoPreview>(*doc);
    const TDemonstrativoPagamento &m = p->Modelo();
    ASSERT_EQ(m.Pagamentos.Count(), 3);
    for (const TPagamento *pg : m.Pagamentos) {
        ASSERT_EQ(pg->Protocolos.Count(), 2);
        for (const TProtocoloDemonstrativo *r : pg->Protocolos) EXPECT_EQ(r->Guias.Count(), 0);
    }
    const TqrPreparedReport doPreview = Paginas(*p);
    // The same frame (header, summary, logo), the layout bound to the whole statement.
    auto q = Previa<TDemonstrativoPagamentoPreview>(*doc);
    // Paginas fills the reports and prepares them in one go. The two steps are apart here so that
    // the model can be changed in between.
    q->FillReports();
    // Items(0) gives the general type. The cast yields null if the first layout is of another
    // class, and the check below ends the test before it is used.
    auto *layout = dynamic_cast<TqrDemonstrativoPagamento *>(q->Reports().Items(0));
    ASSERT_TRUE(layout);
    // Replaces the preview's own model with the one that has the guides. inteiro is declared
    // before q and so outlives the layout that points to it.
    layout->setModel(&inteiro);
    const TqrPreparedReport doInteiro = layout->Prepare();
    // The loop reads both reports with the same index, so their page counts must agree first.
    ASSERT_EQ(doPreview.PageCount(), doInteiro.PageCount());
    for (int i = 0; i < doPreview.PageCount(); ++i) {
        // The number of items is compared as well as the texts, so an extra item without text
        // would also be noticed.
        EXPECT_EQ(doPreview.Pages[size_t(i)].Items.size(), doInteiro.Pages[size_t(i)].Items.size()) << i;
        EXPECT_EQ(doPreview.Pages[size_t(i)].Texts(), doInteiro.Pages[size_t(i)].Texts()) << i;
    }

    const auto odonto = Valida(DemonstrativoOdontoGrande(kVersao), kVersao);
    auto o = Previa<TDemonstrativoPagamentoOdontoPreview>(*odonto);
    // The first protocol keeps its ten guides: leaving them unread is a matter of the medical
    // preview, and the dental form would lose its rows by it.
    EXPECT_EQ(o->Modelo().Pagamentos[0]->Protocolos[0]->Guias.Count(), 10);
}

// Prepares the three layouts with no setModel call before. They must get through without a model
// and still give one page, not none.
TEST(DemonstrativosLayouts, SemModeloNadaSeDesreferencia)
{
    std::vector<std::unique_ptr<TqrTemplate>> layouts;
    layouts.push_back(std::make_unique<TqrDemonstrativoPagamento>());
    layouts.push_back(std::make_unique<TqrDemonstrativoPagamentoOdonto>());
    layouts.push_back(std::make_unique<TqrDemonstrativoAnaliseConta>());
    for (auto &l : layouts) {
        SCOPED_TRACE(l->ReportTitle.toStdString());
        const TqrPreparedReport r = l->Prepare();
        EXPECT_EQ(r.PageCount(), 1);
    }
}

// The dispatcher's road: the text to one PDF per layout.
TEST(DemonstrativosLayouts, PdfPeloDespachante)
{
    // Both pairs are of the type pair<const char *, QString>, which the braced list needs in order
    // to be looped over; a third case has to keep to it.
    for (const auto &[tipo, xml] : {std::pair{"pagamento", PagamentoTresDatas(kVersao)},
                                    std::pair{"odonto", MensagemOperadora(kVersao, "DEMONSTRATIVO_ODONTOLOGIA", DemonstrativoOdonto(kVersao))}}) {
        SCOPED_TRACE(tipo);
        std::vector<QByteArray> streams;
        TMensagemPreview m;
        // The call gets the text alone, with no hint of its type; the preview has to find the
        // right form from the message.
        m.SavePdfFromString(streams, xml);
        ASSERT_EQ(streams.size(), 1u);
        // Poppler gives a null pointer for data it cannot open, so the check below also proves
        // that the stream is a readable PDF.
        std::unique_ptr<Poppler::Document> doc = Poppler::Document::loadFromData(streams[0]);
        ASSERT_TRUE(doc);
        QStringList palavras;
        for (const auto &caixa : doc->page(0)->textList()) palavras << caixa->text();
        // This looks for a whole word equal to 4068, the provider's code, unlike Contem, which
        // accepts a text inside a longer one.
        EXPECT_TRUE(palavras.contains(QStringLiteral("4068")));
    }
}
