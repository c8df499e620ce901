/*
 * Loads, numbers and checks a request to extend a hospital stay on top of TdmGUIA. OpenDetails
 * opens the providers, items, annexes and accommodation from the keys in the guide row. Unlike the
 * admission and dental requests, this kind composes its checks: CheckModel joins the base result
 * with those on type, providers and accommodation. A new record gets its type and request date
 * from OnNewRecord.
 */
#include "models/udmGuiaSolicitacaoProrrogacao.h"

#include "models/uRegrasGuia.h"
#include "models/udmAnexoOPME.h"
#include "models/udmAnexoQui.h"
#include "models/udmAnexoRad.h"
#include "models/udmGUIA_ITEM.h"
#include "models/udmInternalAcomodacao.h"
#include "registries/udmPrestador_Executante.h"

#include <QDate>

using namespace RegrasGuia;

TdmGuiaSolicitacaoProrrogacao::TdmGuiaSolicitacaoProrrogacao(QObject *parent) : TdmGUIA(parent)
{
    SetRaiseApplyErrors(true);
}

TdmGuiaSolicitacaoProrrogacao::~TdmGuiaSolicitacaoProrrogacao() = default;

Dataset &TdmGuiaSolicitacaoProrrogacao::DatasetPrestadorSolicitante() const { return FPrestadorSolicitanteModel->DataSet(); }
Dataset &TdmGuiaSolicitacaoProrrogacao::DatasetContratadoSolicitante() const { return FContratadoSolicitanteModel->DataSet(); }
Dataset &TdmGuiaSolicitacaoProrrogacao::DatasetInternalAcomodacao() const { return FInternalAcomodacaoModel->DataSet(); }
Dataset &TdmGuiaSolicitacaoProrrogacao::DatasetProcedimentos() const { return FProcedimentosModel->DataSet(); }
Dataset &TdmGuiaSolicitacaoProrrogacao::DatasetOPMs() const { return FOPMsModel->DataSet(); }
Dataset &TdmGuiaSolicitacaoProrrogacao::DatasetAnexosQuimio() const { return FAnexoQuiModel->DataSet(); }
Dataset &TdmGuiaSolicitacaoProrrogacao::DatasetAnexosRadio() const { return FAnexoRadModel->DataSet(); }
Dataset &TdmGuiaSolicitacaoProrrogacao::DatasetAnexosOPME() const { return FAnexoOPMEModel->DataSet(); }

void TdmGuiaSolicitacaoProrrogacao::OpenDetails()
{
    // Runs before the lookups below, which depend on the guide row held by this object.
    TdmGUIA::OpenDetails();
    const int idGuia = Chave(*this, QStringLiteral("ID_GUIA"));
    FPrestadorSolicitanteModel->OpenByPrimaryKey(Chave(*this, QStringLiteral("ID_PROFISSIONAL_SOLIC")));
    // The contracted provider is looked up together with the insurer, so both ID_CONTRATADO_SOLIC
    // and ID_OPERADORA must be set for the right row to be found.
    FContratadoSolicitanteModel->OpenByIdPrestador_Executante_Operadora(Chave(*this, QStringLiteral("ID_CONTRATADO_SOLIC")),
                                                                         Chave(*this, QStringLiteral("ID_OPERADORA")));
    FProcedimentosModel->OpenByGuia(idGuia);
    FOPMsModel->OpenByGuia(idGuia);
    FAnexoQuiModel->OpenByGuia(idGuia);
    FAnexoRadModel->OpenByGuia(idGuia);
    FAnexoOPMEModel->OpenByGuia(idGuia);
    // With no current row an empty code is passed. Otherwise blanks are stripped first, so "02 "
    // is looked up as "02".
    FInternalAcomodacaoModel->OpenByCodigo(TemLinha(*this) ? RegrasGuia::Texto(*this, QStringLiteral("ACOMODACAO")).trimmed() : QString());
}

void TdmGuiaSolicitacaoProrrogacao::OnNewRecord(Dataset &DataSet)
{
    TdmGUIA::OnNewRecord(DataSet);
    // CheckTIPO_GUIA and TipoGuiaLista use the same "SPR"; the three literals must stay equal.
    DataSet.FieldByName(QStringLiteral("TIPO_GUIA")).SetAsString(QStringLiteral("SPR"));
    // The request date defaults to today by the local system clock, as a date without a time.
    DataSet.FieldByName(QStringLiteral("DATA_SOLICITACAO")).SetAsDate(QDate::currentDate());
}

QString TdmGuiaSolicitacaoProrrogacao::NewNumeroGuia() { return NumeroDaSerie<TmdlNumeroGuiaSolicitacaoProrrogacao>(); }

QString TdmGuiaSolicitacaoProrrogacao::CheckModel()
{
    using T = TdmGuiaSolicitacaoProrrogacao;
    // The two halves are concatenated, so the four checks run even when the base has already
    // returned a message. CheckTOTAL_GERAL is not in the list and has to be called on its own.
    return TdmGUIA::CheckModel()
           + EmOrdem(*this, {&T::CheckTIPO_GUIA, &T::CheckID_PROFISSIONAL_SOLIC, &T::CheckID_CONTRATADO_SOLIC, &T::CheckACOMODACAO});
}

QString TdmGuiaSolicitacaoProrrogacao::CheckTIPO_GUIA()
{
    return TipoGuia(*this, QStringLiteral("SPR"), QStringLiteral("Esta guia deveria ser uma Solicitação de Prorrogacao"));
}

QString TdmGuiaSolicitacaoProrrogacao::CheckID_PROFISSIONAL_SOLIC()
{
    return Prestador(*FPrestadorSolicitanteModel, *this, QStringLiteral("ID_PROFISSIONAL_SOLIC"),
                     QStringLiteral("PRESTADOR SOLICITANTE inválido"));
}

QString TdmGuiaSolicitacaoProrrogacao::CheckID_CONTRATADO_SOLIC()
{
    return PrestadorOperadora(*FContratadoSolicitanteModel, *this, QStringLiteral("ID_CONTRATADO_SOLIC"),
                              QStringLiteral("CONTRATADO SOLICITANTE inválido"));
}

QString TdmGuiaSolicitacaoProrrogacao::CheckACOMODACAO()
{
    // An empty accommodation gives a message with the %WTWARNING% marker, which also becomes part
    // of CheckModel's text.
    return TextoObrigatorio(*this, QStringLiteral("ACOMODACAO"), QStringLiteral("%WTWARNING%Acomodação Solicitada inválida"));
}

QString TdmGuiaSolicitacaoProrrogacao::CheckTOTAL_GERAL()
{
    return TotalPositivo(*this, QStringLiteral("TOTAL_GERAL"), QStringLiteral("Valor zerado"));
}
