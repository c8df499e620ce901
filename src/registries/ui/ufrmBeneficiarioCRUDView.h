#pragma once
// "Cadastro de Beneficiario": one card of one insurer, with the insurer
// typed by its code (F4 finds it) and the plan picked or typed.

#include "ui/ufrmTemplateCRUDView.h"

#include <memory>

class QComboBox;
class TdmBeneficiario;

class TfrmBeneficiarioCRUDView : public TfrmTemplateCRUDView {
    Q_OBJECT
public:
    explicit TfrmBeneficiarioCRUDView(QWidget *parent = nullptr);

    // Writes the plan typed in the combo into its field.
    void GravaPlano();
    QComboBox *cbPLANO = nullptr;

protected:
    void FormShow() override;
};

class TfrmBeneficiarioCRUDPresenter {
public:
    TfrmBeneficiarioCRUDPresenter();
    ~TfrmBeneficiarioCRUDPresenter();

    void InsertNew();
    // A card typed on a guide: the new ID_BENEFICIARIO, or 0 when the user cancelled.
    int InsertNewParameter(const QString &Numero_Carteira, const QString &Operadora);
    void Update(int aID_BENEFICIARIO);
    void Show(int aID_BENEFICIARIO);
    void Delete(int aID_BENEFICIARIO);

    TdmBeneficiario &Model() const { return *FModel; }
    TfrmBeneficiarioCRUDView &View() const { return *FView; }

private:
    void Insere(const QString &Numero_Carteira, const QString &Operadora, bool ComParametros);
    void BindHandlers(bool On);
    bool CloseCheck(int Result);
    bool Grava(int Result);

    std::unique_ptr<TdmBeneficiario> FModel;
    std::unique_ptr<TfrmBeneficiarioCRUDView> FView;
};
