#pragma once
// Imaging diagnosis of a radiotherapy annex.

#include "core/udmBaseInternalDataset.h"

class TdmInternalDiagImagem : public TdmBaseInternalDataset {
    Q_OBJECT
public:
    explicit TdmInternalDiagImagem(QObject *parent = nullptr);

protected:
    void DefineFields() override;
    void FillRecords() override;
};
