/*
 * Prints the payment statement as a form of numbered boxes. The number at the head of a caption
 * ties a box to its value: "9 - Data Pagamento" is filled through Campo9, so renumbering a caption
 * means changing the matching call in Percorre or PreencheCabecalho. BuildLayout creates the
 * bands, and Percorre lists them in print order with closures that fill them from the model, which
 * must outlive the sequence. The bands of a payment block also share FFundos, the backgrounds that
 * the closures recolour for each payment.
 */
#include "reports/layouts/uqrDemonstrativoPagamento.h"

#include "reports/layouts/uBandasDemonstrativo.h"
#include "reports/uVisualizadorUtils.h"

using namespace demonstrativo;

namespace {
constexpr Qt::Alignment L = Qt::AlignLeft;
constexpr Qt::Alignment C = Qt::AlignHCenter;
constexpr Qt::Alignment R = Qt::AlignRight;
// Passed where a width is given, because the colour argument stands before the width.
const QColor Branco(Qt::white);

QString Inteiro(int n) { return QString::number(n); }
} // namespace

TqrDemonstrativoPagamento::TqrDemonstrativoPagamento()
{
    ReportTitle = QStringLiteral("Demonstrativo de Pagamento");
    qrlTitulo->Caption = QStringLiteral("Demonstrativo de Pagamento");
}

// Takes the zero-based position of the payment: 0, 1 and 2 give FA, F0 and FA, so neighbouring
// blocks differ in shade.
QColor TqrDemonstrativoPagamento::CorDoPagamento(int Indice)
{
    return Indice % 2 ? QColor(0xF0, 0xF0, 0xF0) : QColor(0xFA, 0xFA, 0xFA);
}

// Each band follows the same steps: create it, reset the writing position, add boxes from left to
// right with NewLine between rows, then fit the band to its contents. The position is shared by
// all bands, so without the reset a band would go on from where the one before it stopped.
void TqrDemonstrativoPagamento::BuildLayout()
{
    const int W = BandWidth();
    const int m = Margin();
    ConstroiNumero(QStringLiteral("2 - Número"));

    ResetPosition();
    AddBox(qrDetalhe, QStringLiteral("1 - Registro ANS"), C);
    AddBox(qrDetalhe, QStringLiteral("3 - Nome da Operadora"), L, Branco, 760);
    AddBox(qrDetalhe, QStringLiteral("4 - CNPJ Operadora"), C);
    AddBox(qrDetalhe, QStringLiteral("5 - Data Emissão"), C);
    NewLine(qrDetalhe);
    AddSectionTitle(qrDetalhe, QStringLiteral("Dados do Prestador"));
    NewLine(qrDetalhe);
    AddBox(qrDetalhe, QStringLiteral("6 - Código na Operadora"), C);
    AddBox(qrDetalhe, QStringLiteral("7 - Nome do Contratado"), L, Branco, 860);
    AddBox(qrDetalhe, QStringLiteral("8 - CNES"), C);
    FitBand(qrDetalhe);
    ConstroiMensagemErro();

    QRSubDetalhePagamento = AddSubDetail(QStringLiteral("QRSubDetalhePagamento"));
    // The background is opened before the boxes are added and closed after FitBand. FFundos.back()
    // has to be the one opened here, so nothing else may be pushed in between.
    FFundos.push_back(AbreFundo(QRSubDetalhePagamento));
    ResetPosition();
    AddSectionTitle(QRSubDetalhePagamento, QStringLiteral("Dados do Pagamento"));
    NewLine(QRSubDetalhePagamento);
    CaixasIguais(*this, QRSubDetalhePagamento,
                 {"9 - Data Pagamento", "10 - Forma de Pagamento", "11 - Banco", "12 - Agência", "13 - Conta"});
    NewLine(QRSubDetalhePagamento);
    AddSectionTitle(QRSubDetalhePagamento, QStringLiteral("Dados do Resumo"));
    NewLine(QRSubDetalhePagamento);
    // Seven equal columns with a margin before, between and after them, hence eight margins. With
    // W = 1050 and m = 2 this is 1034 / 7 = 147, and the 5 pixels left over stay at the right.
    const int w7 = (W - 8 * m) / 7;
    // The same two lists make the headings in the payment band and the fields in the protocol
    // band, which keeps numbers, order and widths equal in both.
    const char *colunasEsquerda[] = {"14 - Data Protocolo", "15 - Número Protocolo", "16 - Número do Lote"};
    const char *colunasDireita[] = {"17 - Valor Informado", "18 - Valor Processado", "19 - Valor Liberado",
                                    "20 - Valor da Glosa"};
    for (const char *c : colunasEsquerda) AddColumnHeader(QRSubDetalhePagamento, QString::fromUtf8(c), L, Branco, w7);
    for (const char *c : colunasDireita) AddColumnHeader(QRSubDetalhePagamento, QString::fromUtf8(c), R, Branco, w7);
    FitBand(QRSubDetalhePagamento);
    FechaFundo(FFundos.back());

    // Repeated for each protocol, while its headings, in the band above, are printed once for each
    // payment.
    qrSubDetalhe = AddSubDetail(QStringLiteral("qrSubDetalhe"));
    FFundos.push_back(AbreFundo(qrSubDetalhe));
    ResetPosition();
    for (const char *c : colunasEsquerda) AddDetailField(qrSubDetalhe, QString::fromUtf8(c), C, Branco, w7);
    for (const char *c : colunasDireita) AddDetailField(qrSubDetalhe, QString::fromUtf8(c), R, Branco, w7);
    FitBand(qrSubDetalhe);
    FechaFundo(FFundos.back());

    QRSubDetalhe2 = AddSubDetail(QStringLiteral("QRSubDetalhe2"));
    FFundos.push_back(AbreFundo(QRSubDetalhe2));
    ResetPosition();
    AddSectionTitle(QRSubDetalhe2, QStringLiteral("Valores Brutos por Data de Pagamento"));
    NewLine(QRSubDetalhe2);
    CaixasIguais(*this, QRSubDetalhe2,
                 {"21 - Valor Total Informado por data", "22 - Valor Total Processado por data",
                  "23 - Valor Total Liberado por data", "24 - Valor Total Glosa por data"});
    NewLine(QRSubDetalhe2);
    AddSectionTitle(QRSubDetalhe2, QStringLiteral("Demais Débitos/Créditos por data de pagamento"));
    NewLine(QRSubDetalhe2);
    // The columns take the four numbers 25 to 28, as the next box is 29. This heading is part of
    // the totals band, so it is printed even when the payment has no debits or credits.
    ColunasDebitoCredito(*this, QRSubDetalhe2, 25, QStringLiteral("Valor(R$)"));
    FitBand(QRSubDetalhe2);
    FechaFundo(FFundos.back());

    QRSubDetalhe3 = AddSubDetail(QStringLiteral("QRSubDetalhe3"));
    FFundos.push_back(AbreFundo(QRSubDetalhe3));
    ResetPosition();
    // The first number and the value caption must be those given to ColunasDebitoCredito, so that
    // the fields belong to the headings above them.
    CamposDebitoCredito(*this, QRSubDetalhe3, 25, QStringLiteral("Valor(R$)"));
    FitBand(QRSubDetalhe3);
    FechaFundo(FFundos.back());

    QRSubDetalhe4 = AddSubDetail(QStringLiteral("QRSubDetalhe4"));
    FFundos.push_back(AbreFundo(QRSubDetalhe4));
    ResetPosition();
    AddSectionTitle(QRSubDetalhe4, QStringLiteral("Valores Líquidos por Data de Pagamento"));
    NewLine(QRSubDetalhe4);
    CaixasIguais(*this, QRSubDetalhe4, {"29 - Valor Total Débitos", "30 - Valor Total Créditos", "31 - Valor Final a Receber"});
    FitBand(QRSubDetalhe4);
    FechaFundo(FFundos.back());

    // From here on the bands belong to the statement and not to a payment. They stay out of
    // FFundos and keep their colour.
    QRSubDetalhe8 = AddSubDetail(QStringLiteral("QRSubDetalhe8"));
    ResetPosition();
    AddSectionTitle(QRSubDetalhe8, QStringLiteral("Valores Totais do Demonstrativo - BRUTO"));
    NewLine(QRSubDetalhe8);
    CaixasIguais(*this, QRSubDetalhe8,
                 {"32 - Valor Total Informado", "33 - Valor Total Processado", "34 - Valor Total Liberado",
                  "35 - Valor Total Glosa"});
    NewLine(QRSubDetalhe8);
    ColunasDebitoCredito(*this, QRSubDetalhe8, 36, QStringLiteral("Valor R$"));
    FitBand(QRSubDetalhe8);

    // The numbers in the band names do not follow the page: after QRSubDetalhe8 come 5, 6 and 7.
    QRSubDetalhe5 = AddSubDetail(QStringLiteral("QRSubDetalhe5"));
    ResetPosition();
    CamposDebitoCredito(*this, QRSubDetalhe5, 36, QStringLiteral("Valor R$"));
    FitBand(QRSubDetalhe5);

    QRSubDetalhe6 = AddSubDetail(QStringLiteral("QRSubDetalhe6"));
    ResetPosition();
    AddSectionTitle(QRSubDetalhe6, QStringLiteral("Valores Totais do Demonstrativo"));
    NewLine(QRSubDetalhe6);
    CaixasIguais(*this, QRSubDetalhe6, {"40 - Valor Total Débitos", "41 - Valor Total Créditos", "42 - Valor Final a Receber"});
    FitBand(QRSubDetalhe6);

    QRSubDetalhe7 = AddSubDetail(QStringLiteral("QRSubDetalhe7"));
    ResetPosition();
    NewLine(QRSubDetalhe7);
    // The box spans the band, less one margin on each side.
    AddMemoBox(QRSubDetalhe7, QStringLiteral("43 - Observacao"), L, QColor(0xC0, 0xC0, 0xC0), W - 2 * m);
    FitBand(QRSubDetalhe7);

    BuildPageFooter();
}

// Campo2 was placed by ConstroiNumero apart from the boxes of qrDetalhe, and it is the one
// numbered value that Percorre does not set.
void TqrDemonstrativoPagamento::PreencheCabecalho()
{
    if (FModel) SetValue(QStringLiteral("Campo2"), FModel->Numero);
}

// Lists header, payment blocks, statement totals and observation. A statement with one payment,
// two protocols and no debits or credits gives nine instances: header, payment, two protocols,
// gross and net totals of the payment, then the three closing bands.
void TqrDemonstrativoPagamento::Percorre(std::vector<TInstancia> &s)
{
    if (!FModel) return;
    const TDemonstrativoPagamento &d = *FModel;
    // Capturing the local reference d by reference binds to the model object itself, so the
    // closure stays valid after this method returns, for as long as the model lives.
    s.push_back({qrDetalhe, [this, &d] {
                     // An answer whose insurer has no registry falls back on that of the message;
                     // if both are 0 the box is left empty.
                     const int registro = d.Origem.RegistroANS ? d.Origem.RegistroANS : FRegistroANSMensagem;
                     SetValue(QStringLiteral("Campo1"), registro ? FormatarRegistroANS(registro) : QString());
                     SetValue(QStringLiteral("Campo3"), d.Origem.Nome);
                     SetValue(QStringLiteral("Campo4"), FormatarCNPJ(d.Origem.CNPJ));
                     SetValue(QStringLiteral("Campo5"), FormatarData(d.DataEmissao));
                     SetValue(QStringLiteral("Campo6"), FormatarCodigoPrestador(d.Contratado));
                     SetValue(QStringLiteral("Campo7"), d.Contratado.Nome);
                     SetValue(QStringLiteral("Campo8"), d.Contratado.CNES);
                 }});
    // The header is already in the sequence at this point, so an error answer prints header and
    // error, without payments or totals.
    if (TemErro(d.MensagemErro)) {
        s.push_back(MensagemErro(d.MensagemErro));
        return;
    }
    // An index is needed here because the position of the payment picks its colour.
    for (int i = 0; i < d.Pagamentos.Count(); ++i) {
        const TPagamento &p = *d.Pagamentos[i];
        const QColor cor = CorDoPagamento(i);
        // Paints all five backgrounds, not just that of the band in hand. The labels are shared by
        // all payments, so each closure of the block calls this first; one that did not would show
        // the colour of whichever payment was printed last.
        const auto pinta = [this, cor] {
            for (TqrLabel *fundo : FFundos) fundo->Color = cor;
        };
        s.push_back({QRSubDetalhePagamento, [this, &p, pinta] {
                         pinta();
                         SetValue(QStringLiteral("Campo9"), FormatarData(p.Data));
                         SetValue(QStringLiteral("Campo10"), Inteiro(p.Forma));
                         SetValue(QStringLiteral("Campo11"), p.Banco);
                         SetValue(QStringLiteral("Campo12"), p.Agencia);
                         SetValue(QStringLiteral("Campo13"), p.Conta);
                     }});
        for (const TProtocoloDemonstrativo *r : p.Protocolos)
            s.push_back({qrSubDetalhe, [this, r, pinta] {
                             pinta();
                             SetValue(QStringLiteral("Campo14"), FormatarData(r->Data));
                             SetValue(QStringLiteral("Campo15"), r->Numero);
                             SetValue(QStringLiteral("Campo16"), r->NumeroLotePrestador);
                             // Fills Campo17 to Campo20 in turn, so the order of the list must be
                             // that of the captions: informed, processed, released, glosa.
                             PreencheValores(*this, 17, {r->ValorInformado, r->ValorProcessado, r->ValorLiberado, r->ValorGlosa});
                         }});
        s.push_back({QRSubDetalhe2, [this, &p, pinta] {
                         pinta();
                         PreencheValores(*this, 21, {p.TotalInformado, p.TotalProcessado, p.TotalLiberado, p.TotalGlosa});
                     }});
        for (const TDebitoCredito *dc : p.DebitosCreditos)
            s.push_back({QRSubDetalhe3, [this, dc, pinta] {
                             pinta();
                             PreencheDebitoCredito(*this, 25, *dc);
                         }});
        s.push_back({QRSubDetalhe4, [this, &p, pinta] {
                         pinta();
                         PreencheValores(*this, 29, {p.TotalDebitos, p.TotalCreditos, p.TotalLiquido});
                     }});
    }
    s.push_back({QRSubDetalhe8, [this, &d] {
                     PreencheValores(*this, 32,
                                     {d.TotalInformadoBruto, d.TotalProcessadoBruto, d.TotalLiberadoBruto, d.TotalGlosaBruto});
                 }});
    for (const TDebitoCredito *dc : d.DebitosCreditos)
        s.push_back({QRSubDetalhe5, [this, dc] { PreencheDebitoCredito(*this, 36, *dc); }});
    // Campo42, the final value, comes from TotalLiberado, a different field from the
    // TotalLiberadoBruto shown in box 34. For a single payment the final value is TotalLiquido.
    s.push_back({QRSubDetalhe6, [this, &d] {
                     PreencheValores(*this, 40, {d.TotalDebitos, d.TotalCreditos, d.TotalLiberado});
                 }});
    // The two blank lines in front make the text start on the third line of the box. They are
    // there even when the observation is empty.
    s.push_back({QRSubDetalhe7, [this, &d] {
                     SetValue(QStringLiteral("Campo43"), QStringLiteral(" \n \n") + d.Observacao);
                 }});
}
