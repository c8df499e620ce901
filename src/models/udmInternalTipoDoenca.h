/*
 * Declares the illness kind list, whose columns and rows come from two protected overrides.
 */
#pragma once
// Kind of illness.

#include "core/udmBaseInternalDataset.h"

class TdmInternalTipoDoenca : public TdmBaseInternalDataset {
    Q_OBJECT
public:
    explicit TdmInternalTipoDoenca(QObject *parent = nullptr);

protected:
    void DefineFields() override;
    void FillRecords() override;
};
