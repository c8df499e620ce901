/*
 * Chooses the preview for a lot of annexes by the annex kind probed in the message, and turns a
 * decoded list of initial dental situations into the records its layout prints, one per annex in
 * list order.
 */
#include "viewer/uLoteAnexosPreview.h"

#include "tiss/readers/uIdentificadorMensagem.h"

std::vector<TCursorSituacaoInicial> TqrAnexoSituacaoInicialLista::Registros() const
{
    std::vector<TCursorSituacaoInicial> out;
    if (!FModel) return out;
    for (int i = 0; i < FModel->Count(); ++i) {
        const TSituacaoInicial &s = *(*FModel)[i];
        TCursorSituacaoInicial c;
        // A pointer into the model, not a copy: the list given to setModel must outlive the
        // records returned here.
        c.Situacao = &s;
        c.RegistroANS = s.RegistroANS;
        c.NomeSocial = s.Beneficiario.NomeSocial;
        c.Nome = s.Beneficiario.Nome;
        c.NumeroCarteira = s.Beneficiario.NumeroCarteira;
        out.push_back(std::move(c));
    }
    return out;
}

std::unique_ptr<IPreviewStrategy> TLoteAnexosPreviewFactory::NewLoteAnexosPreview(const TDocumentoTISS &aXml)
{
    switch (TIdentificadorMensagem::TipoAnexo(aXml)) {
    case TTipoAnexo::taOdonto: return std::make_unique<TAnexoSituacaoInicialPreview>();
    case TTipoAnexo::taRadioterapia: return std::make_unique<TAnexoRadioterapiaPreview>();
    case TTipoAnexo::taQuimioterapia: return std::make_unique<TAnexoQuimioterapiaPreview>();
    case TTipoAnexo::taOPME: return std::make_unique<TAnexoOrteseProteseMedicamentoPreview>();
    case TTipoAnexo::taNull: break;
    }
    return nullptr;
}
