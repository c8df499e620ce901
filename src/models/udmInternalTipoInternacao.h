/*
 * Declares the admission type list, whose columns and rows come from two protected overrides.
 */
#pragma once
// Admission type.

#include "core/udmBaseInternalDataset.h"

class TdmInternalTipoInternacao : public TdmBaseInternalDataset {
    Q_OBJECT
public:
    explicit TdmInternalTipoInternacao(QObject *parent = nullptr);

protected:
    void DefineFields() override;
    void FillRecords() override;
};
