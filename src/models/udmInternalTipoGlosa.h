#pragma once
// The glosa codes an appeal defence may cite (TUSS table 38), shown as
// "<code> - <text>", or the code alone where the table gives no text.

#include "core/udmBaseInternalDataset.h"

class TdmInternalTipoGlosa : public TdmBaseInternalDataset {
    Q_OBJECT
public:
    explicit TdmInternalTipoGlosa(QObject *parent = nullptr);

    // The row text of a code ("1001 - NÚMERO DA CARTEIRA INVÁLIDO"), empty when it is not in the list.
    QString Descricao(const QString &Codigo);
    bool Contem(const QString &Codigo);

protected:
    void DefineFields() override;
    void FillRecords() override;
};
