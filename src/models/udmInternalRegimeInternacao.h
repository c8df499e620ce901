/*
 * Declares the admission regime list, with its columns and rows supplied by two overrides.
 */
#pragma once
// Admission regime.

#include "core/udmBaseInternalDataset.h"

class TdmInternalRegimeInternacao : public TdmBaseInternalDataset {
    Q_OBJECT
public:
    explicit TdmInternalRegimeInternacao(QObject *parent = nullptr);

protected:
    void DefineFields() override;
    void FillRecords() override;
};
