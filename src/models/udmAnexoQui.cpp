#include "models/udmAnexoQui.h"

#include "models/uAnexoUtil.h"
#include "models/udmItensAnexoQuimio.h"

using namespace AnexoUtil;

TdmAnexoQui::TdmAnexoQui(QObject *parent) : TdmAnexoDiagnostico(QStringLiteral("QUI"), parent)
{
    FItensModel = new TdmItensAnexoQuimio(this);
    SetItens(FItensModel);
}

Dataset &TdmAnexoQui::DatasetItensQuimio() const { return FItensModel->DataSet(); }

QString TdmAnexoQui::CheckPeso()
{
    return Numero(*this, QStringLiteral("AS_PESO")) < Currency() ? QStringLiteral("Peso inválido") : QString();
}

QString TdmAnexoQui::CheckAltura()
{
    return Numero(*this, QStringLiteral("AS_ALTURA")) < Currency() ? QStringLiteral("Altura inválida") : QString();
}

QString TdmAnexoQui::CheckSuperficie()
{
    return Numero(*this, QStringLiteral("AS_SUPERFICIE_CORPORAL")) < Currency()
               ? QStringLiteral("Superfície Corporal inválida")
               : QString();
}

QString TdmAnexoQui::CheckTipoQuimioterapia()
{
    return Inteiro(*this, QStringLiteral("DIAG_TIPO_QUIMIO")) < 1 ? QStringLiteral("Tipo Quimioterapia inválido")
                                                                   : QString();
}

QString TdmAnexoQui::CheckPlanoTerapeutico()
{
    return Texto(*this, QStringLiteral("DIAG_PLANO_TERAPEUTICO")).trimmed().isEmpty()
               ? QStringLiteral("Plano Terapeutico é obrigatório")
               : QString();
}

QString TdmAnexoQui::CheckCicloQuantidade()
{
    return Inteiro(*this, QStringLiteral("QUI_NUMERO_CICLOS")) < 0 ? QStringLiteral("Número de Ciclos inválido")
                                                                    : QString();
}

QString TdmAnexoQui::CheckCicloAtual()
{
    return Inteiro(*this, QStringLiteral("QUI_CICLO_ATUAL")) < 0 ? QStringLiteral("Ciclo Atual inválido") : QString();
}

QString TdmAnexoQui::CheckCicloIntervalo()
{
    return Inteiro(*this, QStringLiteral("QUI_INTERVALO_CICLOS")) < 0
               ? QStringLiteral("Intervalo entre Ciclos inválido")
               : QString();
}
