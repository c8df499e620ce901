#pragma once
// The presenters of an appealed item's screen: the item and its one
// defence edited together, the procedure finder (F4) and the code lists.

#include "exchange/ui/ufrmRecursoCRUDBase.h"

class TdmCUSTOM_RECURSO_GUIA_ITEM;
class TdmInternalTabelaProcedimento;

class TCustomRECURSO_GUIA_ITEMCRUDPresenter : public TRecursoCRUDPresenter {
public:
    TdmCUSTOM_RECURSO_GUIA_ITEM &Model() const;

protected:
    TCustomRECURSO_GUIA_ITEMCRUDPresenter(std::unique_ptr<TdmCUSTOM_RECURSO_GUIA_ITEM> Model,
                                          std::unique_ptr<TfrmRecursoCRUDView> View, int aID_RECURSO_GLOSA, int aID_RECURSO_GUIA);
    void Abre(int Chave) override;
    // The checks both kinds share, by control.
    TCheckGuia Check(const char *Control, const char *Label, QString (TdmCUSTOM_RECURSO_GUIA_ITEM::*Check)());

private:
    // F4 in the code: the procedure finder of the chosen table; without a table, the table list drops down.
    void ProcuraProcedimento();
};

class TfrmRECURSO_GUIA_ITEMCRUDPresenter : public TCustomRECURSO_GUIA_ITEMCRUDPresenter {
public:
    TfrmRECURSO_GUIA_ITEMCRUDPresenter(int aID_RECURSO_GLOSA, int aID_RECURSO_GUIA);
};
