/*
 * Declares the readers for one fee guide and for a list of them, each as an abstract interface
 * plus a 320 implementation. A caller sets the target object, then calls Read with the datasets;
 * the target must stay alive until Read returns. The list reader drives the single-guide reader,
 * which in turn drives its beneficiary, provider and procedure readers.
 */
#pragma once
// Individual fee guides of a lot, with their items and item teams, into the model.

#include "exchange/uGuiaDatasetReader.h"
#include "exchange/uPrestadorServicoDatasetReader.h"
#include "exchange/uProcedimentosExecutadosDatasetReader.h"
#include "tiss/model/uGuiaHonorarioIndividualList.h"

class TGuiaHonorarioIndividualDatasetReader : public TDatasetReaderBase<TGuiaHonorarioIndividual> {
public:
    using TDatasetReaderBase::TDatasetReaderBase;
    void setGuiaHonorarioIndividual(TGuiaHonorarioIndividual *aGuia) { SetTarget(aGuia); }
    virtual void Read(Dataset &DSGuia, Dataset &DSItensGuia, Dataset &DSEquipe) = 0;
};

// Holds its sub-readers as members and points them at parts of the current guide during a read, so
// one instance can serve many guides in turn but not two at once.
class TGuiaHonorarioIndividualDatasetReader320 : public TGuiaHonorarioIndividualDatasetReader {
public:
    using TGuiaHonorarioIndividualDatasetReader::TGuiaHonorarioIndividualDatasetReader;
    // An empty value the message needs stops with a message naming the guide.
    void Read(Dataset &DSGuia, Dataset &DSItensGuia, Dataset &DSEquipe) override;

private:
    // Throws errors that do not name the guide; Read adds the number, so call it through there.
    void LerGuia(Dataset &DSGuia, Dataset &DSItensGuia, Dataset &DSEquipe);

    TBeneficiarioDatasetReader320 FBeneficiarioDatasetReader;
    // Shared by the site, the executing contractor and the executing professional, and re-targeted
    // between them.
    TPrestadorServicoDatasetReader320 FPrestadorServicoDatasetReader;
    TProcedimentosExecutadosDatasetReader320 FProcedimentosRealizadosDatasetReader;
};

class TGuiaHonorarioIndividualListDatasetReader : public TDatasetReaderBase<TGuiaHonorarioIndividualList> {
public:
    using TDatasetReaderBase::TDatasetReaderBase;
    void setGuiaHonorarioIndividualList(TGuiaHonorarioIndividualList *aLista) { SetTarget(aLista); }
    virtual void Read(Dataset &DSGuia, Dataset &DSItensGuia, Dataset &DSEquipe) = 0;
};

class TGuiaHonorarioIndividualListDatasetReader320 : public TGuiaHonorarioIndividualListDatasetReader {
public:
    using TGuiaHonorarioIndividualListDatasetReader::TGuiaHonorarioIndividualListDatasetReader;
    void Read(Dataset &DSGuia, Dataset &DSItensGuia, Dataset &DSEquipe) override;

private:
    // Re-targeted at a new list entry for each guide row.
    TGuiaHonorarioIndividualDatasetReader320 FGuiaHonorarioIndividualDatasetReader;
};
