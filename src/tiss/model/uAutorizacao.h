#pragma once
// An insurer's answer to a procedure request or to an authorisation status
// request (SP/SADT, admission, extension or dental), or the error it sent in
// its place (MensagemErro).

#include "platform/Currency.h"
#include "tiss/model/uAnexo.h"
#include "tiss/model/uBeneficiario.h"
#include "tiss/model/uMotivoGlosaList.h"
#include "tiss/model/uPrestadorServico.h"
#include "tiss/model/uProcedimento.h"
#include "tiss/model/uTypedList.h"

#include <QDate>

class TItemAutorizacao {
public:
    virtual ~TItemAutorizacao() = default;
    virtual void Clear() { *this = TItemAutorizacao(); }
    void Assign(const TItemAutorizacao &Source) { *this = Source; }

    int Sequencia = 0;
    TProcedimento Procedimento;
    // Quantities as the answer gives them, decimals kept.
    Currency QuantidadeSolicitada;
    Currency QuantidadeAutorizada;
    Currency ValorSolicitado;
    Currency ValorAutorizado;
    int OpcaoFabricante = 0;
    QString RegistroANVISA;
    QString CodigoFabricante;
    QString AutorizacaoFuncionamento;
    TCopiaPropria<TMotivoGlosaList> Glosas;
    QString CodDente;
    QString CodRegiao;
    QString Face;
    Currency QuantidadeUS;   // decimal in the schemas
    Currency ValorFranquia;
    bool Autorizado = false;
};

class TItemAutorizacaoList : public TTypedList<TItemAutorizacao> {};

class TAutorizacao {
public:
    virtual ~TAutorizacao() = default;
    virtual void Clear() { *this = TAutorizacao(); }
    void Assign(const TAutorizacao &Source) { *this = Source; }

    int RegistroANS = 0;
    QString NumeroGuiaPrestador;
    QString NumeroGuiaOperadora;
    QDate DataAutorizacao;
    QString Senha;
    QDate DataValidadeSenha;
    int AusenciaCodValidacao = 0;
    QString CodValidacao;
    int TipoEtapaAutorizacao = 0;
    TBeneficiario Beneficiario;
    TPrestadorServico Contratado;
    int StatusSolicitacao = 0;
    TCopiaPropria<TMotivoGlosaList> Glosas;
    TCopiaPropria<TItemAutorizacaoList> ProcedimentosAutorizados;
    QString Observacao;
    TAnexoQuimioterapia AnexoQuimioterapia;
    TAnexoRadioterapia AnexoRadioterapia;
    QDate DataProvavelInternacao;
    int DiariasAutorizadas = 0;
    QString AcomodacaoAutorizada;
    QString Justificativa;
    int CoberturaEspecial = 0;
    // The error the insurer answered with instead of an authorisation; empty otherwise.
    TMotivoGlosa MensagemErro;
};
