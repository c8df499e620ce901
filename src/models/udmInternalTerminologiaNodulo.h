#pragma once
// Node (N) terms; the blank row comes last.

#include "core/udmBaseInternalDataset.h"

class TdmInternalTerminologiaNodulo : public TdmBaseInternalDataset {
    Q_OBJECT
public:
    explicit TdmInternalTerminologiaNodulo(QObject *parent = nullptr);

protected:
    void DefineFields() override;
    void FillRecords() override;
};
