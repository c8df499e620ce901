#pragma once
// What the SP/SADT guide ("SP") and the SP/SADT authorisation request ("A")
// share: requesting contratado and professional, principal CID, clinical
// and service codes, their procedure, expense and OPM items, and the checks
// of those fields. Each kind adds its own fields and checks.

#include "models/uCodigosClinicos.h"
#include "models/udmGUIA.h"

class TdmPrestador_Executante;
class TdmTBL_Cid10;
class TdmGuiaItemProcedimento;
class TdmGuiaItemDespesas;
class TdmGuiaItemOPMs;
class TdmCoberturaEspecial;

class TdmGuiaSPSADTBase : public TdmGUIA {
    Q_OBJECT
public:
    ~TdmGuiaSPSADTBase() override;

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
    TdmGuiaItemProcedimento &ProcedimentosModel() const;
    TdmGuiaItemDespesas &DespesasModel() const;
    TdmGuiaItemOPMs &OPMsModel() const;

    void OpenDetails() override;
    void OnNewRecord(Dataset &DataSet) override;
    // Always empty: the screen checks the guide field by field.
    QString CheckModel() override { return QString(); }

    QString CheckTIPO_GUIA();
    QString CheckID_PROFISSIONAL_SOLIC();
    QString CheckID_CONTRATADO_SOLIC();
    QString CheckCID1ByCodigo();
    QString CheckACIDENTE();
    QString CheckTIPO_ATENDIMENTO();
    QString CheckCARATER_ATENDIMENTO();
    QString CheckTIPO_DOENCA() { return QString(); }
    QString CheckTEMPO_EVOLUCAO_VALOR() { return QString(); }
    QString CheckTEMPO_EVOLUCAO_UNIDADE() { return QString(); }
    QString CheckTIPO_SAIDA() { return QString(); }
    QString CheckCOBERTURA_ESPECIAL() { return QString(); }

protected:
    // TipoGuia: the kind's TIPO_GUIA; MensagemTipo: the check's text when a
    // guide of another kind is opened here.
    TdmGuiaSPSADTBase(const QString &TipoGuia, const QString &MensagemTipo, QObject *parent);
    QString TipoGuiaLista() const override { return FTipoGuia; }
    QString ColunaPrestadorLista() const override { return QStringLiteral("ID_CONTRATADO_SOLIC"); }

private:
    const QString FTipoGuia;
    const QString FMensagemTipo;
    TModuloSob<TdmPrestador_Executante> FPrestadorSolicitante{this};
    TModuloSob<TdmPrestador_Executante> FContratadoSolicitante{this};
    TModuloSob<TdmTBL_Cid10> FCID1{this};
    TModuloSob<TdmGuiaItemProcedimento> FProcedimentos{this};
    TModuloSob<TdmGuiaItemDespesas> FDespesas{this};
    TModuloSob<TdmGuiaItemOPMs> FOPMs{this};
    TParteSob<TCodigosClinicos> FCodigos;
    TModuloSob<TdmCoberturaEspecial> FCoberturaEspecial{this};
};
