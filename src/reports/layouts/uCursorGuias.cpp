/*
 * Treats the teams of all procedures as one list: with teams of 2 and 3, index 3 is the second
 * team's second member.
 */
#include "reports/layouts/uCursorGuias.h"

int ContarEquipe(const TItemGuiaEquipeList &Procedimentos)
{
    int n = 0;
    for (const TItemGuiaEquipe *p : Procedimentos) n += p->Equipe.Count();
    return n;
}

const TMembroEquipe *MembroDaEquipe(const TItemGuiaEquipeList &Procedimentos, int Indice)
{
    for (const TItemGuiaEquipe *p : Procedimentos) {
        if (Indice < p->Equipe.Count()) return p->Equipe[Indice];
        Indice -= p->Equipe.Count();
    }
    return nullptr;
}
