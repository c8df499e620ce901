#include "models/udmGuiaSPSADT_A.h"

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
#include "models/udmTabelaTUSS.h"
#include "registries/udmPrestador_Executante.h"
#include "registries/udmTBL_Cid10.h"

namespace R = RegrasGuia;

TdmGuiaSPSADT_A::TdmGuiaSPSADT_A(QObject *parent) : TdmGUIA(parent)
{
    SetRaiseApplyErrors(true);
    FPrestadorSolicitante = new TdmPrestador_Executante(this);
    FContratadoSolicitante = new TdmPrestador_Executante(this);
    FCID1 = new TdmTBL_Cid10(this);
    FProcedimentos = new TdmGuiaItemProcedimento(this);
    FDespesas = new TdmGuiaItemDespesas(this);
    FOPMs = new TdmGuiaItemOPMs(this);
    FAnexosQuimio = new TdmAnexoQui(this);
    FAnexosRadio = new TdmAnexoRad(this);
    FAnexosOPME = new TdmAnexoOPME(this);
    FTipoDoenca = new TdmInternalTipoDoenca(this);
    FTempoDoenca = new TdmInternalTempoDoenca(this);
    FIndicacaoAcidente = new TdmInternalIndicacaoAcidente(this);
    FTipoAtendimento = new TdmInternalTipoAtendimento(this);
    FTipoSaida = new TdmInternalTipoSaidaSPSADT(this);
    FCaraterAtendimento = new TdmInternalCaraterAtendimento(this);
    FCoberturaEspecial = new TdmCoberturaEspecial(this);
}

TdmGuiaSPSADT_A::~TdmGuiaSPSADT_A() = default;

Dataset &TdmGuiaSPSADT_A::DatasetPrestadorSolicitante() const { return FPrestadorSolicitante->DataSet(); }
Dataset &TdmGuiaSPSADT_A::DatasetContratadoSolicitante() const { return FContratadoSolicitante->DataSet(); }
Dataset &TdmGuiaSPSADT_A::DatasetCID1() const { return FCID1->DataSet(); }
Dataset &TdmGuiaSPSADT_A::DatasetProcedimentos() const { return FProcedimentos->DataSet(); }
Dataset &TdmGuiaSPSADT_A::DatasetDespesas() const { return FDespesas->DataSet(); }
Dataset &TdmGuiaSPSADT_A::DatasetOPMs() const { return FOPMs->DataSet(); }
Dataset &TdmGuiaSPSADT_A::DatasetAnexosQuimio() const { return FAnexosQuimio->DataSet(); }
Dataset &TdmGuiaSPSADT_A::DatasetAnexosRadio() const { return FAnexosRadio->DataSet(); }
Dataset &TdmGuiaSPSADT_A::DatasetAnexosOPME() const { return FAnexosOPME->DataSet(); }
Dataset &TdmGuiaSPSADT_A::DatasetInternalTipoDoenca() const { return FTipoDoenca->DataSet(); }
Dataset &TdmGuiaSPSADT_A::DatasetInternalTempoDoenca() const { return FTempoDoenca->DataSet(); }
Dataset &TdmGuiaSPSADT_A::DatasetInternalIndicacaoAcidente() const { return FIndicacaoAcidente->DataSet(); }
Dataset &TdmGuiaSPSADT_A::DatasetInternalTipoAtendimento() const { return FTipoAtendimento->DataSet(); }
Dataset &TdmGuiaSPSADT_A::DatasetInternalTipoSaidaSPSADT() const { return FTipoSaida->DataSet(); }
Dataset &TdmGuiaSPSADT_A::DatasetInternalCaraterAtendimento() const { return FCaraterAtendimento->DataSet(); }
Dataset &TdmGuiaSPSADT_A::DataSetCoberturaEspecial() const { return FCoberturaEspecial->DataSet(); }

void TdmGuiaSPSADT_A::OpenDetails()
{
    TdmGUIA::OpenDetails();
    const bool linha = R::TemLinha(*this);
    auto texto = [&](const char *campo) { return linha ? Texto(QLatin1String(campo)).trimmed() : QString(); };
    auto codigo = [&](const char *campo) { return linha ? Inteiro(QLatin1String(campo)) : 0; };
    auto chave = [&](const char *campo) { return R::Chave(*this, QLatin1String(campo)); };

    FPrestadorSolicitante->OpenByPrimaryKey(chave("ID_PROFISSIONAL_SOLIC"));
    FContratadoSolicitante->OpenByIdPrestador_Executante_Operadora(chave("ID_CONTRATADO_SOLIC"), chave("ID_OPERADORA"));
    FCID1->OpenByPrimaryKey(texto("CID_1"));
    const int idGuia = chave("ID_GUIA");
    for (TdmGUIA_ITEM *itens : {static_cast<TdmGUIA_ITEM *>(FProcedimentos), static_cast<TdmGUIA_ITEM *>(FDespesas),
                                static_cast<TdmGUIA_ITEM *>(FOPMs)}) {
        itens->SetID_GUIA(idGuia);
        itens->SetTipo_Guia(QStringLiteral("A"));
        itens->OpenByGuia(idGuia);
    }
    FAnexosQuimio->OpenByGuia(idGuia);
    FAnexosRadio->OpenByGuia(idGuia);
    FAnexosOPME->OpenByGuia(idGuia);
    FTipoDoenca->OpenByCodigo(texto("TIPO_DOENCA"));
    FTempoDoenca->OpenByCodigo(texto("TEMPO_EVOLUCAO_UNIDADE"));
    FIndicacaoAcidente->OpenByCodigo(texto("ACIDENTE"));
    FTipoAtendimento->OpenByCodigo(codigo("TIPO_ATENDIMENTO"));
    FTipoSaida->OpenByCodigo(codigo("TIPO_SAIDA"));
    FCaraterAtendimento->OpenByCodigo(texto("CARATER_ATENDIMENTO"));
    FCoberturaEspecial->OpenByPrimaryKey(codigo("COBERTURA_ESPECIAL"));
}

void TdmGuiaSPSADT_A::OnNewRecord(Dataset &DataSet)
{
    TdmGUIA::OnNewRecord(DataSet);
    DataSet.FieldByName(QStringLiteral("TIPO_GUIA")).SetAsString(QStringLiteral("A"));
}

QString TdmGuiaSPSADT_A::NewNumeroGuia() { return NumeroDaSerie<TmdlNumeroGuiaSPSADT_A>(); }

QString TdmGuiaSPSADT_A::CheckModel() { return QString(); }

QString TdmGuiaSPSADT_A::CheckTIPO_GUIA()
{
    return R::TipoGuia(*this, QStringLiteral("A"), QStringLiteral("Esta guia deveria ser de SP/SADT - Autorização"));
}

QString TdmGuiaSPSADT_A::CheckID_PROFISSIONAL_SOLIC()
{
    return R::Prestador(*FPrestadorSolicitante, *this, QStringLiteral("ID_PROFISSIONAL_SOLIC"),
                        QStringLiteral("PRESTADOR SOLICITANTE inválido"));
}

QString TdmGuiaSPSADT_A::CheckID_CONTRATADO_SOLIC()
{
    return R::PrestadorOperadora(*FContratadoSolicitante, *this, QStringLiteral("ID_CONTRATADO_SOLIC"),
                                 QStringLiteral("CONTRATADO SOLICITANTE inválido"));
}

QString TdmGuiaSPSADT_A::CheckCID1ByCodigo()
{
    return R::Cid(*FCID1, *this, QStringLiteral("CID_1"), QStringLiteral("CID Principal inválido"));
}

QString TdmGuiaSPSADT_A::CheckACIDENTE()
{
    return R::TextoObrigatorio(*this, QStringLiteral("ACIDENTE"), QStringLiteral("%WTWARNING%Indicação Acidente é obrigatório"));
}

QString TdmGuiaSPSADT_A::CheckDATA_SOLICITACAO()
{
    return R::DataPositiva(*this, QStringLiteral("DATA_SOLICITACAO"), QStringLiteral("Data da Solicitação é obrigatório"));
}

QString TdmGuiaSPSADT_A::CheckDATA_AUTORIZACAO()
{
    return R::DataPositiva(*this, QStringLiteral("DATA_AUTORIZACAO"), QStringLiteral("%WTWARNING%Data de Autorização é obrigatório"));
}

QString TdmGuiaSPSADT_A::CheckSENHA_AUTORIZACAO()
{
    return R::ValorObrigatorio(*this, QStringLiteral("SENHA_AUTORIZACAO"),
                               QStringLiteral("%WTWARNING%Senha Autorização é obrigatório"));
}

QString TdmGuiaSPSADT_A::CheckTOTAL_GERAL()
{
    return R::TotalPositivo(*this, QStringLiteral("TOTAL_GERAL"), QStringLiteral("Valor zerado"));
}

QString TdmGuiaSPSADT_A::CheckTIPO_ATENDIMENTO()
{
    return R::CodigoObrigatorio(*this, QStringLiteral("TIPO_ATENDIMENTO"),
                                QStringLiteral("%WTWARNING%Tipo de Atendimento é obrigatório"));
}

QString TdmGuiaSPSADT_A::CheckCARATER_ATENDIMENTO()
{
    return R::TextoObrigatorio(*this, QStringLiteral("CARATER_ATENDIMENTO"),
                               QStringLiteral("%WTWARNING%Caráter do Atendimento é obrigatório"));
}

QString TdmGuiaSPSADT_A::CheckTIPO_DOENCA() { return QString(); }
QString TdmGuiaSPSADT_A::CheckTEMPO_EVOLUCAO_VALOR() { return QString(); }
QString TdmGuiaSPSADT_A::CheckTEMPO_EVOLUCAO_UNIDADE() { return QString(); }
QString TdmGuiaSPSADT_A::CheckTIPO_SAIDA() { return QString(); }
QString TdmGuiaSPSADT_A::CheckCOBERTURA_ESPECIAL() { return QString(); }
