/*
 * Pairs a guide form with a presenter that adds two lookup models and a sub-presenter for the
 * procedure lines to the guide base. The presenter owns these through unique_ptr, while the view
 * exposes its two pages and the button as plain pointers that are null until assigned.
 */
#pragma once
// "Cadastro de Guias Honorário Individual": the fees of one professional
// during a hospital stay, with the guide's procedures on a second page.

#include "screens/guides/ufrmGuiaBaseCRUDView.h"

class QToolButton;
class TdmGuiaHonorario;
class TdmInternalAcomodacao;
class TdmInternalCaraterAtendimento;
class TfrmItensGuiaProcedimentoHonorarioPresenter;

class TfrmGuiaHonorarioCRUDView : public TfrmGuiaBaseCRUDView {
    Q_OBJECT
public:
    explicit TfrmGuiaHonorarioCRUDView(QWidget *parent = nullptr);

    QWidget *tbsGeral = nullptr;
    QWidget *tbsProcedimentos = nullptr;
    QToolButton *btnCalcularProcedimentos = nullptr;
};

class TfrmGuiaHonorarioCRUDPresenter : public TfrmGuiaBaseCRUDPresenter {
public:
    TfrmGuiaHonorarioCRUDPresenter();
    ~TfrmGuiaHonorarioCRUDPresenter() override;

    TdmGuiaHonorario &Honorario() const;
    TfrmGuiaHonorarioCRUDView &HonorarioView() const;
    // Dereferences the pointer unchecked, so FItensGuiaProcedimento must be set before the first
    // call.
    TfrmItensGuiaProcedimentoHonorarioPresenter &Procedimentos() const { return *FItensGuiaProcedimento; }

protected:
    void BindFinders() override;
    void Aberta(TCRUDOperation Mode) override;

private:
    std::unique_ptr<TdmInternalAcomodacao> FAcomodacao;
    std::unique_ptr<TdmInternalCaraterAtendimento> FCarater;
    std::unique_ptr<TfrmItensGuiaProcedimentoHonorarioPresenter> FItensGuiaProcedimento;
};
