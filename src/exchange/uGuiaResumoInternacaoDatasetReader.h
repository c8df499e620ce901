#pragma once
// Hospital-stay summary guides of a lot, with their items, declarations
// and item teams, into the model.

#include "exchange/uGuiaDatasetReader.h"
#include "exchange/uOutrasDespesasDatasetReader.h"
#include "exchange/uPrestadorServicoDatasetReader.h"
#include "exchange/uProcedimentosExecutadosDatasetReader.h"
#include "tiss/model/uGuiaResumoInternacaoList.h"

class TGuiaResumoInternacaoDatasetReader : public TDatasetReaderBase<TGuiaResumoInternacao> {
public:
    using TDatasetReaderBase::TDatasetReaderBase;
    void setGuiaResumoInternacao(TGuiaResumoInternacao *aGuia) { SetTarget(aGuia); }
    virtual void Read(Dataset &DSGuia, Dataset &DSItensGuia, Dataset &DSDeclaracoes, Dataset &DSEquipe) = 0;
};

class TGuiaResumoInternacaoDatasetReader320 : public TGuiaResumoInternacaoDatasetReader {
public:
    using TGuiaResumoInternacaoDatasetReader::TGuiaResumoInternacaoDatasetReader;
    // An empty value the message needs stops with a message naming the guide.
    void Read(Dataset &DSGuia, Dataset &DSItensGuia, Dataset &DSDeclaracoes, Dataset &DSEquipe) override;

private:
    void LerGuia(Dataset &DSGuia, Dataset &DSItensGuia, Dataset &DSDeclaracoes, Dataset &DSEquipe);

    TBeneficiarioDatasetReader320 FBeneficiarioDatasetReader;
    TPrestadorServicoDatasetReader320 FPrestadorServicoDatasetReader;
    TProcedimentosExecutadosDatasetReader320 FProcedimentosExecutadosDatasetReader;
    TOutrasDespesasDatasetReader320 FOutrasDespesasDatasetReader;
};

class TGuiaResumoInternacaoListDatasetReader : public TDatasetReaderBase<TGuiaResumoInternacaoList> {
public:
    using TDatasetReaderBase::TDatasetReaderBase;
    void setGuiaResumoInternacaoList(TGuiaResumoInternacaoList *aLista) { SetTarget(aLista); }
    virtual void Read(Dataset &DSGuia, Dataset &DSItensGuia, Dataset &DSDeclaracoes, Dataset &DSEquipe) = 0;
};

class TGuiaResumoInternacaoListDatasetReader320 : public TGuiaResumoInternacaoListDatasetReader {
public:
    using TGuiaResumoInternacaoListDatasetReader::TGuiaResumoInternacaoListDatasetReader;
    void Read(Dataset &DSGuia, Dataset &DSItensGuia, Dataset &DSDeclaracoes, Dataset &DSEquipe) override;

private:
    TGuiaResumoInternacaoDatasetReader320 FGuiaResumoInternacaoDatasetReader;
};

// Every team member of the procedures must be identified by a code or a CPF.
void ExigeEquipeIdentificada(const TItemGuiaEquipeList &Procedimentos);
