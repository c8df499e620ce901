#include "exchange/uBaseDatasetTISS.h"

#include "exchange/uGlobalSistema.h"

#include <algorithm>

TbaseDatasetTISS::TbaseDatasetTISS(const QString &aSQL)
{
    FQuery.SQL() = QStringList{aSQL};
    FQuery.Prepare();
    Dataset &ds = FQuery.DataSet();
    ds.AfterScroll = [this](Dataset &) { QueryAfterScroll(); };
    FQuery.SetupDisplayProperties = [this](Dataset &d) { QueryAfterOpen(d); };
    TSistema &sistema = GlobalSistema();
    FContext.ImprimeTISSSemValor = sistema.AchaParametro(0, QStringLiteral("IMPRIME_TISS_SEM_VALOR")).toUpper() == u"S";
    FContext.TissQtdePagaZero = sistema.AchaParametro(0, QStringLiteral("TISS_QTDEPAGA_ZERO")).toUpper() != u"S";
    FContext.EhCooperativa = sistema.EhCooperativa();
}

TbaseDatasetTISS::~TbaseDatasetTISS()
{
    // Children and parent may be freed in any order by their broker.
    for (TbaseDatasetTISS *c : FChildren) c->FParent = nullptr;
    if (FParent) {
        auto &irmaos = FParent->FChildren;
        irmaos.erase(std::remove(irmaos.begin(), irmaos.end(), this), irmaos.end());
    }
    FQuery.DataSet().AfterScroll = nullptr;
}

void TbaseDatasetTISS::AttachChildren(TbaseDatasetTISS *aChild)
{
    if (!aChild || std::find(FChildren.begin(), FChildren.end(), aChild) != FChildren.end()) return;
    if (aChild->FParent) aChild->FParent->DetachChildren(aChild);
    aChild->FParent = this;
    FChildren.push_back(aChild);
}

void TbaseDatasetTISS::DetachChildren(TbaseDatasetTISS *aChild)
{
    if (!aChild) return;
    aChild->FParent = nullptr;
    FChildren.erase(std::remove(FChildren.begin(), FChildren.end(), aChild), FChildren.end());
}

void TbaseDatasetTISS::Open(const QVariantList &aParams)
{
    EsqueceAberturas();
    Abre(aParams);
}

void TbaseDatasetTISS::EsqueceAberturas()
{
    FAbertoPeloPai = false;
    for (TbaseDatasetTISS *c : FChildren) c->EsqueceAberturas();
}

void TbaseDatasetTISS::Abre(const QVariantList &aParams)
{
    Dataset &ds = FQuery.DataSet();
    ds.Close();
    ds.SetFiltered(false);
    ds.SetFilter(QString());
    if (!Enabled) return;
    ++FExecucoes;
    // Opening stands on the first row and raises the scroll that opens the children.
    FQuery.Execute(aParams);
}

void TbaseDatasetTISS::QueryAfterScroll()
{
    for (TbaseDatasetTISS *c : std::vector<TbaseDatasetTISS *>(FChildren))
        if (c->Enabled) c->OpenFromParent();
}

void TbaseDatasetTISS::OpenFromParent()
{
    const Dataset &pai = FParent->DataSet();
    Dataset &ds = FQuery.DataSet();
    QVariantList valores;
    for (int i = 0; i < ds.ParamCount(); ++i) {
        // A parameter without a column of that name in the master is a fault of the query texts.
        const TField &campo = pai.FieldByName(ds.Params(i).Name);
        if (pai.IsEmpty() || campo.IsNull())
            valores << (IsTextFieldType(campo.DataType()) ? QVariant(QString()) : QVariant(-1));
        else
            valores << campo.Value();
    }
    if (FAbertoPeloPai && ds.Active() && valores == FAbertoCom) {
        // As an open leaves it: no filter, on the first row, its own children following.
        ds.SetFiltered(false);
        ds.SetFilter(QString());
        ds.First();
        return;
    }
    Abre(valores);
    FAbertoCom = std::move(valores);
    FAbertoPeloPai = true;
}
