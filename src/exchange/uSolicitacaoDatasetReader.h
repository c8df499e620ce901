#pragma once
// Stored requests (SP/SADT, admission, extension, dental treatment) and
// their clinical annexes from the request broker's rows into the model.
// What a required element of the message needs and the rows lack stops the
// read with a message naming the guide (or the annex) and the missing value.

#include "exchange/uBeneficiarioDatasetReader.h"
#include "exchange/uGuiaDatasetReader.h"
#include "exchange/uGuiaOdontoDatasetReader.h"
#include "exchange/uPrestadorServicoDatasetReader.h"
#include "exchange/uSituacaoInicialDatasetReader.h"
#include "tiss/model/uSolicitacao.h"

class TProcedimentosSolicitadosDatasetReader320 : public TDatasetReaderBase<TItemSolicitacaoList> {
public:
    using TDatasetReaderBase::TDatasetReaderBase;
    void setItemSolicitacaoList(TItemSolicitacaoList *aLista) { SetTarget(aLista); }
    // Every row of DSItens, from the first.
    void Read(Dataset &DSItens);
};

class TBeneficiarioAnexoDatasetReader320 : public TDatasetReaderBase<TBeneficiarioAnexo> {
public:
    using TDatasetReaderBase::TDatasetReaderBase;
    void setBeneficiarioAnexo(TBeneficiarioAnexo *aBeneficiario) { SetTarget(aBeneficiario); }
    void Read(const Dataset &DSBeneficiario);

private:
    TBeneficiarioDatasetReader320 FBeneficiarioDatasetReader;
};

// The current row of an annex query and the items that follow it. No
// current row raises "O arquivo de anexos está vazio".
template <typename TModel>
class TAnexoDatasetReader : public TDatasetReaderBase<TModel> {
public:
    using TDatasetReaderBase<TModel>::TDatasetReaderBase;
    virtual void Read(const Dataset &DSAnexo, Dataset &DSItens) = 0;

protected:
    // Header, beneficiary, status and requesting professional, which every annex has.
    void LerBase(const Dataset &DSAnexo, TAnexoBase &a);
    // Diagnosis and earlier surgery of the oncology annexes.
    void LerDiagnostico(const Dataset &DSAnexo, TAnexo &a);

    TBeneficiarioAnexoDatasetReader320 FBeneficiarioDatasetReader;
    TPrestadorServicoDatasetReader320 FPrestadorServicoDatasetReader;
};

class TAnexoQuimioterapiaDatasetReader320 : public TAnexoDatasetReader<TAnexoQuimioterapia> {
public:
    using TAnexoDatasetReader::TAnexoDatasetReader;
    void setAnexoQuimioterapia(TAnexoQuimioterapia *aAnexo) { SetTarget(aAnexo); }
    void Read(const Dataset &DSAnexo, Dataset &DSItens) override;
};

class TAnexoRadioterapiaDatasetReader320 : public TAnexoDatasetReader<TAnexoRadioterapia> {
public:
    using TAnexoDatasetReader::TAnexoDatasetReader;
    void setAnexoRadioterapia(TAnexoRadioterapia *aAnexo) { SetTarget(aAnexo); }
    void Read(const Dataset &DSAnexo, Dataset &DSItens) override;
};

class TAnexoOrteseProteseMedicamentoDatasetReader320 : public TAnexoDatasetReader<TAnexoOrteseProteseMedicamento> {
public:
    using TAnexoDatasetReader::TAnexoDatasetReader;
    void setAnexoOrteseProteseMedicamento(TAnexoOrteseProteseMedicamento *aAnexo) { SetTarget(aAnexo); }
    void Read(const Dataset &DSAnexo, Dataset &DSItens) override;
};

// The annex datasets of a request broker, in its order.
struct TDatasetsAnexosSolicitacao {
    Dataset &AnexoQuimio;
    Dataset &ItensAnexoQuimio;
    Dataset &AnexoRadio;
    Dataset &ItensAnexoRadio;
    Dataset &AnexoOPME;
    Dataset &ItensAnexoOPME;
};

// The three annexes a request may carry: an annex is read when the guide has
// one of its kind (the first, with its own items); a database error reaches the caller.
class TAnexosClinicosDatasetReader320 {
public:
    void Read(const TDatasetsAnexosSolicitacao &DS, TAnexosClinicos &Anexos);

private:
    TAnexoQuimioterapiaDatasetReader320 FAnexoQuimioDatasetReader;
    TAnexoRadioterapiaDatasetReader320 FAnexoRadioDatasetReader;
    TAnexoOrteseProteseMedicamentoDatasetReader320 FAnexoOPMEDatasetReader;
};

// What the SP/SADT, admission and extension readers share: beneficiary,
// providers by their column prefix, requested procedures and annexes.
template <typename TModelo>
class TSolicitacaoDatasetReader : public TDatasetReaderBase<TModelo> {
public:
    using TDatasetReaderBase<TModelo>::TDatasetReaderBase;

protected:
    // ComRN: the request's beneficiary block carries the newborn flag.
    void LerBeneficiario(const Dataset &ds, TBeneficiario &b, bool ComRN = true)
    {
        FBeneficiarioDatasetReader.setBeneficiario(&b);
        FBeneficiarioDatasetReader.Read(ds);
        ExigeBeneficiario(b, LeituraDS::Inteiro(ds, QStringLiteral("VERSAO_TISS")), ComRN);
    }
    void LerPrestador(const Dataset &ds, const QString &Prefixo, TPrestadorServico &p)
    {
        FPrestadorServicoDatasetReader.setPrestadorServico(&p);
        FPrestadorServicoDatasetReader.Read(ds, Prefixo);
    }
    void LerProcedimentos(Dataset &DSItens, TItemSolicitacaoList &Lista)
    {
        FProcedimentosSolicitadosDatasetReader.setItemSolicitacaoList(&Lista);
        FProcedimentosSolicitadosDatasetReader.Read(DSItens);
    }

    // The requesting contratado and professional, which every request names: identified, with council and CBO-S.
    void LerSolicitantes(const Dataset &ds, TPrestadorServico &Contratado, TPrestadorServico &Profissional);
    // What the SP/SADT and admission requests open with: register, number,
    // validation code, authorisation stage, beneficiary, requesters and the
    // executing contratado, checked in that order.
    void LerCabecalhoSolicitacao(const Dataset &ds, TModelo &s);

    TBeneficiarioDatasetReader320 FBeneficiarioDatasetReader;
    TPrestadorServicoDatasetReader320 FPrestadorServicoDatasetReader;
    TProcedimentosSolicitadosDatasetReader320 FProcedimentosSolicitadosDatasetReader;
    TAnexosClinicosDatasetReader320 FAnexosDatasetReader;
};

class TSolicitacaoSPSADTDatasetReader320 : public TSolicitacaoDatasetReader<TSolicitacaoSPSADT> {
public:
    using TSolicitacaoDatasetReader::TSolicitacaoDatasetReader;
    void setSolicitacaoSPSADT(TSolicitacaoSPSADT *aSolicitacao) { SetTarget(aSolicitacao); }
    void Read(Dataset &DSGuia, Dataset &DSItens, const TDatasetsAnexosSolicitacao &DSAnexos);
};

class TSolicitacaoInternacaoDatasetReader320 : public TSolicitacaoDatasetReader<TSolicitacaoInternacao> {
public:
    using TSolicitacaoDatasetReader::TSolicitacaoDatasetReader;
    void setSolicitacaoInternacao(TSolicitacaoInternacao *aSolicitacao) { SetTarget(aSolicitacao); }
    void Read(Dataset &DSGuia, Dataset &DSItens, const TDatasetsAnexosSolicitacao &DSAnexos);
};

class TSolicitacaoProrrogacaoDatasetReader320 : public TSolicitacaoDatasetReader<TSolicitacaoProrrogacao> {
public:
    using TSolicitacaoDatasetReader::TSolicitacaoDatasetReader;
    void setSolicitacaoProrrogacao(TSolicitacaoProrrogacao *aSolicitacao) { SetTarget(aSolicitacao); }
    void Read(Dataset &DSGuia, Dataset &DSItens, const TDatasetsAnexosSolicitacao &DSAnexos);
};

class TSolicitacaoOdontoDatasetReader320 : public TSolicitacaoDatasetReader<TSolicitacaoOdonto> {
public:
    using TSolicitacaoDatasetReader::TSolicitacaoDatasetReader;
    void setSolicitacaoOdonto(TSolicitacaoOdonto *aSolicitacao) { SetTarget(aSolicitacao); }
    // DSAnexo: the initial situation's row, read only when there is one; DSDentes its teeth.
    void Read(Dataset &DSGuia, Dataset &DSItensGuia, Dataset &DSAnexo, Dataset *DSDentes);

private:
    TBeneficiarioOdontoDatasetReader320 FBeneficiarioOdontoDatasetReader;
    TSituacaoInicialDatasetReader320 FSituacaoInicialDatasetReader;
};
