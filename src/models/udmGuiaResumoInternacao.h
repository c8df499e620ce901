/*
 * Declares a guide class that keeps a separate child module for each detail set and code list and
 * exposes their datasets through accessors. The overrides plug opening, new row defaults,
 * numbering and checking into TdmGUIA. The field checks are public, so they can be called one at a
 * time as well as together through CheckModel.
 */
#pragma once
// The resumo de internação (type RI), the billing guide of a hospital stay:
// its defaults, procedure and expense items, birth and death declarations,
// CID-10 codes, code lists, one check per field and the summary list.

#include "models/udmGUIA.h"

// The members below only name these types as template arguments; the .cpp includes the headers it
// needs to use them.
class TdmGuiaItemProcedimento;
class TdmGuiaItemDespesas;
class TdmGuiaDeclaracoes;
class TdmInternalCaraterAtendimento;
class TdmInternalTipoFaturamentoRI;
class TdmInternalTipoInternacao;
class TdmInternalRegimeInternacao;
class TdmInternalIndicacaoAcidente;
class TdmInternalTipoSaidaRI;
class TdmTBL_Cid10;

class TdmGuiaResumoInternacao : public TdmGUIA {
    Q_OBJECT
public:
    explicit TdmGuiaResumoInternacao(QObject *parent = nullptr);
    ~TdmGuiaResumoInternacao() override;

    Dataset &DatasetProcedimentos() const;
    Dataset &DatasetDespesas() const;
    Dataset &DatasetDeclaracoes() const;
    Dataset &DatasetInternalCaraterAtendimento() const;
    Dataset &DatasetInternalTipoFaturamento() const;
    Dataset &DatasetInternalTipoInternacao() const;
    Dataset &DatasetInternalRegimeInternacao() const;
    Dataset &DatasetCID1() const;
    Dataset &DatasetCID2() const;
    Dataset &DatasetCID3() const;
    Dataset &DatasetCID4() const;
    Dataset &DatasetInternalIndicacaoAcidente() const;
    Dataset &DatasetInternalTipoSaida() const;
    TdmGuiaDeclaracoes &DeclaracoesModel() const;

    void OpenDetails() override;
    void OnNewRecord(Dataset &DataSet) override;
    QString NewNumeroGuia() override;
    QString CheckModel() override;

    QString CheckTIPO_GUIA();
    QString CheckNRO_GUIA_ORIGEM();
    QString CheckDATA_AUTORIZACAO();
    QString CheckSENHA_AUTORIZACAO();
    QString CheckCARATER_ATENDIMENTO();
    QString CheckTIPO_FATURAMENTO();
    QString CheckDATAINI_ATENDIMENTO();
    QString CheckHORAINI_ATENDIMENTO();
    QString CheckDATAFIM_ATENDIMENTO();
    QString CheckHORAFIM_ATENDIMENTO();
    QString CheckTIPO_INTERNACAO();
    QString CheckREGIME_INTERNACAO();
    QString CheckCID1ByCodigo();
    QString CheckCID2ByCodigo();
    QString CheckCID3ByCodigo();
    QString CheckCID4ByCodigo();
    QString CheckACIDENTE();
    QString CheckTIPO_SAIDA();
    // Answers empty whatever the total is, and CheckModel does not list it.
    QString CheckTOTAL_GERAL() { return QString(); }

protected:
    // Has to stay equal to the TIPO_GUIA that OnNewRecord writes. OrdenaListaPorEmissao is not
    // overridden here, as the odontologia guide does, so the answer of the base class holds.
    QString TipoGuiaLista() const override { return QStringLiteral("RI"); }

private:
    TModuloSob<TdmGuiaItemProcedimento> FProcedimentosModel{this};
    TModuloSob<TdmGuiaItemDespesas> FDespesasModel{this};
    TModuloSob<TdmGuiaDeclaracoes> FDeclaracoesModel{this};
    TModuloSob<TdmInternalCaraterAtendimento> FInternalCaraterAtendimentoModel{this};
    // The billing type list has a class for this guide type, as the odontologia guide has its own,
    // so the two are not interchangeable.
    TModuloSob<TdmInternalTipoFaturamentoRI> FInternalTipoFaturamentoModel{this};
    TModuloSob<TdmInternalTipoInternacao> FInternalTipoInternacaoModel{this};
    TModuloSob<TdmInternalRegimeInternacao> FInternalRegimeInternacaoModel{this};
    // One module for each CID column, so the four diagnoses can be open side by side; a single
    // shared module would be reopened for each code and keep only the last.
    TModuloSob<TdmTBL_Cid10> FCID1Model{this};
    TModuloSob<TdmTBL_Cid10> FCID2Model{this};
    TModuloSob<TdmTBL_Cid10> FCID3Model{this};
    TModuloSob<TdmTBL_Cid10> FCID4Model{this};
    TModuloSob<TdmInternalIndicacaoAcidente> FInternalIndicacaoAcidenteModel{this};
    TModuloSob<TdmInternalTipoSaidaRI> FInternalTipoSaidaModel{this};
};
