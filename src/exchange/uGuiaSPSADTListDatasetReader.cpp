#include "exchange/uGuiaSPSADTListDatasetReader.h"

void TGuiaSPSADTListDatasetReader320::Read(Dataset &DSGuia, Dataset &DSItensGuia, Dataset &DSEquipe)
{
    TGuiaSPSADTList &lista = Alvo();
    lista.Clear();
    ExigeGuiaCorrente(DSGuia);
    // Each move to a guide re-opens its items and their teams.
    for (LeituraDS::IrAoPrimeiro(DSGuia); !DSGuia.Eof(); DSGuia.Next()) {
        FGuiaSPSADTDatasetReader.setGuiaSPSADT(lista.Add());
        FGuiaSPSADTDatasetReader.Read(DSGuia, DSItensGuia, DSEquipe);
    }
}
