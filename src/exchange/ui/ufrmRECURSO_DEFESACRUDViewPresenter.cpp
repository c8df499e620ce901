/*
 * Runs one defence record through the shared edit screen. The constructor gives the model, a new
 * view and the key column to the base presenter and then sets up the lookup and the checks; Abre
 * loads a stored row, and Novo writes the three parent keys into a new one. The two subclasses
 * differ only in the model they create.
 */
#include "exchange/ui/ufrmRECURSO_DEFESACRUDViewPresenter.h"

#include "exchange/ui/ufrmRECURSO_DEFESACRUDView.h"
#include "models/udmInternalTipoGlosa.h"
#include "models/udmRECURSO_DEFESA.h"

namespace {
QString S(const char *t) { return QString::fromUtf8(t); }
} // namespace

TfrmRECURSO_DEFESACRUDViewPresenter::TfrmRECURSO_DEFESACRUDViewPresenter(std::unique_ptr<TdmRECURSO_DEFESA> Model,
                                                                         int aID_RECURSO_GLOSA, int aID_RECURSO_GUIA,
                                                                         int aID_RECURSO_GUIA_ITEM)
    : TRecursoCRUDPresenter(std::move(Model), std::make_unique<TfrmRECURSO_DEFESACRUDView>(), S("ID_RECURSO_DEFESA")),
      FID_RECURSO_GLOSA(aID_RECURSO_GLOSA), FID_RECURSO_GUIA(aID_RECURSO_GUIA), FID_RECURSO_GUIA_ITEM(aID_RECURSO_GUIA_ITEM)
{
    // The this-> is needed because the parameter Model hides the method of the same name. The
    // parameter has already been handed to the base, so the reference the check lambdas keep has
    // to come from there.
    TdmRECURSO_DEFESA &m = this->Model();
    // A list of its own: the model's list is positioned on the row's code.
    Lista(S("edTIPO_GLOSA"), std::make_unique<TdmInternalTipoGlosa>());
    const TCheckGuia glosa{S("edTIPO_GLOSA"), S("lblTIPO_GLOSA"), [&m] { return m.CheckTIPO_GLOSA(); }};
    const TCheckGuia justificativa{S("edJUSTIFICATIVA"), S("lblJUSTIFICATIVA"), [&m] { return m.CheckJUSTIFICATIVA(); }};
    FAoSair = {glosa, justificativa};
    FCompleto = {glosa, justificativa};
}

// The cast is unchecked; it holds because the constructor takes nothing but a TdmRECURSO_DEFESA or
// a descendant.
TdmRECURSO_DEFESA &TfrmRECURSO_DEFESACRUDViewPresenter::Model() const { return static_cast<TdmRECURSO_DEFESA &>(ModeloBase()); }

void TfrmRECURSO_DEFESACRUDViewPresenter::Abre(int Chave) { Model().OpenByPrimaryKey(Chave); }

void TfrmRECURSO_DEFESACRUDViewPresenter::Novo()
{
    // The parent keys come from the caller, as the screen has no control for them: with 12, 0 and
    // 0 the row belongs to appeal 12 and to no guide or item.
    Campo(S("ID_RECURSO_GLOSA")).SetAsInteger(FID_RECURSO_GLOSA);
    Campo(S("ID_RECURSO_GUIA")).SetAsInteger(FID_RECURSO_GUIA);
    Campo(S("ID_RECURSO_GUIA_ITEM")).SetAsInteger(FID_RECURSO_GUIA_ITEM);
}

TfrmRecursoDefesaProtocoloCRUDViewPresenter::TfrmRecursoDefesaProtocoloCRUDViewPresenter(int aID_RECURSO_GLOSA,
                                                                                         int aID_RECURSO_GUIA,
                                                                                         int aID_RECURSO_GUIA_ITEM)
    : TfrmRECURSO_DEFESACRUDViewPresenter(std::make_unique<TdmRECURSO_DEFESA_PROTOCOLO>(), aID_RECURSO_GLOSA, aID_RECURSO_GUIA,
                                          aID_RECURSO_GUIA_ITEM)
{
}

TfrmRecursoDefesaGuiaCRUDViewPresenter::TfrmRecursoDefesaGuiaCRUDViewPresenter(int aID_RECURSO_GLOSA, int aID_RECURSO_GUIA,
                                                                               int aID_RECURSO_GUIA_ITEM)
    : TfrmRECURSO_DEFESACRUDViewPresenter(std::make_unique<TdmRECURSO_DEFESA_GUIA>(), aID_RECURSO_GLOSA, aID_RECURSO_GUIA,
                                          aID_RECURSO_GUIA_ITEM)
{
}
