#pragma once
// The appealed items of a guide (RECURSO_GUIA_ITEM), each edited and saved
// with its one item defence: both rows are written in one transaction.

#include "core/udmBaseDataAccess.h"

class TdmProcedimento;
class TdmRECURSO_DEFESA_GUIA_ITEM;

class TdmCUSTOM_RECURSO_GUIA_ITEM : public TdmBaseDataAccess {
    Q_OBJECT
public:
    explicit TdmCUSTOM_RECURSO_GUIA_ITEM(QObject *parent = nullptr);

    int ID_RECURSO_GUIA = 0;
    int ID_RECURSO_GLOSA = 0;

    void OpenByPrimaryKey(int id_recurso_guia_item);
    Dataset &DatasetProcedimento() const;
    Dataset &DatasetDefesa() const;
    TdmRECURSO_DEFESA_GUIA_ITEM &DefesaModel() const { return *FDefesaModel; }

    QString CheckID_RECURSO_GUIA_ITEM() { return QString(); }
    QString CheckID_GUIA_RECURSO_GLOSA() { return QString(); }
    QString CheckPROCEDIMENTO_TABELA() { return QString(); }
    QString CheckDATA_INI();
    QString CheckPROCEDIMENTO_CODIGO();
    QString CheckVALOR_RECUSADO();
    QString CheckTIPO_GLOSA();
    QString CheckJUSTIFICATIVA();
    virtual QString CheckModel();

    void AfterInsert(Dataset &DataSet) override;
    void AfterOpen(Dataset &DataSet) override;
    void AfterPost(Dataset &DataSet) override;
    void BeforePost(Dataset &DataSet) override;

protected:
    // The appeal a guide belongs to, as stored; ID_RECURSO_GLOSA while the guide is not.
    int RecursoDaGuia(int id_recurso_guia) const;

    TdmProcedimento *FProcedimentoModel = nullptr;
    TdmRECURSO_DEFESA_GUIA_ITEM *FDefesaModel = nullptr;
    bool FNovo = false;
};

class TdmRECURSO_GUIA_ITEM : public TdmCUSTOM_RECURSO_GUIA_ITEM {
    Q_OBJECT
public:
    using TdmCUSTOM_RECURSO_GUIA_ITEM::TdmCUSTOM_RECURSO_GUIA_ITEM;
    QString CheckDATA_FIM();
    QString CheckGRAU_PARTICIPACAO() { return QString(); }
    QString CheckModel() override;
};

class TdmRECURSO_GUIA_ITEM_ODONTO : public TdmCUSTOM_RECURSO_GUIA_ITEM {
    Q_OBJECT
public:
    using TdmCUSTOM_RECURSO_GUIA_ITEM::TdmCUSTOM_RECURSO_GUIA_ITEM;
    QString CheckQUANTIDADE();
    QString CheckDENTE() { return QString(); }
    QString CheckREGIAO() { return QString(); }
    // The faces the schema's dm_face takes: up to five of O, L, M, V, D, I, P.
    QString CheckFACE();
    QString CheckModel() override;
    void AfterOpen(Dataset &DataSet) override;
};
