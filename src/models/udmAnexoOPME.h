#pragma once
// OPME annexes of a request guide (GUIA_ANEXO_OPME): keyed by the guide
// (ID_GUIA) and the annex's own NUMERO, with their items.

#include "models/udmAnexoBase.h"

class TdmItensAnexoOPME;

class TdmAnexoOPME : public TdmAnexoBase {
    Q_OBJECT
public:
    explicit TdmAnexoOPME(QObject *parent = nullptr);

    Dataset &DatasetItensOPME() const;
    TdmItensAnexoOPME &ItensModel() const { return *FItensModel; }

    // An empty NUMERO opens one annex of the guide that has a number;
    // (-1, "-1") gives the empty set of an insert. Then the items.
    void OpenByPrimaryKey(int ID_GUIA, const QString &NUMERO) override;

    QString CheckJustificativaTecnica();

private:
    TdmItensAnexoOPME *FItensModel;
};
