/*
 * Declares the consultation type list, whose columns and rows come from two protected overrides.
 */
#pragma once
// Consultation type.

#include "core/udmBaseInternalDataset.h"

class TdmInternalTipoConsulta : public TdmBaseInternalDataset {
    Q_OBJECT
public:
    explicit TdmInternalTipoConsulta(QObject *parent = nullptr);

protected:
    void DefineFields() override;
    void FillRecords() override;
};
