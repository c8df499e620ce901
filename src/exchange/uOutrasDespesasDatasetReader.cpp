/*
 * Rebuilds the expense list from a guide's item rows, adding one entry per filtered row and
 * letting a single row reader, pointed at each new entry in turn, fill it.
 */
#include "exchange/uOutrasDespesasDatasetReader.h"

void TOutrasDespesasDatasetReader320::Read(Dataset &DSItensGuia)
{
    TItemDespesaList &lista = Alvo();
    lista.Clear();
    if (!DSItensGuia.Active()) return;
    LeituraDS::Filtrar(DSItensGuia, QStringLiteral("TipoDespesa <> 0"));
    for (; !DSItensGuia.Eof(); DSItensGuia.Next()) {
        FItemDespesaDatasetReader.setItemDespesa(lista.Add());
        FItemDespesaDatasetReader.Read(DSItensGuia);
    }
}
