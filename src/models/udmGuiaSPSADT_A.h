#pragma once
// The SP/SADT authorisation request (TIPO_GUIA "A"): the procedures,
// expenses and OPM the provider asks the insurer to authorise, with the
// request's chemotherapy, radiotherapy and OPME annexes. Checked field by
// field; sent alone and billed as an SP/SADT guide once authorised.

#include "models/udmGUIA.h"

class TdmPrestador_Executante;
class TdmTBL_Cid10;
class TdmGuiaItemProcedimento;
class TdmGuiaItemDespesas;
class TdmGuiaItemOPMs;
class TdmAnexoQui;
class TdmAnexoRad;
class TdmAnexoOPME;
class TdmInternalTipoDoenca;
class TdmInternalTempoDoenca;
class TdmInternalIndicacaoAcidente;
class TdmInternalTipoAtendimento;
class TdmInternalTipoSaidaSPSADT;
class TdmInternalCaraterAtendimento;
class TdmCoberturaEspecial;

class TdmGuiaSPSADT_A : public TdmGUIA {
    Q_OBJECT
public:
    explicit TdmGuiaSPSADT_A(QObject *parent = nullptr);
    ~TdmGuiaSPSADT_A() override;

    Dataset &DatasetPrestadorSolicitante() const;
    Dataset &DatasetContratadoSolicitante() const;
    Dataset &DatasetCID1() const;
    Dataset &DatasetProcedimentos() const;
    Dataset &DatasetDespesas() const;
    Dataset &DatasetOPMs() const;
    Dataset &DatasetAnexosQuimio() const;
    Dataset &DatasetAnexosRadio() const;
    Dataset &DatasetAnexosOPME() const;
    Dataset &DatasetInternalTipoDoenca() const;
    Dataset &DatasetInternalTempoDoenca() const;
    Dataset &DatasetInternalIndicacaoAcidente() const;
    Dataset &DatasetInternalTipoAtendimento() const;
    Dataset &DatasetInternalTipoSaidaSPSADT() const;
    Dataset &DatasetInternalCaraterAtendimento() const;
    Dataset &DataSetCoberturaEspecial() const;
    TdmGuiaItemProcedimento &ProcedimentosModel() const { return *FProcedimentos; }
    TdmGuiaItemDespesas &DespesasModel() const { return *FDespesas; }
    TdmGuiaItemOPMs &OPMsModel() const { return *FOPMs; }
    TdmAnexoQui &AnexosQuimioModel() const { return *FAnexosQuimio; }
    TdmAnexoRad &AnexosRadioModel() const { return *FAnexosRadio; }
    TdmAnexoOPME &AnexosOPMEModel() const { return *FAnexosOPME; }

    void OpenDetails() override;
    void OnNewRecord(Dataset &DataSet) override;
    QString NewNumeroGuia() override;
    // Always empty: the screen checks the request field by field.
    QString CheckModel() override;

    QString CheckTIPO_GUIA();
    QString CheckID_PROFISSIONAL_SOLIC();
    QString CheckID_CONTRATADO_SOLIC();
    QString CheckCID1ByCodigo();
    QString CheckACIDENTE();
    QString CheckDATA_SOLICITACAO();
    QString CheckDATA_AUTORIZACAO();
    QString CheckSENHA_AUTORIZACAO();
    QString CheckTOTAL_GERAL();
    QString CheckTIPO_ATENDIMENTO();
    QString CheckCARATER_ATENDIMENTO();
    QString CheckTIPO_DOENCA();
    QString CheckTEMPO_EVOLUCAO_VALOR();
    QString CheckTEMPO_EVOLUCAO_UNIDADE();
    QString CheckTIPO_SAIDA();
    QString CheckCOBERTURA_ESPECIAL();

protected:
    QString TipoGuiaLista() const override { return QStringLiteral("A"); }
    QString ColunaPrestadorLista() const override { return QStringLiteral("ID_CONTRATADO_SOLIC"); }

private:
    TdmPrestador_Executante *FPrestadorSolicitante;
    TdmPrestador_Executante *FContratadoSolicitante;
    TdmTBL_Cid10 *FCID1;
    TdmGuiaItemProcedimento *FProcedimentos;
    TdmGuiaItemDespesas *FDespesas;
    TdmGuiaItemOPMs *FOPMs;
    TdmAnexoQui *FAnexosQuimio;
    TdmAnexoRad *FAnexosRadio;
    TdmAnexoOPME *FAnexosOPME;
    TdmInternalTipoDoenca *FTipoDoenca;
    TdmInternalTempoDoenca *FTempoDoenca;
    TdmInternalIndicacaoAcidente *FIndicacaoAcidente;
    TdmInternalTipoAtendimento *FTipoAtendimento;
    TdmInternalTipoSaidaSPSADT *FTipoSaida;
    TdmInternalCaraterAtendimento *FCaraterAtendimento;
    TdmCoberturaEspecial *FCoberturaEspecial;
};
