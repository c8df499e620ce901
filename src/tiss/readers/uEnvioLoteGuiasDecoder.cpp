/*
 * Fills the caller's typed list from a lot's guides, one child element of guiasTISS at a time, in
 * document order. Decode finds the container through GuiasTISS, makes one reader for the whole lot
 * and lets DoTipo choose between reading a child and noting it in FGuiasIgnoradas. SetGuias must
 * come first: it supplies the list and empties it, while Decode only adds.
 */
#include "tiss/readers/uEnvioLoteGuiasDecoder.h"

#include "tiss/readers/uDocumentoTISS.h"
#include "tiss/readers/uErrosLeitura.h"
#include "tiss/readers/uIdentificadorMensagem.h"
#include "tiss/readers/uXmlReaderUtils.h"

pugi::xml_node TEnvioLoteGuiasBaseDecoder::GuiasTISS() const
{
    if (!FXmlDocument) throw EVelmorante(QStringLiteral("System Error: FXmlDocument not assigned"));
    const pugi::xml_node ppo = FilhoObrigatorio(FXmlDocument->Raiz(), "prestadorParaOperadora");
    return Filho(FilhoObrigatorio(ppo, "loteGuias"), "guiasTISS");
}

bool TEnvioLoteGuiasBaseDecoder::DoTipo(pugi::xml_node aGuia, const char *aNomeTipo, int aPosicao)
{
    if (TemNomeLocal(aGuia, aNomeTipo)) return true;
    FGuiasIgnoradas << QStringLiteral("Guia %1 (%2) não é do tipo do lote (%3) e não foi lida.")
                           .arg(aPosicao)
                           .arg(QString::fromUtf8(aGuia.name()), QString::fromUtf8(aNomeTipo));
    return false;
}

template <typename TList, typename TReader, std::unique_ptr<TReader> (*NovoReader)(const TStrategyContext &),
          TTipoGuia Tipo>
void TEnvioLoteGuiasDecoderDe<TList, TReader, NovoReader, Tipo>::Decode()
{
    if (!FGuias) throw EVelmorante(QStringLiteral("System Error: %1 not assigned").arg(QLatin1String(NomeListaAusente())));
    // Cleared before the lookup that can raise, so notes from an earlier Decode do not outlast a
    // failed one.
    FGuiasIgnoradas.clear();
    const pugi::xml_node guias = GuiasTISS();
    // A lot without guiasTISS is no error: the list gets nothing.
    if (!guias) return;
    const std::unique_ptr<TReader> reader = NovoReader(FStrategyContext);
    const TTextosRepartidos repartidos;
    const char *nomeTipo = TIdentificadorMensagem::NomeElementoGuia(Tipo);
    int posicao = 0;
    for (pugi::xml_node g = guias.first_child(), proxima; g; g = proxima) {
        // Taken before the body runs, since LiberaLido may free g and its sibling link with it.
        proxima = g.next_sibling();
        if (g.type() != pugi::node_element) continue;
        // The position counts elements, ignored guides included, but not comments or blanks: for
        // guide, comment, foreign guide, the note says 2.
        if (!DoTipo(g, nomeTipo, ++posicao)) continue;
        reader->Read(FGuias->Add(), g, true);
        LiberaLido(FStrategyContext, g);
    }
}

// Decode's body is visible only here, so each guide type needs its instantiation, with the same
// arguments as its alias in the header, or its decoder will not link.
template class TEnvioLoteGuiasDecoderDe<TGuiaSPSADTList, TAbstractGuiaSPSADTXMLReader,
                                        &TGuiaSPSADTXMLReaderFactory::NewGuiaSPSADTXMLReader, TTipoGuia::tgSPSADT>;
template class TEnvioLoteGuiasDecoderDe<TGuiaConsultaList, TAbstractGuiaConsultaXMLReader,
                                        &TGuiaConsultaXMLReaderFactory::NewGuiaConsultaXMLReader, TTipoGuia::tgConsulta>;
template class TEnvioLoteGuiasDecoderDe<TGuiaResumoInternacaoList, TAbstractGuiaResumoInternacaoXMLReader,
                                        &TGuiaResumoInternacaoXMLReaderFactory::NewGuiaResumoInternacaoXMLReader,
                                        TTipoGuia::tgResumoInternacao>;
template class TEnvioLoteGuiasDecoderDe<TGuiaHonorarioIndividualList, TAbstractGuiaHonorarioIndividualXMLReader,
                                        &TGuiaHonorarioIndividualXMLReaderFactory::NewGuiaHonorarioIndividualXMLReader,
                                        TTipoGuia::tgHonorarioIndividual>;
template class TEnvioLoteGuiasDecoderDe<TGuiaOdontoList, TAbstractGuiaOdontoXMLReader,
                                        &TGuiaOdontoXMLReaderFactory::NewGuiaOdontoXMLReader, TTipoGuia::tgOdonto>;
