#pragma once
// "Cadastro de Operadoras": the insurer with its TISS version, its
// web-service endpoints (tab "WebServices") and its logo (tab "Logomarca").
// A logo picked here is written when the insurer is saved.

#include "ui/ufrmTemplateCRUDView.h"

#include <functional>
#include <memory>

class QLabel;
class TdmInternalVersaoTiss;
class TdmOperadora;
class TfrmOperadoraWebserviceListViewPresenter;

class TfrmOperadoraCRUDView : public TfrmTemplateCRUDView {
    Q_OBJECT
public:
    explicit TfrmOperadoraCRUDView(QWidget *parent = nullptr);

    // Shows the picture of the file; false (and "Sem imagem") when it cannot be read.
    bool MostraLogomarca(const QString &Arquivo);

    QLabel *imgLogomarca = nullptr;
    QPushButton *btnExcluirLogomarca = nullptr;
    std::function<void()> OnClickLogomarca;
    std::function<void()> OnExcluirLogomarca;

protected:
    void FormShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

class TfrmOperadoraCRUDPresenter {
public:
    TfrmOperadoraCRUDPresenter();
    ~TfrmOperadoraCRUDPresenter();

    void InsertNew();
    void Update(int ID_Operadora);
    void Delete(int ID_Operadora);
    void Show(int ID_Operadora);

    TdmOperadora &Model() const { return *FModel; }
    TfrmOperadoraCRUDView &View() const { return *FView; }

private:
    void Abre(int ID_Operadora);
    void BindHandlers(bool On);
    bool CloseCheck(int Result);
    int Run(TCRUDOperation Mode);
    void Grava(int Result);
    void CarregaLogomarca();
    void EscolheLogomarca();
    void ExcluiLogomarca();

    std::unique_ptr<TdmOperadora> FModel;
    std::unique_ptr<TdmInternalVersaoTiss> FVersoes;
    std::unique_ptr<TfrmOperadoraCRUDView> FView;
    std::unique_ptr<TfrmOperadoraWebserviceListViewPresenter> FWebservices;
};
