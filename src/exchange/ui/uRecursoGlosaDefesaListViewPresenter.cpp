/*
 * Binds each list of an appeal or an appealed guide to its data. Each concrete constructor creates
 * the list's view and a TItensDecl: the detail dataset, how to open it for a master key, the row's
 * key column and the factory of the edit screen. The declaration goes up to TfrmItensPresenter,
 * which works from it. Two lists hang from an appeal and three from an appealed guide. The lambdas
 * hold the model by reference, so the model must outlive the presenter.
 */
#include "exchange/ui/uRecursoGlosaDefesaListViewPresenter.h"

#include "exchange/ui/ufrmRECURSO_DEFESACRUDViewPresenter.h"
#include "exchange/ui/ufrmRECURSO_GUIACRUDPresenter.h"
#include "exchange/ui/ufrmRECURSO_GUIA_ITEMCRUDPresenter.h"
#include "exchange/ui/ufrmRECURSO_GUIA_ITEM_ODONTOCRUDPresenter.h"
#include "exchange/ui/ufrmRecursoDefesaListView.h"

namespace {
QString S(const char *t) { return QString::fromUtf8(t); }

// Reads an integer key from the current record. A closed or empty dataset gives 0, tested before
// the field is touched, so a host not yet stored can be asked for its key.
int Chave(const TdmBaseDataAccess &m, const char *campo)
{
    const Dataset &ds = m.DataSet();
    return ds.Active() && !ds.IsEmpty() ? m.FieldByName(S(campo)).AsInteger() : 0;
}
} // namespace

int ChaveRecurso(const TdmCUSTOM_RECURSO_GLOSA &Recurso) { return Chave(Recurso, "ID_RECURSO_GLOSA"); }
int ChaveGuiaRecurso(const TdmCUSTOM_RECURSO_GUIA &Guia) { return Chave(Guia, "ID_RECURSO_GUIA"); }

// Decl is taken by value and moved into the base; the type is kept here for derived presenters and
// the TipoRecurso getter.
TCustomRecursoGlosaDefesaListPresenter::TCustomRecursoGlosaDefesaListPresenter(TfrmRecursoDefesaListView *View, TItensDecl Decl,
                                                                               TTipoRecurso aTipoRecurso)
    : TfrmItensPresenter(View, std::move(Decl)), FTipoRecurso(aTipoRecurso)
{
}

// The protocol list of an appeal. The declaration's members are named in the order TItensDecl
// declares them, as C++ requires of designated initializers; a new one must be put in its place.
TRecursoDefesaProtocoloListViewPresenter::TRecursoDefesaProtocoloListViewPresenter(QWidget *aParent, TdmCUSTOM_RECURSO_GLOSA &m,
                                                                                   TTipoRecurso aTipoRecurso)
    : TfrmRecursoGlosaDefesaListPresenter(
          new TfrmRecursoDefesaProtocoloListView(aParent),
          {.Detalhe = &m.DatasetDefesaProtocolo(),
           .Abre = [&m](int id) { m.OpenDefesaProtocolo(id); },
           .ChaveMestre = [&m] { return ChaveRecurso(m); },
           .ChaveLinha = S("ID_RECURSO_DEFESA"),
           .CriaItem = [&m]() -> std::unique_ptr<TItemCRUDPresenter> {
               // The key is read when the edit screen is created and not when the list is built,
               // so an appeal stored in the meantime hands over its current key instead of 0.
               return std::make_unique<TfrmRecursoDefesaProtocoloCRUDViewPresenter>(ChaveRecurso(m), 0, 0);
           }},
          aTipoRecurso)
{
}

// The guides of an appeal. Detail dataset and Abre belong together: OpenGuias must be the call
// that fills DatasetDefesaGuia, or the list would show old rows after an edit.
TRecursoDefesaGuiaListViewPresenter::TRecursoDefesaGuiaListViewPresenter(QWidget *aParent, TdmCUSTOM_RECURSO_GLOSA &m,
                                                                         TTipoRecurso aTipoRecurso)
    : TfrmRecursoGlosaDefesaListPresenter(
          new TfrmRecursoDefesaGuiaListView(aParent),
          {.Detalhe = &m.DatasetDefesaGuia(),
           .Abre = [&m](int id) { m.OpenGuias(id); },
           .ChaveMestre = [&m] { return ChaveRecurso(m); },
           .ChaveLinha = S("ID_RECURSO_GUIA"),
           .CriaItem = [&m, aTipoRecurso]() -> std::unique_ptr<TItemCRUDPresenter> {
               // The kind of appeal decides which edit presenter is made. The type is captured by
               // value because the constructor's parameter is gone when the user opens a row.
               auto p = TCustomRECURSO_GUIACRUDPresenterFactory::NewPresenter(aTipoRecurso);
               // The factory receives only the type, so the appeal's key is set afterwards, before
               // the presenter is handed over.
               p->SetID_RECURSO_GLOSA(ChaveRecurso(m));
               return p;
           }},
          aTipoRecurso)
{
}

// The defences of one appealed guide. The master key is the guide's, while the rows are keyed by
// ID_RECURSO_DEFESA.
TRecursoDefesaGuiaCompletaListViewPresenter::TRecursoDefesaGuiaCompletaListViewPresenter(QWidget *aParent,
                                                                                         TdmCUSTOM_RECURSO_GUIA &m,
                                                                                         TTipoRecurso aTipoRecurso)
    : TCustomRecursoGlosaDefesaListPresenter(
          new TfrmRecursoDefesaGuiaCompletaListView(aParent),
          {.Detalhe = &m.DatasetDefesaGuia(),
           .Abre = [&m](int id) { m.OpenDefesas(id); },
           .ChaveMestre = [&m] { return ChaveGuiaRecurso(m); },
           .ChaveLinha = S("ID_RECURSO_DEFESA"),
           .CriaItem = [&m]() -> std::unique_ptr<TItemCRUDPresenter> {
               // The appeal's key comes from the guide model's own member, not from its current
               // record, whereas the guide's key is 0 while there is no record.
               return std::make_unique<TfrmRecursoDefesaGuiaCRUDViewPresenter>(m.ID_RECURSO_GLOSA, ChaveGuiaRecurso(m), 0);
           }},
          aTipoRecurso)
{
}

namespace {
// The declaration shared by the two item lists, which differ only in their edit presenter. TItem
// must derive from TItemCRUDPresenter and be constructible from the appeal's key and the guide's
// key, in that order.
template <class TItem>
TItensDecl ItensDaGuia(TdmCUSTOM_RECURSO_GUIA &m)
{
    // The parameter is itself a reference, so the lambdas refer to the caller's model and stay
    // valid after this function returns. Abre makes the same OpenDefesas call as the guide's
    // defence list, but the rows come from DatasetDefesaItensGuia.
    return {.Detalhe = &m.DatasetDefesaItensGuia(),
            .Abre = [&m](int id) { m.OpenDefesas(id); },
            .ChaveMestre = [&m] { return ChaveGuiaRecurso(m); },
            .ChaveLinha = S("ID_RECURSO_GUIA_ITEM"),
            .CriaItem = [&m]() -> std::unique_ptr<TItemCRUDPresenter> {
                return std::make_unique<TItem>(m.ID_RECURSO_GLOSA, ChaveGuiaRecurso(m));
            }};
}
} // namespace

TRecursoDefesaItensGuiaListViewPresenter::TRecursoDefesaItensGuiaListViewPresenter(QWidget *aParent, TdmCUSTOM_RECURSO_GUIA &m,
                                                                                   TTipoRecurso aTipoRecurso)
    : TCustomRecursoDefesaItensGuiaListViewPresenter(new TfrmRecursoDefesaItensGuiaListView(aParent),
                                                     ItensDaGuia<TfrmRECURSO_GUIA_ITEMCRUDPresenter>(m), aTipoRecurso)
{
}

// Uses the same view class as the other item list; only the template argument, and so the edit
// screen opened for a row, is different.
TRecursoDefesaItensGuiaOdontoListViewPresenter::TRecursoDefesaItensGuiaOdontoListViewPresenter(QWidget *aParent,
                                                                                               TdmCUSTOM_RECURSO_GUIA &m,
                                                                                               TTipoRecurso aTipoRecurso)
    : TCustomRecursoDefesaItensGuiaListViewPresenter(new TfrmRecursoDefesaItensGuiaListView(aParent),
                                                     ItensDaGuia<TfrmRECURSO_GUIA_ITEM_ODONTOCRUDPresenter>(m), aTipoRecurso)
{
}
