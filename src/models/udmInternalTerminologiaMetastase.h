#pragma once
// Metastasis (M) terms; the blank row comes last.

#include "core/udmBaseInternalDataset.h"

class TdmInternalTerminologiaMetastase : public TdmBaseInternalDataset {
    Q_OBJECT
public:
    explicit TdmInternalTerminologiaMetastase(QObject *parent = nullptr);

protected:
    void DefineFields() override;
    void FillRecords() override;
};
