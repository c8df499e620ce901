/*
 * Ties the shared item handling to the OPME tables and adds the checks of this kind of item.
 * Quantity and value are tested against the message element that will carry them.
 */
#include "models/udmItensAnexoOPME.h"

using namespace AnexoUtil;

TdmItensAnexoOPME::TdmItensAnexoOPME(QObject *parent)
    : TdmItensAnexoBase(QStringLiteral("OPME"), QStringLiteral("IO"), QStringLiteral("ID_GUIA"), parent)
{
}

QString TdmItensAnexoOPME::CheckOpcaoFabricante()
{
    // Options start at 1, so 0 counts as not chosen.
    return Inteiro(*this, QStringLiteral("OPCAO_FABRICANTE")) < 1 ? QStringLiteral("Opção Fabricante é obrigatório")
                                                                   : QString();
}

QString TdmItensAnexoOPME::CheckQuantidade()
{
    // The path names the element's parent below the annex, and must follow the message's
    // structure.
    return RecusaDaMensagem(u"anexoSolicitacaoOPME", u"opmeSolicitadas/opmeSolicitada", u"quantidadeSolicitada",
                            QStringLiteral("QUANTIDADE"));
}

QString TdmItensAnexoOPME::CheckValor()
{
    return RecusaDaMensagem(u"anexoSolicitacaoOPME", u"opmeSolicitadas/opmeSolicitada", u"valorSolicitado",
                            QStringLiteral("VALOR"));
}
