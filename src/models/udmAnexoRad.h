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
    // The fields, doses and days as the message's elements take them in the guide's version.
    QString CheckNumeroCampos();
    QString CheckDoseCampo();
    QString CheckDoseTotal();
    QString CheckQtdeDias();

private:
    QString Recusa(const char *Coluna, QStringView Elemento);

    TdmItensAnexoRadio *FItensModel;
};
