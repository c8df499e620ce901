#pragma once
// The TISS versions the program offers, by their integer codes.

#include "core/udmBaseInternalDataset.h"

class TdmInternalVersaoTiss : public TdmBaseInternalDataset {
    Q_OBJECT
public:
    explicit TdmInternalVersaoTiss(QObject *parent = nullptr);

protected:
    void DefineFields() override;
    void FillRecords() override;
};
