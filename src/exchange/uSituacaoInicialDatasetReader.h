#pragma once
// The initial dental situation of a guide: its annex row and its teeth.

#include "exchange/uBeneficiarioDatasetReader.h"
#include "tiss/model/uSituacaoInicial.h"

class TSituacaoClinicaListDatasetReader : public TDatasetReaderBase<TSituacaoClinicaList> {
public:
    using TDatasetReaderBase::TDatasetReaderBase;
    void setSituacaoClinicaList(TSituacaoClinicaList *aLista) { SetTarget(aLista); }
    // dsAnexo: the annex row, whose DENTEnn columns hold conditions when it
    // has them; dsDentes: the tooth rows of the guide (DENTE, CONDICAO_CLINICA), if any.
    virtual void Read(const Dataset &dsAnexo, Dataset *dsDentes) = 0;
};

class TSituacaoClinicaListDatasetReader320 : public TSituacaoClinicaListDatasetReader {
public:
    using TSituacaoClinicaListDatasetReader::TSituacaoClinicaListDatasetReader;
    // Teeth in the order of DentesSituacaoInicial, whatever the order of the rows.
    void Read(const Dataset &dsAnexo, Dataset *dsDentes) override;
};

class TSituacaoInicialDatasetReader : public TDatasetReaderBase<TSituacaoInicial> {
public:
    using TDatasetReaderBase::TDatasetReaderBase;
    void setSituacaoInicial(TSituacaoInicial *aSituacao) { SetTarget(aSituacao); }
    virtual void Read(const Dataset &dsAnexo, Dataset *dsDentes) = 0;
};

class TSituacaoInicialDatasetReader320 : public TSituacaoInicialDatasetReader {
public:
    using TSituacaoInicialDatasetReader::TSituacaoInicialDatasetReader;
    // No current annex row raises "Anexo de Odontologia está vazio".
    void Read(const Dataset &dsAnexo, Dataset *dsDentes) override;

private:
    TBeneficiarioDatasetReader320 FBeneficiarioDatasetReader;
    TSituacaoClinicaListDatasetReader320 FSituacaoClinicaDatasetReader;
};
