#pragma once
// Tumour (T) terms; the blank row comes last.

#include "core/udmBaseInternalDataset.h"

class TdmInternalTerminologiaTumor : public TdmBaseInternalDataset {
    Q_OBJECT
public:
    explicit TdmInternalTerminologiaTumor(QObject *parent = nullptr);

protected:
    void DefineFields() override;
    void FillRecords() override;
};
