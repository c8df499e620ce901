#include "viewer/uRecibosPreview.h"

TProtocoloRecebimentoAnexoPreview::TProtocoloRecebimentoAnexoPreview()
{
    AddReport(std::make_unique<TqrAnexoSituacaoInicialRecebimento>());
}

void TProtocoloRecebimentoAnexoPreview::Vincula(const TProtocoloRecebimentoAnexo &Modelo)
{
    TRespostaPreviewDe::Vincula(Modelo);
    for (int i = 1; i < Reports().Count(); ++i)
        if (auto *situacao = dynamic_cast<TqrAnexoSituacaoInicialRecebimento *>(Reports().Items(i)))
            situacao->setModel(&Modelo.AnexoSituacaoInicial);
}
