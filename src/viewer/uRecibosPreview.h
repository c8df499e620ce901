#pragma once
// The previews of three small answers of the insurer: the eligibility
// answer (SITUACAO_ELEGIBILIDADE), the receipt of an admission or discharge
// notice (RECIBO_COMUNICACAO) and the receipt protocol of a lot of clinical
// annexes (PROTOCOLO_RECEBIMENTO_ANEXO), which shows the annexes it carries
// after the receipt (chemotherapy, radiotherapy, OPME, then the initial
// dental situations). An error answer is shown by the same preview.

#include "reports/layouts/uqrProtocoloRecebimentoAnexo.h"
#include "reports/layouts/uqrReciboComunicacao.h"
#include "reports/layouts/uqrRespostaElegibilidade.h"
#include "tiss/readers/uRecibosXMLReader.h"
#include "viewer/uRespostaPreview.h"

class TRespostaElegibilidadePreview
    : public TRespostaPreviewDe<TRespostaElegibilidade, TRespostaElegibilidadeDecoder, TqrRespostaElegibilidade> {};
class TReciboComunicacaoPreview
    : public TRespostaPreviewDe<TReciboComunicacao, TReciboComunicacaoDecoder, TqrReciboComunicacao> {};

class TProtocoloRecebimentoAnexoPreview
    : public TRespostaPreviewDe<TProtocoloRecebimentoAnexo, TProtocoloRecebimentoAnexoDecoder, TqrProtocoloRecebimentoAnexo> {
public:
    TProtocoloRecebimentoAnexoPreview();

protected:
    void Vincula(const TProtocoloRecebimentoAnexo &Modelo) override;
};
