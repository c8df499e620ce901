/*
 * Wraps a ready body in its two elements and guards the message with a version check. GetMensagem
 * runs ExigeVersao before the base class builds the message, so a transaction that the version
 * lacks raises instead of giving a text.
 */
#include "tiss/writers/uCorpoSolicitacaoEncoder.h"

#include "platform/Errors.h"
#include "tiss/model/uVersaoTISS.h"

TCorpoSolicitacaoEncoder::TCorpoSolicitacaoEncoder(const TStrategyContext &StrategyContext, const QString &TipoTransacao,
                                                   const QString &Elemento)
    : TMensagemTISSEncoder(StrategyContext), FElemento(Elemento)
{
    FStrategyContext.SetMensagem(TipoTransacao);
}

void TCorpoSolicitacaoEncoder::ExigeVersao() const
{
    // Converted before the test because the conversion itself raises on a code that is no version,
    // even when ExisteNaVersao would return true.
    const QString versao = VersaoTISSTexto(FStrategyContext.FVersao);
    if (!ExisteNaVersao(FStrategyContext.FVersao))
        throw EVelmorante(QStringLiteral("A transação %1 não existe na versão TISS %2.").arg(FStrategyContext.FMensagem, versao));
}

QString TCorpoSolicitacaoEncoder::GetMensagem()
{
    ExigeVersao();
    return TMensagemTISSEncoder::GetMensagem();
}

void TCorpoSolicitacaoEncoder::PreencherCorpo()
{
    FXML.OpenTag(QStringLiteral("ans:prestadorParaOperadora"));
    FXML.OpenTag(QStringLiteral("ans:") + FElemento);
    // Goes in without escaping, so Corpo() has to hold well-formed XML already.
    FXML.Append(Corpo());
    FXML.CloseTag(QStringLiteral("ans:") + FElemento);
    FXML.CloseTag(QStringLiteral("ans:prestadorParaOperadora"));
}
