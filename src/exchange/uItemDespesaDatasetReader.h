/*
 * Declares the reader for a single expense row: the caller sets the target item, then calls Read
 * with the dataset already on the wanted row, because Read does not move it.
 */
#pragma once
// An expense item row into the model.

#include "exchange/uDatasetReaderUtil.h"
#include "tiss/model/uItemDespesa.h"

class TItemDespesaDatasetReader : public TDatasetReaderBase<TItemDespesa> {
public:
    using TDatasetReaderBase::TDatasetReaderBase;
    void setItemDespesa(TItemDespesa *aItem) { SetTarget(aItem); }
    virtual void Read(const Dataset &DSItensGuia) = 0;
};

class TItemDespesaDatasetReader320 : public TItemDespesaDatasetReader {
public:
    using TItemDespesaDatasetReader::TItemDespesaDatasetReader;
    void Read(const Dataset &DSItensGuia) override;
};
