/*
 * Declares the window and the presenter through which an SP/SADT guide is edited. The view exposes
 * its pages and a calculation button as plain pointers. The presenter works on a TdmGuiaSPSADT and
 * owns nine supporting models and two item presenters, and it overrides two hooks of the base
 * presenter, BindFinders() and Aberta().
 */
#pragma once
// "Cadastro de Guias SP/SADT": header, requester, executing contratado,
// care data and totals, with the procedures and the expenses on pages.

#include "screens/guides/ufrmGuiaBaseCRUDView.h"

class QToolButton;
class TdmGuiaSPSADT;
class TdmInternalTipoAtendimento;
class TdmInternalTipoSaidaObito;
class TdmInternalIndicacaoAcidente;
class TdmInternalAusenciaCodValidacao;
class TdmInternalCaraterAtendimento;
class TdmInternalTipoConsulta;
class TdmCoberturaEspecial;
class TdmRegimeAtendimento;
class TdmSaudeOcupacional;
class TfrmItensGuiaProcedimentoSPSADTPresenter;
class TfrmItensGuiaDespesasPresenter;

class TfrmGuiaSPSADTCRUDView : public TfrmGuiaBaseCRUDView {
    Q_OBJECT
public:
    explicit TfrmGuiaSPSADTCRUDView(QWidget *parent = nullptr);

    QWidget *tbsGeral = nullptr;
    QWidget *tbsProcedimentos = nullptr;
    QWidget *tbsDespesas = nullptr;
    QToolButton *btnCalcularProcedimentos = nullptr;
};

class TfrmGuiaSPSADTCRUDPresenter : public TfrmGuiaBaseCRUDPresenter {
public:
    TfrmGuiaSPSADTCRUDPresenter();
    // Has to be defined where the forward-declared classes are complete, because the unique_ptr
    // members delete their objects there.
    ~TfrmGuiaSPSADTCRUDPresenter() override;

    TdmGuiaSPSADT &SPSADT() const;
    TfrmGuiaSPSADTCRUDView &SPSADTView() const;
    // Dereferences the pointer without a test, as Despesas() does, so neither may be called before
    // the constructor has filled the members.
    TfrmItensGuiaProcedimentoSPSADTPresenter &Procedimentos() const { return *FItensGuiaProcedimento; }
    TfrmItensGuiaDespesasPresenter &Despesas() const { return *FItensGuiaDespesa; }

protected:
    void BindFinders() override;
    void Aberta(TCRUDOperation Mode) override;

private:
    std::unique_ptr<TdmInternalTipoAtendimento> FTipoAtendimento;
    std::unique_ptr<TdmInternalTipoSaidaObito> FTipoSaida;
    std::unique_ptr<TdmInternalIndicacaoAcidente> FAcidente;
    std::unique_ptr<TdmInternalAusenciaCodValidacao> FAusenciaValidacao;
    std::unique_ptr<TdmInternalCaraterAtendimento> FCarater;
    std::unique_ptr<TdmInternalTipoConsulta> FTipoConsulta;
    std::unique_ptr<TdmCoberturaEspecial> FCoberturaEspecial;
    std::unique_ptr<TdmRegimeAtendimento> FRegimeAtendimento;
    std::unique_ptr<TdmSaudeOcupacional> FSaudeOcupacional;
    // Members are destroyed in reverse order, so the two item presenters go before the models
    // above them and before the base part.
    std::unique_ptr<TfrmItensGuiaProcedimentoSPSADTPresenter> FItensGuiaProcedimento;
    std::unique_ptr<TfrmItensGuiaDespesasPresenter> FItensGuiaDespesa;
};
