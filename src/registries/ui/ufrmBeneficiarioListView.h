#pragma once
// "Lista de Beneficiários": the beneficiaries filtered by name, plan and
// insurer (of their guides), with insert, change and delete.

#include "ui/ufrmTemplateLista.h"

#include <memory>

class QComboBox;
class QLineEdit;
class TdmBeneficiario;
class TdmOperadora;

class TfrmBeneficiarioListView : public TfrmTemplateLista {
    Q_OBJECT
public:
    explicit TfrmBeneficiarioListView(QWidget *parent = nullptr);
    ~TfrmBeneficiarioListView() override;

    void AbreLista();
    void UpdateButtons() override;
    TdmBeneficiario &Model() const { return *FModel; }

    QLineEdit *edNome = nullptr;
    QComboBox *cbPlanos = nullptr;
    QComboBox *cbOperadoras = nullptr;
    QPushButton *btnProcura = nullptr;

protected:
    void FormShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Click(const QString &Botao);
    std::unique_ptr<TdmBeneficiario> FModel;
    std::unique_ptr<TdmBeneficiario> FPlanos;
    std::unique_ptr<TdmOperadora> FOperadoras;
    bool FCriado = false;
};
