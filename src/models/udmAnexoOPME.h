#pragma once
// OPME annexes of a request guide (GUIA_ANEXO_OPME): keyed by the guide
// (ID_GUIA) and the annex's own NUMERO, with their items.

#include "core/udmBaseDataAccess.h"

class TdmItensAnexoOPME;

class TdmAnexoOPME : public TdmBaseDataAccess {
    Q_OBJECT
public:
    explicit TdmAnexoOPME(QObject *parent = nullptr);

    Dataset &DatasetItensOPME() const;
    TdmItensAnexoOPME &ItensModel() const { return *FItensModel; }

    // Every annex of the guide with beneficiary, guide number and requesting
    // professional; the items are not opened.
    void OpenByGuia(int ID_GUIA);
    // The annexes of one annex batch (0: those in no batch).
    void OpenByLote(int ID_LOTE);

    virtual void OpenDetails();
    virtual void OnNewRecord(Dataset &DataSet);
    // A new annex clears leftover items of its number; a deleted one takes its items.
    void AfterPost(Dataset &DataSet) override;

protected:
    TDependentes DependentesDe(Dataset &DataSet) override;

public:
    // The screens call the field checks one by one.
    virtual QString CheckModel() { return QString(); }
    // An empty NUMERO opens one annex of the guide that has a number;
    // (-1, "-1") gives the empty set of an insert. Then the items.
    virtual void OpenByPrimaryKey(int ID_GUIA, const QString &NUMERO);

    QString CheckNumero();
    QString CheckJustificativaTecnica();
    QString CheckItensAnexo(int ID_GUIA, const QString &NUMERO);

private:
    TdmItensAnexoOPME *FItensModel;
};
