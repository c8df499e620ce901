/*
 * Declares the mouth region list, whose overrides define the columns and load the rows.
 */
#pragma once
// Regions of the mouth.

#include "core/udmBaseInternalDataset.h"

class TdmInternalRegiao : public TdmBaseInternalDataset {
    Q_OBJECT
public:
    explicit TdmInternalRegiao(QObject *parent = nullptr);

protected:
    void DefineFields() override;
    void FillRecords() override;
};
