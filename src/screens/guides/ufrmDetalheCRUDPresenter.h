#pragma once
// The edit screens of one record under a guide (guide lines, declarations,
// annexes and annex items): one operation per instance on a
// modal view of declared fields, the checks run when a field is left, the
// full check in the screen's order, the close rule and, for a record that
// was stored before its own items, its removal when the user leaves it
// unsaved.

#include "screens/guides/ufrmGuiaBaseCRUDView.h"

class TdmBaseDataAccess;
class TfrmGuiaItemBaseCRUDView;
class TdmBaseInternalDataset;

// Stores the record of a detail screen while the screen is still open. A
// save the database (or the model) refuses is shown, and the record goes
// back to editing with what was typed; false then, and the screen stays.
bool GravaComTelaAberta(Dataset &Registro);

class TfrmDetalheCRUDPresenter {
public:
    TfrmDetalheCRUDPresenter(std::unique_ptr<TdmBaseDataAccess> Model, std::unique_ptr<TfrmGuiaItemBaseCRUDView> View);
    virtual ~TfrmDetalheCRUDPresenter();
    TfrmDetalheCRUDPresenter(const TfrmDetalheCRUDPresenter &) = delete;
    TfrmDetalheCRUDPresenter &operator=(const TfrmDetalheCRUDPresenter &) = delete;

    // The screen's checks in order; Externos also counts the checks of the
    // record's own list.
    bool FieldsOk(bool Externos);

protected:
    QList<TCheckGuia> FAoSair;     // run when the control is left
    QList<TCheckGuia> FCompleto;   // the full check, in its order
    QList<TCheckGuia> FExternos;   // counted only with Externos
    // Handlers of insert and update beyond the checks (finders).
    virtual void BindExtra() {}
    // After the record is opened, before the view shows.
    virtual void Aberta(TCRUDOperation) {}
    // The record stored by the guard and left unsaved goes, with its items.
    virtual void RemoveGuardado() {}

    // The record is open (and, for an insert, inserted): runs the view in
    // that mode and posts, cancels or deletes by its result.
    void Executa(TCRUDOperation Mode);
    // Before the first item: a record still unstored must pass its checks
    // (else raises with Prefixo and the messages) and is stored.
    void Guarda(const QString &Prefixo);
    void Report(const TCheckGuia &c);
    TField &Campo(const QString &Nome) const { return FRegistro.FieldByName(Nome); }
    TdmBaseDataAccess &ModeloBase() const { return *FModelBase; }
    // The F4 CID-10 finder on these CID edits: the chosen code, then the next field.
    void LigaCIDs(const QStringList &Controls);
    // Fills the combo of a field from a code list (Codigo, Descricao) kept in FListas.
    void Lista(const QString &Control, std::unique_ptr<TdmBaseInternalDataset> Lista);

    bool FGuardada = false;
    std::vector<std::unique_ptr<TdmBaseInternalDataset>> FListas;

private:
    std::unique_ptr<TdmBaseDataAccess> FModelBase;
    std::unique_ptr<TfrmGuiaItemBaseCRUDView> FViewBase;

protected:
    TfrmGuiaItemBaseCRUDView &FView;
    Dataset &FRegistro;

private:
    void BindHandlers(bool On);
    bool CloseCheck(int Result);
    std::vector<std::unique_ptr<TTeclaF4>> FF4;
};
