#pragma once
// Kinds of other expenses (without the inactive 4 and 6).

#include "core/udmBaseInternalDataset.h"

class TdmInternalTipoDespesa : public TdmBaseInternalDataset {
    Q_OBJECT
public:
    explicit TdmInternalTipoDespesa(QObject *parent = nullptr);

protected:
    void DefineFields() override;
    void FillRecords() override;
};
