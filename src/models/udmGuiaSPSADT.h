#pragma once
// The SP/SADT guide (TIPO_GUIA "SP"): requesting contratado and
// professional, executing professional, principal CID, clinical and service
// codes, and its procedure, expense and OPM items. Checked field by field.

#include "models/udmGUIA.h"

class TdmPrestador_Executante;
class TdmTBL_Cid10;
class TdmGuiaItemProcedimento;
class TdmGuiaItemDespesas;
class TdmGuiaItemOPMs;
class TdmInternalTipoDoenca;
class TdmInternalTempoDoenca;
class TdmInternalIndicacaoAcidente;
class TdmInternalTipoAtendimento;
class TdmInternalTipoSaidaSPSADT;
class TdmInternalCaraterAtendimento;
class TdmCoberturaEspecial;
class TdmRegimeAtendimento;
class TdmSaudeOcupacional;

class TdmGuiaSPSADT : public TdmGUIA {
    Q_OBJECT
public:
    explicit TdmGuiaSPSADT(QObject *parent = nullptr);
    ~TdmGuiaSPSADT() override;

    Dataset &DatasetPrestadorExecutante() const;
    Dataset &DatasetPrestadorSolicitante() const;
    Dataset &DatasetContratadoSolicitante() const;
    Dataset &DatasetCID1() const;
    Dataset &DatasetProcedimentos() const;
    Dataset &DatasetDespesas() const;
    Dataset &DatasetOPMs() const;
    Dataset &DatasetInternalTipoDoenca() const;
    Dataset &DatasetInternalTempoDoenca() const;
    Dataset &DatasetInternalIndicacaoAcidente() const;
    Dataset &DatasetInternalTipoAtendimento() const;
    Dataset &DatasetInternalTipoSaidaSPSADT() const;
    Dataset &DatasetInternalCaraterAtendimento() const;
    Dataset &DataSetCoberturaEspecial() const;
    Dataset &DataSetRegimeAtendimento() const;
    Dataset &DataSetSaudeOcupacional() const;
    TdmGuiaItemProcedimento &ProcedimentosModel() const { return *FProcedimentos; }
    TdmGuiaItemDespesas &DespesasModel() const { return *FDespesas; }
    TdmGuiaItemOPMs &OPMsModel() const { return *FOPMs; }

    void OpenDetails() override;
    void OnNewRecord(Dataset &DataSet) override;
    QString NewNumeroGuia() override;
    // Always empty: the screen checks the guide field by field.
    QString CheckModel() override;

    QString CheckTIPO_GUIA();
    QString CheckID_PROFISSIONAL_EXEC();
    QString CheckID_PROFISSIONAL_SOLIC();
    QString CheckID_CONTRATADO_SOLIC();
    QString CheckCID1ByCodigo();
    QString CheckACIDENTE();
    QString CheckDATA_AUTORIZACAO();
    QString CheckTIPO_ATENDIMENTO();
    QString CheckCARATER_ATENDIMENTO();
    QString CheckREGIME_ATENDIMENTO();
    QString CheckTIPO_DOENCA();
    QString CheckTEMPO_EVOLUCAO_VALOR();
    QString CheckTEMPO_EVOLUCAO_UNIDADE();
    QString CheckDATAINI_ATENDIMENTO();
    QString CheckSENHA_AUTORIZACAO();
    QString CheckTOTAL_GERAL();
    QString CheckTIPO_SAIDA();
    QString CheckCOBERTURA_ESPECIAL();
    QString CheckSAUDE_OCUPACIONAL();

protected:
    QString TipoGuiaLista() const override { return QStringLiteral("SP"); }
    QString ColunaPrestadorLista() const override { return QStringLiteral("ID_CONTRATADO_SOLIC"); }

private:
    TdmPrestador_Executante *FPrestadorExecutante;
    TdmPrestador_Executante *FPrestadorSolicitante;
    TdmPrestador_Executante *FContratadoSolicitante;
    TdmTBL_Cid10 *FCID1;
    TdmGuiaItemProcedimento *FProcedimentos;
    TdmGuiaItemDespesas *FDespesas;
    TdmGuiaItemOPMs *FOPMs;
    TdmInternalTipoDoenca *FTipoDoenca;
    TdmInternalTempoDoenca *FTempoDoenca;
    TdmInternalIndicacaoAcidente *FIndicacaoAcidente;
    TdmInternalTipoAtendimento *FTipoAtendimento;
    TdmInternalTipoSaidaSPSADT *FTipoSaida;
    TdmInternalCaraterAtendimento *FCaraterAtendimento;
    TdmCoberturaEspecial *FCoberturaEspecial;
    TdmRegimeAtendimento *FRegimeAtendimento;
    TdmSaudeOcupacional *FSaudeOcupacional;
};
