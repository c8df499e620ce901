/*
 * Turns each shape of denial reason into a TMotivoGlosa. The list functions decide which elements
 * count and hand each one to MotivoGlosa, which tells a bare code from a full reason by the name
 * of the node.
 */
#include "tiss/readers/uLeitoresResposta.h"

#include "tiss/readers/uCortesVersaoLeitura.h"
#include "tiss/readers/uTabelaGlosas.h"

namespace LeitoresResposta {

void MotivoGlosa(pugi::xml_node aNo, TMotivoGlosa &m)
{
    if (TemNomeLocal(aNo, "codigoGlosa")) {
        m.Codigo = LerTexto(aNo);
        m.Descricao = DescricaoGlosaTISS(m.Codigo);
        return;
    }
    const TFilhosXML n(aNo);
    m.Codigo = LerTexto(Filho(n, "codigoGlosa"));
    m.Descricao = LerTexto(Filho(n, "descricaoGlosa"));
}

void MotivosNegativa(pugi::xml_node aContainer, TMotivoGlosaList &aLista, int aVersao)
{
    const bool porNome = CortesLeitura::motivosNegativaPorNome(aVersao);
    for (pugi::xml_node c = aContainer.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        if (porNome && !TemNomeLocal(c, "motivoNegativa") && !TemNomeLocal(c, "codigoGlosa")) continue;
        MotivoGlosa(c, *aLista.Add());
    }
}

void MotivosRepetidos(pugi::xml_node aPrimeiro, TMotivoGlosaList &aLista)
{
    // The first occurrence supplies the name to match, so siblings of another name in between are
    // skipped and do not end the run.
    const char *nome = NomeLocalDoNo(aPrimeiro);
    for (pugi::xml_node c = aPrimeiro; c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element || !TemNomeLocal(c, nome)) continue;
        MotivoGlosa(c, *aLista.Add());
    }
}

bool MensagemErro(pugi::xml_node aPai, TMotivoGlosa &m)
{
    pugi::xml_node e = Filho(aPai, "mensagemErro");
    // mensagemErro wins when both are present; m is left untouched when neither is.
    if (!e) e = Filho(aPai, "codigoGlosa");
    if (!e) return false;
    MotivoGlosa(e, m);
    return true;
}

} // namespace LeitoresResposta
