#include "exchange/uProcedimentosExecutadosDatasetReader.h"

void TProcedimentosExecutadosDatasetReader320::Read(Dataset &DSItensGuia, Dataset &DSEquipe)
{
    TItemGuiaEquipeList &lista = Alvo();
    lista.Clear();
    if (!DSItensGuia.Active()) return;
    DSItensGuia.SetFiltered(false);
    DSItensGuia.SetFilter(QStringLiteral("TipoDespesa = 0"));
    DSItensGuia.SetFiltered(true);
    for (DSItensGuia.First(); !DSItensGuia.Eof(); DSItensGuia.Next()) {
        FItemGuiaEquipeDatasetReader.setItemGuiaEquipe(lista.Add());
        FItemGuiaEquipeDatasetReader.Read(DSItensGuia, DSEquipe);
    }
}
