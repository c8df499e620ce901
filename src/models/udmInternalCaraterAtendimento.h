/*
 * Declares a fixed code and description list whose columns and rows come from two overrides.
 */
#pragma once
// Character of the care.

#include "core/udmBaseInternalDataset.h"

class TdmInternalCaraterAtendimento : public TdmBaseInternalDataset {
    Q_OBJECT
public:
    explicit TdmInternalCaraterAtendimento(QObject *parent = nullptr);

protected:
    void DefineFields() override;
    void FillRecords() override;
};
