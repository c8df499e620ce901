/*
 * Declares one shared presenter, two subclasses that differ only in the model, view and type they
 * pass to its constructor, and the factory that chooses between them. The opening, editing and
 * closing sequence is inherited from TRecursoCRUDPresenter, which calls back into the overrides
 * here.
 */
#pragma once
// The presenters of an appealed guide's screen, medical and dental: the
// guide's checks and its two embedded lists (whole-guide defences, items),
// which may take rows while the guide is new: it is stored first.

#include "exchange/ui/ufrmRecursoCRUDBase.h"
#include "models/udmRECURSO_GLOSA.h"

class TRecursoDefesaGuiaCompletaListViewPresenter;
class TCustomRecursoDefesaItensGuiaListViewPresenter;
class TfrmRECURSO_GUIACRUDView;

class TCustomRECURSO_GUIACRUDPresenter : public TRecursoCRUDPresenter {
public:
    ~TCustomRECURSO_GUIACRUDPresenter() override;
    void SetID_RECURSO_GLOSA(int Value) { GetModel().ID_RECURSO_GLOSA = Value; }
    // The cast holds because the constructor accepts no other kind of model.
    TdmCUSTOM_RECURSO_GUIA &GetModel() const { return static_cast<TdmCUSTOM_RECURSO_GUIA &>(ModeloBase()); }
    TfrmRECURSO_GUIACRUDView &GuiaView() const;
    // The reference stays owned by this presenter and must not outlive it.
    TRecursoDefesaGuiaCompletaListViewPresenter &DefesaGuia() const { return *FDefesaGuiaPresenter; }
    TCustomRecursoDefesaItensGuiaListViewPresenter &DefesaItensGuia() const { return *FDefesaItensGuiaPresenter; }

protected:
    // The model must match aTipoRecurso: the dental type makes the constructor cast it to the
    // dental class.
    TCustomRECURSO_GUIACRUDPresenter(std::unique_ptr<TdmCUSTOM_RECURSO_GUIA> Model, std::unique_ptr<TfrmRECURSO_GUIACRUDView> View,
                                     TTipoRecurso aTipoRecurso);
    void Abre(int Chave) override;
    void Exclui() override;
    void Aberta(TCRUDOperation Mode) override;

    // As members of the derived class, the lists are destroyed before the base releases the model
    // and view they were built on.
    std::unique_ptr<TRecursoDefesaGuiaCompletaListViewPresenter> FDefesaGuiaPresenter;
    std::unique_ptr<TCustomRecursoDefesaItensGuiaListViewPresenter> FDefesaItensGuiaPresenter;
};

class TfrmRECURSO_GUIACRUDPresenter : public TCustomRECURSO_GUIACRUDPresenter {
public:
    TfrmRECURSO_GUIACRUDPresenter();
};

class TfrmRECURSO_GUIA_ODONTOCRUDPresenter : public TCustomRECURSO_GUIACRUDPresenter {
public:
    TfrmRECURSO_GUIA_ODONTOCRUDPresenter();
};

struct TCustomRECURSO_GUIACRUDPresenterFactory {
    static std::unique_ptr<TCustomRECURSO_GUIACRUDPresenter> NewPresenter(TTipoRecurso aTipoRecurso);
};
