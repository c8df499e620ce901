#include "exchange/uOutrasDespesasDatasetReader.h"

void TOutrasDespesasDatasetReader320::Read(Dataset &DSItensGuia)
{
    TItemDespesaList &lista = Alvo();
    lista.Clear();
    if (!DSItensGuia.Active()) return;
    DSItensGuia.SetFiltered(false);
    DSItensGuia.SetFilter(QStringLiteral("TipoDespesa <> 0"));
    DSItensGuia.SetFiltered(true);
    for (DSItensGuia.First(); !DSItensGuia.Eof(); DSItensGuia.Next()) {
        FItemDespesaDatasetReader.setItemDespesa(lista.Add());
        FItemDespesaDatasetReader.Read(DSItensGuia);
    }
}
