/*
 * Declares a guide that keeps its related rows in private modules and offers them to callers
 * through the Dataset accessors. OpenDetails ties those modules to the current guide, after which
 * the checks can be called one at a time, each returning a message text. The two protected
 * overrides supply the type and the provider column for the list of guides.
 */
#pragma once
// The hospital admission request (type SI): its defaults, the requesting
// professional and contracted provider, the requested hospital, CID-10
// codes, code lists, procedure, expense and OPM items, the clinical annexes,
// one check per field and the list of admission requests.

#include "models/uCodigosClinicos.h"
#include "models/udmGUIA.h"

class TdmPrestador_Executante;
class TdmTBL_Cid10;
class TdmGuiaItemProcedimento;
class TdmGuiaItemDespesas;
class TdmGuiaItemOPMs;

class TdmGuiaSolicitacaoInternacao : public TdmGUIA {
    Q_OBJECT
public:
    explicit TdmGuiaSolicitacaoInternacao(QObject *parent = nullptr);
    ~TdmGuiaSolicitacaoInternacao() override;

    Dataset &DatasetPrestadorSolicitante() const;
    Dataset &DatasetLocalAtend() const;
    Dataset &DatasetContratadoSolicitante() const;
    Dataset &DatasetCID1() const;
    Dataset &DatasetCID2() const;
    Dataset &DatasetCID3() const;
    Dataset &DatasetCID4() const;
    Dataset &DatasetInternalTipoDoenca() const;
    Dataset &DatasetInternalTempoDoenca() const;
    Dataset &DatasetInternalIndicacaoAcidente() const;
    Dataset &DatasetInternalTipoAtendimento() const;
    Dataset &DatasetInternalTipoSaidaSPSADT() const;
    Dataset &DatasetInternalCaraterAtendimento() const;
    Dataset &DatasetProcedimentos() const;
    Dataset &DatasetDespesas() const;
    Dataset &DatasetOPMs() const;
    Dataset &DatasetAnexosQuimio() const;
    Dataset &DatasetAnexosRadio() const;
    Dataset &DatasetAnexosOPME() const;

    void OpenDetails() override;
    void OnNewRecord(Dataset &DataSet) override;
    QString NewNumeroGuia() override;
    // The screen calls the field checks one by one; none is composed here.
    QString CheckModel() override;

    QString CheckTIPO_GUIA();
    QString CheckID_PROFISSIONAL_SOLIC();
    QString CheckID_CONTRATADO_SOLIC();
    QString CheckID_LOCAL_ATEND();
    QString CheckCID1ByCodigo();
    QString CheckCID2ByCodigo();
    QString CheckCID3ByCodigo();
    QString CheckCID4ByCodigo();
    QString CheckACIDENTE();
    QString CheckTIPO_INTERNACAO();
    QString CheckREGIME_INTERNACAO();
    QString CheckDATA_PROVAVEL_INTERNACAO();
    QString CheckDATA_SOLICITACAO();
    QString CheckCARATER_ATENDIMENTO();
    QString CheckDATA_AUTORIZACAO();
    QString CheckSENHA_AUTORIZACAO();
    QString CheckTIPO_ATENDIMENTO();
    QString CheckTOTAL_GERAL();
    // This check and the next three return an empty text whatever the field holds, so the screen
    // can call them like the others without getting a message.
    QString CheckTIPO_DOENCA() { return QString(); }
    QString CheckTEMPO_EVOLUCAO_VALOR() { return QString(); }
    QString CheckTEMPO_EVOLUCAO_UNIDADE() { return QString(); }
    QString CheckTIPO_SAIDA() { return QString(); }

protected:
    QString TipoGuiaLista() const override { return QStringLiteral("SI"); }
    // The list goes by the contracted provider, not by the requesting professional in
    // ID_PROFISSIONAL_SOLIC.
    QString ColunaPrestadorLista() const override { return QStringLiteral("ID_CONTRATADO_SOLIC"); }

private:
    // The two groups receive the guide in the constructor's initialiser list, in this order; the
    // modules below receive it through their own initialisers.
    TParteSob<TCodigosClinicos> FCodigos;
    TParteSob<uCodigosClinicos::TAnexosClinicos> FAnexos;
    TModuloSob<TdmPrestador_Executante> FPrestadorSolicitanteModel{this};
    // The requested hospital comes from the same registry class as the two requesters. It needs
    // its own instance, because one module could not keep three different providers open at once.
    TModuloSob<TdmPrestador_Executante> FLocal_AtendModel{this};
    TModuloSob<TdmPrestador_Executante> FContratadoSolicitanteModel{this};
    TModuloSob<TdmTBL_Cid10> FCID1Model{this};
    TModuloSob<TdmTBL_Cid10> FCID2Model{this};
    TModuloSob<TdmTBL_Cid10> FCID3Model{this};
    TModuloSob<TdmTBL_Cid10> FCID4Model{this};
    TModuloSob<TdmGuiaItemProcedimento> FProcedimentosModel{this};
    TModuloSob<TdmGuiaItemDespesas> FDespesasModel{this};
    TModuloSob<TdmGuiaItemOPMs> FOPMsModel{this};
};
