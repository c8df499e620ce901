/*
 * Completes the shared item presenter for dental items. It supplies the dental model and view,
 * loads the tooth and region lists, and sets the checks for leaving a field and for the full pass.
 * Everything else, including the F4 finder and the defence binding, comes from the base class.
 */
#include "exchange/ui/ufrmRECURSO_GUIA_ITEM_ODONTOCRUDPresenter.h"

#include "exchange/ui/ufrmRECURSO_GUIA_ITEMCRUDView.h"
#include "models/udmInternalDente.h"
#include "models/udmInternalRegiao.h"
#include "models/udmRECURSO_GUIA_ITEM.h"

namespace {
QString S(const char *t) { return QString::fromUtf8(t); }
} // namespace

TfrmRECURSO_GUIA_ITEM_ODONTOCRUDPresenter::TfrmRECURSO_GUIA_ITEM_ODONTOCRUDPresenter(int aID_RECURSO_GLOSA, int aID_RECURSO_GUIA)
    : TCustomRECURSO_GUIA_ITEMCRUDPresenter(std::make_unique<TdmRECURSO_GUIA_ITEM_ODONTO>(),
                                            std::make_unique<TfrmRECURSO_GUIA_ITEM_ODONTOCRUDView>(), aID_RECURSO_GLOSA, aID_RECURSO_GUIA)
{
    // Loaded here and not in the shared constructor, because only the dental view has these two
    // controls.
    Lista(S("edDENTE"), std::make_unique<TdmInternalDente>());
    Lista(S("edREGIAO"), std::make_unique<TdmInternalRegiao>());
    // The cast holds because this constructor created the model itself.
    auto &m = static_cast<TdmRECURSO_GUIA_ITEM_ODONTO &>(Model());
    using P = TdmCUSTOM_RECURSO_GUIA_ITEM;
    // Does for the dental model's own methods what Check does for the shared ones. The returned
    // function outlives this call, so it keeps the method pointer by value; the model is held by
    // reference and belongs to the presenter.
    auto de = [&m](QString (TdmRECURSO_GUIA_ITEM_ODONTO::*c)()) { return [&m, c] { return (m.*c)(); }; };
    using O = TdmRECURSO_GUIA_ITEM_ODONTO;
    const TCheckGuia dataIni = Check("edDATA_INI", "lblDATA_INI", &P::CheckDATA_INI);
    const TCheckGuia procedimento = Check("edPROC_CODIGO", "lblProcedimento", &P::CheckPROCEDIMENTO_CODIGO);
    const TCheckGuia dente{S("edDENTE"), S("lblDENTE"), de(&O::CheckDENTE)};
    const TCheckGuia regiao{S("edREGIAO"), S("lblREGIAO"), de(&O::CheckREGIAO)};
    const TCheckGuia face{S("edFACE"), S("lblFACE"), de(&O::CheckFACE)};
    const TCheckGuia quantidade{S("edQUANTIDADE"), S("lblQuantidade"), de(&O::CheckQUANTIDADE)};
    const TCheckGuia glosa = Check("edTIPO_GLOSA", "lblTIPO_GLOSA", &P::CheckTIPO_GLOSA);
    const TCheckGuia valor = Check("edVALOR_RECUSADO", "lblVALOR_RECUSADO", &P::CheckVALOR_RECUSADO);
    const TCheckGuia justificativa = Check("edJUSTIFICATIVA", "lblJUSTIFICATIVA", &P::CheckJUSTIFICATIVA);
    // Each check is tied to the control it names, so leaving edFACE, for example, runs only
    // CheckFACE.
    FAoSair = {dataIni, procedimento, dente, regiao, face, quantidade, glosa, valor, justificativa};
    // The glosa code and the appealed value belong to the full check too: a message must never be stored without them.
    FCompleto = {dataIni, dente, regiao, face, quantidade, procedimento, valor, glosa, justificativa};
}
