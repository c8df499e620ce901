/*
 * Rebuilds the member list from the team rows, reusing one provider reader for each member.
 */
#include "exchange/uMembroEquipeListDatasetReader.h"

void TMembroEquipeListDatasetReader320::Read(Dataset &DSEquipe)
{
    TMembroEquipeList &lista = Alvo();
    lista.Clear();
    // The list is cleared before this test, so a closed dataset leaves no members from an earlier
    // read.
    if (!DSEquipe.Active()) return;
    for (LeituraDS::IrAoPrimeiro(DSEquipe); !DSEquipe.Eof(); DSEquipe.Next()) {
        TMembroEquipe *m = lista.Add();
        m->GrauParticipacao = LeituraDS::Texto(DSEquipe, QStringLiteral("GrauParticipacao"));
        FPrestadorServicoDatasetReader.setPrestadorServico(&m->Profissional);
        FPrestadorServicoDatasetReader.Read(DSEquipe, QStringLiteral("ME_"));
    }
}
