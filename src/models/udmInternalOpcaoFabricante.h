#pragma once
// Manufacturer option of an OPME item.

#include "core/udmBaseInternalDataset.h"

class TdmInternalOpcaoFabricante : public TdmBaseInternalDataset {
    Q_OBJECT
public:
    explicit TdmInternalOpcaoFabricante(QObject *parent = nullptr);

protected:
    void DefineFields() override;
    void FillRecords() override;
};
