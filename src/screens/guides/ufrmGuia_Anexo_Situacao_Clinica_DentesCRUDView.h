#pragma once
// "Anexo Dente Situação Odontológica Inicial": one tooth and its clinical
// condition, a row of the initial situation annex.

#include "ui/ufrmTemplateCRUDView.h"

#include <memory>

class TdmInternalCondicao_Clinica;
class TdmInternalDente;

class TfrmGuia_Anexo_Situacao_Clinica_DentesCRUDView : public TfrmTemplateCRUDView {
    Q_OBJECT
public:
    explicit TfrmGuia_Anexo_Situacao_Clinica_DentesCRUDView(QWidget *parent = nullptr);
    ~TfrmGuia_Anexo_Situacao_Clinica_DentesCRUDView() override;

protected:
    void FormShow() override;

private:
    std::unique_ptr<TdmInternalDente> FDente;
    std::unique_ptr<TdmInternalCondicao_Clinica> FCondicao_Clinica;
};
