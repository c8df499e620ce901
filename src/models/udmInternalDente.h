#pragma once
// Teeth: the 60 tooth numbers with their names.

#include "core/udmBaseInternalDataset.h"

class TdmInternalDente : public TdmBaseInternalDataset {
    Q_OBJECT
public:
    explicit TdmInternalDente(QObject *parent = nullptr);

protected:
    void DefineFields() override;
    void FillRecords() override;
};
