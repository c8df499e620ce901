#pragma once
// What the readers of the insurer's answers share: the reasons of a denial
// in each of the schemas' shapes, the error an answer carries in place of
// its result, and the factory of a reader family with one class for every
// version.

#include "tiss/model/uMotivoGlosaList.h"
#include "tiss/readers/uXMLReaderBase.h"

// A reader factory whose two class functions give the one class the family has.
#define VELMORANTE_FABRICA_LEITOR(Fabrica, Funcao, Abstrata, Concreta)                                               \
    struct Fabrica {                                                                                                 \
        static std::unique_ptr<Abstrata> Funcao(const TStrategyContext &c) { return std::make_unique<Concreta>(c); } \
        static std::unique_ptr<Abstrata> Funcao(const TStrategyContext &c, Abstrata::Modelo *aModel, bool ClearModel, \
                                                pugi::xml_node aNode)                                                \
        {                                                                                                            \
            return ComSetup(Funcao(c), aModel, ClearModel, aNode);                                                   \
        }                                                                                                            \
    }

namespace LeitoresResposta {

// A ct_motivoGlosa (codigoGlosa, descricaoGlosa) into the reason, or, when
// the node is itself a codigoGlosa, its code with the text the glosa table
// gives it.
void MotivoGlosa(pugi::xml_node aNo, TMotivoGlosa &m);
// The reasons under a container, in document order, whichever shape the
// version writes: motivoNegativa children (every child in 3.02.00),
// codigoGlosa children (from 4.00.00), or a repeated ct_motivoGlosa
// element of its own name (the dental items of 3.02.02 to 3.05.00, passed
// as aRepetido with its first occurrence).
void MotivosNegativa(pugi::xml_node aContainer, TMotivoGlosaList &aLista, int aVersao);
void MotivosRepetidos(pugi::xml_node aPrimeiro, TMotivoGlosaList &aLista);
// The error an answer holds in place of its result: its mensagemErro
// (ct_motivoGlosa) or its bare codigoGlosa (the 4.00.00 form); false when
// it holds neither.
bool MensagemErro(pugi::xml_node aPai, TMotivoGlosa &m);

} // namespace LeitoresResposta
