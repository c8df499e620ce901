#include "screens/guides/ufrmGuiaItemBaseCRUD.h"

#include "core/uGlobal.h"
#include "models/udmGUIA_ITEM.h"
#include "ui/uDataSource.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>

Currency TotalDaLinha(const TField &Quantidade, const TField &ValorUnitario)
{
    const Currency q = Quantidade.IsNull() ? Currency() : Quantidade.AsCurrency();
    const Currency v = ValorUnitario.IsNull() ? Currency() : ValorUnitario.AsCurrency();
    return q * v;
}

// ---------------------------------------------------------------- view

TfrmGuiaItemBaseCRUDView::TfrmGuiaItemBaseCRUDView(const QString &Caption, const QString &Name,
                                                   const QList<TSectionDecl> &Secoes, QWidget *parent)
    : TfrmTemplateCRUDView(parent)
{
    setObjectName(Name);
    setWindowTitle(Caption);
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
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible() && OnActivate) OnActivate();
}

// ---------------------------------------------------------------- presenter

TfrmGuiaItemBaseCRUDPresenter::TfrmGuiaItemBaseCRUDPresenter(int aID_GUIA, const QString &aTIPO_GUIA,
                                                             std::unique_ptr<TdmGUIA_ITEM> Model,
                                                             std::unique_ptr<TfrmGuiaItemBaseCRUDView> View)
    : FID_Guia(aID_GUIA), FModel(std::move(Model)), FView(std::move(View))
{
    FView->FTipo_Guia = aTIPO_GUIA;
    FModel->SetTipo_Guia(aTIPO_GUIA);
    FView->dsCadastro->SetDataSet(&FModel->DataSet());
    FView->BindDataSource(QStringLiteral("dsProcedimento"), &FModel->DatasetProcedimento());
    FView->SetCloseCheck([this](int r) { return CloseCheck(r); });
}

TfrmGuiaItemBaseCRUDPresenter::~TfrmGuiaItemBaseCRUDPresenter()
{
    FView->OnActivate = nullptr;
    FView->ClearHandlers();
    FView->dsCadastro->SetDataSet(nullptr);
}

TField &TfrmGuiaItemBaseCRUDPresenter::Campo(const QString &Nome) const { return FModel->FieldByName(Nome); }

void TfrmGuiaItemBaseCRUDPresenter::Lookup(const QString &Control, Dataset &Lista, const QString &Chave,
                                           const QString &Mostra)
{
    FView->SetLookupSource(Control, &Lista, Chave, Mostra);
}

void TfrmGuiaItemBaseCRUDPresenter::Report(const TCheckGuia &c)
{
    FView->ReportError(FView->FindLabel(c.label), c.check());
}

bool TfrmGuiaItemBaseCRUDPresenter::FieldsOk(bool Externos)
{
    for (const TCheckGuia &c : std::as_const(FCompleto)) Report(c);
    if (Externos)
        for (const TCheckGuia &c : std::as_const(FExternos)) Report(c);
    return FView->FieldsOk(Externos);
}

void TfrmGuiaItemBaseCRUDPresenter::CalculaTotal(const QString &CampoQuantidade)
{
    Campo(QStringLiteral("VALOR_TOTAL")).SetAsCurrency(TotalDaLinha(Campo(CampoQuantidade), Campo(QStringLiteral("VALOR_UNITARIO"))));
}

void TfrmGuiaItemBaseCRUDPresenter::PrefillValor(const QString &Controle, const QString &Coluna, const QString &Via,
                                                 const QString &Tecnica)
{
    TField &valor = Campo(Coluna);
    if (!valor.AsCurrency().isZero()) return;
    const Currency ultimo =
        FModel->GetLastValue(Campo(QStringLiteral("PROCEDIMENTO_TABELA")).AsString(),
                             Campo(QStringLiteral("PROCEDIMENTO_CODIGO")).AsString(),
                             Tecnica.isEmpty() ? QString() : Campo(Tecnica).AsString(),
                             Via.isEmpty() ? QString() : Campo(Via).AsString(), QString(), Coluna);
    if (!ultimo.isZero()) valor.SetAsCurrency(ultimo);
    if (auto *e = qobject_cast<QLineEdit *>(FView->Control(Controle)))
        QMetaObject::invokeMethod(e, [e] { e->selectAll(); }, Qt::QueuedConnection);
}

void TfrmGuiaItemBaseCRUDPresenter::BindHandlers(bool On)
{
    FView->ClearHandlers();
    FView->OnActivate = nullptr;
    if (!On) return;
    for (const TCheckGuia &c : std::as_const(FAoSair)) FView->SetLeaveHandler(c.control, [this, c] { Report(c); });
    BindExtra();
    FView->OnActivate = [this] {
        if (FModel->DataSet().State() == DatasetState::dsEdit) FieldsOk(true);
    };
}

bool TfrmGuiaItemBaseCRUDPresenter::CloseCheck(int Result)
{
    const TCRUDOperation m = FView->CRUDOperation();
    if (m == TCRUDOperation::doShow || m == TCRUDOperation::doDelete) return true;
    if (!FView->CommitFocused()) return false;
    const bool modificado = FView->Modified();
    const bool ok = FieldsOk(true);
    if (Result == QDialog::Accepted) {
        if (!ok) MostraAvisoErros(FView.get());
        return ok;
    }
    return !modificado || FView->CancelUpdates();
}

int TfrmGuiaItemBaseCRUDPresenter::Run(TCRUDOperation Mode)
{
    FView->setCRUDOperation(Mode);
    Aberta(Mode);
    return FView->exec();
}

void TfrmGuiaItemBaseCRUDPresenter::InsertNew()
{
    FModel->OpenByPrimaryKey(-1);
    FModel->SetID_GUIA(FID_Guia);
    Dataset &ds = FModel->DataSet();
    ds.Insert();
    Campo(QStringLiteral("ID_GUIA")).SetAsInteger(FID_Guia);
    Campo(QStringLiteral("ID_GUIA_ITEM")).SetAsInteger(0);
    BindHandlers(true);
    FGuardada = false;
    if (Run(TCRUDOperation::doInsert) == QDialog::Accepted) {
        ds.Post();
        return;
    }
    const int id = Campo(QStringLiteral("ID_GUIA_ITEM")).AsInteger();
    ds.Cancel();
    if (FGuardada) TdmGUIA_ITEM::ExcluiItemNaoGravado(id);
}

void TfrmGuiaItemBaseCRUDPresenter::Update(int aID_GUIA_ITEM)
{
    FModel->OpenByPrimaryKey(aID_GUIA_ITEM);
    FModel->SetID_GUIA(FID_Guia);
    Dataset &ds = FModel->DataSet();
    if (ds.IsEmpty()) return;
    ds.Edit();
    BindHandlers(true);
    if (Run(TCRUDOperation::doUpdate) == QDialog::Accepted) ds.Post();
    else ds.Cancel();
}

void TfrmGuiaItemBaseCRUDPresenter::Delete(int aID_GUIA_ITEM)
{
    FModel->OpenByPrimaryKey(aID_GUIA_ITEM);
    Dataset &ds = FModel->DataSet();
    if (ds.IsEmpty()) return;
    BindHandlers(false);
    if (Run(TCRUDOperation::doDelete) == QDialog::Accepted) ds.Delete();
}

void TfrmGuiaItemBaseCRUDPresenter::Show(int aID_GUIA_ITEM)
{
    FModel->OpenByPrimaryKey(aID_GUIA_ITEM);
    BindHandlers(false);
    Run(TCRUDOperation::doShow);
}
