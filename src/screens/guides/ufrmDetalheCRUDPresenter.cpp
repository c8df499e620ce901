/*
 * Runs one insert, update, delete or show of a detail record on a modal view. Executa binds the
 * handlers, shows the view and finishes the record by the result, while CloseCheck, called as the
 * window closes, validates and stores it beforehand. Guarda can store an inserted record early so
 * that items can refer to it; FGuardada remembers this, and a later cancel then removes the
 * record. The derived class opens the record before calling Executa and supplies the check lists.
 */
#include "screens/guides/ufrmDetalheCRUDPresenter.h"

#include "ui/uLimitesTela.h"

#include "screens/guides/ufrmGuiaItemBaseCRUD.h"

#include "core/uGlobal.h"
#include "core/udmBaseDataAccess.h"
#include "core/udmBaseInternalDataset.h"
#include "platform/Errors.h"
#include "platform/Notify.h"
#include "ui/uDataSource.h"

TfrmDetalheCRUDPresenter::TfrmDetalheCRUDPresenter(std::unique_ptr<TdmBaseDataAccess> Model,
                                                   std::unique_ptr<TfrmGuiaItemBaseCRUDView> View)
    : FModelBase(std::move(Model)), FViewBase(std::move(View)), FView(*FViewBase), FRegistro(FModelBase->DataSet())
{
    FView.dsCadastro->SetDataSet(&FRegistro);
    FView.SetCloseCheck([this](int r) { return CloseCheck(r); });
    SetLimiteCampo(FView, LimitesDoModulo(*FModelBase));
}

TfrmDetalheCRUDPresenter::~TfrmDetalheCRUDPresenter()
{
    // The handlers and the close check capture this presenter, so they are taken off before its
    // members go.
    FView.OnActivate = nullptr;
    FView.ClearHandlers(true);
    FView.SetCloseCheck(nullptr);
    SetLimiteCampo(FView, nullptr);
    FView.dsCadastro->SetDataSet(nullptr);
}

void TfrmDetalheCRUDPresenter::Report(const TCheckGuia &c) { FView.ReportError(FView.FindLabel(c.label), c.check()); }

bool TfrmDetalheCRUDPresenter::FieldsOk(bool Externos)
{
    // Each check is reported without stopping at the first failure, so the view can show all the
    // errors together.
    for (const TCheckGuia &c : std::as_const(FCompleto)) Report(c);
    if (Externos)
        for (const TCheckGuia &c : std::as_const(FExternos)) Report(c);
    return FView.FieldsOk(Externos);
}

void TfrmDetalheCRUDPresenter::LigaCIDs(const QStringList &Controls) { LigaTeclasCID(FView, Controls, FAoSair, FF4); }

void TfrmDetalheCRUDPresenter::Lista(const QString &Control, std::unique_ptr<TdmBaseInternalDataset> Lista)
{
    Lista->OpenComboBox(false);
    FView.SetLookupSource(Control, &Lista->DataSet(), QStringLiteral("Codigo"), QStringLiteral("Descricao"));
    // The view keeps using this dataset for its lookup, so the list must stay alive. FListas is
    // declared before the view and is therefore destroyed after it.
    FListas.push_back(std::move(Lista));
}

void TfrmDetalheCRUDPresenter::BindHandlers(bool On)
{
    // Clearing comes first, so a second call does not leave earlier handlers or F4 keys in place,
    // and a show or delete ends with none.
    FView.ClearHandlers();
    FView.OnActivate = nullptr;
    FF4.clear();
    if (!On) return;
    for (const TCheckGuia &c : std::as_const(FAoSair)) FView.SetLeaveHandler(c.control, [this, c] { Report(c); });
    BindExtra();
    FView.OnActivate = [this] {
        // A new record is not checked on activation, so an untouched insert does not open full of
        // errors. Once Guarda has stored it, it is in dsEdit and is checked too.
        if (FRegistro.State() == DatasetState::dsEdit) FieldsOk(true);
    };
}

bool GravaComTelaAberta(Dataset &Registro)
{
    try {
        Registro.Post();
        return true;
    } catch (const std::exception &e) {
        // Refused while applying: the row is kept, to be written again.
        if (Registro.Active() && Registro.State() == DatasetState::dsBrowse && !Registro.IsEmpty()) Registro.Edit();
        const QString texto = QString::fromUtf8(e.what());
        const QString baixo = texto.toLower();
        // The message is compared in lower case; a primary or unique key violation becomes the
        // duplicate notice, and other texts are shown as they came.
        Notify::error(AppTitle(), baixo.contains(QLatin1String("violation of primary")) ||
                                          baixo.contains(QLatin1String("violation of unique"))
                                      ? QStringLiteral("Registro já cadastrado")
                                      : texto);
        return false;
    }
}

bool TfrmDetalheCRUDPresenter::CloseCheck(int Result)
{
    const TCRUDOperation m = FView.CRUDOperation();
    if (m == TCRUDOperation::doShow || m == TCRUDOperation::doDelete) return true;
    // The focused edit is committed first, so text still being typed counts in Modified and in the
    // checks.
    if (!FView.CommitFocused()) return false;
    const bool modificado = FView.Modified();
    const bool ok = FieldsOk(true);
    if (Result == QDialog::Accepted) {
        if (!ok) {
            MostraAvisoErros(&FView);
            return false;
        }
        // Stored before the window closes, so a refusal keeps the screen.
        return GravaComTelaAberta(FRegistro);
    }
    // Leaving without changes closes at once; otherwise CancelUpdates decides whether the window
    // may close.
    return !modificado || FView.CancelUpdates();
}

void TfrmDetalheCRUDPresenter::Guarda(const QString &Prefixo)
{
    // Only the first call during an insert stores the record; later calls return here.
    if (FRegistro.State() != DatasetState::dsInsert || FGuardada) return;
    FView.CommitFocused();
    // The checks in FExternos are left out, because the record's own items cannot exist yet.
    if (!FieldsOk(false)) throw EVelmorante(Prefixo + u'\n' + TfrmGuiaBaseCRUDPresenter::ListaDeErros(FView));
    FRegistro.Post();
    FGuardada = true;
    // Back to editing, so what is typed from here on updates the stored row. If Post raises,
    // FGuardada stays false and nothing is removed later.
    FRegistro.Edit();
}

void TfrmDetalheCRUDPresenter::Executa(TCRUDOperation Mode)
{
    const bool edita = Mode == TCRUDOperation::doInsert || Mode == TCRUDOperation::doUpdate;
    if (Mode == TCRUDOperation::doUpdate) FRegistro.Edit();
    BindHandlers(edita);
    FGuardada = false;
    FView.setCRUDOperation(Mode);
    Aberta(Mode);
    const bool ok = FView.exec() == QDialog::Accepted;
    switch (Mode) {
    case TCRUDOperation::doInsert:
    case TCRUDOperation::doUpdate:
        if (ok) {
            FRegistro.Post();   // stored by the close check; nothing left unless it was bypassed
            return;
        }
        // Cancel drops only the changes made since the last Post. A record stored by Guarda
        // survives it and needs the removal below.
        FRegistro.Cancel();
        if (FGuardada) {
            // Stored only so that its items could refer to it.
            FGuardada = false;
            RemoveGuardado();
        }
        return;
    case TCRUDOperation::doDelete:
        if (ok) FRegistro.Delete();
        return;
    case TCRUDOperation::doShow: return;
    }
}
