#pragma once
// Radiotherapy annexes of a request guide (GUIA_ANEXO_RAD): keyed by the
// guide (CODIGO) and the annex's own NUMERO, with their complementary
// procedures and the lookups of the four diagnoses.

#include "models/udmAnexoBase.h"

class TdmItensAnexoRadio;

class TdmAnexoRad : public TdmAnexoDiagnostico {
    Q_OBJECT
public:
    explicit TdmAnexoRad(QObject *parent = nullptr);

    Dataset &DatasetItensRadio() const;
    TdmItensAnexoRadio &ItensModel() const { return *FItensModel; }

    QString CheckRAD_DATA_INICIO();

private:
    TdmItensAnexoRadio *FItensModel;
};
