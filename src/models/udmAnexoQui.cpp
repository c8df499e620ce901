/*
 * Holds a chemotherapy annex with its drugs and checks its fields one at a time. Each check
 * returns an empty text when the value is accepted and the message to show otherwise. The measures
 * and most cycle fields go through Recusa, which tests the sign and then asks RecusaDaMensagem
 * about the message element; the type and the plan are tested on their own.
 */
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

QString TdmAnexoQui::Recusa(const char *Coluna, const char *Negativo, QStringView Pai, QStringView Elemento)
{
    const QString coluna = QString::fromLatin1(Coluna);
    // Zero is not refused here: -1 in AS_PESO gives "Peso inválido", while 0 goes on to the
    // element's own test below. The texts are read as UTF-8 because they carry accents; the column
    // names are plain ASCII.
    if (Numero(*this, coluna) < Currency()) return QString::fromUtf8(Negativo);
    return RecusaDaMensagem(*this, Inteiro(*this, FChave), u"anexoSolicitacaoQuimio", Pai, Elemento, coluna);
}

QString TdmAnexoQui::CheckPeso()
{
    return Recusa("AS_PESO", "Peso inválido", u"dadosComplementaresBeneficiario", u"peso");
}

QString TdmAnexoQui::CheckAltura()
{
    return Recusa("AS_ALTURA", "Altura inválida", u"dadosComplementaresBeneficiario", u"altura");
}

QString TdmAnexoQui::CheckSuperficie()
{
    return Recusa("AS_SUPERFICIE_CORPORAL", "Superfície Corporal inválida", u"dadosComplementaresBeneficiario",
                  u"superficieCorporal");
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
    return Recusa("QUI_NUMERO_CICLOS", "Número de Ciclos inválido", {}, u"numeroCiclos");
}

QString TdmAnexoQui::CheckCicloAtual()
{
    return Recusa("QUI_CICLO_ATUAL", "Ciclo Atual inválido", {}, u"cicloAtual");
}

QString TdmAnexoQui::CheckDiasCicloAtual()
{
    // Calls RecusaDaMensagem directly, so a negative number of days has no message of its own
    // here.
    return RecusaDaMensagem(*this, Inteiro(*this, FChave), u"anexoSolicitacaoQuimio", {}, u"diasCicloAtual",
                            QStringLiteral("DIAS_CICLO_ATUAL"));
}

QString TdmAnexoQui::CheckCicloIntervalo()
{
    return Recusa("QUI_INTERVALO_CICLOS", "Intervalo entre Ciclos inválido", {}, u"intervaloCiclos");
}
