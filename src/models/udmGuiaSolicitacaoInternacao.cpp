/*
 * Loads, numbers and checks a hospital admission request on top of TdmGUIA. OpenDetails reads the
 * keys stored in the current guide row and opens with them the providers, items, code lists,
 * annexes and CID codes, which the Dataset accessors then hand out. OnNewRecord stamps the type
 * "SI" that CheckTIPO_GUIA later expects. The field checks hold no logic themselves: each one
 * pairs a column with a RegrasGuia rule and a message, and those on providers and CID codes also
 * pass the module concerned. Open the details before running these, since the checks do not call
 * OpenDetails.
 */
#include "models/udmGuiaSolicitacaoInternacao.h"

#include "models/uRegrasGuia.h"
#include "models/udmAnexoOPME.h"
#include "models/udmAnexoQui.h"
#include "models/udmAnexoRad.h"
#include "models/udmGUIA_ITEM.h"
#include "models/udmInternalCaraterAtendimento.h"
#include "models/udmInternalIndicacaoAcidente.h"
#include "models/udmInternalTempoDoenca.h"
#include "models/udmInternalTipoAtendimento.h"
#include "models/udmInternalTipoDoenca.h"
#include "models/udmInternalTipoSaida.h"
#include "registries/udmPrestador_Executante.h"
#include "registries/udmTBL_Cid10.h"

using namespace RegrasGuia;

TdmGuiaSolicitacaoInternacao::TdmGuiaSolicitacaoInternacao(QObject *parent) : TdmGUIA(parent), FCodigos(this), FAnexos(this)
{
    // Set in the constructor, so it is already in force when the first guide is opened through
    // this object.
    SetRaiseApplyErrors(true);
}

// Defaulted here and not in the header, because the header only forward-declares the module
// classes while this file includes their full definitions.
TdmGuiaSolicitacaoInternacao::~TdmGuiaSolicitacaoInternacao() = default;

// The accessors from here on request no rows themselves; loading them for the current guide is the
// work of OpenDetails.
Dataset &TdmGuiaSolicitacaoInternacao::DatasetPrestadorSolicitante() const { return FPrestadorSolicitanteModel->DataSet(); }
Dataset &TdmGuiaSolicitacaoInternacao::DatasetLocalAtend() const { return FLocal_AtendModel->DataSet(); }
Dataset &TdmGuiaSolicitacaoInternacao::DatasetContratadoSolicitante() const { return FContratadoSolicitanteModel->DataSet(); }
Dataset &TdmGuiaSolicitacaoInternacao::DatasetCID1() const { return FCID1Model->DataSet(); }
Dataset &TdmGuiaSolicitacaoInternacao::DatasetCID2() const { return FCID2Model->DataSet(); }
Dataset &TdmGuiaSolicitacaoInternacao::DatasetCID3() const { return FCID3Model->DataSet(); }
Dataset &TdmGuiaSolicitacaoInternacao::DatasetCID4() const { return FCID4Model->DataSet(); }
Dataset &TdmGuiaSolicitacaoInternacao::DatasetInternalTipoDoenca() const { return FCodigos->TipoDoenca->DataSet(); }
Dataset &TdmGuiaSolicitacaoInternacao::DatasetInternalTempoDoenca() const { return FCodigos->TempoDoenca->DataSet(); }
Dataset &TdmGuiaSolicitacaoInternacao::DatasetInternalIndicacaoAcidente() const { return FCodigos->IndicacaoAcidente->DataSet(); }
Dataset &TdmGuiaSolicitacaoInternacao::DatasetInternalTipoAtendimento() const { return FCodigos->TipoAtendimento->DataSet(); }
// Despite SPSADT in the name, this is the TipoSaida list of the same FCodigos group that serves
// the other code lists of the admission request.
Dataset &TdmGuiaSolicitacaoInternacao::DatasetInternalTipoSaidaSPSADT() const { return FCodigos->TipoSaida->DataSet(); }
Dataset &TdmGuiaSolicitacaoInternacao::DatasetInternalCaraterAtendimento() const { return FCodigos->CaraterAtendimento->DataSet(); }
Dataset &TdmGuiaSolicitacaoInternacao::DatasetProcedimentos() const { return FProcedimentosModel->DataSet(); }
Dataset &TdmGuiaSolicitacaoInternacao::DatasetDespesas() const { return FDespesasModel->DataSet(); }
Dataset &TdmGuiaSolicitacaoInternacao::DatasetOPMs() const { return FOPMsModel->DataSet(); }
Dataset &TdmGuiaSolicitacaoInternacao::DatasetAnexosQuimio() const { return FAnexos->Quimio->DataSet(); }
Dataset &TdmGuiaSolicitacaoInternacao::DatasetAnexosRadio() const { return FAnexos->Radio->DataSet(); }
Dataset &TdmGuiaSolicitacaoInternacao::DatasetAnexosOPME() const { return FAnexos->OPME->DataSet(); }

void TdmGuiaSolicitacaoInternacao::OpenDetails()
{
    // The base must come first: the lines below read their keys from the guide this object holds.
    TdmGUIA::OpenDetails();
    const bool linha = TemLinha(*this);
    // Without a current row the lambda yields an empty string and leaves the column unread. With
    // one, it strips outer blanks, so a CID_1 stored as "A09  " is looked up as "A09".
    auto texto = [&](const char *campo) { return linha ? RegrasGuia::Texto(*this, QLatin1String(campo)).trimmed() : QString(); };
    const int idGuia = Chave(*this, QStringLiteral("ID_GUIA"));
    const int idOperadora = Chave(*this, QStringLiteral("ID_OPERADORA"));
    FPrestadorSolicitanteModel->OpenByPrimaryKey(Chave(*this, QStringLiteral("ID_PROFISSIONAL_SOLIC")));
    // The hospital and the contracted provider are looked up by provider and insurer together,
    // while the requesting professional above needs only its own key. A change of ID_OPERADORA
    // therefore affects these two lookups and not the first.
    FLocal_AtendModel->OpenByIdPrestador_Executante_Operadora(Chave(*this, QStringLiteral("ID_LOCAL_ATEND")), idOperadora);
    FContratadoSolicitanteModel->OpenByIdPrestador_Executante_Operadora(Chave(*this, QStringLiteral("ID_CONTRATADO_SOLIC")),
                                                                         idOperadora);
    FProcedimentosModel->OpenByGuia(idGuia);
    FDespesasModel->OpenByGuia(idGuia);
    FOPMsModel->OpenByGuia(idGuia);
    FCodigos->Abre(*this, -1);
    FAnexos->Abre(idGuia);
    // Each CID column has its own module, so the four descriptions can be open side by side. With
    // no guide row, all four are opened with an empty code.
    FCID1Model->OpenByPrimaryKey(texto("CID_1"));
    FCID2Model->OpenByPrimaryKey(texto("CID_2"));
    FCID3Model->OpenByPrimaryKey(texto("CID_3"));
    FCID4Model->OpenByPrimaryKey(texto("CID_4"));
}

void TdmGuiaSolicitacaoInternacao::OnNewRecord(Dataset &DataSet)
{
    // The base sets its defaults first, so the values assigned below win if both touch the same
    // column.
    TdmGUIA::OnNewRecord(DataSet);
    // The same "SI" appears in CheckTIPO_GUIA and TipoGuiaLista; change all three together, or new
    // guides would fail their own type check or drop out of the list.
    DataSet.FieldByName(QStringLiteral("TIPO_GUIA")).SetAsString(QStringLiteral("SI"));
    // Both indicators start as an explicit "N", so a new request does not leave them unset.
    DataSet.FieldByName(QStringLiteral("INDICADOR_QUIMIO")).SetAsString(QStringLiteral("N"));
    DataSet.FieldByName(QStringLiteral("INDICADOR_OPME")).SetAsString(QStringLiteral("N"));
}

// The template argument picks the number series, so using another kind's type here would draw from
// that kind's series.
QString TdmGuiaSolicitacaoInternacao::NewNumeroGuia() { return NumeroDaSerie<TmdlNumeroGuiaSolicitacaoInternacao>(); }

QString TdmGuiaSolicitacaoInternacao::CheckModel() { return TdmGUIA::CheckModel(); }

QString TdmGuiaSolicitacaoInternacao::CheckTIPO_GUIA()
{
    return TipoGuia(*this, QStringLiteral("SI"), QStringLiteral("Esta guia deveria ser de Solicitação de Internação"));
}

QString TdmGuiaSolicitacaoInternacao::CheckID_PROFISSIONAL_SOLIC()
{
    // The rule receives the module that OpenDetails opened along with the guide, so the check and
    // DatasetPrestadorSolicitante work with the same provider module.
    return Prestador(*FPrestadorSolicitanteModel, *this, QStringLiteral("ID_PROFISSIONAL_SOLIC"),
                     QStringLiteral("PRESTADOR SOLICITANTE inválido"));
}

QString TdmGuiaSolicitacaoInternacao::CheckID_CONTRATADO_SOLIC()
{
    // Uses the rule for a provider within an insurer, matching the two-key lookup in OpenDetails;
    // the professional's check uses the plain Prestador rule.
    return PrestadorOperadora(*FContratadoSolicitanteModel, *this, QStringLiteral("ID_CONTRATADO_SOLIC"),
                              QStringLiteral("CONTRATADO SOLICITANTE inválido"));
}

QString TdmGuiaSolicitacaoInternacao::CheckID_LOCAL_ATEND()
{
    return PrestadorOperadora(*FLocal_AtendModel, *this, QStringLiteral("ID_LOCAL_ATEND"),
                              QStringLiteral("Hospital/Local Solicitado inválido"));
}

QString TdmGuiaSolicitacaoInternacao::CheckCID1ByCodigo()
{
    // Each CID check must name its own module and column as a pair: passing FCID2Model with CID_1
    // would mix the principal code with the second one.
    return Cid(*FCID1Model, *this, QStringLiteral("CID_1"), QStringLiteral("CID Principal inválido"));
}

QString TdmGuiaSolicitacaoInternacao::CheckCID2ByCodigo()
{
    return Cid(*FCID2Model, *this, QStringLiteral("CID_2"), QStringLiteral("CID 2 inválido"));
}

QString TdmGuiaSolicitacaoInternacao::CheckCID3ByCodigo()
{
    return Cid(*FCID3Model, *this, QStringLiteral("CID_3"), QStringLiteral("CID 3 inválido"));
}

QString TdmGuiaSolicitacaoInternacao::CheckCID4ByCodigo()
{
    return Cid(*FCID4Model, *this, QStringLiteral("CID_4"), QStringLiteral("CID 4 inválido"));
}

QString TdmGuiaSolicitacaoInternacao::CheckACIDENTE()
{
    // This message has no %WTWARNING% marker, unlike the one for CARATER_ATENDIMENTO, which goes
    // through the same rule.
    return TextoObrigatorio(*this, QStringLiteral("ACIDENTE"), QStringLiteral("Indicação Acidente é obrigatório"));
}

QString TdmGuiaSolicitacaoInternacao::CheckTIPO_INTERNACAO()
{
    return CodigoObrigatorio(*this, QStringLiteral("TIPO_INTERNACAO"), QStringLiteral("Tipo Internacao é obrigatório"));
}

QString TdmGuiaSolicitacaoInternacao::CheckREGIME_INTERNACAO()
{
    return CodigoObrigatorio(*this, QStringLiteral("REGIME_INTERNACAO"), QStringLiteral("Regime de Internação é obrigatório"));
}

QString TdmGuiaSolicitacaoInternacao::CheckDATA_PROVAVEL_INTERNACAO()
{
    // This date goes through DataObrigatoria, while the request and authorisation dates below use
    // DataPositiva. Do not merge them without comparing the two rules.
    return DataObrigatoria(*this, QStringLiteral("DATA_PROVAVEL_INTERNACAO"),
                           QStringLiteral("Data Sugerida para Internação é obrigatório"));
}

QString TdmGuiaSolicitacaoInternacao::CheckDATA_SOLICITACAO()
{
    return DataPositiva(*this, QStringLiteral("DATA_SOLICITACAO"), QStringLiteral("Data da Solicitação é obrigatório"));
}

QString TdmGuiaSolicitacaoInternacao::CheckCARATER_ATENDIMENTO()
{
    return TextoObrigatorio(*this, QStringLiteral("CARATER_ATENDIMENTO"),
                            QStringLiteral("%WTWARNING%Caráter do Atendimento é obrigatório"));
}

QString TdmGuiaSolicitacaoInternacao::CheckDATA_AUTORIZACAO()
{
    return DataPositiva(*this, QStringLiteral("DATA_AUTORIZACAO"), QStringLiteral("%WTWARNING%Data de Autorização é obrigatório"));
}

QString TdmGuiaSolicitacaoInternacao::CheckSENHA_AUTORIZACAO()
{
    return ValorObrigatorio(*this, QStringLiteral("SENHA_AUTORIZACAO"), QStringLiteral("%WTWARNING%Senha Autorização é obrigatório"));
}

QString TdmGuiaSolicitacaoInternacao::CheckTIPO_ATENDIMENTO()
{
    // TIPO_ATENDIMENTO is checked as a code, whereas CARATER_ATENDIMENTO above is checked as text,
    // although both messages report a missing value.
    return CodigoObrigatorio(*this, QStringLiteral("TIPO_ATENDIMENTO"), QStringLiteral("%WTWARNING%Tipo de Atendimento é obrigatório"));
}

QString TdmGuiaSolicitacaoInternacao::CheckTOTAL_GERAL()
{
    // Only the guide and the column name are passed, so the check concerns the stored total; this
    // method does not add up the procedure, expense or OPM items.
    return TotalPositivo(*this, QStringLiteral("TOTAL_GERAL"), QStringLiteral("Valor zerado"));
}
