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

    // The measures and cycles are also held to the message's elements in
    // the guide's version (digits, decimals, whole numbers).
    QString CheckPeso();
    QString CheckAltura();
    QString CheckSuperficie();
    QString CheckTipoQuimioterapia();
    QString CheckPlanoTerapeutico();
    QString CheckCicloQuantidade();
    QString CheckCicloAtual();
    QString CheckDiasCicloAtual();
    QString CheckCicloIntervalo();

private:
    // A negative value gets the field's own message; else what the element cannot carry.
    QString Recusa(const char *Coluna, const char *Negativo, QStringView Pai, QStringView Elemento);

    TdmItensAnexoQuimio *FItensModel;
};
