/*
 * Prints the dental payment statement, a form of boxes numbered 1 to 70, in which payments hold
 * protocols, protocols hold guides and guides hold items. BuildLayout creates an opening and a
 * closing band for the first three of these levels and one band for the items. Percorre walks the
 * model in the same nesting and pushes each band with a closure that writes its values by box
 * number. Captions and values meet only through those numbers, so both methods have to change
 * together. The closures point into the model, which must stay alive until they have run.
 */
#include "reports/layouts/uqrDemonstrativoPagamentoOdonto.h"

#include "reports/layouts/uBandasDemonstrativo.h"
#include "reports/layouts/uqrLayoutResposta.h"
#include "reports/uVisualizadorUtils.h"

namespace {
constexpr Qt::Alignment L = Qt::AlignLeft;
constexpr Qt::Alignment C = Qt::AlignHCenter;
constexpr Qt::Alignment R = Qt::AlignRight;
const QColor Branco(Qt::white);
const QColor Prata(0xC0, 0xC0, 0xC0);

QString Inteiro(int n) { return QString::number(n); }
// Turns a box number into the name of its label, so that Percorre can use the numbers printed in
// the captions.
QString Campo(int n) { return CampoNumerado(n); }

// Five boxes of totals.
void CincoTotais(TqrTemplate &r, TqrBand *b, int Primeiro)
{
    QStringList legendas;
    // The number is taken from the size of the list before the caption is appended, so it counts
    // up from Primeiro: 36 gives "36 - Valor total Informado" to "40 - Valor total Liberado".
    // Glosa and Franquia come before Liberado, and the lists given to PreencheValores keep that
    // order.
    for (const char *nome : {"Informado", "Processado", "Glosa", "Franquia", "Liberado"})
        legendas << QStringLiteral("%1 - Valor total %2").arg(Primeiro + int(legendas.size())).arg(QLatin1String(nome));
    // Qualified because the using directive for this namespace comes only further down.
    demonstrativo::CaixasIguais(r, b, legendas);
}

// The CNPJ and the CPF, each with its punctuation, one after the other.
QString DocumentosPrestador(const TPrestadorServico &p)
{
    return FormatarCNPJ(p.CNPJ) + FormatarCPF(p.CPF);
}
} // namespace

using namespace demonstrativo;

TqrDemonstrativoPagamentoOdonto::TqrDemonstrativoPagamentoOdonto()
{
    ReportTitle = QStringLiteral("Demonstrativo de Pagamento Odonto");
    qrlTitulo->Caption = QStringLiteral("Demonstrativo de Pagamento TRATAMENTO ODONTOLÓGICO");
}

// The bands are built in the order of the form, each one beginning with ResetPosition, since the
// writing position is shared and would otherwise carry over from the band before. Headings sit in
// the band that opens a group, and the repeated rows have bands of their own.
void TqrDemonstrativoPagamentoOdonto::BuildLayout()
{
    const int W = BandWidth();
    const int m = Margin();
    ConstroiNumero(QStringLiteral("2 - Número"));

    ResetPosition();
    AddBox(qrDetalhe, QStringLiteral("1 - Registro ANS"), C);
    AddBox(qrDetalhe, QStringLiteral("3 - Nome da Operadora"), L, Branco, 555);
    AddBox(qrDetalhe, QStringLiteral("4 - CNPJ Operadora"), C);
    AddBox(qrDetalhe, QStringLiteral("5 - Data Inicio Processamento"), C);
    AddBox(qrDetalhe, QStringLiteral("6 - Data Final Processamento"), C);
    NewLine(qrDetalhe);
    AddSectionTitle(qrDetalhe, QStringLiteral("Dados do Prestador"));
    NewLine(qrDetalhe);
    AddBox(qrDetalhe, QStringLiteral("7 - Código na Operadora"), C);
    AddBox(qrDetalhe, QStringLiteral("8 - Nome do Contratado"), L, Branco, 805);
    AddBox(qrDetalhe, QStringLiteral("9 - CPF/CNPJ"), C, Branco, 100);
    FitBand(qrDetalhe);
    ConstroiMensagemErro();

    qrsbPagamento = AddSubDetail(QStringLiteral("qrsbPagamento"));
    ResetPosition();
    AddSectionTitle(qrsbPagamento, QStringLiteral("Dados do Pagamento"));
    NewLine(qrsbPagamento);
    CaixasIguais(*this, qrsbPagamento, {"10 - Data Pagamento", "11 - Banco", "12 - Agência", "13 - Conta"});
    FitBand(qrsbPagamento);

    qrsbProtocolo = AddSubDetail(QStringLiteral("qrsbProtocolo"));
    ResetPosition();
    AddSectionTitle(qrsbProtocolo, QStringLiteral("Dados do Protocolo"));
    NewLine(qrsbProtocolo);
    AddBox(qrsbProtocolo, QStringLiteral("14 - Número do lote"), C);
    AddBox(qrsbProtocolo, QStringLiteral("15 - Número do protocolo"), C);
    FitBand(qrsbProtocolo);

    qrsbGuia = AddSubDetail(QStringLiteral("qrsbGuia"));
    ResetPosition();
    AddSectionTitle(qrsbGuia, QStringLiteral("Dados da Guia"));
    NewLine(qrsbGuia);
    AddBox(qrsbGuia, QStringLiteral("16 - Número Guia Prestador"), C);
    AddBox(qrsbGuia, QStringLiteral("17 - Número Guia Operadora"), C);
    AddBox(qrsbGuia, QStringLiteral("18 - Recurso"), C);
    AddBox(qrsbGuia, QStringLiteral("19 - Nome Profissional Executante"), L, Branco, 690);
    NewLine(qrsbGuia);
    // Takes the width of box 16 right above it, so that the second row lines up with the first.
    // Box 16 must therefore have been added already.
    AddBox(qrsbGuia, QStringLiteral("20 - Número Carteira"), C, Branco, BoxByName(QStringLiteral("Campo16"))->Width);
    AddBox(qrsbGuia, QStringLiteral("21 - Nome Beneficiário"), L, Branco, 900);
    NewLine(qrsbGuia);
    // The item headings are part of the guide band and so appear once for each guide, on two rows:
    // 22 to 33, then 34 alone.
    AddColumnHeader(qrsbGuia, QStringLiteral("22 - Tabela"), L);
    AddColumnHeader(qrsbGuia, QStringLiteral("23 - Procedimento"), L);
    AddColumnHeader(qrsbGuia, QStringLiteral("24 - Descrição"), L, Branco, 200);
    for (const char *c : {"25 - Dente/Região", "26 - Face", "27 - Realização"})
        AddColumnHeader(qrsbGuia, QString::fromUtf8(c), L);
    for (const char *c : {"28 - Quantidade", "29 - Informado R$", "30 - Processado R$", "31 - Glosa R$",
                          "32 - Franquia R$", "33 - Liberado R$"})
        AddColumnHeader(qrsbGuia, QString::fromUtf8(c), R);
    NewLine(qrsbGuia);
    AddColumnHeader(qrsbGuia, QStringLiteral("34 - Glosas"), L);
    FitBand(qrsbGuia);

    // Repeats the captions of the headings, in the same order and with the same width of 200 for
    // the description. A change to one set without the other puts the values out of line with
    // their headings.
    qrsbItemGuia = AddSubDetail(QStringLiteral("qrsbItemGuia"));
    ResetPosition();
    AddDetailField(qrsbItemGuia, QStringLiteral("22 - Tabela"), C);
    AddDetailField(qrsbItemGuia, QStringLiteral("23 - Procedimento"), C);
    AddDetailField(qrsbItemGuia, QStringLiteral("24 - Descrição"), L, Branco, 200);
    for (const char *c : {"25 - Dente/Região", "26 - Face", "27 - Realização"})
        AddDetailField(qrsbItemGuia, QString::fromUtf8(c), C);
    for (const char *c : {"28 - Quantidade", "29 - Informado R$", "30 - Processado R$", "31 - Glosa R$",
                          "32 - Franquia R$", "33 - Liberado R$"})
        AddDetailField(qrsbItemGuia, QString::fromUtf8(c), R);
    NewLine(qrsbItemGuia);
    // Every code of the item, however many: the line is the band's width.
    AddDetailField(qrsbItemGuia, QStringLiteral("34 - Glosas"), L, Branco, W - 2 * m);
    FitBand(qrsbItemGuia);

    qrftGuia = AddSubDetail(QStringLiteral("qrftGuia"));
    ResetPosition();
    AddMemoBox(qrftGuia, QStringLiteral("35 - Observacao"), L, Prata, W - 2 * m);
    // Moves the writing position by hand instead of calling NewLine: eight margins down, 16 pixels
    // with m = 2, and back to the left margin.
    FLine += 8 * m;
    FColumn = m;
    AddSectionTitle(qrftGuia, QStringLiteral("Total da GUIA"));
    NewLine(qrftGuia);
    CincoTotais(*this, qrftGuia, 36);
    // Box 40 is the last of the five totals that start at 36, so its bottom edge gives the height
    // of the band; this takes the place of FitBand here. If the totals are renumbered, this name
    // has to follow.
    const TqrLabel *caixa40 = BoxByName(QStringLiteral("Campo40"));
    qrftGuia->Height = caixa40->Top + caixa40->Height;

    qrftProtocolo = AddSubDetail(QStringLiteral("qrftProtocolo"));
    ResetPosition();
    AddSectionTitle(qrftProtocolo, QStringLiteral("Total do PROTOCOLO"));
    NewLine(qrftProtocolo);
    // Takes boxes 41 to 45; the totals of the payment date go on from 46.
    CincoTotais(*this, qrftProtocolo, 41);
    FitBand(qrftProtocolo);

    qrsbTotalPagamento = AddSubDetail(QStringLiteral("qrsbTotalPagamento"));
    ResetPosition();
    AddSectionTitle(qrsbTotalPagamento, QStringLiteral("Total por Data de Pagamento"));
    NewLine(qrsbTotalPagamento);
    CincoTotais(*this, qrsbTotalPagamento, 46);
    NewLine(qrsbTotalPagamento);
    AddSectionTitle(qrsbTotalPagamento, QStringLiteral("Demais débitos e créditos por Data de Pagamento"));
    NewLine(qrsbTotalPagamento);
    // Uses the numbers 51 to 54, as the next box is 55. The heading is printed with the payment's
    // totals, whether or not any debit or credit follows.
    ColunasDebitoCredito(*this, qrsbTotalPagamento, 51, QStringLiteral("Valor(R$)"));
    FitBand(qrsbTotalPagamento);

    qrsbDebCredPagamento = AddSubDetail(QStringLiteral("qrsbDebCredPagamento"));
    ResetPosition();
    // Same first number and value caption as the headings above, which is what pairs each field
    // with its column.
    CamposDebitoCredito(*this, qrsbDebCredPagamento, 51, QStringLiteral("Valor(R$)"));
    FitBand(qrsbDebCredPagamento);

    qrsbTotalDebCredPagamento = AddSubDetail(QStringLiteral("qrsbTotalDebCredPagamento"));
    ResetPosition();
    AddSectionTitle(qrsbTotalDebCredPagamento, QStringLiteral("Total Geral por Data de Pagamento"));
    NewLine(qrsbTotalDebCredPagamento);
    CaixasIguais(*this, qrsbTotalDebCredPagamento,
                 {"55 - Valor Total Débitos", "56 - Valor Total Créditos", "57 - Valor Final a Receber"});
    FitBand(qrsbTotalDebCredPagamento);

    qrsbTotalDemonstrativo = AddSubDetail(QStringLiteral("qrsbTotalDemonstrativo"));
    ResetPosition();
    AddSectionTitle(qrsbTotalDemonstrativo, QStringLiteral("Total do Demonstrativo"));
    NewLine(qrsbTotalDemonstrativo);
    // Closes the statement as each payment was closed: totals 58 to 62, debits and credits 63 to
    // 66, final values 67 to 69.
    CincoTotais(*this, qrsbTotalDemonstrativo, 58);
    NewLine(qrsbTotalDemonstrativo);
    AddSectionTitle(qrsbTotalDemonstrativo, QStringLiteral("Demais débitos e créditos do Demonstrativo"));
    NewLine(qrsbTotalDemonstrativo);
    ColunasDebitoCredito(*this, qrsbTotalDemonstrativo, 63, QStringLiteral("Valor(R$)"));
    FitBand(qrsbTotalDemonstrativo);

    qrsbDebCredDemonstrativo = AddSubDetail(QStringLiteral("qrsbDebCredDemonstrativo"));
    ResetPosition();
    CamposDebitoCredito(*this, qrsbDebCredDemonstrativo, 63, QStringLiteral("Valor(R$)"));
    FitBand(qrsbDebCredDemonstrativo);

    qrsbTotalDebCredDemonstrativo = AddSubDetail(QStringLiteral("qrsbTotalDebCredDemonstrativo"));
    ResetPosition();
    AddSectionTitle(qrsbTotalDebCredDemonstrativo, QStringLiteral("Total Geral do Demonstrativo"));
    NewLine(qrsbTotalDebCredDemonstrativo);
    CaixasIguais(*this, qrsbTotalDebCredDemonstrativo,
                 {"67 - Valor Total Débitos", "68 - Valor Total Créditos", "69 - Valor Final a Receber"});
    FitBand(qrsbTotalDebCredDemonstrativo);

    qrsbObservacao = AddSubDetail(QStringLiteral("qrsbObservacao"));
    ResetPosition();
    NewLine(qrsbObservacao);
    // Box 70 fills the width of the band, less one margin on each side.
    AddMemoBox(qrsbObservacao, QStringLiteral("70 - Observação"), L, Prata, W - 2 * m);
    FitBand(qrsbObservacao);

    BuildPageFooter();
}

// The number stands apart from the boxes of qrDetalhe, placed by ConstroiNumero, and Percorre does
// not write it. Without a model the box is left untouched.
void TqrDemonstrativoPagamentoOdonto::PreencheCabecalho()
{
    if (FModel) SetValue(QStringLiteral("Campo2"), FModel->Numero);
}

// Pushes each level's opening band, then its children, then its closing band. One payment with one
// protocol, one guide of three items and no debits or credits gives fourteen instances: header,
// payment, protocol, guide, three items, guide total, protocol total, two bands of payment totals,
// two of statement totals and the observation.
void TqrDemonstrativoPagamentoOdonto::Percorre(std::vector<TInstancia> &s)
{
    if (!FModel) return;
    const TDemonstrativoPagamento &d = *FModel;
    s.push_back({qrDetalhe, [this, &d] {
                     // The registry of the message stands in when the statement's insurer has
                     // none; if neither is set, the box is emptied.
                     const int registro = d.Origem.RegistroANS ? d.Origem.RegistroANS : FRegistroANSMensagem;
                     SetValue(Campo(1), registro ? FormatarRegistroANS(registro) : QString());
                     SetValue(Campo(3), d.Origem.Nome);
                     SetValue(Campo(4), FormatarCNPJ(d.Origem.CNPJ));
                     // Boxes 5 and 6 hold the period that was processed; the issue date is not
                     // printed on this form.
                     SetValue(Campo(5), FormatarData(d.PeriodoInicial));
                     SetValue(Campo(6), FormatarData(d.PeriodoFinal));
                     SetValue(Campo(7), FormatarCodigoPrestador(d.Contratado));
                     SetValue(Campo(8), d.Contratado.Nome);
                     SetValue(Campo(9), DocumentosPrestador(d.Contratado));
                 }});
    // An error ends the sequence after header and message, so no totals are printed for an answer
    // that brought none.
    if (TemErro(d.MensagemErro)) {
        s.push_back(MensagemErro(d.MensagemErro));
        return;
    }
    for (const TPagamento *p : d.Pagamentos) {
        // Captures the pointer itself, not the loop variable by reference, which would be gone
        // when the closure runs.
        s.push_back({qrsbPagamento, [this, p] {
                         SetValue(Campo(10), FormatarData(p->Data));
                         SetValue(Campo(11), p->Banco);
                         SetValue(Campo(12), p->Agencia);
                         SetValue(Campo(13), p->Conta);
                     }});
        for (const TProtocoloDemonstrativo *r : p->Protocolos) {
            s.push_back({qrsbProtocolo, [this, r] {
                             SetValue(Campo(14), r->NumeroLotePrestador);
                             SetValue(Campo(15), r->Numero);
                         }});
            for (const TGuiaDemonstrativo *g : r->Guias) {
                s.push_back({qrsbGuia, [this, g] {
                                 SetValue(Campo(16), g->NumeroGuiaPrestador);
                                 SetValue(Campo(17), g->NumeroGuiaOperadora);
                                 SetValue(Campo(18), FormatarBoolean(g->Recurso));
                                 SetValue(Campo(19), g->Executante->Nome);
                                 SetValue(Campo(20), g->Beneficiario->NumeroCarteira);
                                 SetValue(Campo(21), g->Beneficiario->Nome);
                             }});
                for (const TItemGuiaDemonstrativo *i : g->ItensGuia)
                    s.push_back({qrsbItemGuia, [this, i] {
                                     SetValue(Campo(22), Inteiro(i->Procedimento.Tabela));
                                     SetValue(Campo(23), i->Procedimento.Codigo);
                                     SetValue(Campo(24), i->Procedimento.Descricao);
                                     // Tooth and region share one box and are joined without a
                                     // separator: tooth "11" with an empty region prints "11".
                                     SetValue(Campo(25), i->CodDente + i->CodRegiao);
                                     SetValue(Campo(26), i->Face);
                                     SetValue(Campo(27), FormatarData(i->DataExecucao));
                                     SetValue(Campo(28), layout::Quantidade(i->QuantidadePaga));
                                     // Fills boxes 29 to 33 in the order of their headings. The
                                     // glosa amount is the item's own ValorGlosa; it is not added
                                     // up from the list of glosas, of which only the codes are
                                     // shown in box 34.
                                     PreencheValores(*this, 29, {i->ValorInformado, i->ValorProcessado, i->ValorGlosa, i->ValorFranquia,
                                                  i->ValorLiberado});
                                     SetValue(Campo(34), layout::TextoCodigosGlosa(i->Glosas));
                                 }});
                s.push_back({qrftGuia, [this, g] {
                                 // The blank lines in front make the text start on the third line
                                 // of the box, and they stay when the guide has no observation.
                                 SetValue(Campo(35), QStringLiteral(" \n \n") + g->Observacao);
                                 PreencheValores(*this, 36, {g->ValorInformado, g->ValorProcessado, g->ValorGlosa, g->ValorFranquia,
                                              g->ValorLiberado});
                             }});
            }
            // Pushed after the loop over the guides, so the totals stand below the last of them.
            // They are fields of the protocol, not sums made here.
            s.push_back({qrftProtocolo, [this, r] {
                             PreencheValores(*this, 41, {r->ValorInformado, r->ValorProcessado, r->ValorGlosa, r->ValorFranquia,
                                          r->ValorLiberado});
                         }});
        }
        s.push_back({qrsbTotalPagamento, [this, p] {
                         PreencheValores(*this, 46, {p->TotalInformado, p->TotalProcessado, p->TotalGlosa, p->TotalFranquia,
                                      p->TotalLiberado});
                     }});
        // One band for each entry; a payment without any goes straight from its totals to the
        // final values.
        for (const TDebitoCredito *dc : p->DebitosCreditos)
            s.push_back({qrsbDebCredPagamento, [this, dc] { PreencheDebitoCredito(*this, 51, *dc); }});
        // Fills boxes 55 to 57; the final value of a payment is its TotalLiquido.
        s.push_back({qrsbTotalDebCredPagamento,
                     [this, p] { PreencheValores(*this, 55, {p->TotalDebitos, p->TotalCreditos, p->TotalLiquido}); }});
    }
    s.push_back({qrsbTotalDemonstrativo, [this, &d] {
                     PreencheValores(*this, 58, {d.TotalInformadoBruto, d.TotalProcessadoBruto, d.TotalGlosaBruto, d.TotalFranquiaBruto,
                                  d.TotalLiberadoBruto});
                 }});
    for (const TDebitoCredito *dc : d.DebitosCreditos)
        s.push_back({qrsbDebCredDemonstrativo, [this, dc] { PreencheDebitoCredito(*this, 63, *dc); }});
    // For the statement as a whole the final value in box 69 comes from TotalLiberado, while box
    // 62 above shows TotalLiberadoBruto.
    s.push_back({qrsbTotalDebCredDemonstrativo,
                 [this, &d] { PreencheValores(*this, 67, {d.TotalDebitos, d.TotalCreditos, d.TotalLiberado}); }});
    s.push_back({qrsbObservacao, [this, &d] { SetValue(Campo(70), QStringLiteral(" \n \n") + d.Observacao); }});
}
