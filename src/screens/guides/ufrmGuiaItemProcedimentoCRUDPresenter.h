#pragma once
// The presenter of the procedure line screen: its checks, the line total,
// the unit-value prefill, the F4 procedure finder and the team of the line.

#include "screens/guides/ufrmGuiaItemBaseCRUD.h"

class TdmGuiaItemProcedimento;
class TdmInternalViaAcesso;
class TdmInternalTecnicaUtilizada;
class TdmInternalTabelaProcedimento;
class TfrmGuia_Item_EquipePresenter;
class TfrmItemGuiaProcedimentoCRUDView;

class TfrmGuiaItemProcedimentoCRUDPresenter : public TfrmGuiaItemBaseCRUDPresenter {
public:
    TfrmGuiaItemProcedimentoCRUDPresenter(int aID_GUIA, const QString &aTIPO_GUIA);
    ~TfrmGuiaItemProcedimentoCRUDPresenter() override;

    TdmGuiaItemProcedimento &Procedimento() const;
    TfrmItemGuiaProcedimentoCRUDView &ProcedimentoView() const;
    TfrmGuia_Item_EquipePresenter &Equipe() const { return *FGuia_Item_Equipe; }
    // Before the first member of a line being inserted: the line must be
    // valid (else raises with its messages) and is stored first.
    void AntesIncluirEquipe();

protected:
    void BindExtra() override;
    void Aberta(TCRUDOperation Mode) override;

private:
    void ProcuraProcedimento();
    QString LabelAtual(const QString &Label) const;

    std::unique_ptr<TdmInternalViaAcesso> FViaAcessoModel;
    std::unique_ptr<TdmInternalTecnicaUtilizada> FTecnicaUtilizadaModel;
    std::unique_ptr<TdmInternalTabelaProcedimento> FTabelaProcedimentoModel;
    std::unique_ptr<TfrmGuia_Item_EquipePresenter> FGuia_Item_Equipe;
    std::unique_ptr<TTeclaF4> FF4Procedimento;
};
