#pragma once
// The professionals who took part in a procedure line: the list on the
// line's page "Equipe" and the edit screen of one member.

#include "screens/guides/ufrmGuiaItemBaseCRUD.h"
#include "screens/guides/ufrmItensGuiaPresenter.h"

class TdmGuiaItemProcedimento;
class TdmGuia_Item_Equipe;
class TdmInternalPosicaoProfissional;

// The team list of a line.
class TfrmGuia_Item_Equipe : public TfrmBaseItensGuia {
    Q_OBJECT
public:
    explicit TfrmGuia_Item_Equipe(QWidget *aParent);
};

class TfrmGuia_Item_EquipePresenter : public TfrmItensPresenter {
public:
    TfrmGuia_Item_EquipePresenter(TdmGuiaItemProcedimento &Model, QWidget *aParent);
};

// "Cadastro de Prestador na Equipe de Procedimento".
class TfrmGuia_Item_EquipeCRUDView : public TfrmTemplateCRUDView {
    Q_OBJECT
public:
    explicit TfrmGuia_Item_EquipeCRUDView(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

class TfrmGuia_Item_EquipeCRUDPresenter : public TItemCRUDPresenter {
public:
    explicit TfrmGuia_Item_EquipeCRUDPresenter(int aID_Guia_Item);
    ~TfrmGuia_Item_EquipeCRUDPresenter() override;

    void InsertNew() override;
    void Update(int aID_Profissional) override;
    void Delete(int aID_Profissional) override;
    void Show(int aID_Guia_Item) override;
    bool FieldsOk();

    TdmGuia_Item_Equipe &Model() const { return *FModel; }
    TfrmGuia_Item_EquipeCRUDView &View() const { return *FView; }

private:
    void BindHandlers(bool On);
    void CheckProfissional();
    void ProcuraProfissional();
    bool CloseCheck(int Result);

    int FID_Guia_Item;
    int FAberto = -1;   // the professional of the row opened
    std::unique_ptr<TdmGuia_Item_Equipe> FModel;
    std::unique_ptr<TdmInternalPosicaoProfissional> FProfissiaoProfissionalModel;
    std::unique_ptr<TfrmGuia_Item_EquipeCRUDView> FView;
    std::unique_ptr<TTeclaF4> FF4Profissional;
};
