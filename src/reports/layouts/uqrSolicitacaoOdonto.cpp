/*
 * Draws the dental treatment request form and fills it from a TSolicitacaoOdonto. BuildLayout
 * creates the detail band and four sub-bands (procedure rows, totals, remarks, signatures) and
 * binds a handler to each sub-band. QuickRepNeedData then writes the header boxes, and the
 * handlers write the rest as their bands ask for data. Both halves meet only through box numbers:
 * the number that opens a caption is the one passed to Campo, so a renumbered caption needs the
 * same change in the fill code. FModel is shared by the fill steps, and without it no values are
 * written.
 */
#include "reports/layouts/uqrSolicitacaoOdonto.h"

#include "reports/layouts/uFormatosLayout.h"
#include "reports/uVisualizadorUtils.h"

namespace {

// Decodes the captions as UTF-8, which keeps their accents intact. A function is needed because
// the loops below pass variables, and QStringLiteral accepts only literals.
QString S(const char *Texto) { return QString::fromUtf8(Texto); }

// The compiler joins these pieces into one string, so each piece that breaks between words must
// keep its trailing space or two words would run together.
const char *const kDeclaracao =
    "Declaro, que após ter sido devidamente esclarecido sobre os propósitos, riscos, custos e alternativas de "
    "tratamento, conforme acima apresentados, aceito e autorizo a execução do tratamento, comprometendo-me a cumprir "
    "as orientações do profissional assistente e arcar com os custos previstos em contrato. Declaro, ainda, que o(s) "
    "procedimento(s) descrito(s) acima, e por mim assinado(s), foi/foram realizado(s) com meu consentimento e de "
    "forma satisfatória. Autorizo a Operadora a pagar em meu nome e por minha conta, ao profissional  contratado que "
    "assina esse documento, os valores referentes ao tratamento realizado, comprometendo-me a arcar com os custos "
    "conforme previsto em contrato.";

} // namespace

// Passes only the two titles to the base. The boxes wait for BuildLayout, since a virtual call
// made during base construction would not reach this class's override.
TqrSolicitacaoOdonto::TqrSolicitacaoOdonto()
    : TqrFormularioTISS(S("Guias Tratamento Odontologico"), S("Guia de Solicitação Tratamento Odontológico"))
{
}

// Builds the bands one after another, restarting the shared position for each. Values are left to
// the NeedData methods, except for the handwritten date blanks in boxes 50, 52, 54 and 56, which
// no fill method touches afterwards.
void TqrSolicitacaoOdonto::BuildLayout()
{
    const int M = Margin();
    const int BW = BandWidth();
    // One sixth of the band after six margins are taken off. With a band of 1000 and a margin of 4
    // this is 976 / 6 = 162, as the integer division drops the remainder.
    const int W6 = (BW - 6 * M) / 6;
    TqrBand *d = qrDetalhe;
    ResetPosition();
    for (const char *b : {"1 - Registro ANS", "3 - Nº Guia Principal", "4 - Data Autorização", "5 - Senha",
                          "6 - Data Validade Senha", "7 - Nº Guia Operadora"})
        AddBox(d, S(b), C(), Branco(), W6);
    NewLine(d);
    AddSectionTitle(d, S("Dados do Beneficiário"));
    NewLine(d);
    AddBox(d, S("8 - Número da Carteira"), C(), Branco(), 250);
    AddBox(d, S("9 - Plano"), C(), Branco(), 200);
    AddBox(d, S("10 - Empresa"), C(), Branco(), 345);
    // Boxes given without a number at the end leave their width to AddBox; the fixed widths on
    // this row have to leave room for them.
    AddBox(d, S("11 - Data Validade"), C());
    AddBox(d, S("12 - Cartão Nacional de Saúde"), C());
    NewLine(d);
    AddBox(d, S("13 - Nome"), L(), Branco(), 450);
    AddBox(d, S("14 - Telefone"), C(), Branco(), 123);
    AddBox(d, S("15 - Nome do titular do plano"), L(), Branco(), 350);
    AddBox(d, S("16 - Atendimento a RN"), C());
    NewLine(d);
    AddSectionTitle(d, S("Dados do Contratado Responsável pelo Tratamento"));
    NewLine(d);
    AddBox(d, S("17 - Nome do Profissional"), L(), Branco(), 800);
    AddBox(d, S("18 - Número no CRO"), C());
    AddBox(d, S("19 - UF"), C());
    AddBox(d, S("20 - Código CBO"), C(), Branco(), 88);
    NewLine(d);
    AddBox(d, S("21 - Código na Operadora"), C(), Branco(), 100);
    AddBox(d, S("22 - Nome do Contratado Executante"), L(), Branco(), 672);
    AddBox(d, S("23 - Número no CRO"), C());
    AddBox(d, S("24 - UF"), C());
    AddBox(d, S("25 - Código CNES"), C());
    NewLine(d);
    AddBox(d, S("26 - Nome do Profissional Solicitante"), L(), Branco(), 800);
    AddBox(d, S("27 - Número no CRO"), C());
    AddBox(d, S("28 - UF"), C());
    AddBox(d, S("29 - Código CBO"), C(), Branco(), 88);
    NewLine(d);
    AddSectionTitle(d, S("Plano de Tratamento / Procedimentos Solicitados / Procedimentos Executados"));
    NewLine(d);
    // The headings are collected in print order because AlinhaComCabecalhos later receives them
    // together with the row fields. Both lists hold 14 entries: the row number and boxes 30 to 42.
    std::vector<TqrLabel *> colunas{AddColumnHeader(d, S("##"), L(), Branco(), 30)};
    for (const char *h : {"30 - Tabela", "31 - Codigo"}) colunas.push_back(AddColumnHeader(d, S(h)));
    colunas.push_back(AddColumnHeader(d, S("32 - Descricao"), L(), Branco(), 250));
    for (const char *h : {"33 - Dente/Região", "34 - Faces", "35 - Qtde", "36 - Qtde US", "37 - Valor R$",
                          "38 - Franquia R$", "39 - Aut", "40 - Glosa", "41 - Data Realização", "42 - Assinatura"})
        colunas.push_back(AddColumnHeader(d, S(h)));
    FitBand(d);

    TqrBand *itens = AddSubDetail(QStringLiteral("qrItensExecucao"));
    TqrBand *totais = AddSubDetail(QStringLiteral("qrTotais"));
    TqrBand *observacao = AddSubDetail(QStringLiteral("qrObservacao"));
    TqrBand *assinaturas = AddSubDetail(QStringLiteral("qrAssinaturas"));

    // ResetPosition takes no band, so the position is common to all of them. Without this call the
    // row fields would start where the header boxes ended.
    ResetPosition();
    // 99 is no box of the paper form; it only gives the row number a field that Campo(99) can
    // reach, under the "##" heading.
    std::vector<TqrLabel *> campos{AddDetailField(itens, S("99 -"), C(), Branco(), 30)};
    for (const char *h : {"30 - Tabela", "31 - Codigo"}) campos.push_back(AddDetailField(itens, S(h), C()));
    campos.push_back(AddDetailField(itens, S("32 - Descricao"), L(), Branco(), 250));
    for (const char *h : {"33 - Dente/Região", "34 - Faces"}) campos.push_back(AddDetailField(itens, S(h), C()));
    for (const char *h : {"35 - Qtde", "36 - Qtde US", "37 - Valor R$", "38 - Franquia R$"})
        campos.push_back(AddDetailField(itens, S(h), R()));
    for (const char *h : {"39 - Aut", "40 - Glosa", "41 - Data Realização"}) campos.push_back(AddDetailField(itens, S(h), C()));
    campos.push_back(AddDetailField(itens, S("42 - Assinatura"), L()));
    FitBand(itens);
    // Takes one margin off the fitted height, so that consecutive procedure rows sit closer
    // together. It has to follow FitBand, which would otherwise set the height again.
    itens->Height -= M;
    // Entry n of one list belongs to entry n of the other, so a column added, removed or moved
    // must change in both.
    AlinhaComCabecalhos(colunas, campos);

    const int W6t = (totais->Width() - 6 * M) / 6;
    ResetPosition();
    NewLine(totais);
    for (const char *b : {"43 - Data Término Tratamento", "44 - Tipo de Atendimento", "45 - Tipo de Faturamento",
                          "46 - Total Quantidade US", "47 - Valor Total (R$)", "48 - Valor Total Franquia"})
        AddBox(totais, S(b), C(), Branco(), W6t);
    NewLine(totais);
    AddDetailTitle(totais, S(kDeclaracao));
    FitBand(totais);

    ResetPosition();
    NewLine(observacao);
    AddMemoBox(observacao, S("49 - Observação"), L(), Prata(), BW - 2 * M);
    FitBand(observacao);

    // A quarter of the band for each box of the first signature row. With a band of 1000 and a
    // margin of 4 this is 984 / 4 = 246.
    const int WS = (BW - 4 * M) / 4;
    ResetPosition();
    AddBox(assinaturas, S("50 - Data Assinatura Solicitante"), L(), Branco(), WS);
    AddBox(assinaturas, S("51 - Assinatura Solicitante"), C(), Branco(), WS);
    AddBox(assinaturas, S("52 - Data Assinatura Executante"), C(), Branco(), WS);
    AddBox(assinaturas, S("53 - Assinatura Executante"), L(), Branco(), WS);
    NewLine(assinaturas);
    AddBox(assinaturas, S("54 - Data Assinatura Beneficiário"), C(), Branco(), WS);
    AddBox(assinaturas, S("55 - Assinatura Beneficiário"), L(), Branco(), WS);
    // The last box takes what its two neighbours leave, counting four margins for the three boxes:
    // 1000 - 16 - 492 = 492 with the numbers above.
    AddBox(assinaturas, S("56 - Data do carimbo da empresa"), L(), Branco(), BW - 4 * M - 2 * WS);
    FitBand(assinaturas);
    // Dates to write by hand.
    for (int n : {50, 52, 54, 56}) LabelByName(Campo(n))->Caption = QStringLiteral("__/__/____");

    // The handlers capture this, so the form must stay alive and at the same address for as long
    // as its bands can call them.
    itens->OnNeedData = [this](bool &m) { qrItensExecucaoNeedData(m); };
    totais->OnNeedData = [this](bool &m) { qrTotaisNeedData(m); };
    observacao->OnNeedData = [this](bool &m) { qrObservacaoNeedData(m); };
    // The signature boxes take nothing from the model, so this handler leaves MoreData as it came
    // in.
    assinaturas->OnNeedData = [](bool &) {};
    BuildCabecalhoFormulario();
    BuildPageFooter();
}

void TqrSolicitacaoOdonto::QuickRepNeedData(bool &MoreData)
{
    // Reset ahead of the guard, so the row index is back at its start even when there is nothing
    // to fill.
    idxItensExecutados = -1;
    if (!MoreData || !FModel) return;
    const TSolicitacaoOdonto &s = *FModel;
    const TBeneficiarioOdonto &b = s.BeneficiarioOdonto;
    // BuildLayout adds no box captioned 2, so a label of this name has to come from the base
    // class.
    SetValue(QStringLiteral("Campo2"), s.NumeroGuiaPrestador);
    SetValue(Campo(1), FormatarRegistroANS(s.RegistroANS));
    SetValue(Campo(3), s.NumeroGuiaPrincipal);
    // Boxes 4 to 7 concern the authorisation and print empty; no field of the request is read for
    // them.
    for (int n = 4; n <= 7; ++n) SetValue(Campo(n), QString());
    SetValue(Campo(8), b.NumeroCarteira);
    SetValue(Campo(9), b.Plano);
    SetValue(Campo(10), b.Empresa);
    SetValue(Campo(11), FormatarData(b.ValidadeCarteira));
    SetValue(Campo(12), b.NumeroCNS);
    SetValue(Campo(13), b.Nome);
    SetValue(Campo(14), b.Telefone);
    SetValue(Campo(15), b.Titular);
    SetValue(Campo(16), b.AtendimentoRN);
    // Two similar names are easily swapped here: ProfissionalExecutante fills boxes 17 to 20,
    // while Executante, the contracted provider, fills boxes 21 to 25.
    SetValue(Campo(17), s.ProfissionalExecutante.Nome);
    SetValue(Campo(18), s.ProfissionalExecutante.NumeroConselho);
    SetValue(Campo(19), UF(s.ProfissionalExecutante.UFConselho));
    SetValue(Campo(20), s.ProfissionalExecutante.CBOS);
    SetValue(Campo(21), FormatarCodigoPrestador(s.Executante));
    SetValue(Campo(22), s.Executante.Nome);
    SetValue(Campo(23), s.Executante.NumeroConselho);
    SetValue(Campo(24), UF(s.Executante.UFConselho));
    SetValue(Campo(25), s.Executante.CNES);
    SetValue(Campo(26), s.ProfissionalSolicitante.Nome);
    SetValue(Campo(27), s.ProfissionalSolicitante.NumeroConselho);
    SetValue(Campo(28), UF(s.ProfissionalSolicitante.UFConselho));
    SetValue(Campo(29), s.ProfissionalSolicitante.CBOS);
}

void TqrSolicitacaoOdonto::qrItensExecucaoNeedData(bool &MoreData)
{
    // A call arriving with MoreData true restarts the rows; one arriving with false moves on. With
    // two procedures the index goes 0, 1, 2, and at 2 MoreData becomes false and the rows end.
    if (MoreData) idxItensExecutados = -1;
    ++idxItensExecutados;
    // FModel is tested first, so a null model ends the rows without being dereferenced.
    MoreData = FModel && idxItensExecutados < FModel->Procedimentos.Count();
    if (!MoreData) return;
    const TItemSolicitacaoOdonto &i = *FModel->Procedimentos[idxItensExecutados];
    SetValue(Campo(99), layout::DoisDigitos(idxItensExecutados + 1));
    SetValue(Campo(30), QString::number(i.Procedimento.Tabela));
    SetValue(Campo(31), i.Procedimento.Codigo);
    SetValue(Campo(32), i.Procedimento.Descricao);
    // Tooth and region share one box and are joined without a separator.
    SetValue(Campo(33), i.CodDente + i.CodRegiao);
    SetValue(Campo(34), i.Face);
    SetValue(Campo(35), layout::Numero4(i.Quantidade));
    SetValue(Campo(36), layout::Numero4(i.QuantidadeUS));
    SetValue(Campo(37), FormatarValor(i.ValorProcedimento));
    SetValue(Campo(38), FormatarValor(i.ValorFranquia));
    SetValue(Campo(39), FormatarBoolean(i.Autorizado));
    // No denial is read from the request, so the box is cleared on each row.
    SetValue(Campo(40), QString());
    SetValue(Campo(41), FormatarData(i.DataExecucao));
    SetValue(Campo(42), QString(20, u'_'));
}

// Leaves MoreData unchanged, since the totals are a single block and need no index of their own.
void TqrSolicitacaoOdonto::qrTotaisNeedData(bool &MoreData)
{
    if (!MoreData || !FModel) return;
    const TSolicitacaoOdonto &s = *FModel;
    SetValue(Campo(43), FormatarData(s.DataTerminoTratamento));
    SetValue(Campo(44), s.TipoAtendimento);
    SetValue(Campo(45), QString());
    // The totals the file states; the lines' sums only where it states none.
    SetValue(Campo(46), layout::Numero4(s.TotalUS()));
    SetValue(Campo(47), FormatarValor(s.TotalProcedimentos()));
    SetValue(Campo(48), FormatarValor(s.TotalFranquia()));
}

void TqrSolicitacaoOdonto::qrObservacaoNeedData(bool &MoreData)
{
    // Uses SetMemo because box 49 was created with AddMemoBox, unlike the other boxes.
    if (MoreData && FModel) SetMemo(Campo(49), FModel->Observacao);
}
