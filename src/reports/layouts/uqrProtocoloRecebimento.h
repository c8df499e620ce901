#pragma once
// The printed forms of the insurer's receipt protocol of a lot of guides and
// of its answer on the status of a protocol, medical or dental: the
// protocol's header, each guide with its procedure lines and total, and the
// protocol's totals. An error answer prints its code and text in the
// header's "Glosas:".

#include "reports/layouts/uqrLayoutResposta.h"
#include "tiss/model/uProtocoloRecebimento.h"

namespace layout {

// The guides alternate their shading, the first in FAFAFA.
template <typename TModelo>
class TqrLayoutProtocolo : public TqrLayoutResposta<TModelo> {
protected:
    using TqrLayoutResposta<TModelo>::TqrLayoutResposta;
    int Contagem(const TModelo &m) const override { return m.Guias.Count(); }
    void BuildCabecalho() override
    {
        TqrLayoutResposta<TModelo>::BuildCabecalho();
        this->FDisplayPageFooter = true;
        for (const char *nome : {"qrsubGuia", "qrsubItemGuia", "qrsubTotalGuia"}) {
            TqrBand *banda = this->BandByName(QLatin1String(nome));
            TqrLabel *fundo = banda ? this->LabelByName(QLatin1String(nome) + QStringLiteral("Fundo")) : nullptr;
            if (!fundo) continue;
            fundo->Transparent = false;
            fundo->Height = banda->Height;
            banda->OnBeforePrint = [this, fundo] { fundo->Color = FGuia % 2 ? QColor(0xF0, 0xF0, 0xF0) : QColor(0xFA, 0xFA, 0xFA); };
        }
    }
    void PreencheCabecalho(const TCursorResposta<TModelo> &c) override { FGuia = c.Indice; }

private:
    int FGuia = 0;
};

} // namespace layout

class TqrProtocoloRecebimentoMedico : public layout::TqrLayoutProtocolo<TProtocoloRecebimentoMedico> {
public:
    TqrProtocoloRecebimentoMedico();
};
class TqrProtocoloRecebimentoOdonto : public layout::TqrLayoutProtocolo<TProtocoloRecebimentoOdonto> {
public:
    TqrProtocoloRecebimentoOdonto();
};
// The status prints the protocol's status and its requested, payable and refused totals.
class TqrSituacaoProtocoloMedico : public layout::TqrLayoutProtocolo<TProtocoloRecebimentoMedico> {
public:
    TqrSituacaoProtocoloMedico();
};
class TqrSituacaoProtocoloOdonto : public layout::TqrLayoutProtocolo<TProtocoloRecebimentoOdonto> {
public:
    TqrSituacaoProtocoloOdonto();
};
