#pragma once
// The expense rows (TipoDespesa other than 0) of a guide's items into the list.

#include "exchange/uItemDespesaDatasetReader.h"
#include "tiss/model/uItemDespesaList.h"

class TOutrasDespesasDatasetReader : public TDatasetReaderBase<TItemDespesaList> {
public:
    using TDatasetReaderBase::TDatasetReaderBase;
    void setItemDespesaList(TItemDespesaList *aLista) { SetTarget(aLista); }
    virtual void Read(Dataset &DSItensGuia) = 0;
};

class TOutrasDespesasDatasetReader320 : public TOutrasDespesasDatasetReader {
public:
    using TOutrasDespesasDatasetReader::TOutrasDespesasDatasetReader;
    // The item rows stay filtered afterwards; the next open clears it.
    void Read(Dataset &DSItensGuia) override;

private:
    TItemDespesaDatasetReader320 FItemDespesaDatasetReader;
};
