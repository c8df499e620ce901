#include "ui/uMensagemKind.h"

#include "core/uMensagemValidacao.h"

TMessageKind ClassificaMensagem(const QString &aMessage, QString *aText)
{
    const TMensagemValidacao m = LerMensagemValidacao(aMessage);
    if (aText) *aText = m.Texto;
    switch (m.Tipo) {
    case TTipoMensagem::tmNenhuma: return TMessageKind::mkNone;
    case TTipoMensagem::tmInformacao: return TMessageKind::mkInfo;
    case TTipoMensagem::tmAviso: return TMessageKind::mkWarning;
    case TTipoMensagem::tmErro: return TMessageKind::mkError;
    }
    return TMessageKind::mkError;
}
