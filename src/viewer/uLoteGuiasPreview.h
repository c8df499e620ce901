#pragma once
// The previews of a lot of guides, one per guide type: the lot is decoded
// into the type's guide list; each preview or export asks which guides to
// print (lots of two or more), completes them from the local database and
// binds the list and the choice to the layouts registered for the type.

#include "reports/uCorrecaoImpressaoTISS.h"
#include "reports/uqrLayoutsLote.h"
#include "tiss/readers/uEnvioLoteGuiasDecoder.h"
#include "viewer/uBasePreview.h"

class TDocumentoTISS;

// The print flags of N guides: all 1 for 0 or 1 guide, else the user's
// choice in the selection dialog (all 1 when it is closed), which counts
// the Ignoradas guides that were not read apart.
TIntegerArray SelecionarGuias(int N, int Ignoradas = 0);
// Tells which guides of the lot were not read and why; nothing when none.
void AvisaGuiasIgnoradas(const QStringList &Ignoradas, int Lidas);
// Completes the guides; a database that cannot answer leaves them as the
// message has them and says so (the layouts still print).
template <typename TList>
void CorrigeOuAvisa(TList &Guias);
void AvisaCorrecaoFalhou(const QString &Motivo);

template <typename TList, typename TDecoder, TTipoGuia Tipo>
class TLoteGuiasPreview : public TBasePreview {
public:
    TLoteGuiasPreview()
    {
        for (auto &layout : TRegistroLayoutsLote::Cria(Tipo)) AddReport(std::move(layout));
    }
    void setXml(const TDocumentoTISS &aXml, const TDocumentoTISS &xmlResponse) override
    {
        TBasePreview::setXml(aXml, xmlResponse);
        TDecoder decoder;
        decoder.setXmlDocument(aXml);
        decoder.SetGuias(&FModel);
        decoder.Decode();
        FIgnoradas = decoder.GuiasIgnoradas();
    }
    const QStringList &GuiasIgnoradas() const { return FIgnoradas; }
    TList &Model() { return FModel; }

protected:
    void BindModel() override
    {
        AvisaGuiasIgnoradas(FIgnoradas, FModel.Count());
        const TIntegerArray flags = SelecionarGuias(FModel.Count(), int(FIgnoradas.size()));
        CorrigeOuAvisa(FModel);
        for (int i = 0; i < FReports.Count(); ++i)
            if (auto *layout = dynamic_cast<IqrLayoutLote<TList> *>(FReports.Items(i))) {
                layout->setIntervalo(flags);
                layout->setModel(&FModel);
            }
    }

    TList FModel;
    QStringList FIgnoradas;
};

class TGuiaSPSADTPreview
    : public TLoteGuiasPreview<TGuiaSPSADTList, TEnvioLoteGuiasSPSADTDecoder, TTipoGuia::tgSPSADT> {};
class TGuiaResumoInternacaoPreview
    : public TLoteGuiasPreview<TGuiaResumoInternacaoList, TEnvioLoteGuiasResumoInternacaoDecoder,
                               TTipoGuia::tgResumoInternacao> {};
class TGuiaHonorarioIndividualPreview
    : public TLoteGuiasPreview<TGuiaHonorarioIndividualList, TEnvioLoteGuiasHonorarioIndividualDecoder,
                               TTipoGuia::tgHonorarioIndividual> {};
class TGuiaConsultaPreview
    : public TLoteGuiasPreview<TGuiaConsultaList, TEnvioLoteGuiasConsultaDecoder, TTipoGuia::tgConsulta> {};
class TGuiaOdontoPreview
    : public TLoteGuiasPreview<TGuiaOdontoList, TEnvioLoteGuiasOdontoDecoder, TTipoGuia::tgOdonto> {};

struct TLoteGuiasPreviewFactory {
    // The preview of the lot's guide type; null for any other answer of the
    // guide-type probe, and for a type whose layouts are not registered
    // (the message is then shown as foreign XML).
    static std::unique_ptr<IPreviewStrategy> NewLoteGuiasPreview(const TDocumentoTISS &aXml);
};

template <typename TList>
void CorrigeOuAvisa(TList &Guias)
{
    try {
        TCorrigeImpressaoService::CorrigeGuia(Guias);
    } catch (const std::exception &e) {
        AvisaCorrecaoFalhou(MensagemDe(e));
    }
}
