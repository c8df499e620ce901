#pragma once
// A guide row of the SP/SADT lot, with its item and team rows, into the model.

#include "exchange/uGuiaDatasetReader.h"
#include "exchange/uOutrasDespesasDatasetReader.h"
#include "exchange/uProcedimentosExecutadosDatasetReader.h"
#include "tiss/model/uGuiaSPSADT.h"

class TGuiaSPSADTDatasetReader : public TDatasetReaderBase<TGuiaSPSADT> {
public:
    using TDatasetReaderBase::TDatasetReaderBase;
    void setGuiaSPSADT(TGuiaSPSADT *aGuia) { SetTarget(aGuia); }
    virtual void Read(Dataset &DSGuia, Dataset &DSItensGuia, Dataset &DSEquipe) = 0;
};

class TGuiaSPSADTDatasetReader320 : public TGuiaSPSADTDatasetReader {
public:
    using TGuiaSPSADTDatasetReader::TGuiaSPSADTDatasetReader;
    // An empty code the message needs stops with a message naming the guide.
    void Read(Dataset &DSGuia, Dataset &DSItensGuia, Dataset &DSEquipe) override;

private:
    void LerGuia(Dataset &DSGuia, Dataset &DSItensGuia, Dataset &DSEquipe);

    TBeneficiarioDatasetReader320 FBeneficiarioDatasetReader;
    TPrestadorServicoDatasetReader320 FPrestadorServicoDatasetReader;
    TProcedimentosExecutadosDatasetReader320 FProcedimentosExecutadosDatasetReader;
    TOutrasDespesasDatasetReader320 FOutrasDespesasDatasetReader;
};
