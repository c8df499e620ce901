#pragma once
// "Consultar Operadora": the finder of the active insurers, and its
// presenter, which tells the chosen insurer by key, register or CNPJ.

#include "registries/udmOperadora.h"
#include "ui/ufrmTemplateFindView.h"

#include <memory>

class TfrmOperadoraFindView : public TfrmTemplateFindView {
    Q_OBJECT
public:
    explicit TfrmOperadoraFindView(QWidget *parent = nullptr);
    ~TfrmOperadoraFindView() override;

protected:
    void FormShow() override;

private:
    std::unique_ptr<TdmOperadora> FProprio;   // the rows of a finder opened by class name
};

class TfrmOperadoraFindPresenter {
public:
    TfrmOperadoraFindPresenter(const QString &StartValue, const QString &Default);
    ~TfrmOperadoraFindPresenter();

    // Each of these shows the finder modally.
    int getID_OPERADORA();                                   // -1 without a choice
    void getCodigoOperadora(TCodigoOperadora &Codigo);       // 0, -1, "" without a choice
    int getREGISTRO_ANS(int PreviousValue);
    QString getCNPJ(const QString &PreviousValue);

    TdmOperadora &Model() const { return *FModel; }
    TfrmOperadoraFindView &View() const { return *FView; }

private:
    bool Escolhe();
    std::unique_ptr<TdmOperadora> FModel;
    std::unique_ptr<TfrmOperadoraFindView> FView;
};
