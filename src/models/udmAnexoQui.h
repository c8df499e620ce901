#pragma once
// Chemotherapy annexes of a request guide (GUIA_ANEXO_QUI): keyed by the
// guide (CODIGO) and the annex's own NUMERO, with their drugs and the
// lookups of the four diagnoses.

#include "core/udmBaseDataAccess.h"

class TdmItensAnexoQuimio;
class TdmTBL_Cid10;

class TdmAnexoQui : public TdmBaseDataAccess {
    Q_OBJECT
public:
    explicit TdmAnexoQui(QObject *parent = nullptr);

    Dataset &DatasetCID1() const;
    Dataset &DatasetCID2() const;
    Dataset &DatasetCID3() const;
    Dataset &DatasetCID4() const;
    Dataset &DatasetItensQuimio() const;
    TdmItensAnexoQuimio &ItensModel() const { return *FItensModel; }

    // Every chemotherapy annex of the guide with beneficiary, guide number and
    // requesting professional; the details are not opened.
    void OpenByGuia(int CODIGO);
    // The annexes of one annex batch (0: those in no batch).
    void OpenByLote(int ID_LOTE);

    virtual void OpenDetails();
    virtual void OnNewRecord(Dataset &DataSet);
    // A new annex clears leftover items of its number; a deleted one takes its items.
    void AfterPost(Dataset &DataSet) override;

protected:
    TDependentes DependentesDe(Dataset &DataSet) override;

public:
    // The current annex has at least one drug.
    virtual QString CheckModel();
    // An empty NUMERO opens the guide's numbered annex with the latest
    // diagnosis date; (-1, "-1") gives the empty set of an insert. Then the details.
    virtual void OpenByPrimaryKey(int CODIGO, const QString &NUMERO);

    QString CheckNumero();
    QString CheckPeso();
    QString CheckAltura();
    QString CheckSuperficie();
    QString CheckEstadiamento();
    QString CheckFinalidade();
    QString CheckEcog();
    QString CheckTipoQuimioterapia();
    QString CheckPlanoTerapeutico();
    QString CheckCicloQuantidade();
    QString CheckCicloAtual();
    QString CheckCicloIntervalo();
    QString CheckCID1ByCodigo();
    QString CheckCID2ByCodigo();
    QString CheckCID3ByCodigo();
    QString CheckCID4ByCodigo();
    QString CheckItensAnexo(int CODIGO, const QString &NUMERO);
    QString CheckHistPatologico() { return QString(); }

private:
    TdmTBL_Cid10 *FCID1Model;
    TdmTBL_Cid10 *FCID2Model;
    TdmTBL_Cid10 *FCID3Model;
    TdmTBL_Cid10 *FCID4Model;
    TdmItensAnexoQuimio *FItensModel;
};
