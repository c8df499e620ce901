/*
 * Declares the reader that turns a guide's item rows into procedure entries: the list is set
 * first, then Read refills it, passing the team dataset on to the row reader.
 */
#pragma once
// The procedure rows (TipoDespesa 0) of a guide's items into the list.

#include "exchange/uItemGuiaEquipeDatasetReader.h"
#include "tiss/model/uItemGuiaEquipeList.h"

class TProcedimentosExecutadosDatasetReader : public TDatasetReaderBase<TItemGuiaEquipeList> {
public:
    using TDatasetReaderBase::TDatasetReaderBase;
    void setItemGuiaEquipeList(TItemGuiaEquipeList *aLista) { SetTarget(aLista); }
    virtual void Read(Dataset &DSItensGuia, Dataset &DSEquipe) = 0;
};

class TProcedimentosExecutadosDatasetReader320 : public TProcedimentosExecutadosDatasetReader {
public:
    using TProcedimentosExecutadosDatasetReader::TProcedimentosExecutadosDatasetReader;
    // Leaves DSItensGuia filtered and at its end, so position it again before reusing it.
    void Read(Dataset &DSItensGuia, Dataset &DSEquipe) override;

private:
    TItemGuiaEquipeDatasetReader320 FItemGuiaEquipeDatasetReader;
};
