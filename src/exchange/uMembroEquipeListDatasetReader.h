/*
 * Declares the reader for a list of team members: set the target list, then call Read, which walks
 * an open dataset from its first row to the end and leaves it there, past the last member.
 */
#pragma once
// The team rows of the current item into a member list.

#include "exchange/uPrestadorServicoDatasetReader.h"
#include "tiss/model/uMembroEquipeList.h"

class TMembroEquipeListDatasetReader : public TDatasetReaderBase<TMembroEquipeList> {
public:
    using TDatasetReaderBase::TDatasetReaderBase;
    void setMembroEquipeList(TMembroEquipeList *aLista) { SetTarget(aLista); }
    virtual void Read(Dataset &DSEquipe) = 0;
};

class TMembroEquipeListDatasetReader320 : public TMembroEquipeListDatasetReader {
public:
    using TMembroEquipeListDatasetReader::TMembroEquipeListDatasetReader;
    void Read(Dataset &DSEquipe) override;

private:
    TPrestadorServicoDatasetReader320 FPrestadorServicoDatasetReader;
};
