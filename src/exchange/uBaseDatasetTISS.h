#pragma once
// One query of a message's data, with detail queries that follow it: after
// every move of its rows each enabled child re-opens with its parameters
// taken by name from this query's current row (a null key runs the child
// with -1, or an empty text for a text column, so it gives no rows).

#include "core/uSQLTemp.h"

#include <QString>
#include <QVariantList>
#include <vector>

struct TDatasetTISSContext {
    bool ImprimeTISSSemValor = false;
    bool EhCooperativa = false;
    bool TissQtdePagaZero = true;
};

class TbaseDatasetTISS {
public:
    explicit TbaseDatasetTISS(const QString &aSQL);
    virtual ~TbaseDatasetTISS();
    TbaseDatasetTISS(const TbaseDatasetTISS &) = delete;
    TbaseDatasetTISS &operator=(const TbaseDatasetTISS &) = delete;

    // A disabled query is never run; its result set stays closed.
    bool Enabled = true;

    TbaseDatasetTISS *Parent() const { return FParent; }
    const std::vector<TbaseDatasetTISS *> &Children() const { return FChildren; }
    void AttachChildren(TbaseDatasetTISS *aChild);
    void DetachChildren(TbaseDatasetTISS *aChild);

    Dataset &DataSet() const { return FQuery.DataSet(); }
    TField &FieldByName(const QString &aFieldName) const { return FQuery.FieldByName(aFieldName); }
    QString SQL() const { return FQuery.SQL().join(u'\n'); }
    const TDatasetTISSContext &Context() const { return FContext; }
    void setContext(const TDatasetTISSContext &aContext) { FContext = aContext; }
    // How many times the query ran (each open of a master re-runs its children).
    int Execucoes() const { return FExecucoes; }

    // Closes the rows, drops their filter and, when enabled, runs the query
    // with the values by position and stands on the first row.
    void Open(const QVariantList &aParams);

protected:
    // Hook after every open.
    virtual void QueryAfterOpen(Dataset &) {}

private:
    void QueryAfterScroll();
    void OpenFromParent();
    void Abre(const QVariantList &aParams);
    void EsqueceAberturas();

    mutable TSQLTempVAR FQuery;
    TbaseDatasetTISS *FParent = nullptr;
    std::vector<TbaseDatasetTISS *> FChildren;
    TDatasetTISSContext FContext;
    int FExecucoes = 0;
    // The master's values this detail was last run with; a master that
    // stands again on the same key takes the rows already read. An open
    // from outside forgets them, down the whole tree.
    QVariantList FAbertoCom;
    bool FAbertoPeloPai = false;
};
