#include "exchange/uGuiaDatasetReader.h"

using namespace LeituraDS;

void ExigeGuiaCorrente(const Dataset &DSGuia)
{
    if (!DSGuia.Active() || DSGuia.IsEmpty() || DSGuia.Eof())
        throw EVelmorante(QStringLiteral("O arquivo de guias está vazio"));
}

void LerCabecalhoGuia(const Dataset &ds, TGuia &g, TBeneficiarioDatasetReader &Beneficiario)
{
    g.RegistroANS = Inteiro(ds, QStringLiteral("DESTINO.REGISTROANS"));
    g.NumeroGuiaPrestador = Aparado(ds, QStringLiteral("NumeroGuiaPrestador"));
    g.NumeroGuiaOperadora = Aparado(ds, QStringLiteral("NumeroGuiaOperadora"));
    g.AusenciaCodValidacao = Inteiro(ds, QStringLiteral("AusenciaCodValidacao"));
    g.CodValidacao = Aparado(ds, QStringLiteral("CodValidacao"));
    Beneficiario.setBeneficiario(&g.Beneficiario);
    Beneficiario.Read(ds);
}
