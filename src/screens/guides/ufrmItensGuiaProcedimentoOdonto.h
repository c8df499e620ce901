#pragma once
// The dental procedure lines of an odontologia guide or a dental treatment
// request: tooth, region and faces beside the procedure, edited on the
// dental line screen.

#include "screens/guides/ufrmItensGuiaPresenter.h"

class TdmGUIA;
class TdmGuiaOdontologica;
class TdmGuiaSolicitacaoOdonto;

class TfrmItensGuiaProcedimentoOdonto : public TfrmBaseItensGuia {
    Q_OBJECT
public:
    TfrmItensGuiaProcedimentoOdonto(const QString &Name, QWidget *aParent);
};

// The list over a dental guide's procedure dataset.
class TfrmItensGuiaProcedimentoDentalPresenter : public TfrmItensPresenter {
public:
    TfrmItensGuiaProcedimentoDentalPresenter(const QString &Nome, TdmGUIA &Model, Dataset &Detalhe, QWidget *aParent);
};

class TfrmItensGuiaProcedimentoOdontoPresenter : public TfrmItensGuiaProcedimentoDentalPresenter {
public:
    TfrmItensGuiaProcedimentoOdontoPresenter(TdmGuiaOdontologica &Model, QWidget *aParent);
};

class TfrmItensGuiaProcedimentoSolicitacaoOdontoPresenter : public TfrmItensGuiaProcedimentoDentalPresenter {
public:
    TfrmItensGuiaProcedimentoSolicitacaoOdontoPresenter(TdmGuiaSolicitacaoOdonto &Model, QWidget *aParent);
};
