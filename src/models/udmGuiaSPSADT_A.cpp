#include "models/udmGuiaSPSADT_A.h"

#include "models/uRegrasGuia.h"
#include "models/udmAnexoOPME.h"
#include "models/udmAnexoQui.h"
#include "models/udmAnexoRad.h"

namespace R = RegrasGuia;

TdmGuiaSPSADT_A::TdmGuiaSPSADT_A(QObject *parent)
    : TdmGuiaSPSADTBase(QStringLiteral("A"), QStringLiteral("Esta guia deveria ser de SP/SADT - Autorização"), parent)
{
    FAnexosQuimio = new TdmAnexoQui(this);
    FAnexosRadio = new TdmAnexoRad(this);
    FAnexosOPME = new TdmAnexoOPME(this);
}

TdmGuiaSPSADT_A::~TdmGuiaSPSADT_A() = default;

Dataset &TdmGuiaSPSADT_A::DatasetAnexosQuimio() const { return FAnexosQuimio->DataSet(); }
Dataset &TdmGuiaSPSADT_A::DatasetAnexosRadio() const { return FAnexosRadio->DataSet(); }
Dataset &TdmGuiaSPSADT_A::DatasetAnexosOPME() const { return FAnexosOPME->DataSet(); }

void TdmGuiaSPSADT_A::OpenDetails()
{
    TdmGuiaSPSADTBase::OpenDetails();
    const int idGuia = R::Chave(*this, QStringLiteral("ID_GUIA"));
    FAnexosQuimio->OpenByGuia(idGuia);
    FAnexosRadio->OpenByGuia(idGuia);
    FAnexosOPME->OpenByGuia(idGuia);
}

QString TdmGuiaSPSADT_A::NewNumeroGuia() { return NumeroDaSerie<TmdlNumeroGuiaSPSADT_A>(); }

QString TdmGuiaSPSADT_A::CheckDATA_SOLICITACAO()
{
    return R::DataPositiva(*this, QStringLiteral("DATA_SOLICITACAO"), QStringLiteral("Data da Solicitação é obrigatório"));
}

QString TdmGuiaSPSADT_A::CheckDATA_AUTORIZACAO()
{
    return R::DataPositiva(*this, QStringLiteral("DATA_AUTORIZACAO"), QStringLiteral("%WTWARNING%Data de Autorização é obrigatório"));
}

QString TdmGuiaSPSADT_A::CheckSENHA_AUTORIZACAO()
{
    return R::ValorObrigatorio(*this, QStringLiteral("SENHA_AUTORIZACAO"),
                               QStringLiteral("%WTWARNING%Senha Autorização é obrigatório"));
}

QString TdmGuiaSPSADT_A::CheckTOTAL_GERAL()
{
    return R::TotalPositivo(*this, QStringLiteral("TOTAL_GERAL"), QStringLiteral("Valor zerado"));
}
