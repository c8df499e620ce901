#pragma once
// What the previews of the insurer's answers and statements share: each
// owns its model, clears it and decodes the message into it before anything
// else (so a preview that reads a second message shows only the second),
// completes it from the local database where its family asks for it, and
// hands it to its layouts. A family names its decoder and its binding; an
// error answer is decoded by the same decoder, which leaves the error in the
// model for the layouts to print.

#include "viewer/uBasePreview.h"

template <typename TModelo>
class TRespostaPreview : public TBasePreview {
public:
    void setXml(const TDocumentoTISS &aXml, const TDocumentoTISS &xmlResponse) override
    {
        TBasePreview::setXml(aXml, xmlResponse);
        FModelo.Clear();
        Decodifica(aXml, FModelo);
    }
    const TModelo &Modelo() const { return FModelo; }

protected:
    virtual void Decodifica(const TDocumentoTISS &Mensagem, TModelo &Modelo) = 0;
    // The print correction from the local database; none by default.
    virtual void Corrige(TModelo &) {}
    // setModel of each layout.
    virtual void Vincula(const TModelo &Modelo) = 0;

    void BindModel() override
    {
        Corrige(FModelo);
        Vincula(FModelo);
    }

    TModelo FModelo;
};

// The common case: a decoder built over the message and the model, and a
// first layout of the layout class L that takes the model whole.
template <typename TModelo, typename TDecoder, typename L>
class TRespostaPreviewDe : public TRespostaPreview<TModelo> {
public:
    TRespostaPreviewDe() { this->AddReport(std::make_unique<L>()); }

protected:
    void Decodifica(const TDocumentoTISS &Mensagem, TModelo &Modelo) override { TDecoder(Mensagem, &Modelo).Decode(); }
    void Vincula(const TModelo &Modelo) override
    {
        if (auto *layout = dynamic_cast<L *>(this->Reports().Items(0))) layout->setModel(&Modelo);
    }
};
