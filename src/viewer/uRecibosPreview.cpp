/*
 * Builds the preview of an annex receipt: the constructor fixes the order of the annex layouts,
 * and the binding hands each of them its own part of the decoded receipt, found by the layout's
 * type.
 */
#include "viewer/uRecibosPreview.h"

#include "reports/layouts/uqrAnexosClinicos.h"

TProtocoloRecebimentoAnexoPreview::TProtocoloRecebimentoAnexoPreview()
{
    AddReport(std::make_unique<TqrAnexoQuimioterapia>());
    AddReport(std::make_unique<TqrAnexoRadioterapia>());
    AddReport(std::make_unique<TqrAnexoOrteseProteseMedicamento>());
    AddReport(std::make_unique<TqrAnexoSituacaoInicialRecebimento>());
}

void TProtocoloRecebimentoAnexoPreview::Vincula(const TProtocoloRecebimentoAnexo &Modelo)
{
    TRespostaPreviewDe::Vincula(Modelo);
    // Starts at 1 because index 0 is the receipt's own layout, added by the base constructor and
    // bound by the call above.
    for (int i = 1; i < Reports().Count(); ++i) {
        TqrTemplate *r = Reports().Items(i);
        if (auto *quimio = dynamic_cast<TqrAnexoQuimioterapia *>(r)) quimio->setModel(&Modelo.AnexoQuimio);
        if (auto *radio = dynamic_cast<TqrAnexoRadioterapia *>(r)) radio->setModel(&Modelo.AnexoRadio);
        if (auto *opme = dynamic_cast<TqrAnexoOrteseProteseMedicamento *>(r)) opme->setModel(&Modelo.AnexoOPME);
        if (auto *situacao = dynamic_cast<TqrAnexoSituacaoInicialRecebimento *>(r)) situacao->setModel(&Modelo.AnexoSituacaoInicial);
    }
}
