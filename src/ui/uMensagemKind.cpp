/*
 * Splits a tagged check message into a kind and a display text: LerMensagemValidacao finds the
 * deciding tag, and one case-insensitive pattern removes those left in the text.
 */
#include "ui/uMensagemKind.h"

#include "core/uMensagemValidacao.h"

#include <QRegularExpression>

QString RemoveMarcadores(const QString &aMessage)
{
    static const QRegularExpression tags(QStringLiteral("%WT(INFO|WARNING|ERROR)%"),
                                         QRegularExpression::CaseInsensitiveOption);
    return QString(aMessage).remove(tags);
}

TMessageKind ClassificaMensagem(const QString &aMessage, QString *aText)
{
    const TMensagemValidacao m = LerMensagemValidacao(aMessage);
    // A message joined from several checks may carry the tags of the others: none reaches the screen.
    if (aText) *aText = RemoveMarcadores(m.Texto);
    switch (m.Tipo) {
    case TTipoMensagem::tmNenhuma: return TMessageKind::mkNone;
    case TTipoMensagem::tmInformacao: return TMessageKind::mkInfo;
    case TTipoMensagem::tmAviso: return TMessageKind::mkWarning;
    case TTipoMensagem::tmErro: return TMessageKind::mkError;
    }
    // Only a Tipo outside the four cases gets here, and it counts as an error.
    return TMessageKind::mkError;
}
