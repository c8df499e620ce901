#pragma once
// "Consultar Profissional Solicitante": the finder over every provider that opens the edit screen
// of the requesting professionals.

#include "registries/ui/ufrmPrestadorExecutanteFindView.h"

class TfrmProfissionalSolicitanteFindView : public TfrmPrestadorBaseFindView {
    Q_OBJECT
public:
    explicit TfrmProfissionalSolicitanteFindView(QWidget *parent = nullptr);
};
