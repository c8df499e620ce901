#pragma once
// The CBO-S occupations of the TISS domain (generated list).

#include "core/udmBaseInternalDataset.h"

class TdmInternalCBOS : public TdmBaseInternalDataset {
    Q_OBJECT
public:
    explicit TdmInternalCBOS(QObject *parent = nullptr);

protected:
    void DefineFields() override;
    void FillRecords() override;
};
