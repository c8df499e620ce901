/*
 * Lays out three printed request forms and fills them from a model given through setModel.
 * BuildLayout creates the boxes, and the number that opens a caption is the key: the box captioned
 * "13 - ..." is reached later as Campo(13), so a caption number and its SetValue call must change
 * together. QuickRepNeedData then fills the main band, and handlers hung on the sub-bands fill the
 * item rows and closing blocks. idxProcedimento is the cursor an item handler keeps between calls.
 * The forms hold plain pointers to the models, which must therefore outlive the printing.
 */
#include "reports/layouts/uqrSolicitacoesProcedimento.h"

#include "reports/layouts/uFormatosLayout.h"
#include "reports/uVisualizadorUtils.h"

namespace {

// Captions carry accents, as in "Solicitação", so the literals must reach this call as UTF-8
// bytes.
QString S(const char *Texto) { return QString::fromUtf8(Texto); }

// The requested quantity: a whole number in the message, its decimals kept.
QString Qtde(Currency v) { return layout::Decimal(v); }

} // namespace

// ---------------------------------------------------------------- SP/SADT

TqrSolicitacaoSPSADT::TqrSolicitacaoSPSADT()
    : TqrFormularioTISS(S("Solicitação SPSADT"),
                        S("Solicitação de Serviço Profissional Serviço Auxiliar de Diagnóstico e Terapia"))
{
}

// Builds the main band, then the item and executante bands. The running position belongs to the
// form and not to a band, so ResetPosition precedes the first box of a new band; without it the
// boxes would start where the previous band stopped. FitBand follows the last box of a band.
void TqrSolicitacaoSPSADT::BuildLayout()
{
    const int M = Margin();
    const int BW = BandWidth();
    TqrBand *d = qrDetalhe;
    ResetPosition();
    AddBox(d, S("1 - Registro ANS"), C());
    AddBox(d, S("3 - Nº Guia Principal"), C());
    NewLine(d);
    AddSectionTitle(d, S("Dados do Beneficiário"));
    NewLine(d);
    AddBox(d, S("8 - Número da Carteira"), C());
    AddBox(d, S("9 - Validade da Carteira"), C());
    AddBox(d, S("10 - Nome"), L(), Branco(), 555);
    AddBox(d, S("11 - Cartão Nacional de Saúde"), C());
    AddBox(d, S("12 - Recém Nascido"), C());
    NewLine(d);
    AddSectionTitle(d, S("Dados do Solicitante"));
    NewLine(d);
    AddBox(d, S("13 - Código/CPF/CNPJ"), C());
    // Box 14 takes what box 13 leaves of the row, so box 13 must already exist when BoxByName
    // looks it up. With BW 1000, M 4 and a box 13 of 150, the width is 1000 - 150 - 12 = 838.
    AddBox(d, S("14 - Nome do Contratado"), L(), Branco(), BW - BoxByName(Campo(13))->Width - 3 * M);
    NewLine(d);
    AddBox(d, S("15 - Nome Profissional Solicitante"), L(), Branco(), 700);
    AddBox(d, S("16 - Conselho"), C());
    AddBox(d, S("17 - Número no Conselho"), C());
    AddBox(d, S("18 - UF"), C());
    AddBox(d, S("19 - Código CBO"), C());
    NewLine(d);
    AddSectionTitle(d, S("Dados da Solicitação / Procedimentos ou Itens Assistenciais Solicitados"));
    NewLine(d);
    AddBox(d, S("21 - Caráter"), C());
    AddBox(d, S("22 - Data Solicitação"), C());
    // Boxes 21 and 22 must be placed first, as their widths are taken off here together with four
    // margins for the three boxes of the row.
    AddBox(d, S("23 - Indicação Clinica"), C(), Prata(),
           BW - BoxByName(Campo(21))->Width - BoxByName(Campo(22))->Width - 4 * M);
    NewLine(d);
    std::vector<TqrLabel *> colunas;
    colunas.push_back(AddColumnHeader(d, S("24 - Tabela")));
    colunas.push_back(AddColumnHeader(d, S("25 - Código")));
    colunas.push_back(AddColumnHeader(d, S("26 - Descrição"), L(), Branco(), 770));
    colunas.push_back(AddColumnHeader(d, S("27 - Qtde Solic.")));
    colunas.push_back(AddColumnHeader(d, S("28 - Qtde Autor.")));
    FitBand(d);

    TqrBand *itens = AddSubDetail(QStringLiteral("qrSubDetalhe"));
    TqrBand *executante = AddSubDetail(QStringLiteral("QRSubDetalhe2"));
    ResetPosition();
    std::vector<TqrLabel *> campos;
    campos.push_back(AddDetailField(itens, S("24 - Tabela"), C()));
    campos.push_back(AddDetailField(itens, S("25 - Código"), C()));
    campos.push_back(AddDetailField(itens, S("26 - Descrição"), L(), Branco(), 750));
    campos.push_back(AddDetailField(itens, S("27 - Qtde Solic."), C()));
    campos.push_back(AddDetailField(itens, S("28 - Qtde Autor."), C()));
    FitBand(itens);
    // Both lists are pushed in the same order, 24 to 28, so a position in one is the same column
    // in the other; a column added to one needs its partner at the same place in the other. The
    // description is asked for at 770 as a header and 750 as a field, and this call brings the two
    // into line.
    AlinhaComCabecalhos(colunas, campos);

    ResetPosition();
    AddSectionTitle(executante, S("Dados do Executante"));
    NewLine(executante);
    AddBox(executante, S("29 - Código/CPF/CNPJ"), C());
    AddBox(executante, S("30 - Nome do Contratado"), L(), Branco(), 866);
    AddBox(executante, S("31 - CNES"), C());
    NewLine(executante);
    // 58 lies outside the run of 29 to 31 but is still the key used to fill this box. A box made
    // with AddMemoBox is filled with SetMemo, not SetValue.
    AddMemoBox(executante, S("58 - Observacao"), L(), Prata(), BW - 2 * M);
    FitBand(executante);

    // The handlers take MoreData by reference, so what they write reaches the band that asked.
    itens->OnNeedData = [this](bool &m) { qrSubDetalheNeedData(m); };
    executante->OnNeedData = [this](bool &m) { QRSubDetalhe2NeedData(m); };
    BuildCabecalhoFormulario();
    BuildPageFooter();
}

// Fills the main band for one form. MoreData is only read, so this method never ends the report
// itself. The cursor is rewound before the guard, so it is back at -1 even when the call returns
// early.
void TqrSolicitacaoSPSADT::QuickRepNeedData(bool &MoreData)
{
    idxProcedimento = -1;
    if (!MoreData || !FModel) return;
    const TSolicitacaoSPSADT &s = *FModel;
    const TPrestadorServico &p = s.ProfissionalSolicitante;
    SetValue(QStringLiteral("Campo2"), s.NumeroGuiaPrestador);
    SetValue(Campo(1), FormatarRegistroANS(s.RegistroANS));
    SetValue(Campo(3), s.GuiaPrincipal);
    SetValue(Campo(8), s.Beneficiario.NumeroCarteira);
    SetValue(Campo(9), FormatarData(s.Beneficiario.ValidadeCarteira));
    SetValue(Campo(10), s.Beneficiario.Nome);
    SetValue(Campo(11), s.Beneficiario.NumeroCNS);
    SetValue(Campo(12), s.Beneficiario.AtendimentoRN);
    SetValue(Campo(13), FormatarCodigoPrestador(s.ContratadoSolicitante));
    SetValue(Campo(14), s.ContratadoSolicitante.Nome);
    SetValue(Campo(15), p.Nome);
    SetValue(Campo(16), Conselho(p.SiglaConselho));
    SetValue(Campo(17), p.NumeroConselho);
    SetValue(Campo(18), UF(p.UFConselho));
    SetValue(Campo(19), p.CBOS);
    SetValue(Campo(21), s.CaraterAtendimento);
    SetValue(Campo(22), FormatarData(s.DataSolicitacao));
    SetValue(Campo(23), s.IndicacaoClinica);
}

// Steps through the requested items, one row a call. MoreData comes in true to start a run and
// false to go on with it, and goes out telling whether a row was filled. With two items, true
// gives index 0, false gives index 1, and the next false gives index 2, where the answer is false
// and the rows end. Passing true again would restart at the first item.
void TqrSolicitacaoSPSADT::qrSubDetalheNeedData(bool &MoreData)
{
    if (MoreData) idxProcedimento = -1;
    ++idxProcedimento;
    // FModel is tested first so that Procedimentos is not read without a model. An empty list
    // gives 0 < 0 and ends before a row is filled.
    MoreData = FModel && idxProcedimento < FModel->Procedimentos.Total();
    if (!MoreData) return;
    const TItemSolicitacao &i = FModel->Procedimentos.Item(idxProcedimento);
    SetValue(Campo(24), QString::number(i.Procedimento.Tabela));
    SetValue(Campo(25), i.Procedimento.Codigo);
    SetValue(Campo(26), i.Procedimento.Descricao);
    SetValue(Campo(27), Qtde(i.Quantidade));
    SetValue(Campo(28), QStringLiteral(" "));
}

// Fills the single executante block. Unlike the item handler it keeps no cursor and leaves
// MoreData as it came.
void TqrSolicitacaoSPSADT::QRSubDetalhe2NeedData(bool &MoreData)
{
    if (!MoreData || !FModel) return;
    SetValue(Campo(29), FormatarCodigoPrestador(FModel->Executante));
    SetValue(Campo(30), FModel->Executante.Nome);
    SetValue(Campo(31), FModel->Executante.CNES);
    SetMemo(Campo(58), FModel->Observacao);
}

// ---------------------------------------------------------------- admission

TqrSolicitacaoInternacao::TqrSolicitacaoInternacao()
    : TqrFormularioTISS(S("Solicitação de Internação"), S("Guia de Solicitação de Internação"))
{
}

// Builds a main band and four sub-bands, resetting the position before each. Box numbers need not
// rise with the order of the calls, so 50 can stand between 9 and 10; they must only be unique
// within the form, because they are the lookup keys.
void TqrSolicitacaoInternacao::BuildLayout()
{
    const int M = Margin();
    const int BW = BandWidth();
    // Three boxes pay for four margins, one at either side and one between neighbours. With BW
    // 1000 and M 4, W3 is 984 / 3 = 328, and 3 * 328 + 16 = 1000. W6 and W5 take off as many
    // margins as there are boxes, giving 976 / 6 = 162 and 980 / 5 = 196. Integer division drops
    // the remainder, so rounding does not widen a row.
    const int W3 = (BW - 4 * M) / 3;
    const int W6 = (BW - 6 * M) / 6;
    const int W5 = (BW - 5 * M) / 5;
    const int WA = (BW - 4 * M) / 3;
    const int W4 = (BW - 5 * M) / 4;
    TqrBand *d = qrDetalhe;
    ResetPosition();
    AddBox(d, S("1 - Registro ANS"), C());
    AddBox(d, S("3 - Nº Guia Operadora"), C(), Branco(), 200);
    NewLine(d);
    AddBox(d, S("4 - Data Autorização"), C(), Branco(), W3);
    AddBox(d, S("5 - Senha"), C(), Branco(), W3);
    AddBox(d, S("6 - Validade Senha"), C(), Branco(), W3);
    NewLine(d);
    AddSectionTitle(d, S("Dados do Beneficiário"));
    NewLine(d);
    AddBox(d, S("7 - Número da Carteira"), C(), Branco(), W3);
    AddBox(d, S("8 - Validade da Carteira"), C(), Branco(), W3);
    AddBox(d, S("9 - Recém Nascido"), C(), Branco(), W3);
    NewLine(d);
    AddBox(d, S("50 - Nome Social"), L(), Branco(), 558);
    NewLine(d);
    AddBox(d, S("10 - Nome"), L(), Branco(), 558);
    NewLine(d);
    AddSectionTitle(d, S("Dados do Contratado Solicitante"));
    NewLine(d);
    AddBox(d, S("12 - Código "), C(), Branco(), 100);
    AddBox(d, S("13 - Nome do Contratado"), C(), Branco(), BW - BoxByName(Campo(12))->Width - 3 * M);
    NewLine(d);
    AddBox(d, S("14 - Nome do Profissional Solicitante"), L(), Branco(), 373);
    AddBox(d, S("15 - Conselho"), C());
    AddBox(d, S("16 - Número no Conselho"), C());
    AddBox(d, S("17 - UF"), C());
    AddBox(d, S("18 - Código CBO"), C());
    NewLine(d);
    AddSectionTitle(d, S("Dados do Hospital/Local Solicitado/ Dados Internação"));
    NewLine(d);
    AddBox(d, S("19 - Código "), C(), Branco(), 100);
    AddBox(d, S("20 - Nome do Contratado"), L(), Branco(), 510);
    AddBox(d, S("21 - Data Provável"), C());
    NewLine(d);
    // Six equal boxes in one row; their numbers 22 to 27 are the keys that QuickRepNeedData fills.
    for (const char *b : {"22 - Caráter", "23 - Tipo", "24 - Regime", "25 - Diárias", "26 - OPME", "27 - Quimio"})
        AddBox(d, S(b), C(), Branco(), W6);
    NewLine(d);
    AddMemoBox(d, S("28 - Indicação Clinica"), L(), Branco(), BW - 2 * M);
    FitBand(d);
    // Takes one margin off the height FitBand has just set, so it has to come after that call.
    d->Height -= M;

    // The names do not tell the place on the form: ChildBand2 holds boxes 29 to 33 and the column
    // headers, ChildBand1 the signature row 46 to 49. The creation order follows the box numbers.
    TqrBand *child2 = AddSubDetail(QStringLiteral("ChildBand2"));
    TqrBand *itens = AddSubDetail(QStringLiteral("qrSubDetalhe"));
    TqrBand *autorizacao = AddSubDetail(QStringLiteral("QRSubDetalhe2"));
    TqrBand *child1 = AddSubDetail(QStringLiteral("ChildBand1"));

    ResetPosition();
    AddBox(child2, S("29 - CID Principal"), C(), Prata(), W5);
    AddBox(child2, S("30 - CID (2)"), C(), Prata(), W5);
    AddBox(child2, S("31 - CID (3)"), C(), Prata(), W5);
    AddBox(child2, S("32 - CID (4)"), C(), Prata(), W5);
    AddBox(child2, S("33 - Acidente"), C(), Branco(), W5);
    NewLine(child2);
    AddSectionTitle(child2, S("Procedimentos ou Itens Assistenciais Solicitados"));
    NewLine(child2);
    std::vector<TqrLabel *> colunas;
    colunas.push_back(AddColumnHeader(child2, S("34 - Tabela")));
    colunas.push_back(AddColumnHeader(child2, S("35 - Código")));
    colunas.push_back(AddColumnHeader(child2, S("36 - Descrição"), L(), Branco(), 450));
    colunas.push_back(AddColumnHeader(child2, S("37 - Qtde Solic.")));
    colunas.push_back(AddColumnHeader(child2, S("38 - Qtde Autor.")));
    FitBand(child2);

    ResetPosition();
    std::vector<TqrLabel *> campos;
    campos.push_back(AddDetailField(itens, S("34 - Tabela"), C()));
    campos.push_back(AddDetailField(itens, S("35 - Código"), C()));
    campos.push_back(AddDetailField(itens, S("36 - Descrição"), L(), Branco(), 450));
    campos.push_back(AddDetailField(itens, S("37 - Qtde Solic."), C()));
    campos.push_back(AddDetailField(itens, S("38 - Qtde Autor."), C()));
    FitBand(itens);
    AlinhaComCabecalhos(colunas, campos);

    ResetPosition();
    AddSectionTitle(autorizacao, S("Dados da Autorização"));
    NewLine(autorizacao);
    AddBox(autorizacao, S("39 - Data Provável Admissão"), C(), Branco(), WA);
    AddBox(autorizacao, S("40 - Qtde. Diárias Autorizadas"), C(), Branco(), WA);
    AddBox(autorizacao, S("41 - Acomodação Autorizada"), C(), Branco(), WA);
    NewLine(autorizacao);
    AddBox(autorizacao, S("42 - Código/CNPJ Autorizado"), C(), Branco(), WA);
    AddBox(autorizacao, S("43 - Nome do Hospital/Local Autorizado"), C(), Branco(), WA);
    AddBox(autorizacao, S("44 - CNES"), C(), Branco(), WA);
    NewLine(autorizacao);
    AddMemoBox(autorizacao, S("45 - Observação"), L(), Prata(), BW - 2 * M);
    FitBand(autorizacao);

    ResetPosition();
    AddBox(child1, S("46 - Data Solicitacao"), C(), Branco(), W4);
    AddBox(child1, S("47 - Assinatura Solicitante"), C(), Branco(), W4);
    AddBox(child1, S("48 - Assinatura Beneficiário"), C(), Branco(), W4);
    AddBox(child1, S("49 - Assinatura Autorização"), C(), Branco(), W4);
    FitBand(child1);

    // child2 is given no handler here; its boxes 29 to 33 are filled along with the main band in
    // QuickRepNeedData.
    itens->OnNeedData = [this](bool &m) { qrSubDetalheNeedData(m); };
    autorizacao->OnNeedData = [this](bool &m) { QRSubDetalhe2NeedData(m); };
    child1->OnNeedData = [this](bool &m) { ChildBand1NeedData(m); };
    BuildCabecalhoFormulario();
    BuildPageFooter();
}

void TqrSolicitacaoInternacao::QuickRepNeedData(bool &MoreData)
{
    idxProcedimento = -1;
    if (!MoreData || !FModel) return;
    const TSolicitacaoInternacao &s = *FModel;
    // Takes the place of the answer when there is none: a default-built authorisation, made once
    // and kept, so the lines below need no null test. Both branches of the choice are const
    // objects of one type, so the reference binds to one of them without a copy.
    static const TAutorizacao semResposta;
    const TAutorizacao &a = FModelResponse ? *FModelResponse : semResposta;
    const TPrestadorServico &p = s.ProfissionalSolicitante;
    SetValue(QStringLiteral("Campo2"), s.NumeroGuiaPrestador);
    SetValue(Campo(1), FormatarRegistroANS(s.RegistroANS));
    SetValue(Campo(3), QString());
    SetValue(Campo(4), FormatarData(a.DataAutorizacao));
    SetValue(Campo(5), a.Senha);
    SetValue(Campo(6), FormatarData(a.DataValidadeSenha));
    SetValue(Campo(7), s.Beneficiario.NumeroCarteira);
    SetValue(Campo(8), FormatarData(s.Beneficiario.ValidadeCarteira));
    SetValue(Campo(9), s.Beneficiario.AtendimentoRN);
    SetValue(Campo(50), s.Beneficiario.NomeSocial);
    SetValue(Campo(10), s.Beneficiario.Nome);
    SetValue(Campo(12), FormatarCodigoPrestador(s.ContratadoSolicitante));
    SetValue(Campo(13), s.ContratadoSolicitante.Nome);
    SetValue(Campo(14), p.Nome);
    SetValue(Campo(15), Conselho(p.SiglaConselho));
    SetValue(Campo(16), p.NumeroConselho);
    SetValue(Campo(17), UF(p.UFConselho));
    SetValue(Campo(18), p.CBOS);
    SetValue(Campo(19), FormatarCodigoPrestador(s.HospitalSolicitado));
    SetValue(Campo(20), s.HospitalSolicitado.Nome);
    SetValue(Campo(21), FormatarData(s.DataProvavelInternacao));
    SetValue(Campo(22), s.CaraterAtendimento);
    SetValue(Campo(23), s.TipoInternacao);
    SetValue(Campo(24), s.RegimeInternacao);
    SetValue(Campo(25), QString::number(s.QtdeDiariasSolicitadas));
    SetValue(Campo(26), FormatarBoolean(s.IndicadorOPME));
    SetValue(Campo(27), FormatarBoolean(s.IndicadorQuimio));
    SetMemo(Campo(28), s.IndicacaoClinica);
    // n = 0 fills box 29, the principal CID, and n = 3 fills box 32. The four boxes are written
    // however many diagnoses the request holds, so text from an earlier form is replaced.
    for (int n = 0; n < 4; ++n) SetValue(Campo(29 + n), LinhaDiagnostico(s.Diagnostico, n));
    SetValue(Campo(33), s.IndicadorAcidente);
}

// Same cursor contract as the SP/SADT item handler. With one item, true gives index 0 and a row,
// then false gives index 1, and 1 < 1 ends the rows.
void TqrSolicitacaoInternacao::qrSubDetalheNeedData(bool &MoreData)
{
    if (MoreData) idxProcedimento = -1;
    ++idxProcedimento;
    MoreData = FModel && idxProcedimento < FModel->Procedimentos.Total();
    if (!MoreData) return;
    const TItemSolicitacao &i = FModel->Procedimentos.Item(idxProcedimento);
    SetValue(Campo(34), QString::number(i.Procedimento.Tabela));
    SetValue(Campo(35), i.Procedimento.Codigo);
    SetValue(Campo(36), i.Procedimento.Descricao);
    SetValue(Campo(37), Qtde(i.Quantidade));
    SetValue(Campo(38), QStringLiteral(" "));
}

// Fills boxes 39 to 44 from the answer, or with default values when there is none, but takes the
// observation in box 45 from the request.
void TqrSolicitacaoInternacao::QRSubDetalhe2NeedData(bool &MoreData)
{
    if (!MoreData || !FModel) return;
    static const TAutorizacao semResposta;
    const TAutorizacao &a = FModelResponse ? *FModelResponse : semResposta;
    SetValue(Campo(39), FormatarData(a.DataProvavelInternacao));
    SetValue(Campo(40), QString::number(a.DiariasAutorizadas));
    SetValue(Campo(41), a.AcomodacaoAutorizada);
    SetValue(Campo(42), FormatarCodigoPrestador(a.Contratado));
    SetValue(Campo(43), a.Contratado.Nome);
    SetValue(Campo(44), a.Contratado.CNES);
    SetMemo(Campo(45), FModel->Observacao);
}

// Only the request date is filled; boxes 47 to 49 are for signatures and get no value here.
void TqrSolicitacaoInternacao::ChildBand1NeedData(bool &MoreData)
{
    if (MoreData && FModel) SetValue(Campo(46), FormatarData(FModel->DataSolicitacao));
}

// ---------------------------------------------------------------- extension

TqrSolicitacaoProrrogacao::TqrSolicitacaoProrrogacao()
    : TqrFormularioTISS(S("Solicitação de Prorrogação"), S("Guia de Solicitação"),
                        {S(" Prorrogação de Internação Complementação do Tratamento")})
{
}

// Builds a main band and five sub-bands. The margins taken off differ from the admission form: W3
// pays for three here and four there, so with BW 1000 and M 4 it is 988 / 3 = 329 and not 328.
// Widths should not be copied between the forms.
void TqrSolicitacaoProrrogacao::BuildLayout()
{
    const int M = Margin();
    const int BW = BandWidth();
    const int W3 = (BW - 3 * M) / 3;
    const int W2 = (BW - 2 * M) / 2;
    TqrBand *d = qrDetalhe;
    ResetPosition();
    AddBox(d, S("1 - Registro ANS"), C(), Branco(), W3);
    AddBox(d, S("3 - Nº Guia ou Solicitação Internação"), C(), Branco(), W3);
    AddBox(d, S("4 - Data Autorização"), C(), Branco(), W3);
    NewLine(d);
    AddBox(d, S("5 - Senha"), C(), Branco(), W2);
    AddBox(d, S("6 - Número da Guia Operadora"), C(), Branco(), W2);
    NewLine(d);
    AddSectionTitle(d, S("Dados do Beneficiário"));
    NewLine(d);
    AddBox(d, S("7 - Número da Carteira"), C());
    // FColumn is read as the call is made, so this width depends on box 7 having just been placed,
    // with no NewLine in between.
    AddBox(d, S("31 - Nome Social"), L(), Branco(), BW - FColumn);
    NewLine(d);
    AddBox(d, S("8 - Nome"), L(), Branco(), BW - M);
    NewLine(d);
    AddSectionTitle(d, S("Dados do Contratado Solicitante"));
    NewLine(d);
    AddBox(d, S("9 - Código na Operadora"), C());
    AddBox(d, S("10 - Nome do Contratado"), L(), Branco(), BW - BoxByName(Campo(9))->Width - 2 * M);
    NewLine(d);
    AddBox(d, S("11 - Nome do Profissional Solicitante"), L(), Branco(), 378);
    AddBox(d, S("12 - Conselho"), C());
    AddBox(d, S("13 - Número no Conselho"), C());
    AddBox(d, S("14 - UF"), C());
    AddBox(d, S("15 - Código CBO"), C());
    NewLine(d);
    AddSectionTitle(d, S("Dados da Internação"));
    NewLine(d);
    AddBox(d, S("16 - Qtde. Diárias Adicionais Solicitadas"), C());
    AddBox(d, S("17 - Tipo de Acomodação Solicitada"), C());
    NewLine(d);
    AddMemoBox(d, S("18 - Indicação Clinica"), L(), Branco(), BW - M);
    FitBand(d);

    TqrBand *cabecalho = AddSubDetail(QStringLiteral("qrHeaderItens"));
    TqrBand *itens = AddSubDetail(QStringLiteral("qrItens"));
    TqrBand *autorizacao = AddSubDetail(QStringLiteral("qrAutorizacao"));
    TqrBand *observacao = AddSubDetail(QStringLiteral("qrObservacao"));
    TqrBand *assinatura = AddSubDetail(QStringLiteral("qrAssinatura"));
    const int H = autorizacao->Width() - M;

    ResetPosition();
    AddSectionTitle(cabecalho, S("Procedimentos ou Itens Assistenciais Solicitados"));
    NewLine(cabecalho);
    std::vector<TqrLabel *> colunas;
    colunas.push_back(AddColumnHeader(cabecalho, S("#"), L(), Branco(), 20));
    colunas.push_back(AddColumnHeader(cabecalho, S("19 - Tabela")));
    colunas.push_back(AddColumnHeader(cabecalho, S("20 - Código"), L(), Branco(), 100));
    colunas.push_back(AddColumnHeader(cabecalho, S("21 - Descrição"), L(), Branco(), 375));
    colunas.push_back(AddColumnHeader(cabecalho, S("22 - Qtde Solic.")));
    colunas.push_back(AddColumnHeader(cabecalho, S("23 - Qtde Autor.")));
    FitBand(cabecalho);

    ResetPosition();
    std::vector<TqrLabel *> campos;
    // The row-number column has no box number on the form. Its header is just #, and its field
    // takes 99, outside the form's own 1 to 31, so that Campo(99) reaches it without a clash.
    campos.push_back(AddDetailField(itens, S("99-"), C(), Branco(), 20));
    campos.push_back(AddDetailField(itens, S("19 - Tabela"), C()));
    campos.push_back(AddDetailField(itens, S("20 - Código"), L(), Branco(), 100));
    campos.push_back(AddDetailField(itens, S("21 - Descrição"), L(), Branco(), 375));
    campos.push_back(AddDetailField(itens, S("22 - Qtde Solic."), C()));
    campos.push_back(AddDetailField(itens, S("23 - Qtde Autor."), C()));
    FitBand(itens);
    AlinhaComCabecalhos(colunas, campos);

    ResetPosition();
    AddSectionTitle(autorizacao, S("Dados da Autorização"));
    NewLine(autorizacao);
    AddBox(autorizacao, S("24 - Qtde. Diárias Adicionais Autorizadas"), C());
    AddBox(autorizacao, S("25 - Tipo Acomodação Autorizada"), C());
    NewLine(autorizacao);
    AddMemoBox(autorizacao, S("26 - Justificativa da Operadora"), L(), Branco(), H);
    FitBand(autorizacao);

    ResetPosition();
    AddMemoBox(observacao, S("27 - Observação"), L(), Prata(), H);
    FitBand(observacao);

    ResetPosition();
    AddBox(assinatura, S("28 - Data da Solicitacao"), C());
    const TqrLabel *caixa28 = BoxByName(Campo(28));
    // Boxes 29 and 30 share what box 28 leaves, so box 28 has to be placed first. With BW 1000, M
    // 4 and box 28 at 4 with width 196, wa is (1000 - 8 - 200) / 2 = 396.
    const int wa = (BW - 2 * M - caixa28->Left - caixa28->Width) / 2;
    AddBox(assinatura, S("29 - Assinatura do Profissional Solicitante"), C(), Branco(), wa);
    AddBox(assinatura, S("30 - Assinatura do Responsável pela Autorização"), C(), Branco(), wa);
    FitBand(assinatura);

    // The item header is fixed text, so its handler does nothing and MoreData stays as the caller
    // set it.
    cabecalho->OnNeedData = [](bool &) {};
    itens->OnNeedData = [this](bool &m) { qrItensNeedData(m); };
    autorizacao->OnNeedData = [this](bool &m) { qrAutorizacaoNeedData(m); };
    observacao->OnNeedData = [this](bool &m) { qrObservacaoNeedData(m); };
    assinatura->OnNeedData = [this](bool &m) { qrAssinaturaNeedData(m); };
    BuildCabecalhoFormulario();
    BuildPageFooter();
}

void TqrSolicitacaoProrrogacao::QuickRepNeedData(bool &MoreData)
{
    idxProcedimento = -1;
    if (!MoreData || !FModel) return;
    const TSolicitacaoProrrogacao &s = *FModel;
    const TPrestadorServico &p = s.ProfissionalSolicitante;
    SetValue(QStringLiteral("Campo2"), s.NumeroGuiaPrestador);
    SetValue(Campo(1), FormatarRegistroANS(s.Origem.RegistroANS));
    SetValue(Campo(3), s.NumeroGuiaPrincipal);
    // Boxes 4 to 6 are written with an empty date and empty strings, so text from an earlier form
    // does not stay in them.
    SetValue(Campo(4), FormatarData(QDate()));
    SetValue(Campo(5), QString());
    SetValue(Campo(6), QString());
    SetValue(Campo(7), s.Beneficiario.NumeroCarteira);
    SetValue(Campo(31), s.Beneficiario.NomeSocial);
    SetValue(Campo(8), s.Beneficiario.Nome);
    SetValue(Campo(9), FormatarCodigoPrestador(s.ContratadoSolicitante));
    SetValue(Campo(10), s.ContratadoSolicitante.Nome);
    SetValue(Campo(11), p.Nome);
    SetValue(Campo(12), Conselho(p.SiglaConselho));
    SetValue(Campo(13), p.NumeroConselho);
    SetValue(Campo(14), UF(p.UFConselho));
    SetValue(Campo(15), p.CBOS);
    SetValue(Campo(16), QString::number(s.QtdeDiarias));
    SetValue(Campo(17), QString::number(s.TipoAcomodacao));
    SetMemo(Campo(18), s.IndicacaoClinica);
}

// Moves the cursor as the item handlers of the other two forms do; here it also supplies the
// printed row number.
void TqrSolicitacaoProrrogacao::qrItensNeedData(bool &MoreData)
{
    if (MoreData) idxProcedimento = -1;
    ++idxProcedimento;
    MoreData = FModel && idxProcedimento < FModel->Procedimentos.Total();
    if (!MoreData) return;
    const TItemSolicitacao &i = FModel->Procedimentos.Item(idxProcedimento);
    // The index counts from 0 and the printed rows from 1, so index 0 is passed as 1 and index 9
    // as 10.
    SetValue(Campo(99), layout::DoisDigitos(idxProcedimento + 1));
    SetValue(Campo(19), QString::number(i.Procedimento.Tabela));
    SetValue(Campo(20), i.Procedimento.Codigo);
    SetValue(Campo(21), i.Procedimento.Descricao);
    SetValue(Campo(22), Qtde(i.Quantidade));
    SetValue(Campo(23), QStringLiteral(" "));
}

void TqrSolicitacaoProrrogacao::qrAutorizacaoNeedData(bool &MoreData)
{
    if (!MoreData) return;
    // The message carries no authorisation: boxes 24 and 25 stay for the
    // insurer to fill, and box 26 is lines to write on by hand, under its
    // caption as a memo's text is.
    const QString linha = QStringLiteral("  ") + QString(170, u'_');
    // Four lines of 172 characters: three with two blanks and 170 underscores, then one of blanks
    // alone. The join puts breaks only between them, so no break ends the text.
    SetMemo(Campo(26), QStringList{linha, linha, linha, QStringLiteral("  ") + QString(170, u' ')}.join(u'\n'));
}

void TqrSolicitacaoProrrogacao::qrObservacaoNeedData(bool &MoreData)
{
    if (MoreData && FModel) SetMemo(Campo(27), FModel->Observacao);
}

// Box 28 is the one value written on this band; signature boxes 29 and 30 stay as laid out.
void TqrSolicitacaoProrrogacao::qrAssinaturaNeedData(bool &MoreData)
{
    if (MoreData && FModel) SetValue(Campo(28), FormatarData(FModel->DataSolicitacao));
}
