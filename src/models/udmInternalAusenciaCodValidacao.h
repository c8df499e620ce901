#pragma once
// Reason why a guide carries no validation code.

#include "core/udmBaseInternalDataset.h"

class TdmInternalAusenciaCodValidacao : public TdmBaseInternalDataset {
    Q_OBJECT
public:
    explicit TdmInternalAusenciaCodValidacao(QObject *parent = nullptr);

protected:
    void DefineFields() override;
    void FillRecords() override;
};
