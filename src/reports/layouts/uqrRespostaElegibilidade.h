#pragma once
// The printed eligibility answer: the beneficiary, the answer and one row
// per reason of refusal (an error answer's error is its one reason).

#include "reports/layouts/uqrLayoutResposta.h"
#include "tiss/model/uRespostaElegibilidade.h"

class TqrRespostaElegibilidade : public layout::TqrLayoutResposta<TRespostaElegibilidade> {
public:
    TqrRespostaElegibilidade();
};
