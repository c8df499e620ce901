#pragma once
// "Consultar Tabela de CBOS": the CBO-S occupations by code and title.

#include "ui/ufrmTemplateFindView.h"

#include <memory>

class TdmInternalCBOS;

class TfrmTabelaCBOSFindView : public TfrmTemplateFindView {
    Q_OBJECT
public:
    explicit TfrmTabelaCBOSFindView(QWidget *parent = nullptr);
    ~TfrmTabelaCBOSFindView() override;

protected:
    void FormShow() override;

private:
    std::unique_ptr<TdmInternalCBOS> FProprio;   // the rows of a finder opened by class name
};

class TfrmTabelaCBOSFindPresenter {
public:
    TfrmTabelaCBOSFindPresenter(const QString &StartValue, const QString &Default);
    ~TfrmTabelaCBOSFindPresenter();
    // Shows the finder modally: the chosen code, empty without a choice.
    QString getCODIGO();

    TdmInternalCBOS &Model() const { return *FModel; }
    TfrmTabelaCBOSFindView &View() const { return *FView; }

private:
    std::unique_ptr<TdmInternalCBOS> FModel;
    std::unique_ptr<TfrmTabelaCBOSFindView> FView;
};
