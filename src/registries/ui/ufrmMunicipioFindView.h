#pragma once
// "Consultar Município": the municipality finder (accents and case
// ignored), from which new and corrected municipalities are entered too.

#include "ui/ufrmTemplateFindView.h"

#include <memory>

class TdmTBL_Municipio;

class TfrmTBL_MunicipioFindView : public TfrmTemplateFindView {
    Q_OBJECT
public:
    explicit TfrmTBL_MunicipioFindView(QWidget *parent = nullptr);
    ~TfrmTBL_MunicipioFindView() override;

protected:
    void FormShow() override;

private:
    void Click(bool Incluir);
    std::unique_ptr<TdmTBL_Municipio> FProprio;   // the rows of a finder opened by class name
};

class TfrmTBL_MunicipioFindPresenter {
public:
    TfrmTBL_MunicipioFindPresenter(const QString &StartValue, const QString &Default);
    ~TfrmTBL_MunicipioFindPresenter();
    // Shows the finder modally: the chosen CODIGO, empty without a choice.
    QString getCODIGO();

    TdmTBL_Municipio &Model() const { return *FModel; }
    TfrmTBL_MunicipioFindView &View() const { return *FView; }

private:
    std::unique_ptr<TdmTBL_Municipio> FModel;
    std::unique_ptr<TfrmTBL_MunicipioFindView> FView;
};
