#pragma once
// The guide types of the guide module's type combo.

#include "core/udmBaseInternalDataset.h"

class TdmInternalTipoGuia : public TdmBaseInternalDataset {
    Q_OBJECT
public:
    explicit TdmInternalTipoGuia(QObject *parent = nullptr);

protected:
    void DefineFields() override;
    void FillRecords() override;
};
