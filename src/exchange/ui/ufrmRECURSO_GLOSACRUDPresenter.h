#pragma once
// The presenter of the appeal screen, medical or dental: the insurer by its
// register (F4 finder), the contratado (F4 finder), the appeal's checks
// and its two embedded lists (protocol defences, guides), which may take
// rows while the appeal is new: it is stored first.

#include "exchange/ui/ufrmRecursoCRUDBase.h"
#include "models/udmRECURSO_GLOSA.h"

class TRecursoDefesaGuiaListViewPresenter;
class TRecursoDefesaProtocoloListViewPresenter;
class TfrmRECURSO_GLOSACRUDView;

class TfrmRECURSO_GLOSACRUDPresenter : public TRecursoCRUDPresenter {
public:
    explicit TfrmRECURSO_GLOSACRUDPresenter(TTipoRecurso aTipoRecurso);
    ~TfrmRECURSO_GLOSACRUDPresenter() override;

    TdmCUSTOM_RECURSO_GLOSA &Model() const { return static_cast<TdmCUSTOM_RECURSO_GLOSA &>(ModeloBase()); }
    TfrmRECURSO_GLOSACRUDView &RecursoView() const;
    TTipoRecurso TipoRecurso() const { return FTipoRecurso; }
    TRecursoDefesaProtocoloListViewPresenter &RecursoProtocolo() const { return *FRecursoProtocoloPresenter; }
    TRecursoDefesaGuiaListViewPresenter &RecursoGuia() const { return *FRecursoGuiaPresenter; }
    // Before a list's "Incluir": a new appeal is checked and stored first.
    void AntesIncluir();

protected:
    void Abre(int Chave) override;
    void Novo() override;
    void Exclui() override;
    void Aberta(TCRUDOperation Mode) override;
    void BindExtra() override;

private:
    void ProcuraContratado();

    TTipoRecurso FTipoRecurso;
    std::unique_ptr<TRecursoDefesaProtocoloListViewPresenter> FRecursoProtocoloPresenter;
    std::unique_ptr<TRecursoDefesaGuiaListViewPresenter> FRecursoGuiaPresenter;
};
