#pragma once
// The procedure, expense and declaration lists of the honorário, resumo de
// internação and request guides: the same list presenter over each guide's
// detail, reopened with the guide's details.

#include "screens/guides/ufrmItensGuiaPresenter.h"
#include "screens/guides/ufrmItensGuiaProcedimentoSPSADT.h"

class TdmGUIA;
class TdmGuiaHonorario;
class TdmGuiaResumoInternacao;
class TdmGuiaSPSADT_A;
class TdmGuiaSolicitacaoInternacao;
class TdmGuiaSolicitacaoProrrogacao;

// The procedure lines of a guide of another type than SP/SADT (same columns).
class TfrmItensGuiaProcedimento : public TfrmItensGuiaProcedimentoSPSADT {
    Q_OBJECT
public:
    TfrmItensGuiaProcedimento(const QString &Name, QWidget *aParent);
};

// The declarations of a resumo de internação.
class TfrmDeclaracoesGuiaResumoInternacao : public TfrmBaseItensGuia {
    Q_OBJECT
public:
    explicit TfrmDeclaracoesGuiaResumoInternacao(QWidget *aParent);
};

// The procedures of a guide; Detalhe is the guide's procedure dataset.
class TfrmItensGuiaProcedimentosPresenter : public TfrmItensPresenter {
public:
    TfrmItensGuiaProcedimentosPresenter(const QString &Nome, TdmGUIA &Model, Dataset &Detalhe, QWidget *aParent);
};

class TfrmItensGuiaProcedimentoHonorarioPresenter : public TfrmItensGuiaProcedimentosPresenter {
public:
    TfrmItensGuiaProcedimentoHonorarioPresenter(TdmGuiaHonorario &Model, QWidget *aParent);
};

class TfrmItensGuiaProcedimentoResumoInternacaoPresenter : public TfrmItensGuiaProcedimentosPresenter {
public:
    TfrmItensGuiaProcedimentoResumoInternacaoPresenter(TdmGuiaResumoInternacao &Model, QWidget *aParent);
};

class TfrmItensGuiaProcedimentoSPSADT_APresenter : public TfrmItensGuiaProcedimentosPresenter {
public:
    TfrmItensGuiaProcedimentoSPSADT_APresenter(TdmGuiaSPSADT_A &Model, QWidget *aParent);
};

class TfrmItensGuiaProcedimentoSolicitacaoInternacaoPresenter : public TfrmItensGuiaProcedimentosPresenter {
public:
    TfrmItensGuiaProcedimentoSolicitacaoInternacaoPresenter(TdmGuiaSolicitacaoInternacao &Model, QWidget *aParent);
};

class TfrmItensGuiaProcedimentoSolicitacaoProrrogacaoPresenter : public TfrmItensGuiaProcedimentosPresenter {
public:
    TfrmItensGuiaProcedimentoSolicitacaoProrrogacaoPresenter(TdmGuiaSolicitacaoProrrogacao &Model, QWidget *aParent);
};

// The expenses of a resumo de internação.
class TfrmItensGuiaDespesasResumoInternacaoPresenter : public TfrmItensPresenter {
public:
    TfrmItensGuiaDespesasResumoInternacaoPresenter(TdmGuiaResumoInternacao &Model, QWidget *aParent);
};

// The birth and death declarations of a resumo de internação.
class TfrmDeclaracoesResumoInternacaoPresenter : public TfrmItensPresenter {
public:
    TfrmDeclaracoesResumoInternacaoPresenter(TdmGuiaResumoInternacao &Model, QWidget *aParent);
};
