#pragma once
// The presenters of the lists embedded in the appeal and appealed-guide
// screens: each opens the edit screen of its rows for "Incluir",
// "Alterar" and "Excluir" and reads its list again afterwards. The host
// screen's BeforeInsertNewItem stores a new host before its first row.

#include "models/udmRECURSO_GLOSA.h"
#include "screens/guides/ufrmItensGuiaPresenter.h"

class TfrmRecursoDefesaListView;

class TCustomRecursoGlosaDefesaListPresenter : public TfrmItensPresenter {
public:
    TCustomRecursoGlosaDefesaListPresenter(TfrmRecursoDefesaListView *View, TItensDecl Decl, TTipoRecurso aTipoRecurso);
    TTipoRecurso TipoRecurso() const { return FTipoRecurso; }

protected:
    TTipoRecurso FTipoRecurso;
};

// The lists of an appeal.
class TfrmRecursoGlosaDefesaListPresenter : public TCustomRecursoGlosaDefesaListPresenter {
public:
    using TCustomRecursoGlosaDefesaListPresenter::TCustomRecursoGlosaDefesaListPresenter;
};

class TRecursoDefesaProtocoloListViewPresenter : public TfrmRecursoGlosaDefesaListPresenter {
public:
    TRecursoDefesaProtocoloListViewPresenter(QWidget *aParent, TdmCUSTOM_RECURSO_GLOSA &aModel, TTipoRecurso aTipoRecurso);
};

class TRecursoDefesaGuiaListViewPresenter : public TfrmRecursoGlosaDefesaListPresenter {
public:
    TRecursoDefesaGuiaListViewPresenter(QWidget *aParent, TdmCUSTOM_RECURSO_GLOSA &aModel, TTipoRecurso aTipoRecurso);
};

// The lists of an appealed guide.
class TRecursoDefesaGuiaCompletaListViewPresenter : public TCustomRecursoGlosaDefesaListPresenter {
public:
    TRecursoDefesaGuiaCompletaListViewPresenter(QWidget *aParent, TdmCUSTOM_RECURSO_GUIA &aModel, TTipoRecurso aTipoRecurso);
};

class TCustomRecursoDefesaItensGuiaListViewPresenter : public TCustomRecursoGlosaDefesaListPresenter {
public:
    using TCustomRecursoGlosaDefesaListPresenter::TCustomRecursoGlosaDefesaListPresenter;
};

class TRecursoDefesaItensGuiaListViewPresenter : public TCustomRecursoDefesaItensGuiaListViewPresenter {
public:
    TRecursoDefesaItensGuiaListViewPresenter(QWidget *aParent, TdmCUSTOM_RECURSO_GUIA &aModel, TTipoRecurso aTipoRecurso);
};

class TRecursoDefesaItensGuiaOdontoListViewPresenter : public TCustomRecursoDefesaItensGuiaListViewPresenter {
public:
    TRecursoDefesaItensGuiaOdontoListViewPresenter(QWidget *aParent, TdmCUSTOM_RECURSO_GUIA &aModel, TTipoRecurso aTipoRecurso);
};

// The key of the appeal's or the guide's current record; 0 while it has none.
int ChaveRecurso(const TdmCUSTOM_RECURSO_GLOSA &Recurso);
int ChaveGuiaRecurso(const TdmCUSTOM_RECURSO_GUIA &Guia);
