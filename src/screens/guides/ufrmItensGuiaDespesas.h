#pragma once
// The expense lines of an SP/SADT or resumo de internação guide.

#include "registries/ui/ufrmBaseItensGuia.h"

class TfrmItensGuiaDespesas : public TfrmBaseItensGuia {
    Q_OBJECT
public:
    explicit TfrmItensGuiaDespesas(QWidget *aParent);
};
