#pragma once
// Routes of administration of chemotherapy drugs (1 to 35).

#include "core/udmBaseInternalDataset.h"

class TdmInternalViaAdministracao : public TdmBaseInternalDataset {
    Q_OBJECT
public:
    explicit TdmInternalViaAdministracao(QObject *parent = nullptr);

protected:
    void DefineFields() override;
    void FillRecords() override;
};
