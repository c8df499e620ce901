#pragma once
// The two objects of an appeal: its protocol or its guides.

#include "core/udmBaseInternalDataset.h"

class TdmInternalObjetoRecurso : public TdmBaseInternalDataset {
    Q_OBJECT
public:
    explicit TdmInternalObjetoRecurso(QObject *parent = nullptr);

protected:
    void DefineFields() override;
    void FillRecords() override;
};
