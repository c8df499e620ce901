#pragma once
// Items of a clinical annex (GUIA_I_ANEXO_QUI, _RAD, _OPME): keyed by the
// annex (the column holding its guide, NUMERO) and SEQUENCIA, each naming a
// procedure of the catalogue. The three kinds differ only in their columns
// and checks; reading, numbering and storing an item is written here once.

#include "core/udmBaseDataAccess.h"
#include "models/uAnexoUtil.h"

class TdmProcedimento;

class TdmItensAnexoBase : public TdmBaseDataAccess {
    Q_OBJECT
public:
    Dataset &DatasetProcedimento() const;
    TdmProcedimento &ProcedimentoModel() const { return *FProcedimentoModel; }

    // The items of one annex, with the procedure's description (CB_DESCRICAO).
    virtual void OpenByAnexo(int Chave, const QString &aNUMERO);
    // SEQUENCIA -1 gives the empty set of an insert.
    void OpenByPrimaryKey(int Chave, const QString &NUMERO, int SEQUENCIA);
    // The annex's highest item number plus 1; 1 for an annex without items.
    int NewSequenciaItem(int Chave, const QString &NUMERO);

    QString CheckProcedimento();
    QString CheckSEQUENCIA();

    // A new item takes its number when it is posted, so two modules open
    // on one annex never give two items the same number.
    void BeforePost(Dataset &DataSet) override;
    void AfterPost(Dataset &DataSet) override;

protected:
    // Sufixo: the tables' suffix ("QUI", "RAD", "OPME"); Alias: the item
    // table's alias in the queries; Chave: the column holding the guide.
    TdmItensAnexoBase(const QString &Sufixo, const QString &Alias, const QString &Chave, QObject *parent);
    // Opens the items of the annex with more columns after "SELECT <alias>.*",
    // whose parameters come before the annex's key.
    void AbreItens(const QStringList &Colunas, QStringList Valores, int Chave, const QString &aNUMERO);
    // What the element (below Anexo, the annex's element in a lot) cannot
    // carry of the column's value in the guide's version; empty when it fits.
    QString RecusaDaMensagem(QStringView Anexo, QStringView Pai, QStringView Elemento, const QString &Coluna);

    const QString FTabelaAnexo;
    const QString FTabela;
    const QString FAlias;
    const QString FChave;

private:
    TdmProcedimento *FProcedimentoModel;
    AnexoUtil::TNumeracaoItem FNumeracao;
};
