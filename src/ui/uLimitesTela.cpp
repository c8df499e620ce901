/*
 * Builds the check that an edit screen runs on a field's value: the rule of the record's message
 * comes first, then the general TISS limit if that found nothing. An empty result means no
 * refusal.
 */
#include "ui/uLimitesTela.h"

#include "tiss/xml/uCamposMensagem.h"
#include "tiss/xml/uLimitesTISS.h"

TLimiteCampo LimitesDaMensagem(std::function<TContextoMensagem()> Contexto)
{
    return [Contexto = std::move(Contexto)](const TFieldDecl &Campo, const QString &Legenda, const QString &Valor) {
        // Fields of the records beside (the insurer's name, the provider's) are theirs.
        if (!Campo.source.isEmpty() && Campo.source.compare(QLatin1String("dsCadastro"), Qt::CaseInsensitive) != 0
            && Campo.kind != TFieldKind::fkDisplay)
            return QString();
        const TContextoMensagem c = Contexto();
        QString m;
        // Without a positive version the message rule is skipped, but the general limit below
        // still applies.
        if (c.Versao > 0) m = RecusaCampoMensagem(c.Tabela, c.Contexto, Campo.column, c.Versao, Valor, Legenda);
        if (m.isEmpty() && Campo.kind != TFieldKind::fkDisplay) m = RecusaLimiteTISS({}, Valor, Legenda, c.Versao);
        return m;
    };
}

TLimiteCampo LimitesDoModulo(const TdmBaseDataAccess &Modulo)
{
    // Modulo is held by reference, so it must outlive the returned check.
    return LimitesDaMensagem([&Modulo] { return ContextoDoRegistro(Modulo); });
}
