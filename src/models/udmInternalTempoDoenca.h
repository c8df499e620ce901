#pragma once
// Unit of the time of illness.

#include "core/udmBaseInternalDataset.h"

class TdmInternalTempoDoenca : public TdmBaseInternalDataset {
    Q_OBJECT
public:
    explicit TdmInternalTempoDoenca(QObject *parent = nullptr);

protected:
    void DefineFields() override;
    void FillRecords() override;
};
