#pragma once
// "Cadastro de GUIA DE CONSULTA": the consulta guide, one page, its one
// procedure held on the guide itself.

#include "screens/guides/ufrmGuiaBaseCRUDView.h"

class TdmGuiaConsulta;
class TdmGUIA_ITEM;
class TdmInternalTabelaProcedimento;
class TdmInternalTipoConsulta;
class TdmInternalIndicacaoAcidente;
class TdmInternalAusenciaCodValidacao;
class TdmCoberturaEspecial;
class TdmRegimeAtendimento;
class TdmSaudeOcupacional;

class TfrmGuiaConsultaCRUDView : public TfrmGuiaBaseCRUDView {
    Q_OBJECT
public:
    explicit TfrmGuiaConsultaCRUDView(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

class TfrmGuiaConsultaCRUDPresenter : public TfrmGuiaBaseCRUDPresenter {
public:
    TfrmGuiaConsultaCRUDPresenter();
    ~TfrmGuiaConsultaCRUDPresenter() override;

    TdmGuiaConsulta &Consulta() const;

protected:
    void BindFinders() override;

private:
    // Entering the value while it is 0: the last value charged for the procedure.
    void UltimoValorCobrado();

    std::unique_ptr<TdmGUIA_ITEM> FdmGuia_Item;
    std::unique_ptr<TdmInternalTabelaProcedimento> FModelTabelaProcedimento;
    std::unique_ptr<TdmInternalTipoConsulta> FTipoConsulta;
    std::unique_ptr<TdmInternalIndicacaoAcidente> FAcidente;
    std::unique_ptr<TdmInternalAusenciaCodValidacao> FAusenciaValidacao;
    std::unique_ptr<TdmCoberturaEspecial> FCoberturaEspecial;
    std::unique_ptr<TdmRegimeAtendimento> FRegimeAtendimento;
    std::unique_ptr<TdmSaudeOcupacional> FSaudeOcupacional;
};
