/*
 * Pairs one professional with a degree of participation in an item; Clear and Assign cover both,
 * using Profissional's own methods for the nested part.
 */
#pragma once
// A member of the professional team of an item.

#include "tiss/model/uPrestadorServico.h"

#include <QString>

class TMembroEquipe {
public:
    virtual ~TMembroEquipe() = default;
    virtual void Clear()
    {
        GrauParticipacao.clear();
        Profissional.Clear();
    }
    void Assign(const TMembroEquipe &Source)
    {
        GrauParticipacao = Source.GrauParticipacao;
        Profissional.Assign(Source.Profissional);
    }

    QString GrauParticipacao;
    TPrestadorServico Profissional;
};
