/*
 * Declares the treatment purpose list, with its columns and rows supplied by two overrides.
 */
#pragma once
// Purpose of the treatment.

#include "core/udmBaseInternalDataset.h"

class TdmInternalFinalidade : public TdmBaseInternalDataset {
    Q_OBJECT
public:
    explicit TdmInternalFinalidade(QObject *parent = nullptr);

protected:
    void DefineFields() override;
    void FillRecords() override;
};
