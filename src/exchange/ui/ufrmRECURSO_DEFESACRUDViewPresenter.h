#pragma once
// The presenters of the defence screen: a protocol defence of an appeal or
// a whole-guide defence of an appealed guide, one operation per instance.

#include "exchange/ui/ufrmRecursoCRUDBase.h"

class TdmRECURSO_DEFESA;
class TfrmRECURSO_DEFESACRUDView;

class TfrmRECURSO_DEFESACRUDViewPresenter : public TRecursoCRUDPresenter {
public:
    // The keys a new defence takes (0 for the absent ones; stored as null).
    TfrmRECURSO_DEFESACRUDViewPresenter(std::unique_ptr<TdmRECURSO_DEFESA> Model, int aID_RECURSO_GLOSA,
                                        int aID_RECURSO_GUIA, int aID_RECURSO_GUIA_ITEM);
    TdmRECURSO_DEFESA &Model() const;

protected:
    void Abre(int Chave) override;
    void Novo() override;

private:
    int FID_RECURSO_GLOSA, FID_RECURSO_GUIA, FID_RECURSO_GUIA_ITEM;
};

class TfrmRecursoDefesaProtocoloCRUDViewPresenter : public TfrmRECURSO_DEFESACRUDViewPresenter {
public:
    TfrmRecursoDefesaProtocoloCRUDViewPresenter(int aID_RECURSO_GLOSA, int aID_RECURSO_GUIA, int aID_RECURSO_GUIA_ITEM);
};

class TfrmRecursoDefesaGuiaCRUDViewPresenter : public TfrmRECURSO_DEFESACRUDViewPresenter {
public:
    TfrmRecursoDefesaGuiaCRUDViewPresenter(int aID_RECURSO_GLOSA, int aID_RECURSO_GUIA, int aID_RECURSO_GUIA_ITEM);
};
