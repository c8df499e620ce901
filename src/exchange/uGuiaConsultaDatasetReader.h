/*
 * Pairs an abstract reader, which holds the target guide, with the 320 implementation that fills
 * it. The guide is set first and then Read is called for the current row. The nested readers are
 * members, aimed at parts of the guide during the read.
 */
#pragma once
// A guide row of the consulta lot, with its first item, into the model.

#include "exchange/uBeneficiarioDatasetReader.h"
#include "exchange/uPrestadorServicoDatasetReader.h"
#include "tiss/model/uGuiaConsulta.h"

class TGuiaConsultaDatasetReader : public TDatasetReaderBase<TGuiaConsulta> {
public:
    using TDatasetReaderBase::TDatasetReaderBase;
    void setGuiaConsulta(TGuiaConsulta *aGuia) { SetTarget(aGuia); }
    virtual void Read(Dataset &DSGuia, Dataset &DSItensGuia) = 0;
};

class TGuiaConsultaDatasetReader320 : public TGuiaConsultaDatasetReader {
public:
    using TGuiaConsultaDatasetReader::TGuiaConsultaDatasetReader;
    void Read(Dataset &DSGuia, Dataset &DSItensGuia) override;

private:
    void LerGuia(Dataset &DSGuia, Dataset &DSItensGuia);

    TBeneficiarioDatasetReader320 FBeneficiarioDatasetReader;
    // Shared by the contratado and the executante, one after the other.
    TPrestadorServicoDatasetReader320 FPrestadorServicoDatasetReader;
};
