/*
 * Loads, numbers and checks a dental treatment request on top of TdmGUIA. OpenDetails takes the
 * keys from the current guide row and opens the two dentists, the items, the code lists, the
 * annexes and the principal CID. The field checks pair a column with a RegrasGuia rule and a
 * message, except the two on the initial situation annex, which go to AnexoSituacaoInicial. Checks
 * that take a module rely on OpenDetails having run, since they do not call it.
 */
#include "models/udmGuiaSolicitacaoOdonto.h"

#include "models/uRegrasGuia.h"
#include "models/udmAnexoOPME.h"
#include "models/udmAnexoQui.h"
#include "models/udmAnexoRad.h"
#include "models/udmGUIA_ITEM.h"
#include "models/udmGuiaOdontologica.h"
#include "models/udmInternalCaraterAtendimento.h"
#include "models/udmInternalDente.h"
#include "models/udmInternalIndicacaoAcidente.h"
#include "models/udmInternalTempoDoenca.h"
#include "models/udmInternalTipoAtendimento.h"
#include "models/udmInternalTipoDoenca.h"
#include "models/udmInternalTipoSaida.h"
#include "registries/udmPrestador_Executante.h"
#include "registries/udmTBL_Cid10.h"

using namespace RegrasGuia;

TdmGuiaSolicitacaoOdonto::TdmGuiaSolicitacaoOdonto(QObject *parent) : TdmGUIA(parent), FCodigos(this), FAnexos(this)
{
    // Applies from construction on, before any dental request can be opened or saved through this
    // object.
    SetRaiseApplyErrors(true);
}

// Defined where the module classes are complete, as the header only forward-declares them.
TdmGuiaSolicitacaoOdonto::~TdmGuiaSolicitacaoOdonto() = default;

Dataset &TdmGuiaSolicitacaoOdonto::DatasetPrestadorExecutante() const { return FPrestadorExecutanteModel->DataSet(); }
Dataset &TdmGuiaSolicitacaoOdonto::DatasetPrestadorSolicitante() const { return FPrestadorSolicitanteModel->DataSet(); }
Dataset &TdmGuiaSolicitacaoOdonto::DatasetProcedimentos() const { return FProcedimentosModel->DataSet(); }
Dataset &TdmGuiaSolicitacaoOdonto::DatasetDespesas() const { return FDespesasModel->DataSet(); }
Dataset &TdmGuiaSolicitacaoOdonto::DatasetOPMs() const { return FOPMsModel->DataSet(); }
Dataset &TdmGuiaSolicitacaoOdonto::DatasetAnexosQuimio() const { return FAnexos->Quimio->DataSet(); }
Dataset &TdmGuiaSolicitacaoOdonto::DatasetAnexosRadio() const { return FAnexos->Radio->DataSet(); }
Dataset &TdmGuiaSolicitacaoOdonto::DatasetAnexosOPME() const { return FAnexos->OPME->DataSet(); }
Dataset &TdmGuiaSolicitacaoOdonto::DatasetInternalTipoDoenca() const { return FCodigos->TipoDoenca->DataSet(); }
Dataset &TdmGuiaSolicitacaoOdonto::DatasetInternalTempoDoenca() const { return FCodigos->TempoDoenca->DataSet(); }
Dataset &TdmGuiaSolicitacaoOdonto::DatasetInternalIndicacaoAcidente() const { return FCodigos->IndicacaoAcidente->DataSet(); }
Dataset &TdmGuiaSolicitacaoOdonto::DatasetInternalCaraterAtendimento() const { return FCodigos->CaraterAtendimento->DataSet(); }
Dataset &TdmGuiaSolicitacaoOdonto::DatasetInternalTipoAtendimento() const { return FCodigos->TipoAtendimento->DataSet(); }
Dataset &TdmGuiaSolicitacaoOdonto::DatasetInternalTipoSaidaSPSADT() const { return FCodigos->TipoSaida->DataSet(); }

void TdmGuiaSolicitacaoOdonto::OpenDetails()
{
    // The base opens its own details first; the keys used below are then read from this guide.
    TdmGUIA::OpenDetails();
    const bool linha = TemLinha(*this);
    // Guards the CID lookup: no current row gives an empty code, and outer blanks are removed, so
    // " K02 " is looked up as "K02".
    auto texto = [&](const char *campo) { return linha ? RegrasGuia::Texto(*this, QLatin1String(campo)).trimmed() : QString(); };
    const int idGuia = Chave(*this, QStringLiteral("ID_GUIA"));
    // Both dentists are found by primary key alone, so ID_OPERADORA plays no part in these
    // lookups, unlike the contracted provider of an admission request.
    FPrestadorExecutanteModel->OpenByPrimaryKey(Chave(*this, QStringLiteral("ID_PROFISSIONAL_EXEC")));
    FPrestadorSolicitanteModel->OpenByPrimaryKey(Chave(*this, QStringLiteral("ID_PROFISSIONAL_SOLIC")));
    FProcedimentosModel->OpenByGuia(idGuia);
    FDespesasModel->OpenByGuia(idGuia);
    FOPMsModel->OpenByGuia(idGuia);
    FCodigos->Abre(*this, -1);
    FAnexos->Abre(idGuia);
    // This class offers no accessor for the CID dataset; the module opened here serves
    // CheckCID1ByCodigo.
    FCID1Model->OpenByPrimaryKey(texto("CID_1"));
}

void TdmGuiaSolicitacaoOdonto::OnNewRecord(Dataset &DataSet)
{
    TdmGUIA::OnNewRecord(DataSet);
    // Assigned after the base defaults so that "SO" stands. CheckTIPO_GUIA and TipoGuiaLista
    // repeat this literal and must change with it.
    DataSet.FieldByName(QStringLiteral("TIPO_GUIA")).SetAsString(QStringLiteral("SO"));
}

// Dental requests are numbered from the series named by this template argument, apart from the
// other request kinds.
QString TdmGuiaSolicitacaoOdonto::NewNumeroGuia() { return NumeroDaSerie<TmdlNumeroGuiaSolicitacaoOdonto>(); }

QString TdmGuiaSolicitacaoOdonto::CheckModel() { return TdmGUIA::CheckModel(); }

QString TdmGuiaSolicitacaoOdonto::CheckTIPO_GUIA()
{
    return TipoGuia(*this, QStringLiteral("SO"), QStringLiteral("Esta guia deveria ser de Solicitação Odontológica"));
}

QString TdmGuiaSolicitacaoOdonto::CheckID_PROFISSIONAL_EXEC()
{
    // The executing dentist goes through the Prestador rule, while the requesting one below goes
    // through PrestadorOpcional; swapping the two would change which of them a request must have.
    return Prestador(*FPrestadorExecutanteModel, *this, QStringLiteral("ID_PROFISSIONAL_EXEC"),
                     QStringLiteral("PRESTADOR EXECUTANTE inválido"));
}

QString TdmGuiaSolicitacaoOdonto::CheckID_PROFISSIONAL_SOLIC()
{
    return PrestadorOpcional(*FPrestadorSolicitanteModel, *this, QStringLiteral("ID_PROFISSIONAL_SOLIC"),
                             QStringLiteral("PROFISSIONAL SOLICITANTE inválido"));
}

QString TdmGuiaSolicitacaoOdonto::CheckCID1ByCodigo()
{
    return Cid(*FCID1Model, *this, QStringLiteral("CID_1"), QStringLiteral("CID Principal inválido"));
}

QString TdmGuiaSolicitacaoOdonto::CheckANEXO_NUMERO_GUIA_ANEXO()
{
    // Only the guide is passed, so the annex rules, such as those for the guide number and the
    // teeth, are to be changed in AnexoSituacaoInicial and not here.
    return AnexoSituacaoInicial::CheckANEXO_NUMERO_GUIA_ANEXO(*this);
}

QString TdmGuiaSolicitacaoOdonto::CheckANEXO_DENTES() { return AnexoSituacaoInicial::CheckANEXO_DENTES(*this); }

QString TdmGuiaSolicitacaoOdonto::CheckACIDENTE()
{
    // The same column is checked in an admission request without the %WTWARNING% marker, so the
    // two messages are not interchangeable.
    return TextoObrigatorio(*this, QStringLiteral("ACIDENTE"), QStringLiteral("%WTWARNING%Indicação Acidente é obrigatório"));
}

QString TdmGuiaSolicitacaoOdonto::CheckDATAINI_ATENDIMENTO()
{
    // In a dental request the request date is kept in DATAINI_ATENDIMENTO, as the message shows,
    // while the admission request checks DATA_SOLICITACAO.
    return DataPositiva(*this, QStringLiteral("DATAINI_ATENDIMENTO"), QStringLiteral("%WTWARNING%Data da Solicitação é obrigatório"));
}

QString TdmGuiaSolicitacaoOdonto::CheckDATA_AUTORIZACAO()
{
    return DataPositiva(*this, QStringLiteral("DATA_AUTORIZACAO"), QStringLiteral("%WTWARNING%Data de Autorização é obrigatório"));
}

QString TdmGuiaSolicitacaoOdonto::CheckSENHA_AUTORIZACAO()
{
    return ValorObrigatorio(*this, QStringLiteral("SENHA_AUTORIZACAO"), QStringLiteral("%WTWARNING%Senha Autorização é obrigatório"));
}

QString TdmGuiaSolicitacaoOdonto::CheckTOTAL_GERAL()
{
    return TotalPositivo(*this, QStringLiteral("TOTAL_GERAL"), QStringLiteral("Valor zerado"));
}

QString TdmGuiaSolicitacaoOdonto::CheckTIPO_ATENDIMENTO()
{
    // Reads TIPO_ATENDIMENTO_ODONTO as text, not the TIPO_ATENDIMENTO column that the admission
    // request checks as a code.
    return TextoObrigatorio(*this, QStringLiteral("TIPO_ATENDIMENTO_ODONTO"),
                            QStringLiteral("%WTWARNING%Tipo de Atendimento é obrigatório"));
}

QString TdmGuiaSolicitacaoOdonto::CheckCARATER_ATENDIMENTO()
{
    return TextoObrigatorio(*this, QStringLiteral("CARATER_ATENDIMENTO"),
                            QStringLiteral("%WTWARNING%Caráter do Atendimento é obrigatório"));
}
