#pragma once
// The guides chosen on the cancellation screen (a table with the columns
// NumeroGuiaPrestador and NumeroGuiaOperadora) into the cancellation list.

#include "exchange/uDatasetReaderUtil.h"
#include "tiss/model/uGuiaCancelamentoList.h"

class TGuiaCancelamentoListDatasetReader : public TDatasetReaderBase<TGuiaCancelamentoList> {
public:
    using TDatasetReaderBase::TDatasetReaderBase;
    // Stores the list (lent) and clears it.
    void setGuiaCancelamentoList(TGuiaCancelamentoList *aLista) { SetTarget(aLista); }
    virtual void Read(Dataset &DSGuia) = 0;
};

class TGuiaCancelamentoListDatasetReader320 : public TGuiaCancelamentoListDatasetReader {
public:
    using TGuiaCancelamentoListDatasetReader::TGuiaCancelamentoListDatasetReader;
    // Every row from the first, in table order.
    void Read(Dataset &DSGuia) override;
};
