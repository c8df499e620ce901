/*
 * Holds what the SP/SADT guide and the authorisation request have in common. A subclass passes its
 * type code and the message for a wrong type to the constructor, and both are used from then on
 * for new rows, item modules and the type check. OpenDetails reads the current guide row and opens
 * the requesters, the diagnosis, three sets of items and the code lists, which are grouped behind
 * FCodigos. The field checks work on that row and return a message or an empty string.
 */
#include "models/udmGuiaSPSADTBase.h"

#include "models/uRegrasGuia.h"
#include "models/udmGUIA_ITEM.h"
#include "models/udmInternalCaraterAtendimento.h"
#include "models/udmInternalIndicacaoAcidente.h"
#include "models/udmInternalTempoDoenca.h"
#include "models/udmInternalTipoAtendimento.h"
#include "models/udmInternalTipoDoenca.h"
#include "models/udmInternalTipoSaida.h"
#include "models/udmTabelaTUSS.h"
#include "registries/udmPrestador_Executante.h"
#include "registries/udmTBL_Cid10.h"

namespace R = RegrasGuia;

// TipoGuia is the one source of the type code: TdmGuiaSPSADT passes "SP", so OnNewRecord writes
// "SP", the items receive "SP" and CheckTIPO_GUIA expects "SP".
TdmGuiaSPSADTBase::TdmGuiaSPSADTBase(const QString &TipoGuia, const QString &MensagemTipo, QObject *parent)
    : TdmGUIA(parent), FTipoGuia(TipoGuia), FMensagemTipo(MensagemTipo), FCodigos(this)
{
    SetRaiseApplyErrors(true);
}

TdmGuiaSPSADTBase::~TdmGuiaSPSADTBase() = default;

Dataset &TdmGuiaSPSADTBase::DatasetPrestadorSolicitante() const { return FPrestadorSolicitante->DataSet(); }
Dataset &TdmGuiaSPSADTBase::DatasetContratadoSolicitante() const { return FContratadoSolicitante->DataSet(); }
Dataset &TdmGuiaSPSADTBase::DatasetCID1() const { return FCID1->DataSet(); }
Dataset &TdmGuiaSPSADTBase::DatasetProcedimentos() const { return FProcedimentos->DataSet(); }
Dataset &TdmGuiaSPSADTBase::DatasetDespesas() const { return FDespesas->DataSet(); }
Dataset &TdmGuiaSPSADTBase::DatasetOPMs() const { return FOPMs->DataSet(); }
// The code lists are members of the object behind FCodigos, so they are opened together by its
// Abre and not one by one.
Dataset &TdmGuiaSPSADTBase::DatasetInternalTipoDoenca() const { return FCodigos->TipoDoenca->DataSet(); }
Dataset &TdmGuiaSPSADTBase::DatasetInternalTempoDoenca() const { return FCodigos->TempoDoenca->DataSet(); }
Dataset &TdmGuiaSPSADTBase::DatasetInternalIndicacaoAcidente() const { return FCodigos->IndicacaoAcidente->DataSet(); }
Dataset &TdmGuiaSPSADTBase::DatasetInternalTipoAtendimento() const { return FCodigos->TipoAtendimento->DataSet(); }
Dataset &TdmGuiaSPSADTBase::DatasetInternalTipoSaidaSPSADT() const { return FCodigos->TipoSaida->DataSet(); }
Dataset &TdmGuiaSPSADTBase::DatasetInternalCaraterAtendimento() const { return FCodigos->CaraterAtendimento->DataSet(); }
Dataset &TdmGuiaSPSADTBase::DataSetCoberturaEspecial() const { return FCoberturaEspecial->DataSet(); }
TdmGuiaItemProcedimento &TdmGuiaSPSADTBase::ProcedimentosModel() const { return *FProcedimentos; }
TdmGuiaItemDespesas &TdmGuiaSPSADTBase::DespesasModel() const { return *FDespesas; }
TdmGuiaItemOPMs &TdmGuiaSPSADTBase::OPMsModel() const { return *FOPMs; }

void TdmGuiaSPSADTBase::OpenDetails()
{
    TdmGUIA::OpenDetails();
    const bool linha = R::TemLinha(*this);
    // Without a row texto gives an empty string and codigo gives 0, and the column is not read.
    // chave has no such test and leaves that case to R::Chave.
    auto texto = [&](const char *campo) { return linha ? Texto(QLatin1String(campo)).trimmed() : QString(); };
    auto codigo = [&](const char *campo) { return linha ? Inteiro(QLatin1String(campo)) : 0; };
    auto chave = [&](const char *campo) { return R::Chave(*this, QLatin1String(campo)); };

    FPrestadorSolicitante->OpenByPrimaryKey(chave("ID_PROFISSIONAL_SOLIC"));
    // The contracted requester is looked up by two keys, the provider and the operator of this
    // guide, so both columns have to be set on the row first.
    FContratadoSolicitante->OpenByIdPrestador_Executante_Operadora(chave("ID_CONTRATADO_SOLIC"), chave("ID_OPERADORA"));
    FCID1->OpenByPrimaryKey(texto("CID_1"));
    const int idGuia = chave("ID_GUIA");
    // The casts bring three different item types to their common base, so one loop treats them
    // alike. A further kind of item has to be added to this list to be opened with the guide.
    for (TdmGUIA_ITEM *itens : {static_cast<TdmGUIA_ITEM *>(FProcedimentos), static_cast<TdmGUIA_ITEM *>(FDespesas),
                                static_cast<TdmGUIA_ITEM *>(FOPMs)}) {
        // Each item module gets the guide's key and type before its rows are opened, so both are
        // in place by the time OpenByGuia runs.
        itens->SetID_GUIA(idGuia);
        itens->SetTipo_Guia(FTipoGuia);
        itens->OpenByGuia(idGuia);
    }
    FCodigos->Abre(*this, 0);
    FCoberturaEspecial->OpenByPrimaryKey(codigo("COBERTURA_ESPECIAL"));
}

void TdmGuiaSPSADTBase::OnNewRecord(Dataset &DataSet)
{
    // The base class runs first, so a type it may set is replaced by the one of the subclass.
    TdmGUIA::OnNewRecord(DataSet);
    DataSet.FieldByName(QStringLiteral("TIPO_GUIA")).SetAsString(FTipoGuia);
}

QString TdmGuiaSPSADTBase::CheckTIPO_GUIA() { return R::TipoGuia(*this, FTipoGuia, FMensagemTipo); }

QString TdmGuiaSPSADTBase::CheckID_PROFISSIONAL_SOLIC()
{
    return R::Prestador(*FPrestadorSolicitante, *this, QStringLiteral("ID_PROFISSIONAL_SOLIC"),
                        QStringLiteral("PRESTADOR SOLICITANTE inválido"));
}

QString TdmGuiaSPSADTBase::CheckID_CONTRATADO_SOLIC()
{
    return R::PrestadorOperadora(*FContratadoSolicitante, *this, QStringLiteral("ID_CONTRATADO_SOLIC"),
                                 QStringLiteral("CONTRATADO SOLICITANTE inválido"));
}

QString TdmGuiaSPSADTBase::CheckCID1ByCodigo()
{
    return R::Cid(*FCID1, *this, QStringLiteral("CID_1"), QStringLiteral("CID Principal inválido"));
}

// Only the column is passed, not the opened code list, unlike the check of the same name in the
// resumo de internação.
QString TdmGuiaSPSADTBase::CheckACIDENTE()
{
    return R::TextoObrigatorio(*this, QStringLiteral("ACIDENTE"), QStringLiteral("%WTWARNING%Indicação Acidente é obrigatório"));
}

// Uses CodigoObrigatorio, as the service regime does, while ACIDENTE and CARATER_ATENDIMENTO go
// through TextoObrigatorio.
QString TdmGuiaSPSADTBase::CheckTIPO_ATENDIMENTO()
{
    return R::CodigoObrigatorio(*this, QStringLiteral("TIPO_ATENDIMENTO"),
                                QStringLiteral("%WTWARNING%Tipo de Atendimento é obrigatório"));
}

QString TdmGuiaSPSADTBase::CheckCARATER_ATENDIMENTO()
{
    return R::TextoObrigatorio(*this, QStringLiteral("CARATER_ATENDIMENTO"),
                               QStringLiteral("%WTWARNING%Caráter do Atendimento é obrigatório"));
}
