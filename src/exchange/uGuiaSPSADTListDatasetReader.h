/*
 * Declares the reader that fills a guide list from three datasets: the abstract base keeps the
 * target list, which must be set before Read, and the 320 variant reuses one single-guide reader,
 * pointed at each new guide in turn.
 */
#pragma once
// Every guide row of an SP/SADT lot into the list.

#include "exchange/uGuiaSPSADTDatasetReader.h"
#include "tiss/model/uGuiaSPSADTList.h"

class TGuiaSPSADTListDatasetReader : public TDatasetReaderBase<TGuiaSPSADTList> {
public:
    using TDatasetReaderBase::TDatasetReaderBase;
    void setGuiaSPSADTList(TGuiaSPSADTList *aLista) { SetTarget(aLista); }
    virtual void Read(Dataset &DSGuia, Dataset &DSItensGuia, Dataset &DSEquipe) = 0;
};

class TGuiaSPSADTListDatasetReader320 : public TGuiaSPSADTListDatasetReader {
public:
    using TGuiaSPSADTListDatasetReader::TGuiaSPSADTListDatasetReader;
    void Read(Dataset &DSGuia, Dataset &DSItensGuia, Dataset &DSEquipe) override;

private:
    TGuiaSPSADTDatasetReader320 FGuiaSPSADTDatasetReader;
};
