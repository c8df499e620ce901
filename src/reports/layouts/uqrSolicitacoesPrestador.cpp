/*
 * Lays out and fills the provider's request forms, each in two steps. BuildLayout adds captioned
 * boxes to qrDetalhe and closes with the form header and page footer; QuickRepNeedData later
 * writes the model's fields into those boxes through Campo(n), where n is the number that opens
 * the caption. Six of the forms start from the common provider section, while the admission notice
 * numbers its boxes from the beneficiary on. Cancellation and statement requests also have a
 * sub-band that prints one row per list entry, driven by an index that the detail step resets.
 */
#include "reports/layouts/uqrSolicitacoesPrestador.h"

#include "reports/uVisualizadorUtils.h"
#include "tiss/writers/uConversoesTISS.h"

namespace {
QString S(const char *Texto) { return QString::fromUtf8(Texto); }
// A code followed by its description.
QString ComDescricao(const QString &Codigo, QString (*Descricao)(const QString &))
{
    // The description is looked up from the same code that is printed, so a code "1" gives "1 - "
    // followed by whatever the lookup returns for "1". Numeric codes must be turned into strings
    // by the caller.
    return Codigo + QStringLiteral(" - ") + Descricao(Codigo);
}
} // namespace

// Has to run before the form's own boxes, because it resets the position. It ends on a new line,
// so the caller can go straight on with its next section title.
void TqrSolicitacaoPrestador::BuildPrestador(const QString &Caixa1)
{
    ResetPosition();
    AddSectionTitle(qrDetalhe, S("Dados do Prestador"));
    NewLine(qrDetalhe);
    AddBox(qrDetalhe, Caixa1, C());
    // Box 2 takes the rest of the row, so box 1 must already exist and its caption must begin with
    // 1. With a band of 1000, a box 1 of 200 and a margin of 4, the width is 1000 - 200 - 12 =
    // 788.
    AddBox(qrDetalhe, S("2 - Nome do Contratado"), L(), Branco(),
           qrDetalhe->Width() - BoxByName(Campo(1))->Width - 3 * Margin());
    NewLine(qrDetalhe);
}

// Fills the two boxes that BuildPrestador made, so it suits only forms whose layout called that
// method.
void TqrSolicitacaoPrestador::PreenchePrestador(const TPrestadorServico &Prestador)
{
    SetValue(Campo(1), FormatarCodigoPrestador(Prestador));
    SetValue(Campo(2), Prestador.Nome);
}

// ---------------------------------------------------------------- eligibility

TqrVerificaElegibilidade::TqrVerificaElegibilidade()
    : TqrSolicitacaoPrestador(S("Verifica Elegibilidade"), S("Verifica Elegibilidade"))
{
}

// Adds boxes 3 to 6 for the beneficiary below the provider section. FitBand comes after the last
// box, so that the band is sized with all of them in it.
void TqrVerificaElegibilidade::BuildLayout()
{
    BuildPrestador(S("1 - Código / Cpf / CNPJ"));
    AddSectionTitle(qrDetalhe, S("Dados do Beneficiário"));
    NewLine(qrDetalhe);
    AddBox(qrDetalhe, S("3 - Nome"), L(), Branco(), 332);
    AddBox(qrDetalhe, S("4 - Número da Carteira"), C());
    AddBox(qrDetalhe, S("5 - Validade da Carteira"), C());
    AddBox(qrDetalhe, S("6 - Cartão Nacional de Saúde"), C());
    FitBand(qrDetalhe);
    BuildCabecalhoFormulario(false);
    BuildPageFooter();
}

void TqrVerificaElegibilidade::QuickRepNeedData(bool &MoreData)
{
    // Without data or a model the boxes are left as they were built, and MoreData is passed back
    // unchanged.
    if (!MoreData || !FModel) return;
    PreenchePrestador(FModel->Prestador);
    SetValue(Campo(3), FModel->Beneficiario.Nome);
    SetValue(Campo(4), FModel->Beneficiario.NumeroCarteira);
    SetValue(Campo(5), FormatarData(FModel->Beneficiario.ValidadeCarteira));
    SetValue(Campo(6), FModel->Beneficiario.NumeroCNS);
}

// ---------------------------------------------------------------- authorisation status

TqrSolicitacaoStatusAutorizacao::TqrSolicitacaoStatusAutorizacao()
    : TqrSolicitacaoPrestador(S("Solicitação Status Autorização"), S("Solicitação Status Autorização"))
{
}

// Boxes 3 to 6 hold the same beneficiary data as in the eligibility form, but with a narrower name
// box (236 against 332) to make room for box 7.
void TqrSolicitacaoStatusAutorizacao::BuildLayout()
{
    BuildPrestador(S("1 - Código / CPF / CNPJ"));
    AddSectionTitle(qrDetalhe, S("Dados do Beneficiário"));
    NewLine(qrDetalhe);
    AddBox(qrDetalhe, S("3 - Nome"), L(), Branco(), 236);
    AddBox(qrDetalhe, S("4 - Número da Carteira"), C());
    AddBox(qrDetalhe, S("5 - Validade da Carteira"), C());
    AddBox(qrDetalhe, S("6 - Cartão Nacional de Saúde"), C(), Prata());
    AddBox(qrDetalhe, S("7 - Recém Nascido"), C());
    NewLine(qrDetalhe);
    AddSectionTitle(qrDetalhe, S("Dados do Autorizacao"));
    NewLine(qrDetalhe);
    AddBox(qrDetalhe, S("8 - Número Guia Prestador"), C());
    FitBand(qrDetalhe);
    BuildCabecalhoFormulario(false);
    BuildPageFooter();
}

void TqrSolicitacaoStatusAutorizacao::QuickRepNeedData(bool &MoreData)
{
    if (!MoreData || !FModel) return;
    PreenchePrestador(FModel->Prestador);
    SetValue(Campo(3), FModel->Beneficiario.Nome);
    SetValue(Campo(4), FModel->Beneficiario.NumeroCarteira);
    SetValue(Campo(5), FormatarData(FModel->Beneficiario.ValidadeCarteira));
    SetValue(Campo(6), FModel->Beneficiario.NumeroCNS);
    SetValue(Campo(7), FModel->Beneficiario.AtendimentoRN);
    // The provider's own guide number is the only guide data on this form.
    SetValue(Campo(8), FModel->NumeroGuiaPrestador);
}

// ---------------------------------------------------------------- protocol and appeal status

void TqrSolicitacaoStatusProtocoloBase::BuildLayout()
{
    // This layout serves both the protocol and the appeal status forms; a change here shows in
    // both, and they differ only in titles and model.
    BuildPrestador(S("1 - Código / CPF / CNPJ"));
    AddSectionTitle(qrDetalhe, S("Dados do Protocolo"));
    NewLine(qrDetalhe);
    AddBox(qrDetalhe, S("3 - Número "), C());
    FitBand(qrDetalhe);
    BuildCabecalhoFormulario(false);
    BuildPageFooter();
}

// Takes the two values instead of a model, because the two messages have different types and name
// their protocol field differently.
void TqrSolicitacaoStatusProtocoloBase::Preenche(const TPrestadorServico &Prestador, const QString &Protocolo)
{
    PreenchePrestador(Prestador);
    SetValue(Campo(3), Protocolo);
}

TqrSolicitacaoStatusProtocolo::TqrSolicitacaoStatusProtocolo()
    : TqrSolicitacaoStatusProtocoloBase(S("Solicitação Status de Protocolo"), S("Solicitação Status Protocolo"))
{
}

void TqrSolicitacaoStatusProtocolo::QuickRepNeedData(bool &MoreData)
{
    // MoreData is only read, never changed, so whether the band prints stays the caller's
    // decision.
    if (MoreData && FModel) Preenche(FModel->Prestador, FModel->Protocolo);
}

TqrSolicitacaoStatusRecursoGlosa::TqrSolicitacaoStatusRecursoGlosa()
    : TqrSolicitacaoStatusProtocoloBase(S("Solicitação Status de Recurso de Glosa"), S("Solicitação Status Recurso Glosa"))
{
}

void TqrSolicitacaoStatusRecursoGlosa::QuickRepNeedData(bool &MoreData)
{
    // The appeal message keeps its number in NumeroProtocolo, where the protocol message uses
    // Protocolo; both end up in box 3.
    if (MoreData && FModel) Preenche(FModel->Prestador, FModel->NumeroProtocolo);
}

// ---------------------------------------------------------------- admission and discharge notice

TqrComunicacaoInternacao::TqrComunicacaoInternacao()
    : TqrSolicitacaoPrestador(S("Comunicação Internação"), S("Comunicação Internação"))
{
}

// Does not call BuildPrestador, so it must reset the position itself. Boxes 1 and 2 hold the
// beneficiary here, and PreenchePrestador would overwrite them with provider data.
void TqrComunicacaoInternacao::BuildLayout()
{
    // Four equal boxes with five margins: one at each end and three between. A band of 1000 with a
    // margin of 4 gives 980 / 4 = 245.
    const int W4 = (qrDetalhe->Width() - 5 * Margin()) / 4;
    ResetPosition();
    AddSectionTitle(qrDetalhe, S("Dados do Beneficiário"));
    NewLine(qrDetalhe);
    AddBox(qrDetalhe, S("1 - Nome"), L(), Branco(), 350);
    AddBox(qrDetalhe, S("2 - Número da Carteira"), C());
    // The numbering goes from 2 to 4; the fill step skips 3 in the same way.
    AddBox(qrDetalhe, S("4 - Cartão Nacional de Saúde"), C(), Prata());
    AddBox(qrDetalhe, S("5 - Recém Nascido"), C());
    NewLine(qrDetalhe);
    AddSectionTitle(qrDetalhe, S("Dados da Internação / Alta"));
    NewLine(qrDetalhe);
    AddBox(qrDetalhe, S("6 - Data Evento"), C(), Branco(), W4);
    AddBox(qrDetalhe, S("7 - Tipo Evento"), C(), Branco(), W4);
    AddBox(qrDetalhe, S("8 - Tipo Encerramento"), C(), Branco(), W4);
    AddBox(qrDetalhe, S("9 - Tipo Internacao"), C(), Branco(), W4);
    FitBand(qrDetalhe);
    BuildCabecalhoFormulario(false);
    BuildPageFooter();
}

void TqrComunicacaoInternacao::QuickRepNeedData(bool &MoreData)
{
    if (!MoreData || !FModel) return;
    const TComunicacaoInternacao &m = *FModel;
    SetValue(Campo(1), m.Beneficiario.Nome);
    SetValue(Campo(2), m.Beneficiario.NumeroCarteira);
    SetValue(Campo(4), m.Beneficiario.NumeroCNS);
    SetValue(Campo(5), m.Beneficiario.AtendimentoRN);
    SetValue(Campo(6), FormatarData(m.DataEvento));
    SetValue(Campo(7), ComDescricao(m.TipoEvento, &TipoEventoDescricao));
    // The reason for ending and the admission type are numbers in the model and are converted
    // first, while the event type above is already a string.
    SetValue(Campo(8), ComDescricao(QString::number(m.MotivoEncerramento), &MotivoEncerramentoDescricao));
    SetValue(Campo(9), ComDescricao(QString::number(m.TipoInternacao), &TipoInternacaoDescricao));
}

// ---------------------------------------------------------------- cancellation

TqrSolicitacaoCancelaGuia::TqrSolicitacaoCancelaGuia()
    : TqrSolicitacaoPrestador(S("Solicitação Cancelamento de Guias"), S("Solicitação Cancela Guias"))
{
}

void TqrSolicitacaoCancelaGuia::BuildLayout()
{
    BuildPrestador(S("1 - Código / Cpf / CNPJ"));
    AddSectionTitle(qrDetalhe, S("Dados do Protocolo"));
    NewLine(qrDetalhe);
    AddBox(qrDetalhe, S("3 - Tipo Guia"), C(), Branco(), 100);
    AddBox(qrDetalhe, S("4 - Protocolo"), C(), Prata());
    NewLine(qrDetalhe);
    AddSectionTitle(qrDetalhe, S("Guias para Cancelamento"));
    FitBand(qrDetalhe);
    // The guides get a band of their own because their number varies. The detail band is fitted
    // first, and the position is then reset for the new band.
    TqrBand *sub = AddSubDetail(QStringLiteral("qrSubdetalhe"));
    ResetPosition();
    AddBox(sub, S("5 - Número Guia Prestador"), C());
    AddBox(sub, S("6 - Número Guia Operadora"), C(), Prata());
    FitBand(sub);
    sub->OnNeedData = [this](bool &m) { qrSubdetalheNeedData(m); };
    BuildCabecalhoFormulario(false);
    BuildPageFooter();
}

void TqrSolicitacaoCancelaGuia::QuickRepNeedData(bool &MoreData)
{
    // Done before the guard, so no index from an earlier run survives a call without data.
    idxGuia = -1;
    if (!MoreData || !FModel) return;
    PreenchePrestador(FModel->Prestador);
    SetValue(Campo(3), ComDescricao(FModel->TipoGuia, &TipoGuiaCancelamentoDescricao));
    SetValue(Campo(4), FModel->Protocolo);
}

void TqrSolicitacaoCancelaGuia::qrSubdetalheNeedData(bool &MoreData)
{
    // True on entry means start again, false means next guide. For one guide the first call gives
    // index 0 and fills the row; the second gives 1, which is not below the count, and ends the
    // band.
    if (MoreData) idxGuia = -1;
    ++idxGuia;
    // With an empty list the very first call returns false, so no guide row is filled.
    MoreData = FModel && idxGuia < FModel->GuiasCancelamento.Count();
    if (!MoreData) return;
    const TGuiaCancelamento &g = *FModel->GuiasCancelamento[idxGuia];
    SetValue(Campo(5), g.NumeroGuiaPrestador);
    SetValue(Campo(6), g.NumeroGuiaOperadora);
}

// ---------------------------------------------------------------- statement request

TqrSolicitacaoDemonstrativoRetorno::TqrSolicitacaoDemonstrativoRetorno()
    : TqrSolicitacaoPrestador(S("Solicitação Demonstrativo Retorno"), S("Solicitação Demonstrativo Retorno"))
{
}

// Boxes 3 to 6 share one row in equal quarters. The protocol numbers follow in a sub-band, whose
// handler is bound here.
void TqrSolicitacaoDemonstrativoRetorno::BuildLayout()
{
    const int W4 = (qrDetalhe->Width() - 5 * Margin()) / 4;
    BuildPrestador(S("1 - Código / Cpf / CNPJ"));
    AddSectionTitle(qrDetalhe, S("Dados do Demonstrativo"));
    NewLine(qrDetalhe);
    AddBox(qrDetalhe, S("3 - Tipo Demonstrativo"), C(), Branco(), W4);
    AddBox(qrDetalhe, S("4 - Data Solicitação"), C(), Prata(), W4);
    AddBox(qrDetalhe, S("5 - Data Pagamento"), C(), Prata(), W4);
    AddBox(qrDetalhe, S("6 - Competência"), C(), Prata(), W4);
    NewLine(qrDetalhe);
    AddSectionTitle(qrDetalhe, S("Protocolos"));
    FitBand(qrDetalhe);
    TqrBand *sub = AddSubDetail(QStringLiteral("qrSubdetalhe"));
    ResetPosition();
    AddBox(sub, S("7 - Número Protocolo"), C());
    FitBand(sub);
    sub->OnNeedData = [this](bool &m) { qrSubdetalheNeedData(m); };
    BuildCabecalhoFormulario(false);
    BuildPageFooter();
}

void TqrSolicitacaoDemonstrativoRetorno::QuickRepNeedData(bool &MoreData)
{
    // Puts the protocol rows back to their start whenever the detail band asks for data.
    idxProtocolo = -1;
    if (!MoreData || !FModel) return;
    const TSolicitacaoDemonstrativoRetorno &m = *FModel;
    PreenchePrestador(m.Prestador);
    SetValue(Campo(3), ComDescricao(QString::number(m.Tipo), &TipoDemonstrativoDescricao));
    SetValue(Campo(4), FormatarData(m.DataSolicitacao));
    SetValue(Campo(5), FormatarData(m.DataPagamento));
    // Box 6 is written only when a period is given; otherwise it keeps its present content.
    if (!m.Competencia.isEmpty()) SetValue(Campo(6), m.Competencia);
}

void TqrSolicitacaoDemonstrativoRetorno::qrSubdetalheNeedData(bool &MoreData)
{
    if (MoreData) idxProtocolo = -1;
    ++idxProtocolo;
    // The null test comes first, and the bounds test ensures that at() below gets a valid index.
    // Three protocols give the indexes 0, 1 and 2, and the fourth call ends the rows.
    MoreData = FModel && idxProtocolo < FModel->Protocolos.size();
    if (MoreData) SetValue(Campo(7), FModel->Protocolos.at(idxProtocolo));
}
