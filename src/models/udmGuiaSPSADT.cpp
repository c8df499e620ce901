#include "models/udmGuiaSPSADT.h"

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

TdmGuiaSPSADT::TdmGuiaSPSADT(QObject *parent) : TdmGUIA(parent)
{
    SetRaiseApplyErrors(true);
    FPrestadorExecutante = new TdmPrestador_Executante(this);
    FPrestadorSolicitante = new TdmPrestador_Executante(this);
    FContratadoSolicitante = new TdmPrestador_Executante(this);
    FCID1 = new TdmTBL_Cid10(this);
    FProcedimentos = new TdmGuiaItemProcedimento(this);
    FDespesas = new TdmGuiaItemDespesas(this);
    FOPMs = new TdmGuiaItemOPMs(this);
    FTipoDoenca = new TdmInternalTipoDoenca(this);
    FTempoDoenca = new TdmInternalTempoDoenca(this);
    FIndicacaoAcidente = new TdmInternalIndicacaoAcidente(this);
    FTipoAtendimento = new TdmInternalTipoAtendimento(this);
    FTipoSaida = new TdmInternalTipoSaidaSPSADT(this);
    FCaraterAtendimento = new TdmInternalCaraterAtendimento(this);
    FCoberturaEspecial = new TdmCoberturaEspecial(this);
    FRegimeAtendimento = new TdmRegimeAtendimento(this);
    FSaudeOcupacional = new TdmSaudeOcupacional(this);
}

TdmGuiaSPSADT::~TdmGuiaSPSADT() = default;

Dataset &TdmGuiaSPSADT::DatasetPrestadorExecutante() const { return FPrestadorExecutante->DataSet(); }
Dataset &TdmGuiaSPSADT::DatasetPrestadorSolicitante() const { return FPrestadorSolicitante->DataSet(); }
Dataset &TdmGuiaSPSADT::DatasetContratadoSolicitante() const { return FContratadoSolicitante->DataSet(); }
Dataset &TdmGuiaSPSADT::DatasetCID1() const { return FCID1->DataSet(); }
Dataset &TdmGuiaSPSADT::DatasetProcedimentos() const { return FProcedimentos->DataSet(); }
Dataset &TdmGuiaSPSADT::DatasetDespesas() const { return FDespesas->DataSet(); }
Dataset &TdmGuiaSPSADT::DatasetOPMs() const { return FOPMs->DataSet(); }
Dataset &TdmGuiaSPSADT::DatasetInternalTipoDoenca() const { return FTipoDoenca->DataSet(); }
Dataset &TdmGuiaSPSADT::DatasetInternalTempoDoenca() const { return FTempoDoenca->DataSet(); }
Dataset &TdmGuiaSPSADT::DatasetInternalIndicacaoAcidente() const { return FIndicacaoAcidente->DataSet(); }
Dataset &TdmGuiaSPSADT::DatasetInternalTipoAtendimento() const { return FTipoAtendimento->DataSet(); }
Dataset &TdmGuiaSPSADT::DatasetInternalTipoSaidaSPSADT() const { return FTipoSaida->DataSet(); }
Dataset &TdmGuiaSPSADT::DatasetInternalCaraterAtendimento() const { return FCaraterAtendimento->DataSet(); }
Dataset &TdmGuiaSPSADT::DataSetCoberturaEspecial() const { return FCoberturaEspecial->DataSet(); }
Dataset &TdmGuiaSPSADT::DataSetRegimeAtendimento() const { return FRegimeAtendimento->DataSet(); }
Dataset &TdmGuiaSPSADT::DataSetSaudeOcupacional() const { return FSaudeOcupacional->DataSet(); }

void TdmGuiaSPSADT::OpenDetails()
{
    TdmGUIA::OpenDetails();
    const bool linha = R::TemLinha(*this);
    auto texto = [&](const char *campo) { return linha ? Texto(QLatin1String(campo)).trimmed() : QString(); };
    auto codigo = [&](const char *campo) { return linha ? Inteiro(QLatin1String(campo)) : 0; };
    auto chave = [&](const char *campo) { return R::Chave(*this, QLatin1String(campo)); };

    FPrestadorExecutante->OpenByPrimaryKey(chave("ID_PROFISSIONAL_EXEC"));
    FPrestadorSolicitante->OpenByPrimaryKey(chave("ID_PROFISSIONAL_SOLIC"));
    FContratadoSolicitante->OpenByIdPrestador_Executante_Operadora(chave("ID_CONTRATADO_SOLIC"), chave("ID_OPERADORA"));
    FCID1->OpenByPrimaryKey(texto("CID_1"));
    const int idGuia = chave("ID_GUIA");
    for (TdmGUIA_ITEM *itens : {static_cast<TdmGUIA_ITEM *>(FProcedimentos), static_cast<TdmGUIA_ITEM *>(FDespesas),
                                static_cast<TdmGUIA_ITEM *>(FOPMs)}) {
        itens->SetID_GUIA(idGuia);
        itens->SetTipo_Guia(QStringLiteral("SP"));
        itens->OpenByGuia(idGuia);
    }
    FTipoDoenca->OpenByCodigo(texto("TIPO_DOENCA"));
    FTempoDoenca->OpenByCodigo(texto("TEMPO_EVOLUCAO_UNIDADE"));
    FIndicacaoAcidente->OpenByCodigo(texto("ACIDENTE"));
    FTipoAtendimento->OpenByCodigo(codigo("TIPO_ATENDIMENTO"));
    FTipoSaida->OpenByCodigo(codigo("TIPO_SAIDA"));
    FCaraterAtendimento->OpenByCodigo(texto("CARATER_ATENDIMENTO"));
    FCoberturaEspecial->OpenByPrimaryKey(codigo("COBERTURA_ESPECIAL"));
    FRegimeAtendimento->OpenByPrimaryKey(codigo("REGIME_ATENDIMENTO"));
    FSaudeOcupacional->OpenByPrimaryKey(codigo("SAUDE_OCUPACIONAL"));
}

void TdmGuiaSPSADT::OnNewRecord(Dataset &DataSet)
{
    TdmGUIA::OnNewRecord(DataSet);
    DataSet.FieldByName(QStringLiteral("TIPO_GUIA")).SetAsString(QStringLiteral("SP"));
}

QString TdmGuiaSPSADT::NewNumeroGuia() { return NumeroDaSerie<TmdlNumeroGuiaSPSADT>(); }

QString TdmGuiaSPSADT::CheckModel() { return QString(); }

QString TdmGuiaSPSADT::CheckTIPO_GUIA()
{
    return R::TipoGuia(*this, QStringLiteral("SP"), QStringLiteral("Esta guia deveria ser de SP/SADT"));
}

QString TdmGuiaSPSADT::CheckID_PROFISSIONAL_EXEC()
{
    return R::Prestador(*FPrestadorExecutante, *this, QStringLiteral("ID_PROFISSIONAL_EXEC"),
                        QStringLiteral("PRESTADOR EXECUTANTE inválido"));
}

QString TdmGuiaSPSADT::CheckID_PROFISSIONAL_SOLIC()
{
    return R::Prestador(*FPrestadorSolicitante, *this, QStringLiteral("ID_PROFISSIONAL_SOLIC"),
                        QStringLiteral("PRESTADOR SOLICITANTE inválido"));
}

QString TdmGuiaSPSADT::CheckID_CONTRATADO_SOLIC()
{
    return R::PrestadorOperadora(*FContratadoSolicitante, *this, QStringLiteral("ID_CONTRATADO_SOLIC"),
                                 QStringLiteral("CONTRATADO SOLICITANTE inválido"));
}

QString TdmGuiaSPSADT::CheckCID1ByCodigo()
{
    return R::Cid(*FCID1, *this, QStringLiteral("CID_1"), QStringLiteral("CID Principal inválido"));
}

QString TdmGuiaSPSADT::CheckACIDENTE()
{
    return R::TextoObrigatorio(*this, QStringLiteral("ACIDENTE"), QStringLiteral("%WTWARNING%Indicação Acidente é obrigatório"));
}

QString TdmGuiaSPSADT::CheckDATA_AUTORIZACAO()
{
    // The date is asked only of a guide that carries an authorisation password.
    if (Texto(QStringLiteral("SENHA_AUTORIZACAO")).trimmed().isEmpty()) return QString();
    return R::DataObrigatoria(*this, QStringLiteral("DATA_AUTORIZACAO"),
                              QStringLiteral("Data de Autorização é obrigatório se informada a Senha"));
}

QString TdmGuiaSPSADT::CheckTIPO_ATENDIMENTO()
{
    return R::CodigoObrigatorio(*this, QStringLiteral("TIPO_ATENDIMENTO"),
                                QStringLiteral("%WTWARNING%Tipo de Atendimento é obrigatório"));
}

QString TdmGuiaSPSADT::CheckCARATER_ATENDIMENTO()
{
    return R::TextoObrigatorio(*this, QStringLiteral("CARATER_ATENDIMENTO"),
                               QStringLiteral("%WTWARNING%Caráter do Atendimento é obrigatório"));
}

QString TdmGuiaSPSADT::CheckREGIME_ATENDIMENTO()
{
    if (!R::VersaoTissAoMenos(*this, 400)) return QString();
    return R::CodigoObrigatorio(*this, QStringLiteral("REGIME_ATENDIMENTO"),
                                QStringLiteral("%WTWARNING%REGIME ATENDIMENTO é obrigatório"));
}

QString TdmGuiaSPSADT::CheckTIPO_DOENCA() { return QString(); }
QString TdmGuiaSPSADT::CheckTEMPO_EVOLUCAO_VALOR() { return QString(); }
QString TdmGuiaSPSADT::CheckTEMPO_EVOLUCAO_UNIDADE() { return QString(); }
QString TdmGuiaSPSADT::CheckDATAINI_ATENDIMENTO() { return QString(); }
QString TdmGuiaSPSADT::CheckSENHA_AUTORIZACAO() { return QString(); }
QString TdmGuiaSPSADT::CheckTOTAL_GERAL() { return QString(); }
QString TdmGuiaSPSADT::CheckTIPO_SAIDA() { return QString(); }
QString TdmGuiaSPSADT::CheckCOBERTURA_ESPECIAL() { return QString(); }
QString TdmGuiaSPSADT::CheckSAUDE_OCUPACIONAL() { return QString(); }
