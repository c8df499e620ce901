/*
 * Adds to the shared SP/SADT guide what a guide of kind "A" needs of its own: three annexes, a
 * number series and checks for its dates, password and total. OpenDetails loads the shared parts
 * and then the annexes, whose rows the Dataset accessors hand out. The checks pass the guide and a
 * column name to RegrasGuia and return its text.
 */
#include "models/udmGuiaSPSADT_A.h"

#include "models/uRegrasGuia.h"
#include "models/udmAnexoOPME.h"
#include "models/udmAnexoQui.h"
#include "models/udmAnexoRad.h"

namespace R = RegrasGuia;

TdmGuiaSPSADT_A::TdmGuiaSPSADT_A(QObject *parent)
    : TdmGuiaSPSADTBase(QStringLiteral("A"), QStringLiteral("Esta guia deveria ser de SP/SADT - Autorização"), parent),
      FAnexos(this)
{
}

TdmGuiaSPSADT_A::~TdmGuiaSPSADT_A() = default;

Dataset &TdmGuiaSPSADT_A::DatasetAnexosQuimio() const { return FAnexos->Quimio->DataSet(); }
Dataset &TdmGuiaSPSADT_A::DatasetAnexosRadio() const { return FAnexos->Radio->DataSet(); }
Dataset &TdmGuiaSPSADT_A::DatasetAnexosOPME() const { return FAnexos->OPME->DataSet(); }

void TdmGuiaSPSADT_A::OpenDetails()
{
    // The base goes first, so the shared details are opened before the annexes.
    TdmGuiaSPSADTBase::OpenDetails();
    FAnexos->Abre(R::Chave(*this, QStringLiteral("ID_GUIA")));
}

QString TdmGuiaSPSADT_A::NewNumeroGuia() { return NumeroDaSerie<TmdlNumeroGuiaSPSADT_A>(); }

QString TdmGuiaSPSADT_A::CheckDATA_SOLICITACAO()
{
    return R::DataPositiva(*this, QStringLiteral("DATA_SOLICITACAO"), QStringLiteral("Data da Solicitação é obrigatório"));
}

QString TdmGuiaSPSADT_A::CheckDATA_AUTORIZACAO()
{
    // Keep the %WTWARNING% marker when rewording; the DATA_SOLICITACAO message has none.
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
