#pragma once
// "Consultar Tipo de Logradouro": the street types of the TISS schema by code and plain name.

#include "ui/ufrmTemplateFindView.h"

#include <memory>

class TdmInternalTipoLogradouro;

class TfrmTBL_Tipo_LogradouroFindView : public TfrmTemplateFindView {
    Q_OBJECT
public:
    explicit TfrmTBL_Tipo_LogradouroFindView(QWidget *parent = nullptr);
    ~TfrmTBL_Tipo_LogradouroFindView() override;

protected:
    void FormShow() override;

private:
    std::unique_ptr<TdmInternalTipoLogradouro> FProprio;   // the rows of a finder opened by class name
};

class TfrmTBL_Tipo_LogradouroFindPresenter {
public:
    TfrmTBL_Tipo_LogradouroFindPresenter(const QString &StartValue, const QString &Default);
    ~TfrmTBL_Tipo_LogradouroFindPresenter();
    // Shows the finder modally: the chosen code, empty without a choice.
    QString getCODIGO();

    TdmInternalTipoLogradouro &Model() const { return *FModel; }
    TfrmTBL_Tipo_LogradouroFindView &View() const { return *FView; }

private:
    std::unique_ptr<TdmInternalTipoLogradouro> FModel;
    std::unique_ptr<TfrmTBL_Tipo_LogradouroFindView> FView;
};
