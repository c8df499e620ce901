#pragma once
// A procedure item row, with the team rows of that item, into the model.

#include "exchange/uMembroEquipeListDatasetReader.h"
#include "tiss/model/uItemGuiaEquipe.h"

class TItemGuiaEquipeDatasetReader : public TDatasetReaderBase<TItemGuiaEquipe> {
public:
    using TDatasetReaderBase::TDatasetReaderBase;
    void setItemGuiaEquipe(TItemGuiaEquipe *aItem) { SetTarget(aItem); }
    virtual void Read(const Dataset &DSItensGuia, Dataset &DSEquipe) = 0;
};

class TItemGuiaEquipeDatasetReader320 : public TItemGuiaEquipeDatasetReader {
public:
    using TItemGuiaEquipeDatasetReader::TItemGuiaEquipeDatasetReader;
    void Read(const Dataset &DSItensGuia, Dataset &DSEquipe) override;

private:
    TMembroEquipeListDatasetReader320 FMembroEquipeListDatasetReader;
};

// Table, code and description of the item's procedure; a missing table names the item.
void LerProcedimentoDoItem(const Dataset &DSItensGuia, TProcedimento &Procedimento);
// What every item row gives, procedure or expense: sequence, execution date
// and times, procedure, quantity and values. A missing date names the item.
void LerItemGuia(const Dataset &DSItensGuia, TItemGuia &Item);
