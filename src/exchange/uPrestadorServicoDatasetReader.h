#pragma once
// A provider's columns of a row (by their prefix: CS_, PS_, CE_, PE_, LA_, ME_) into the model.

#include "exchange/uDatasetReaderUtil.h"
#include "tiss/model/uPrestadorServico.h"

class TPrestadorServicoDatasetReader : public TDatasetReaderBase<TPrestadorServico> {
public:
    using TDatasetReaderBase::TDatasetReaderBase;
    void setPrestadorServico(TPrestadorServico *aPrestador) { SetTarget(aPrestador); }
    virtual void Read(const Dataset &ds, const QString &Prefix) = 0;
};

class TPrestadorServicoDatasetReader320 : public TPrestadorServicoDatasetReader {
public:
    using TPrestadorServicoDatasetReader::TPrestadorServicoDatasetReader;
    // Columns the row does not have are skipped.
    void Read(const Dataset &ds, const QString &Prefix) override;
};
