/*
 * Declares the view and presenter of the hospital stay summary. The view exposes its pages and the
 * totals button as plain pointers, which the presenter uses to place its embedded lists and
 * connect the calculation. The presenter owns those lists and reaches model and view through typed
 * accessors over the base class.
 */
#pragma once
// "Cadastro de Resumo de Internação": the summary of a hospital stay with
// its CID-10 codes, and its declarations, procedures and expenses on pages.

#include "screens/guides/ufrmGuiaBaseCRUDView.h"

class QToolButton;
class TdmGuiaResumoInternacao;
// Forward declarations are enough for the unique_ptr members below only because the destructor is
// defined in the .cpp file.
class TfrmItensGuiaProcedimentoResumoInternacaoPresenter;
class TfrmItensGuiaDespesasResumoInternacaoPresenter;
class TfrmDeclaracoesResumoInternacaoPresenter;

class TfrmGuiaResumoInternacaoCRUDView : public TfrmGuiaBaseCRUDView {
    Q_OBJECT
public:
    explicit TfrmGuiaResumoInternacaoCRUDView(QWidget *parent = nullptr);

    // These pointers stay null until the constructor body has run.
    QWidget *tbsGeral = nullptr;
    QWidget *tbsDeclaracoes = nullptr;
    QWidget *tbsProcedimentos = nullptr;
    QWidget *tbsDespesas = nullptr;
    QToolButton *btnCalcularProcedimentos = nullptr;
};

class TfrmGuiaResumoInternacaoCRUDPresenter : public TfrmGuiaBaseCRUDPresenter {
public:
    TfrmGuiaResumoInternacaoCRUDPresenter();
    ~TfrmGuiaResumoInternacaoCRUDPresenter() override;

    TdmGuiaResumoInternacao &Resumo() const;
    TfrmGuiaResumoInternacaoCRUDView &ResumoView() const;
    // The reference is valid only while the presenter lives, as it owns the object.
    TfrmDeclaracoesResumoInternacaoPresenter &Declaracoes() const { return *FDeclaracoes; }

protected:
    void BindFinders() override;
    void Aberta(TCRUDOperation Mode) override;

private:
    // Destroyed before the base class part, and so before the base lets go of the model these
    // lists refer to.
    std::unique_ptr<TfrmItensGuiaProcedimentoResumoInternacaoPresenter> FItensGuiaProcedimento;
    std::unique_ptr<TfrmItensGuiaDespesasResumoInternacaoPresenter> FItensGuiaDespesa;
    std::unique_ptr<TfrmDeclaracoesResumoInternacaoPresenter> FDeclaracoes;
};
