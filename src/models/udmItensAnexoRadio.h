#pragma once
// Complementary procedures of a radiotherapy annex (GUIA_I_ANEXO_RAD): keyed
// by the annex (CODIGO, NUMERO) and SEQUENCIA.

#include "models/udmItensAnexoBase.h"

class TdmItensAnexoRadio : public TdmItensAnexoBase {
    Q_OBJECT
public:
    explicit TdmItensAnexoRadio(QObject *parent = nullptr);

    QString CheckDataProvavel();
    // The message's quantidade, in the versions that list the procedures.
    QString CheckQuantidade();
    // Only the procedure: the screen calls the other checks itself.
    QString CheckModel() { return CheckProcedimento(); }
};
