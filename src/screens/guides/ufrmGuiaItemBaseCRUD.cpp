/*
 * Runs the insert, update, delete and show of one guide line, and works out its total and its
 * suggested unit value. The presenter positions the model on a line by key, then hands control to
 * Executa with the matching operation. The guide's id is kept in FID_Guia and its type is copied
 * to both view and model, so checks on either side see the same type. Derived presenters fill the
 * check lists and call Lookup, CalculaTotal and PrefillValor from their own handlers.
 */
#include "screens/guides/ufrmGuiaItemBaseCRUD.h"

#include "core/uGlobal.h"
#include "models/udmGUIA_ITEM.h"
#include "ui/uDataSource.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>

Currency TotalDaLinha(const TField &Quantidade, const TField &ValorUnitario)
{
    // An empty operand becomes 0, so a half-filled line totals 0.00 instead of failing.
    const Currency q = Quantidade.IsNull() ? Currency() : Quantidade.AsCurrency();
    const Currency v = ValorUnitario.IsNull() ? Currency() : ValorUnitario.AsCurrency();
    // Every version's line total takes two decimals: the exact product is
    // rounded here, once (never through four decimals first), so that what
    // is shown, stored and sent is the same value.
    const __int128 p = static_cast<__int128>(q.raw()) * v.raw();   // 10^-8
    // Raw values carry four decimals, so dividing the product by 10^6 leaves cents. For 1.5 x
    // 0.33, 15000 x 3300 = 49500000 gives 49 cents and a remainder of 500000. The 128-bit product
    // matters: 400000 x 400000 is 1.6 x 10^19 in raw units, beyond 64 bits.
    __int128 centavos = p / 1000000;
    const __int128 resto = p % 1000000;
    // Halves move away from zero: the 49 cents above become 50, and -0.495 becomes -0.50. Rounding
    // to four decimals first would go wrong for 0.0333 x 0.15 = 0.004995, which would pass through
    // 0.0050 and end as 0.01 instead of 0.00.
    if ((resto < 0 ? -resto : resto) * 2 >= 1000000) centavos += p < 0 ? -1 : 1;
    return Currency::fromRaw(static_cast<int64_t>(centavos * 100));
}

// ---------------------------------------------------------------- view

TfrmGuiaItemBaseCRUDView::TfrmGuiaItemBaseCRUDView(const QString &Caption, const QString &Name,
                                                   const QList<TSectionDecl> &Secoes, QWidget *parent)
    : TfrmTemplateCRUDView(parent)
{
    setObjectName(Name);
    setWindowTitle(Caption);
    // Declare comes before the Control lookup below, which needs the declared fields; the sections
    // passed in must therefore include edSEQUENCIA.
    Declare(Secoes);
    setFirstControl(Control(QStringLiteral("edSEQUENCIA")));
}

void TfrmGuiaItemBaseCRUDView::FormShow()
{
    TfrmTemplateCRUDView::FormShow();
    SetCtrlChange(true);
    if (QWidget *first = FirstControl()) first->setFocus(Qt::OtherFocusReason);
}

void TfrmGuiaItemBaseCRUDView::changeEvent(QEvent *event)
{
    TfrmTemplateCRUDView::changeEvent(event);
    // Qt sends ActivationChange on losing activation as well as on gaining it, hence the
    // isActiveWindow test. OnActivate is optional, and calling an empty std::function would throw.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible() && OnActivate) OnActivate();
}

// ---------------------------------------------------------------- presenter

TfrmGuiaItemBaseCRUDPresenter::TfrmGuiaItemBaseCRUDPresenter(int aID_GUIA, const QString &aTIPO_GUIA,
                                                             std::unique_ptr<TdmGUIA_ITEM> Model,
                                                             std::unique_ptr<TfrmGuiaItemBaseCRUDView> View)
    : TfrmDetalheCRUDPresenter(std::move(Model), std::move(View)), FID_Guia(aID_GUIA)
{
    FView.FTipo_Guia = aTIPO_GUIA;
    // The constructor's parameter hides the method Model() and has already been moved from, so
    // this-> is needed to reach the model now held by the base.
    this->Model().SetTipo_Guia(aTIPO_GUIA);
    FView.BindDataSource(QStringLiteral("dsProcedimento"), &this->Model().DatasetProcedimento());
}

TfrmGuiaItemBaseCRUDPresenter::~TfrmGuiaItemBaseCRUDPresenter() = default;

// The cast holds because the constructor accepts only a TdmGUIA_ITEM as the model.
TdmGUIA_ITEM &TfrmGuiaItemBaseCRUDPresenter::Model() const { return static_cast<TdmGUIA_ITEM &>(ModeloBase()); }

void TfrmGuiaItemBaseCRUDPresenter::Lookup(const QString &Control, Dataset &Lista, const QString &Chave,
                                           const QString &Mostra)
{
    FView.SetLookupSource(Control, &Lista, Chave, Mostra);
}

void TfrmGuiaItemBaseCRUDPresenter::CalculaTotal(const QString &CampoQuantidade)
{
    // Overwrites whatever total the line had, including one typed by hand, each time it is called.
    Campo(QStringLiteral("VALOR_TOTAL")).SetAsCurrency(TotalDaLinha(Campo(CampoQuantidade), Campo(QStringLiteral("VALOR_UNITARIO"))));
}

void TfrmGuiaItemBaseCRUDPresenter::PrefillValor(const QString &Controle, const QString &Coluna, const QString &Via,
                                                 const QString &Tecnica)
{
    TField &valor = Campo(Coluna);
    // A value already filled in is kept, and its text is not selected either.
    if (!valor.AsCurrency().isZero()) return;
    // An empty Tecnica or Via means the line type has no such column; the search then gets an
    // empty string instead of reading a field.
    const Currency ultimo =
        Model().GetLastValue(Campo(QStringLiteral("PROCEDIMENTO_TABELA")).AsString(),
                             Campo(QStringLiteral("PROCEDIMENTO_CODIGO")).AsString(),
                             Tecnica.isEmpty() ? QString() : Campo(Tecnica).AsString(),
                             Via.isEmpty() ? QString() : Campo(Via).AsString(), QString(), Coluna);
    if (!ultimo.isZero()) valor.SetAsCurrency(ultimo);
    // Queued so that the selection happens after the current focus or mouse event, which could
    // otherwise clear it. With the edit as context, the call is dropped if the edit is destroyed
    // first.
    if (auto *e = qobject_cast<QLineEdit *>(FView.Control(Controle)))
        QMetaObject::invokeMethod(e, [e] { e->selectAll(); }, Qt::QueuedConnection);
}

void TfrmGuiaItemBaseCRUDPresenter::RemoveGuardado()
{
    // After the cancel the line shows the key it was stored with.
    TdmGUIA_ITEM::ExcluiItemNaoGravado(Campo(QStringLiteral("ID_GUIA_ITEM")).AsInteger());
}

void TfrmGuiaItemBaseCRUDPresenter::InsertNew()
{
    // The key -1 opens the dataset without aiming at a stored line; it has to be open before
    // Insert. The guide id and the provisional line id 0 are then set ahead of Executa, so the
    // screen starts with both filled.
    Model().OpenByPrimaryKey(-1);
    Model().SetID_GUIA(FID_Guia);
    FRegistro.Insert();
    Campo(QStringLiteral("ID_GUIA")).SetAsInteger(FID_Guia);
    Campo(QStringLiteral("ID_GUIA_ITEM")).SetAsInteger(0);
    Executa(TCRUDOperation::doInsert);
}

void TfrmGuiaItemBaseCRUDPresenter::Update(int aID_GUIA_ITEM)
{
    Model().OpenByPrimaryKey(aID_GUIA_ITEM);
    Model().SetID_GUIA(FID_Guia);
    // A key that finds no line ends here without opening the screen.
    if (FRegistro.IsEmpty()) return;
    Executa(TCRUDOperation::doUpdate);
}

void TfrmGuiaItemBaseCRUDPresenter::Delete(int aID_GUIA_ITEM)
{
    Model().OpenByPrimaryKey(aID_GUIA_ITEM);
    if (FRegistro.IsEmpty()) return;
    Executa(TCRUDOperation::doDelete);
}

void TfrmGuiaItemBaseCRUDPresenter::Show(int aID_GUIA_ITEM)
{
    Model().OpenByPrimaryKey(aID_GUIA_ITEM);
    Executa(TCRUDOperation::doShow);
}
