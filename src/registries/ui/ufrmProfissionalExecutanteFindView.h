#pragma once
// "Consultar Profissional Executante": the finder over every provider that opens the edit screen
// of the executing professionals.

#include "registries/ui/ufrmPrestadorExecutanteFindView.h"

class TfrmProfissionalExecutanteFindView : public TfrmPrestadorBaseFindView {
    Q_OBJECT
public:
    explicit TfrmProfissionalExecutanteFindView(QWidget *parent = nullptr);
};
