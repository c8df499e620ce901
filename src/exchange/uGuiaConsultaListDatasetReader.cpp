/*
 * Empties the list, then adds and fills one guide per row. A closed or empty guide table raises,
 * with the list already cleared.
 */
#include "exchange/uGuiaConsultaListDatasetReader.h"

#include "exchange/uGuiaDatasetReader.h"

void TGuiaConsultaListDatasetReader320::Read(Dataset &DSGuia, Dataset &DSItensGuia)
{
    TGuiaConsultaList &lista = Alvo();
    lista.Clear();
    ExigeGuiaCorrente(DSGuia);
    for (LeituraDS::IrAoPrimeiro(DSGuia); !DSGuia.Eof(); DSGuia.Next()) {
        FGuiaConsultaDatasetReader.setGuiaConsulta(lista.Add());
        FGuiaConsultaDatasetReader.Read(DSGuia, DSItensGuia);
    }
}
