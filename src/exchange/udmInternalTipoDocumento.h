#pragma once
// The kinds of document the message carries (the message's tipoDocumento).

#include "core/udmBaseInternalDataset.h"

class TdmInternalTipoDocumento : public TdmBaseInternalDataset {
    Q_OBJECT
public:
    explicit TdmInternalTipoDocumento(QObject *parent = nullptr);

protected:
    void DefineFields() override;
    void FillRecords() override;
};
