#pragma once
// The lines of a guide (GUIA_ITEM): procedures, other expenses, OPM
// materials and dental procedures, told apart by TIPO_ITEM. A new item's
// position (SEQUENCIA) is fixed when it is saved, under a lock on its
// guide, so that two screens on one guide never give the same position.

#include "core/udmBaseDataAccess.h"
#include "platform/Currency.h"

#include <memory>

class TdmProcedimento;
class Transaction;

class TdmGUIA_ITEM : public TdmBaseDataAccess {
    Q_OBJECT
public:
    explicit TdmGUIA_ITEM(QObject *parent = nullptr);
    ~TdmGUIA_ITEM() override;

    // The guide whose items are edited, and its type (some checks depend on it).
    int ID_GUIA() const { return FID_GUIA; }
    void SetID_GUIA(int Value) { FID_GUIA = Value; }
    const QString &Tipo_Guia() const { return FTipo_Guia; }
    void SetTipo_Guia(const QString &Value) { FTipo_Guia = Value; }
    TdmProcedimento &ProcedimentoModel() const { return *FProcedimentoModel; }
    Dataset &DatasetProcedimento() const;

    // Off: a new item keeps the SEQUENCIA it was given (copies of items).
    void SetSequenciaNoPost(bool Value) { FSequenciaNoPost = Value; }

    // -1 gives the empty set of an insert.
    virtual void OpenByPrimaryKey(int ID_GUIA_ITEM);
    // The guide's items of the module's kind (every kind on the base).
    void OpenByGuia(int ID_GUIA);
    virtual void OpenDetails();
    virtual void OnNewRecord(Dataset &DataSet);

    // The highest position of the guide's items plus 1 (1 without items).
    static int NewSequenciaItem(int ID_GUIA);
    // The newest value above 0 of Field (a column of the items) for the same
    // procedure: with the same technique, route and insurer, else at the
    // same insurer, else anywhere; 0 when there is none. An empty insurer
    // is read from the module's guide.
    Currency GetLastValue(const QString &TAB, const QString &COD, const QString &TU, const QString &VA,
                          const QString &ID_OPERADORA, const QString &Field);

    virtual QString CheckModel();
    QString CheckID_GUIA_ITEM();
    QString CheckID_GUIA();
    QString CheckSEQUENCIA();
    QString CheckTIPO_ITEM();
    QString CheckProcedimento();
    QString CheckEquipe(int ID_GUIA_ITEM, const QString &TIPO_GUIA);

    void AfterPost(Dataset &DataSet) override;
    void AfterCancel(Dataset &DataSet);

protected:
    // TIPO_ITEM of the kind; -1 on the base (every kind).
    virtual int TipoItem() const { return -1; }
    // The kind's list is in position order.
    virtual bool OrdenaPorSequencia() const { return true; }
    void BeforePostItem(Dataset &DataSet);

    QString Texto(const QString &Campo) const;
    int Inteiro(const QString &Campo) const;
    // A date counts as filled when it is above the zero date.
    bool DataPreenchida(const QString &Campo) const;

    int FID_GUIA = 0;
    QString FTipo_Guia;
    TdmProcedimento *FProcedimentoModel;

private:
    static void TravaGuia(int ID_GUIA);
    bool FSequenciaNoPost = true;
    std::unique_ptr<Transaction> FTransacaoPost;
};
