#pragma once
// Base of the decoders of the insurer's answers: the answer's body is
// operadoraParaPrestador / <container>, both required (a missing one raises
// EElementoAusente naming its path). The model is reset before anything is
// read; an error the container holds in place of the result goes to the
// model's error, and an absent result leaves the model empty.

#include "tiss/readers/uBaseDecoder.h"
#include "tiss/readers/uLeitoresResposta.h"

#include <pugixml.hpp>

class TRespostaOperadoraBaseDecoder : public TMensagemTissBaseDecoder {
protected:
    pugi::xml_node Corpo(const char *aContainer) const;
    // Raises "System Error: <campo> not assigned" when the model is missing.
    static void ExigirModelo(const void *aModelo, const char *aCampo);
    // Reads the node, when there is one, with a reader from the factory.
    template <typename TReader, typename TModel>
    void Ler(std::unique_ptr<TReader> (*aNovo)(const TStrategyContext &), TModel *aModelo, pugi::xml_node aNo) const
    {
        if (aNo) aNovo(FStrategyContext)->Read(aModelo, aNo, true);
    }
};
