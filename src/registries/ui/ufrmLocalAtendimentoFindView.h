#pragma once
// "Consultar Local Atendimento": the finder over every provider that opens the edit screen
// of the care sites.

#include "registries/ui/ufrmPrestadorExecutanteFindView.h"

class TfrmLocalAtendimentoFindView : public TfrmPrestadorBaseFindView {
    Q_OBJECT
public:
    explicit TfrmLocalAtendimentoFindView(QWidget *parent = nullptr);
};
