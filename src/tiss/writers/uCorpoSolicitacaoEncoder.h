#pragma once
// Base of the encoders of the requests other than guides: the ready body
// text inside ans:prestadorParaOperadora and its one element, under the
// transaction type the encoder sets on its own copy of the context.

#include "tiss/writers/uBaseEncoder.h"

class TCorpoSolicitacaoEncoder : public TMensagemTISSEncoder {
public:
    TCorpoSolicitacaoEncoder(const TStrategyContext &StrategyContext, const QString &TipoTransacao, const QString &Elemento);

    // Raises EVelmorante "Versão inválida" for a code that is no version, and
    // a message naming the transaction and the version when that version has
    // no such transaction.
    void ExigeVersao() const;
    QString GetMensagem() override;

protected:
    void PreencherCorpo() override;
    // The body text, embedded as it is.
    virtual const QString &Corpo() const = 0;
    virtual bool ExisteNaVersao(int) const { return true; }

private:
    QString FElemento;
};
