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
    // The body text (the field of the subclass), embedded as it is.
    virtual QString &Corpo() = 0;

protected:
    void PreencherCorpo() override;
    virtual bool ExisteNaVersao(int) const { return true; }

private:
    QString FElemento;
};
