#pragma once
// The printed forms of the insurer's authorisations: the answer to a
// procedure request and the answer to an authorisation status request, for
// a service, an admission, an extension or a dental treatment. An error
// answer prints its code and text among the answer's denials.

#include "reports/layouts/uqrLayoutResposta.h"
#include "tiss/model/uAutorizacao.h"

// Which authorisation boxes a medical form prints after the provider's.
enum class TDadosAutorizacao { Base, Internacao, Prorrogacao };

class TqrRespostaSolicitacao : public layout::TqrLayoutResposta<TAutorizacao> {
protected:
    TqrRespostaSolicitacao(TDadosAutorizacao Dados, const QString &Titulo);
    int Contagem(const TAutorizacao &m) const override { return m.ProcedimentosAutorizados.Count(); }
};

class TqrRespostaSolicitacaoServico : public TqrRespostaSolicitacao {
public:
    TqrRespostaSolicitacaoServico();
};
class TqrRespostaSolicitacaoInternacao : public TqrRespostaSolicitacao {
public:
    TqrRespostaSolicitacaoInternacao();
};
class TqrRespostaSolicitacaoProrrogacao : public TqrRespostaSolicitacao {
public:
    TqrRespostaSolicitacaoProrrogacao();
};
// The status answers print the base's authorisation boxes whatever their kind.
class TqrSituacaoAutorizacaoServico : public TqrRespostaSolicitacao {
public:
    TqrSituacaoAutorizacaoServico();
};
class TqrSituacaoAutorizacaoInternacao : public TqrRespostaSolicitacao {
public:
    TqrSituacaoAutorizacaoInternacao();
};
class TqrSituacaoAutorizacaoProrrogacao : public TqrRespostaSolicitacao {
public:
    TqrSituacaoAutorizacaoProrrogacao();
};

class TqrRespostaSolicitacaoOdonto : public layout::TqrLayoutResposta<TAutorizacao> {
public:
    TqrRespostaSolicitacaoOdonto();

protected:
    explicit TqrRespostaSolicitacaoOdonto(const QString &Titulo);
    int Contagem(const TAutorizacao &m) const override { return m.ProcedimentosAutorizados.Count(); }
};
class TqrSituacaoAutorizacaoOdonto : public TqrRespostaSolicitacaoOdonto {
public:
    TqrSituacaoAutorizacaoOdonto();
};
