#pragma once
// The insurer's statements: the payment statement (medical and dental
// forms) and the account analysis. Statement, protocol and lot numbers are
// kept as the insurer wrote them (the schemas type them as text); money and
// quantities are exact fixed point.

#include "platform/Currency.h"
#include "tiss/model/uBeneficiario.h"
#include "tiss/model/uMotivoGlosaList.h"
#include "tiss/model/uOrigemDestino.h"
#include "tiss/model/uParteOpcional.h"
#include "tiss/model/uPrestadorServico.h"
#include "tiss/model/uProcedimento.h"
#include "tiss/model/uTypedList.h"

#include <QDate>
#include <QTime>

class TDebitoCredito {
public:
    virtual ~TDebitoCredito() = default;
    virtual void Clear() { *this = TDebitoCredito(); }
    void Assign(const TDebitoCredito &Source) { *this = Source; }

    int Indicador = 0;
    int Tipo = 0;
    QString Descricao;
    Currency Valor;
};

// Debits and credits with tax totals: a total reads its stored value when
// not 0, else the sum of the items of its type (1 IRRF ... 6 CSLL).
class TDebitoCreditoList : public TTypedList<TDebitoCredito> {
public:
    void Clear();
    // Copies the items only: the stored totals stay as they were.
    void Assign(const TDebitoCreditoList &Source) { TTypedList::Assign(Source); }

    Currency TotalIRRF() const { return Soma(FTotalIRRF, 1); }
    Currency TotalISS() const { return Soma(FTotalISS, 2); }
    Currency TotalINSS() const { return Soma(FTotalINSS, 3); }
    Currency TotalPIS() const { return Soma(FTotalPIS, 4); }
    Currency TotalCOFINS() const { return Soma(FTotalCOFINS, 5); }
    Currency TotalCSLL() const { return Soma(FTotalCSLL, 6); }
    void SetTotalIRRF(Currency v) { FTotalIRRF = v; }
    void SetTotalISS(Currency v) { FTotalISS = v; }
    void SetTotalINSS(Currency v) { FTotalINSS = v; }
    void SetTotalPIS(Currency v) { FTotalPIS = v; }
    void SetTotalCOFINS(Currency v) { FTotalCOFINS = v; }
    void SetTotalCSLL(Currency v) { FTotalCSLL = v; }

private:
    Currency Soma(Currency stored, int tipo) const;

    Currency FTotalIRRF, FTotalISS, FTotalINSS, FTotalPIS, FTotalCOFINS, FTotalCSLL;
};

class TItemGuiaDemonstrativo {
public:
    virtual ~TItemGuiaDemonstrativo() = default;
    virtual void Clear() { *this = TItemGuiaDemonstrativo(); }
    void Assign(const TItemGuiaDemonstrativo &Source) { *this = Source; }

    int Sequencia = 0;
    TProcedimento Procedimento;
    QDate DataExecucao;
    int GrauParticipacao = 0;
    Currency ValorInformado;
    Currency QuantidadePaga;   // decimals kept
    Currency ValorSolicitado;
    Currency ValorProcessado;
    Currency ValorLiberado;
    // In the account analysis each reason carries its amount (Valor).
    TCopiaPropria<TMotivoGlosaList> Glosas;
    QString CodDente;
    QString CodRegiao;
    QString Face;
    Currency ValorFranquia;
    Currency ValorGlosa;
    int CentroConsumo = 0;
};

class TItemGuiaDemonstrativoList : public TTypedList<TItemGuiaDemonstrativo> {};

class TGuiaDemonstrativo {
public:
    virtual ~TGuiaDemonstrativo() = default;
    virtual void Clear() { *this = TGuiaDemonstrativo(); }
    void Assign(const TGuiaDemonstrativo &Source) { *this = Source; }

    QString NumeroGuiaPrestador;
    QString NumeroGuiaOperadora;
    QString Senha;
    // Only the dental statement and the account analysis name them, by a
    // field or two: held only when the file carries them.
    TParteOpcional<TBeneficiario> Beneficiario;
    TParteOpcional<TPrestadorServico> Executante;
    QDate DataInicioFaturamento;
    QTime HoraInicioFaturamento;
    QDate DataFimFaturamento;
    QTime HoraFimFaturamento;
    int TipoPagamento = 0;
    int SituacaoGuia = 0;
    Currency ValorInformado;
    Currency ValorProcessado;
    Currency ValorLiberado;
    Currency ValorGlosa;
    TCopiaPropria<TMotivoGlosaList> Glosas;
    TCopiaPropria<TItemGuiaDemonstrativoList> ItensGuia;
    bool Recurso = false;
    QString Observacao;
    Currency ValorFranquia;
};

class TGuiaDemonstrativoList : public TTypedList<TGuiaDemonstrativo> {};

class TProtocoloDemonstrativo {
public:
    virtual ~TProtocoloDemonstrativo() = default;
    virtual void Clear() { *this = TProtocoloDemonstrativo(); }
    void Assign(const TProtocoloDemonstrativo &Source) { *this = Source; }

    QString NumeroLotePrestador;
    QString Numero;
    QDate Data;
    TMotivoGlosa Glosa;
    int Situacao = 0;
    TCopiaPropria<TGuiaDemonstrativoList> Guias;
    Currency ValorInformado;
    Currency ValorProcessado;
    Currency ValorLiberado;
    Currency ValorGlosa;
    Currency ValorFranquia;
};

class TProtocoloDemonstrativoList : public TTypedList<TProtocoloDemonstrativo> {};

class TPagamento {
public:
    virtual ~TPagamento() = default;
    virtual void Clear()
    {
        *this = TPagamento();
        DebitosCreditos.Clear();   // a copy keeps the stored tax totals
    }
    void Assign(const TPagamento &Source) { *this = Source; }

    QDate Data;
    int Forma = 0;
    QString Banco;
    QString Agencia;
    QString Conta;
    TCopiaPropria<TProtocoloDemonstrativoList> Protocolos;
    Currency TotalInformado;
    Currency TotalProcessado;
    Currency TotalLiberado;
    Currency TotalFranquia;
    Currency TotalGlosa;
    TCopiaPropria<TDebitoCreditoList> DebitosCreditos;
    Currency TotalDebitos;
    Currency TotalCreditos;
    Currency TotalLiquido;
};

class TPagamentoList : public TTypedList<TPagamento> {};

class TDemonstrativoPagamento {
public:
    virtual ~TDemonstrativoPagamento() = default;
    virtual void Clear()
    {
        *this = TDemonstrativoPagamento();
        DebitosCreditos.Clear();   // a copy keeps the stored tax totals
    }
    void Assign(const TDemonstrativoPagamento &Source) { *this = Source; }

    TOrigemDestino Origem;
    QString Numero;
    QDate DataEmissao;
    TPrestadorServico Contratado;
    TCopiaPropria<TPagamentoList> Pagamentos;
    Currency TotalInformadoBruto;
    Currency TotalProcessadoBruto;
    Currency TotalFranquiaBruto;
    Currency TotalLiberadoBruto;
    Currency TotalGlosaBruto;
    TCopiaPropria<TDebitoCreditoList> DebitosCreditos;
    Currency TotalDebitos;
    Currency TotalCreditos;
    Currency TotalLiberado;
    QString Observacao;
    QDate PeriodoInicial;
    QDate PeriodoFinal;
    // The error the insurer answered with instead of a statement; empty otherwise.
    TMotivoGlosa MensagemErro;
};

class TDemonstrativoAnaliseConta {
public:
    virtual ~TDemonstrativoAnaliseConta() = default;
    virtual void Clear() { *this = TDemonstrativoAnaliseConta(); }
    void Assign(const TDemonstrativoAnaliseConta &Source) { *this = Source; }

    TOrigemDestino Origem;
    QString Numero;
    QDate DataEmissao;
    TPrestadorServico Contratado;
    TCopiaPropria<TProtocoloDemonstrativoList> Protocolos;
    Currency ValorInformado;
    Currency ValorProcessado;
    Currency ValorLiberado;
    Currency ValorGlosa;
    QString Observacao;
};

// The statements of one message; an error answer leaves the list empty and
// its code and text in MensagemErro.
class TDemonsTrativoAnaliseContaList : public TTypedList<TDemonstrativoAnaliseConta> {
public:
    void Clear()
    {
        TTypedList::Clear();
        MensagemErro.Clear();
    }
    void Assign(const TDemonsTrativoAnaliseContaList &Source)
    {
        TTypedList::Assign(Source);
        MensagemErro.Assign(Source.MensagemErro);
    }

    TMotivoGlosa MensagemErro;
};
