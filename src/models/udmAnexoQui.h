#pragma once
// Chemotherapy annexes of a request guide (GUIA_ANEXO_QUI): keyed by the
// guide (CODIGO) and the annex's own NUMERO, with their drugs and the
// lookups of the four diagnoses.

#include "models/udmAnexoBase.h"

class TdmItensAnexoQuimio;

class TdmAnexoQui : public TdmAnexoDiagnostico {
    Q_OBJECT
public:
    explicit TdmAnexoQui(QObject *parent = nullptr);

    Dataset &DatasetItensQuimio() const;
    TdmItensAnexoQuimio &ItensModel() const { return *FItensModel; }

    QString CheckPeso();
    QString CheckAltura();
    QString CheckSuperficie();
    QString CheckTipoQuimioterapia();
    QString CheckPlanoTerapeutico();
    QString CheckCicloQuantidade();
    QString CheckCicloAtual();
    QString CheckCicloIntervalo();

private:
    TdmItensAnexoQuimio *FItensModel;
};
