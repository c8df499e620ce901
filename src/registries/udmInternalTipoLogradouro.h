#pragma once
// The street types of the TISS schema (generated list), by their plain names.

#include "core/udmBaseInternalDataset.h"

class TdmInternalTipoLogradouro : public TdmBaseInternalDataset {
    Q_OBJECT
public:
    explicit TdmInternalTipoLogradouro(QObject *parent = nullptr);

protected:
    void DefineFields() override;
    void FillRecords() override;
};
