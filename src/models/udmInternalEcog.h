/*
 * Declares the performance scale list, whose overrides define the columns and add the grades.
 */
#pragma once
// ECOG performance scale.

#include "core/udmBaseInternalDataset.h"

class TdmInternalEcog : public TdmBaseInternalDataset {
    Q_OBJECT
public:
    explicit TdmInternalEcog(QObject *parent = nullptr);

protected:
    void DefineFields() override;
    void FillRecords() override;
};
