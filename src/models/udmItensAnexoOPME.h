#pragma once
// Items of an OPME annex (GUIA_I_ANEXO_OPME): keyed by the annex (ID_GUIA,
// NUMERO) and SEQUENCIA, each naming a procedure of the catalogue.

#include "models/udmItensAnexoBase.h"

class TdmItensAnexoOPME : public TdmItensAnexoBase {
    Q_OBJECT
public:
    explicit TdmItensAnexoOPME(QObject *parent = nullptr);

    QString CheckOpcaoFabricante();
    // The message's quantidadeSolicitada: a whole number of three digits.
    QString CheckQuantidade();
    // Its valorSolicitado: 8 or 10 digits, two of them decimals, by version.
    QString CheckValor();
    // The screens call the field checks one by one.
    QString CheckModel() { return QString(); }
};
