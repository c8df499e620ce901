/*
 * Rebuilds the procedure list from a guide's item rows, one entry per row.
 */
#include "exchange/uProcedimentosExecutadosDatasetReader.h"

void TProcedimentosExecutadosDatasetReader320::Read(Dataset &DSItensGuia, Dataset &DSEquipe)
{
    TItemGuiaEquipeList &lista = Alvo();
    lista.Clear();
    // The list is already empty here, so a closed dataset yields no procedures, not those of the
    // previous guide.
    if (!DSItensGuia.Active()) return;
    LeituraDS::Filtrar(DSItensGuia, QStringLiteral("TipoDespesa = 0"));
    for (; !DSItensGuia.Eof(); DSItensGuia.Next()) {
        FItemGuiaEquipeDatasetReader.setItemGuiaEquipe(lista.Add());
        FItemGuiaEquipeDatasetReader.Read(DSItensGuia, DSEquipe);
    }
}
