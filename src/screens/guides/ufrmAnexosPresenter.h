#pragma once
// The chemotherapy, radiotherapy and OPME annexes of a request guide, each
// listed on a page of the request's screen; the buttons open the annex
// screens and the list is reopened on the guide afterwards.

#include "screens/guides/ufrmItensGuiaPresenter.h"

class TdmGUIA;

class TfrmBaseAnexos : public TfrmBaseItensGuia {
    Q_OBJECT
public:
    TfrmBaseAnexos(const QString &Name, QWidget *aParent);
};

class TfrmAnexosQuimioPresenter : public TfrmItensPresenter {
public:
    // Anexos: the guide model's chemotherapy annexes.
    TfrmAnexosQuimioPresenter(TdmGUIA &Model, Dataset &Anexos, QWidget *aParent);
};

class TfrmAnexosRadioPresenter : public TfrmItensPresenter {
public:
    // PassaVersao: the annex screen follows the guide's TISS version (only
    // the SP/SADT request passes it; the others leave it 0).
    TfrmAnexosRadioPresenter(TdmGUIA &Model, Dataset &Anexos, QWidget *aParent, bool PassaVersao);
};

class TfrmAnexosOPMEPresenter : public TfrmItensPresenter {
public:
    TfrmAnexosOPMEPresenter(TdmGUIA &Model, Dataset &Anexos, QWidget *aParent);
};
