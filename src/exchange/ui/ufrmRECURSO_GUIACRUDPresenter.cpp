/*
 * Builds the screen for one appealed guide: the data module, the view, and two lists embedded in
 * the view's tab pages. The factory picks the medical or dental pair from TTipoRecurso, and the
 * shared constructor then chooses the matching items list and fills the check lists and stored-row
 * queries that the base class runs. Opening and deleting go to the model, and both lists are told
 * the screen's mode just before the dialog runs.
 */
#include "exchange/ui/ufrmRECURSO_GUIACRUDPresenter.h"

#include "exchange/ui/uRecursoGlosaDefesaListViewPresenter.h"
#include "exchange/ui/ufrmRECURSO_GUIACRUDView.h"
#include "exchange/ui/ufrmRecursoDefesaListView.h"

namespace {
QString S(const char *t) { return QString::fromUtf8(t); }
const char *const kGuarda = "Por favor corriga as informações da guia, antes de incluir itens:";
} // namespace

TCustomRECURSO_GUIACRUDPresenter::TCustomRECURSO_GUIACRUDPresenter(std::unique_ptr<TdmCUSTOM_RECURSO_GUIA> Model,
                                                                   std::unique_ptr<TfrmRECURSO_GUIACRUDView> View,
                                                                   TTipoRecurso aTipoRecurso)
    : TRecursoCRUDPresenter(std::move(Model), std::move(View), S("ID_RECURSO_GUIA"))
{
    // Model and View were moved into the base class above, so from here on they are reached
    // through its accessors.
    TdmCUSTOM_RECURSO_GUIA &m = GetModel();
    TfrmRECURSO_GUIACRUDView &v = GuiaView();
    FDefesaGuiaPresenter = std::make_unique<TRecursoDefesaGuiaCompletaListViewPresenter>(v.tbsGuiaCompleta, m, aTipoRecurso);
    if (aTipoRecurso == TTipoRecurso::trOdontologico)
        FDefesaItensGuiaPresenter = std::make_unique<TRecursoDefesaItensGuiaOdontoListViewPresenter>(v.tbsGuiaItens, m, aTipoRecurso);
    else
        FDefesaItensGuiaPresenter = std::make_unique<TRecursoDefesaItensGuiaListViewPresenter>(v.tbsGuiaItens, m, aTipoRecurso);
    // Guarda posts a guide that has no key yet, so that the new row can refer to it. When a check
    // fails it throws, with kGuarda heading the error list.
    for (TCustomRecursoGlosaDefesaListPresenter *l :
         {static_cast<TCustomRecursoGlosaDefesaListPresenter *>(FDefesaGuiaPresenter.get()),
          static_cast<TCustomRecursoGlosaDefesaListPresenter *>(FDefesaItensGuiaPresenter.get())})
        l->BeforeInsertNewItem = [this] { Guarda(S(kGuarda)); };
    // The guide's key fills each "?". The base class compares these ids with those found when the
    // edit opened.
    FLinhasDasListas = {{S("RECURSO_GUIA_ITEM"), S("ID_RECURSO_GUIA_ITEM"), S("ID_RECURSO_GUIA = ?")},
                        {S("RECURSO_DEFESA"), S("ID_RECURSO_DEFESA"), S("ID_RECURSO_GUIA = ?")}};
    const TCheckGuia numero{S("edNRO_GUIA_PRESTADOR"), S("lblNRO_GUIA_PRESTADOR"), [&m] { return m.CheckNRO_GUIA_PRESTADOR(); }};
    FAoSair = {numero};
    FCompleto = {numero};
    if (aTipoRecurso == TTipoRecurso::trOdontologico) {
        // This cast holds only while the dental constructor passes TdmRECURSO_GUIA_ODONTO together
        // with trOdontologico.
        auto &o = static_cast<TdmRECURSO_GUIA_ODONTO &>(m);
        const TCheckGuia nome{S("edNOME_BENEFICIARIO"), S("lblNOME_BENEFICIARIO"), [&o] { return o.CheckNOME_BENEFICIARIO(); }};
        FAoSair << nome;
        // The whole-guide check belongs to a tab page, so it runs in the full check and has no
        // leave handler. Its label is the one RotuloDaPagina creates in the dental view.
        FCompleto << nome
                  << TCheckGuia{S("tbsGuiaCompleta"), S("lblITENSGuiaCompleta"), [&o] { return o.CheckDefesaGuia(); }};
    }
}

// Defaulted here because the header only forward-declares the list presenters, and unique_ptr
// needs their complete types to destroy them.
TCustomRECURSO_GUIACRUDPresenter::~TCustomRECURSO_GUIACRUDPresenter() = default;

TfrmRECURSO_GUIACRUDView &TCustomRECURSO_GUIACRUDPresenter::GuiaView() const
{
    return static_cast<TfrmRECURSO_GUIACRUDView &>(View());
}

void TCustomRECURSO_GUIACRUDPresenter::Abre(int Chave) { GetModel().OpenByPrimaryKey(Chave); }

// Replaces the base's plain dataset delete, also when a cancelled insert had already been stored
// by Guarda.
void TCustomRECURSO_GUIACRUDPresenter::Exclui() { GetModel().Excluir(); }

void TCustomRECURSO_GUIACRUDPresenter::Aberta(TCRUDOperation Mode)
{
    TfrmGuiaBaseCRUDPresenter::ListaEditavel(*FDefesaGuiaPresenter, Mode);
    TfrmGuiaBaseCRUDPresenter::ListaEditavel(*FDefesaItensGuiaPresenter, Mode);
}

TfrmRECURSO_GUIACRUDPresenter::TfrmRECURSO_GUIACRUDPresenter()
    : TCustomRECURSO_GUIACRUDPresenter(std::make_unique<TdmRECURSO_GUIA>(), std::make_unique<TfrmRECURSO_GUIACRUDView>(),
                                       TTipoRecurso::trMedico)
{
}

TfrmRECURSO_GUIA_ODONTOCRUDPresenter::TfrmRECURSO_GUIA_ODONTOCRUDPresenter()
    : TCustomRECURSO_GUIACRUDPresenter(std::make_unique<TdmRECURSO_GUIA_ODONTO>(),
                                       std::make_unique<TfrmRECURSO_GUIA_ODONTOCRUDView>(), TTipoRecurso::trOdontologico)
{
}

std::unique_ptr<TCustomRECURSO_GUIACRUDPresenter> TCustomRECURSO_GUIACRUDPresenterFactory::NewPresenter(TTipoRecurso aTipoRecurso)
{
    if (aTipoRecurso == TTipoRecurso::trOdontologico) return std::make_unique<TfrmRECURSO_GUIA_ODONTOCRUDPresenter>();
    return std::make_unique<TfrmRECURSO_GUIACRUDPresenter>();
}
