#pragma once
// Accommodation types (the older TISS list, which the guides still store).

#include "core/udmBaseInternalDataset.h"

class TdmInternalAcomodacao : public TdmBaseInternalDataset {
    Q_OBJECT
public:
    explicit TdmInternalAcomodacao(QObject *parent = nullptr);

protected:
    void DefineFields() override;
    void FillRecords() override;
};
