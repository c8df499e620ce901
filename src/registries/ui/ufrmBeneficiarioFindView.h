#pragma once
// "Consultar Beneficiario": the beneficiaries of one insurer, and its
// presenter, which tells the chosen card or key. Also the F4 search of
// the card fields of the guide screens.

#include "ui/ufrmTemplateFindView.h"

#include <functional>
#include <memory>

class TdmBeneficiario;

class TfrmBeneficiarioFindView : public TfrmTemplateFindView {
    Q_OBJECT
public:
    explicit TfrmBeneficiarioFindView(QWidget *parent = nullptr);
    ~TfrmBeneficiarioFindView() override;

    // The insurer code of the rows; empty for a finder opened by class name.
    QString FOperadora;
    // Reopens the rows for a typed text, and the text they were opened for.
    std::function<void(const QString &Busca)> FAbre;
    QString FBuscado;

protected:
    void FormShow() override;
    void BuscaNoBanco(const QString &Texto) override;

private:
    void Click(bool Incluir);
    std::unique_ptr<TdmBeneficiario> FProprio;   // the rows of a finder opened by class name
};

class TfrmBeneficiarioFindPresenter {
public:
    TfrmBeneficiarioFindPresenter(int StartValue, const QString &Default, const QString &Operadora);
    ~TfrmBeneficiarioFindPresenter();

    // Each shows the finder modally: the chosen card, or empty text.
    QString getNUMERO_CARTEIRA();
    // The chosen key, or -1.
    int getID_BENEFICIARIO();

    TdmBeneficiario &Model() const { return *FModel; }
    TfrmBeneficiarioFindView &View() const { return *FView; }

private:
    bool Escolhe();
    std::unique_ptr<TdmBeneficiario> FModel;
    std::unique_ptr<TfrmBeneficiarioFindView> FView;
};

// F4 or a typed letter in a card edit of a guide (a dataset with OPE_CODIGO
// and ID_BENEFICIARIO): a chosen card goes into the edit's field.
void ChamaFindBeneficiario(QObject *Sender, const QString &Default);
