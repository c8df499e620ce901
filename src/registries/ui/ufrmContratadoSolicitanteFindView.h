#pragma once
// "Consultar Contratado Solicitante": the finder over every provider that opens the edit screen
// of the requesting contracted providers.

#include "registries/ui/ufrmPrestadorExecutanteFindView.h"

class TfrmContratadoSolicitanteFindView : public TfrmPrestadorBaseFindView {
    Q_OBJECT
public:
    explicit TfrmContratadoSolicitanteFindView(QWidget *parent = nullptr);
};
