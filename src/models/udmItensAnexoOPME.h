#pragma once
// Items of an OPME annex (GUIA_I_ANEXO_OPME): keyed by the annex (ID_GUIA,
// NUMERO) and SEQUENCIA, each naming a procedure of the catalogue.

#include "core/udmBaseDataAccess.h"
#include "models/uAnexoUtil.h"

class TdmProcedimento;

class TdmItensAnexoOPME : public TdmBaseDataAccess {
    Q_OBJECT
public:
    explicit TdmItensAnexoOPME(QObject *parent = nullptr);

    Dataset &DatasetProcedimento() const;
    TdmProcedimento &ProcedimentoModel() const { return *FProcedimentoModel; }

    // The items of one annex, with the procedure's description (CB_DESCRICAO).
    void OpenByAnexo(int aID_GUIA, const QString &aNUMERO);
    // SEQUENCIA -1 gives the empty set of an insert.
    void OpenByPrimaryKey(int ID_GUIA, const QString &NUMERO, int SEQUENCIA);
    // The annex's highest item number plus 1; 1 for an annex without items.
    int NewSequenciaItem(int ID_GUIA, const QString &NUMERO);

    QString CheckSEQUENCIA();
    QString CheckQuantidade();
    QString CheckOpcaoFabricante();
    QString CheckProcedimento();
    // The screens call the field checks one by one.
    QString CheckModel() { return QString(); }

    // A new item takes its number when it is posted, so two modules open
    // on one annex never give two items the same number.
    void BeforePost(Dataset &DataSet) override;
    void AfterPost(Dataset &DataSet) override;

private:
    TdmProcedimento *FProcedimentoModel;
    AnexoUtil::TNumeracaoItem FNumeracao;
};
