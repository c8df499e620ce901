/*
 * Declares the unit of measure list, whose columns and rows come from two protected overrides.
 */
#pragma once
// Units of measure ("001" to "061").

#include "core/udmBaseInternalDataset.h"

class TdmInternalUnidadeMedida : public TdmBaseInternalDataset {
    Q_OBJECT
public:
    explicit TdmInternalUnidadeMedida(QObject *parent = nullptr);

protected:
    void DefineFields() override;
    void FillRecords() override;
};
