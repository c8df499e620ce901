#pragma once
// The previews of a lot of annexes (ENVIO_ANEXO): the lot is decoded into
// the model of its annex kind, completed from the local database and shown
// on that kind's form. A lot of initial dental situations shows every annex
// of the lot, each from a page of its own.

#include "reports/layouts/uqrAnexoSituacaoInicial.h"
#include "reports/layouts/uqrAnexosClinicos.h"
#include "tiss/readers/uLoteAnexosDecoder.h"
#include "viewer/uLoteGuiasPreview.h"
#include "tiss/model/uAnexo.h"
#include "tiss/model/uSituacaoInicial.h"
#include "viewer/uBasePreview.h"

#include <memory>

// The initial situations of a lot of annexes, each annex on pages of its own.
class TqrAnexoSituacaoInicialLista : public TqrAnexoSituacaoInicial {
public:
    void setModel(const TSituacaoInicialList *Model) { FModel = Model; }
    bool isEmpty() override { return RegistrosImpressos().empty(); }

protected:
    std::vector<TCursorSituacaoInicial> Registros() const override;

private:
    const TSituacaoInicialList *FModel = nullptr;
};

template <typename TModel, typename TLayout, typename TDecoder>
class TLoteAnexoPreview : public TBasePreview {
public:
    TLoteAnexoPreview() : FModel(std::make_unique<TModel>()) { AddReport(std::make_unique<TLayout>()); }
    void setXml(const TDocumentoTISS &aXml, const TDocumentoTISS &xmlResponse) override
    {
        TBasePreview::setXml(aXml, xmlResponse);
        TDecoder decoder(aXml, FModel.get());
        // The viewer keeps the document while the lot is shown.
        decoder.SetItensNoDocumento(true);
        decoder.Decode();
    }
    const TModel &Model() const { return *FModel; }

protected:
    void BindModel() override
    {
        CorrigeOuAvisa(*FModel);
        static_cast<TLayout *>(FReports.Items(0))->setModel(FModel.get());
    }
    std::unique_ptr<TModel> FModel;
};

class TAnexoSituacaoInicialPreview
    : public TLoteAnexoPreview<TSituacaoInicialList, TqrAnexoSituacaoInicialLista, TLoteAnexoOdontoDecoder> {};
class TAnexoRadioterapiaPreview
    : public TLoteAnexoPreview<TAnexoRadioterapia, TqrAnexoRadioterapia, TLoteAnexoRadioterapiaDecoder> {};
class TAnexoQuimioterapiaPreview
    : public TLoteAnexoPreview<TAnexoQuimioterapia, TqrAnexoQuimioterapia, TLoteAnexoQuimioterapiaDecoder> {};
class TAnexoOrteseProteseMedicamentoPreview
    : public TLoteAnexoPreview<TAnexoOrteseProteseMedicamento, TqrAnexoOrteseProteseMedicamento, TLoteAnexoOPMEDecoder> {};

struct TLoteAnexosPreviewFactory {
    // The preview of the lot's annex kind; null when the kind is not known.
    static std::unique_ptr<IPreviewStrategy> NewLoteAnexosPreview(const TDocumentoTISS &aXml);
};
