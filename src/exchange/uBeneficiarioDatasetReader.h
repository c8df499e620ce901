/*
 * Gives callers one abstract type through which a target is set and a row then read into it; the
 * derived readers differ in the columns they take.
 */
#pragma once
// Beneficiary columns of a guide row into the model.

#include "exchange/uDatasetReaderUtil.h"
#include "tiss/model/uBeneficiario.h"

class TBeneficiarioDatasetReader : public TDatasetReaderBase<TBeneficiario> {
public:
    using TDatasetReaderBase::TDatasetReaderBase;
    // Read writes straight into this object, so set it first and keep it alive meanwhile.
    void setBeneficiario(TBeneficiario *aBeneficiario) { SetTarget(aBeneficiario); }
    virtual void Read(const Dataset &dsBeneficiario) = 0;
};

class TBeneficiarioDatasetReader320 : public TBeneficiarioDatasetReader {
public:
    using TBeneficiarioDatasetReader::TBeneficiarioDatasetReader;
    void Read(const Dataset &dsBeneficiario) override;
};

// Only the name (appeal messages).
class TBeneficiarioDatasetReader320_RG : public TBeneficiarioDatasetReader {
public:
    using TBeneficiarioDatasetReader::TBeneficiarioDatasetReader;
    void Read(const Dataset &dsBeneficiario) override;
};
