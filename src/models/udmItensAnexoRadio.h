#pragma once
// Complementary procedures of a radiotherapy annex (GUIA_I_ANEXO_RAD): keyed
// by the annex (CODIGO, NUMERO) and SEQUENCIA.

#include "core/udmBaseDataAccess.h"
#include "models/uAnexoUtil.h"

class TdmProcedimento;

class TdmItensAnexoRadio : public TdmBaseDataAccess {
    Q_OBJECT
public:
    explicit TdmItensAnexoRadio(QObject *parent = nullptr);

    Dataset &DatasetProcedimento() const;
    TdmProcedimento &ProcedimentoModel() const { return *FProcedimentoModel; }

    // The items of one annex, with the procedure's description (CB_DESCRICAO).
    void OpenByAnexo(int aCODIGO, const QString &aNUMERO);
    // SEQUENCIA -1 gives the empty set of an insert.
    void OpenByPrimaryKey(int CODIGO, const QString &NUMERO, int SEQUENCIA);
    // The annex's highest item number plus 1; 1 for an annex without items.
    int NewSequenciaItem(int CODIGO, const QString &NUMERO);

    QString CheckProcedimento();
    QString CheckSEQUENCIA();
    QString CheckDataProvavel();
    QString CheckQuantidade() { return QString(); }
    // Only the procedure: the screen calls the other checks itself.
    QString CheckModel() { return CheckProcedimento(); }

    // A new item takes its number when it is posted.
    void BeforePost(Dataset &DataSet) override;
    void AfterPost(Dataset &DataSet) override;

private:
    TdmProcedimento *FProcedimentoModel;
    AnexoUtil::TNumeracaoItem FNumeracao;
};
