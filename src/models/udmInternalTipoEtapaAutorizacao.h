#pragma once
// Who asks for the authorisation of a request.

#include "core/udmBaseInternalDataset.h"

class TdmInternalTipoEtapaAutorizacao : public TdmBaseInternalDataset {
    Q_OBJECT
public:
    explicit TdmInternalTipoEtapaAutorizacao(QObject *parent = nullptr);

protected:
    void DefineFields() override;
    void FillRecords() override;
};
