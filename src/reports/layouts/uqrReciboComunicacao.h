#pragma once
// The printed receipt of an admission or discharge notice, with the error
// the insurer answered with, if any.

#include "reports/layouts/uqrLayoutResposta.h"
#include "tiss/model/uReciboComunicacao.h"

class TqrReciboComunicacao : public layout::TqrLayoutResposta<TReciboComunicacao> {
public:
    TqrReciboComunicacao();
};
