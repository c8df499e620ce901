/*
 * Declares the staging list, whose overrides define the columns and add the stages.
 */
#pragma once
// Tumour staging.

#include "core/udmBaseInternalDataset.h"

class TdmInternalEstadiamento : public TdmBaseInternalDataset {
    Q_OBJECT
public:
    explicit TdmInternalEstadiamento(QObject *parent = nullptr);

protected:
    void DefineFields() override;
    void FillRecords() override;
};
