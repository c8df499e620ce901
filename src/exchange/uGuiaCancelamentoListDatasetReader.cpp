/*
 * Refills the target list with one entry per table row. The list is cleared before the table is
 * checked, so a closed table leaves it empty and raises nothing.
 */
#include "exchange/uGuiaCancelamentoListDatasetReader.h"

void TGuiaCancelamentoListDatasetReader320::Read(Dataset &DSGuia)
{
    TGuiaCancelamentoList &lista = Alvo();
    lista.Clear();
    if (!DSGuia.Active()) return;
    for (LeituraDS::IrAoPrimeiro(DSGuia); !DSGuia.Eof(); DSGuia.Next()) {
        TGuiaCancelamento *g = lista.Add();
        g->NumeroGuiaPrestador = LeituraDS::Texto(DSGuia, QStringLiteral("NumeroGuiaPrestador"));
        g->NumeroGuiaOperadora = LeituraDS::Texto(DSGuia, QStringLiteral("NumeroGuiaOperadora"));
    }
}
