/*
 * Declares the cost centre list, whose overrides supply its columns and then its rows.
 */
#pragma once
// Cost centres of an expense.

#include "core/udmBaseInternalDataset.h"

class TdmInternalCentroConsumo : public TdmBaseInternalDataset {
    Q_OBJECT
public:
    explicit TdmInternalCentroConsumo(QObject *parent = nullptr);

protected:
    void DefineFields() override;
    void FillRecords() override;
};
