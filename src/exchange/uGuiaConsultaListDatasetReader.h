/*
 * Declares the list counterpart of the single-guide reader. The list is set before Read, which
 * walks the guide table itself and reuses one member guide reader, aimed at each new entry in
 * turn.
 */
#pragma once
// Every guide row of a consulta lot into the list.

#include "exchange/uGuiaConsultaDatasetReader.h"
#include "tiss/model/uGuiaConsultaList.h"

class TGuiaConsultaListDatasetReader : public TDatasetReaderBase<TGuiaConsultaList> {
public:
    using TDatasetReaderBase::TDatasetReaderBase;
    void setGuiaConsultaList(TGuiaConsultaList *aLista) { SetTarget(aLista); }
    virtual void Read(Dataset &DSGuia, Dataset &DSItensGuia) = 0;
};

class TGuiaConsultaListDatasetReader320 : public TGuiaConsultaListDatasetReader {
public:
    using TGuiaConsultaListDatasetReader::TGuiaConsultaListDatasetReader;
    void Read(Dataset &DSGuia, Dataset &DSItensGuia) override;

private:
    TGuiaConsultaDatasetReader320 FGuiaConsultaDatasetReader;
};
