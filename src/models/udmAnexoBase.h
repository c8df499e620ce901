#pragma once
// A clinical annex of a request guide (GUIA_ANEXO_QUI, _RAD, _OPME), keyed by
// the guide and the annex's own NUMERO, with its items. What the three kinds
// do alike (opening by guide and batch, storing with the items, the item
// check) is written here once; the kinds add their columns and checks.

#include "core/udmBaseDataAccess.h"

class TdmItensAnexoBase;
class TdmTBL_Cid10;

class TdmAnexoBase : public TdmBaseDataAccess {
    Q_OBJECT
public:
    // Every annex of the guide with beneficiary, guide number and requesting
    // professional; the details are not opened.
    void OpenByGuia(int Guia);
    // The annexes of one annex batch (0: those in no batch).
    void OpenByLote(int ID_LOTE);

    // The items of the current annex (the empty set when there is none).
    virtual void OpenDetails();
    virtual void OnNewRecord(Dataset &) {}
    // A new annex clears leftover items of its number; a deleted one takes its items.
    void AfterPost(Dataset &DataSet) override;

    // The screens call the field checks one by one.
    virtual QString CheckModel() { return QString(); }
    // An empty NUMERO opens one annex of the guide that has a number;
    // (-1, "-1") gives the empty set of an insert. Then the details.
    virtual void OpenByPrimaryKey(int Guia, const QString &NUMERO) = 0;

    QString CheckNumero();
    QString CheckItensAnexo(int Guia, const QString &NUMERO);

protected:
    // Tipo: the annex code ("QUI", "RAD", "OPM"); Sufixo: the tables' suffix
    // ("QUI", "RAD", "OPME"); Chave: the column holding the guide.
    TdmAnexoBase(const QString &Tipo, const QString &Sufixo, const QString &Chave, QObject *parent);
    // The kind's item module, created by the kind and owned by this module.
    void SetItens(TdmItensAnexoBase *Itens) { FItens = Itens; }
    TDependentes DependentesDe(Dataset &DataSet) override;

    const QString FTipo;
    const QString FTabela;
    const QString FTabelaItens;
    const QString FChave;

private:
    TdmItensAnexoBase *FItens = nullptr;
};

// Chemotherapy and radiotherapy annexes: the four diagnoses with their
// CID-10 lookups, staging, purpose and ECOG, and the latest annex by
// diagnosis date when opened without a number.
class TdmAnexoDiagnostico : public TdmAnexoBase {
    Q_OBJECT
public:
    Dataset &DatasetCID1() const;
    Dataset &DatasetCID2() const;
    Dataset &DatasetCID3() const;
    Dataset &DatasetCID4() const;

    void OpenDetails() override;
    // The current annex has at least one item.
    QString CheckModel() override;
    // An empty NUMERO opens the guide's numbered annex with the latest
    // diagnosis date; (-1, "-1") gives the empty set of an insert. Then the details.
    void OpenByPrimaryKey(int CODIGO, const QString &NUMERO) override;

    QString CheckEstadiamento();
    QString CheckFinalidade();
    QString CheckEcog();
    QString CheckCID1ByCodigo();
    QString CheckCID2ByCodigo();
    QString CheckCID3ByCodigo();
    QString CheckCID4ByCodigo();
    QString CheckHistPatologico() { return QString(); }

protected:
    TdmAnexoDiagnostico(const QString &Tipo, QObject *parent);

private:
    TdmTBL_Cid10 *FCID1Model;
    TdmTBL_Cid10 *FCID2Model;
    TdmTBL_Cid10 *FCID3Model;
    TdmTBL_Cid10 *FCID4Model;
};
