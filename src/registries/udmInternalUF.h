#pragma once
// The Brazilian states by IBGE code (TISS domain); UF_CONSELHO stores the code.

#include "core/udmBaseInternalDataset.h"

class TdmInternalUF : public TdmBaseInternalDataset {
    Q_OBJECT
public:
    explicit TdmInternalUF(QObject *parent = nullptr);

protected:
    void DefineFields() override;
    void FillRecords() override;
};
