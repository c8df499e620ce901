/*
 * Declares the chemotherapy line list, whose columns and rows come from two protected overrides.
 */
#pragma once
// Chemotherapy line.

#include "core/udmBaseInternalDataset.h"

class TdmInternalTipoQuimioterapia : public TdmBaseInternalDataset {
    Q_OBJECT
public:
    explicit TdmInternalTipoQuimioterapia(QObject *parent = nullptr);

protected:
    void DefineFields() override;
    void FillRecords() override;
};
