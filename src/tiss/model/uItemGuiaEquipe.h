/*
 * Adds the professional team to a guide item; Clear and Assign handle the TItemGuia part first,
 * then Equipe.
 */
#pragma once
// A procedure item with its professional team.

#include "tiss/model/uItemGuia.h"
#include "tiss/model/uMembroEquipeList.h"

class TItemGuiaEquipe : public TItemGuia {
public:
    void Clear() override
    {
        TItemGuia::Clear();
        Equipe.Clear();
    }
    void Assign(const TItemGuiaEquipe &Source)
    {
        TItemGuia::Assign(Source);
        Equipe.Assign(Source.Equipe);
    }

    TMembroEquipeList Equipe;
};
