#pragma once
// The dental treatment request (type SO): the requesting and executing
// dentists, the principal CID, code lists, procedure, expense and OPM
// items, the clinical annexes and the initial clinical situation annex of
// the odontologia guide, with its checks and the list of dental requests.

#include "models/uCodigosClinicos.h"
#include "models/udmGUIA.h"

class TdmPrestador_Executante;
class TdmTBL_Cid10;
class TdmGuiaItemProcedimento;
class TdmGuiaItemDespesas;
class TdmGuiaItemOPMs;
class TdmInternalDente;

class TdmGuiaSolicitacaoOdonto : public TdmGUIA {
    Q_OBJECT
public:
    explicit TdmGuiaSolicitacaoOdonto(QObject *parent = nullptr);
    ~TdmGuiaSolicitacaoOdonto() override;

    Dataset &DatasetPrestadorExecutante() const;
    Dataset &DatasetPrestadorSolicitante() const;
    Dataset &DatasetProcedimentos() const;
    Dataset &DatasetDespesas() const;
    Dataset &DatasetOPMs() const;
    Dataset &DatasetAnexosQuimio() const;
    Dataset &DatasetAnexosRadio() const;
    Dataset &DatasetAnexosOPME() const;
    Dataset &DatasetInternalTipoDoenca() const;
    Dataset &DatasetInternalTempoDoenca() const;
    Dataset &DatasetInternalIndicacaoAcidente() const;
    Dataset &DatasetInternalCaraterAtendimento() const;
    Dataset &DatasetInternalTipoAtendimento() const;
    Dataset &DatasetInternalTipoSaidaSPSADT() const;

    void OpenDetails() override;
    void OnNewRecord(Dataset &DataSet) override;
    QString NewNumeroGuia() override;
    // The screen calls the field checks one by one; none is composed here.
    QString CheckModel() override;

    QString CheckTIPO_GUIA();
    QString CheckID_PROFISSIONAL_EXEC();
    QString CheckID_PROFISSIONAL_SOLIC();
    QString CheckCID1ByCodigo();
    QString CheckANEXO_NUMERO_GUIA_ANEXO();
    QString CheckANEXO_DENTES();
    QString CheckACIDENTE();
    QString CheckDATAINI_ATENDIMENTO();
    QString CheckDATA_AUTORIZACAO();
    QString CheckSENHA_AUTORIZACAO();
    QString CheckTOTAL_GERAL();
    // The dental service type (TIPO_ATENDIMENTO_ODONTO).
    QString CheckTIPO_ATENDIMENTO();
    QString CheckCARATER_ATENDIMENTO();
    QString CheckANEXO_SITUACOES_INICIAIS() { return QString(); }
    QString CheckTIPO_DOENCA() { return QString(); }
    QString CheckTEMPO_EVOLUCAO_VALOR() { return QString(); }
    QString CheckTEMPO_EVOLUCAO_UNIDADE() { return QString(); }
    QString CheckTIPO_SAIDA() { return QString(); }

protected:
    QString TipoGuiaLista() const override { return QStringLiteral("SO"); }
    QString ColunaPrestadorLista() const override { return QStringLiteral("ID_PROFISSIONAL_SOLIC"); }

private:
    TParteSob<TCodigosClinicos> FCodigos;
    TParteSob<uCodigosClinicos::TAnexosClinicos> FAnexos;
    TModuloSob<TdmPrestador_Executante> FPrestadorExecutanteModel{this};
    TModuloSob<TdmPrestador_Executante> FPrestadorSolicitanteModel{this};
    TModuloSob<TdmGuiaItemProcedimento> FProcedimentosModel{this};
    TModuloSob<TdmGuiaItemDespesas> FDespesasModel{this};
    TModuloSob<TdmGuiaItemOPMs> FOPMsModel{this};
    TModuloSob<TdmTBL_Cid10> FCID1Model{this};
    TModuloSob<TdmInternalDente> FDenteModel{this};
};
