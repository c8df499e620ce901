#pragma once
// The nature of the guide a document belongs to (the message's naturezaGuia).

#include "core/udmBaseInternalDataset.h"

class TdmInternalTipoGuiaDocumento : public TdmBaseInternalDataset {
    Q_OBJECT
public:
    explicit TdmInternalTipoGuiaDocumento(QObject *parent = nullptr);

protected:
    void DefineFields() override;
    void FillRecords() override;
};
