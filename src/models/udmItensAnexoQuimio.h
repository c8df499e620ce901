#pragma once
// Drugs of a chemotherapy annex (GUIA_I_ANEXO_QUI): keyed by the annex
// (CODIGO, NUMERO) and SEQUENCIA, each naming a procedure of the catalogue.

#include "core/udmBaseDataAccess.h"
#include "models/uAnexoUtil.h"

class TdmProcedimento;

class TdmItensAnexoQuimio : public TdmBaseDataAccess {
    Q_OBJECT
public:
    explicit TdmItensAnexoQuimio(QObject *parent = nullptr);

    Dataset &DatasetProcedimento() const;
    TdmProcedimento &ProcedimentoModel() const { return *FProcedimentoModel; }

    // The drugs of one annex, with the route's text (DESC_VIA_ADMINISTRACAO)
    // and the procedure's description (CB_DESCRICAO).
    void OpenByAnexo(int aCODIGO, const QString &aNUMERO);
    // SEQUENCIA -1 gives the empty set of an insert.
    void OpenByPrimaryKey(int CODIGO, const QString &NUMERO, int SEQUENCIA);
    // The annex's highest drug number plus 1; 1 for an annex without drugs.
    int NewSequenciaItem(int CODIGO, const QString &NUMERO);

    QString CheckProcedimento();
    QString CheckSEQUENCIA();
    QString CheckDataProvavel();
    QString CheckQuantidade();
    QString CheckViaAdministracao();
    QString CheckFrequencia();
    QString CheckModel();

    // A new drug takes its number when it is posted.
    void BeforePost(Dataset &DataSet) override;
    void AfterPost(Dataset &DataSet) override;

private:
    TdmProcedimento *FProcedimentoModel;
    AnexoUtil::TNumeracaoItem FNumeracao;
};
