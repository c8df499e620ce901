#pragma once
// The procedure requests a provider sends to an insurer: SP/SADT
// authorisation, hospital admission, extension of an admission and dental
// treatment, each with the annexes it carries.

#include "tiss/model/uAnexo.h"
#include "tiss/model/uBeneficiarioOdonto.h"
#include "tiss/model/uItemGuiaOdontoList.h"
#include "tiss/model/uOrigemDestino.h"
#include "tiss/model/uSituacaoInicial.h"

#include <functional>
#include <memory>
#include <mutex>

class TItemSolicitacao {
public:
    virtual ~TItemSolicitacao() = default;
    void Clear() { *this = TItemSolicitacao(); }
    void Assign(const TItemSolicitacao &Source) { *this = Source; }

    TProcedimento Procedimento;
    Currency Quantidade;   // the schema's whole number, kept as a decimal as other quantities are
};

// The requested items, read, or left in the document a viewer keeps: a
// request of thousands of items is then not held twice (its document and
// its decoded items); each is read when its page is laid out.
class TItemSolicitacaoList : public TTypedList<TItemSolicitacao> {
public:
    using TLeitura = std::function<void(int, TItemSolicitacao &)>;

    // The items a layout shows: those read, or those left in the document.
    int Total() const { return FNoDocumento ? FNoDocumento->Quantos : Count(); }
    // The item at Index; one left in the document is read now (the forms of
    // a message are laid out by threads of their own).
    TItemSolicitacao Item(int Index) const;
    // Leaves Quantos items in the document, read by Le when asked for.
    void DeixaNoDocumento(int Quantos, TLeitura Le);

    void Clear()
    {
        TTypedList::Clear();
        FNoDocumento.reset();
    }
    void Assign(const TItemSolicitacaoList &Source)
    {
        TTypedList::Assign(Source);
        FNoDocumento = Source.FNoDocumento;
    }

private:
    struct TNoDocumento {
        int Quantos = 0;
        TLeitura Le;
        std::mutex Lendo;   // the reader is one
    };
    std::shared_ptr<TNoDocumento> FNoDocumento;
};

class TSolicitacao {
public:
    virtual ~TSolicitacao() = default;

    int RegistroANS = 0;
    QString NumeroGuiaPrestador;
    int AusenciaCodValidacao = 0;
    QString CodValidacao;
    int TipoEtapaAutorizacao = 0;
    TBeneficiario Beneficiario;
    QDate DataSolicitacao;
    TPrestadorServico Executante;   // the executing contratado
    QString Observacao;
};

// The three clinical annexes a request may carry.
struct TAnexosClinicos {
    TAnexoQuimioterapia AnexoQuimioterapia;
    TAnexoRadioterapia AnexoRadioterapia;
    TAnexoOrteseProteseMedicamento AnexoOrteseProteseMedicamento;

    bool AlgumPresente() const
    {
        return AnexoQuimioterapia.Presente() || AnexoRadioterapia.Presente() || AnexoOrteseProteseMedicamento.Presente();
    }
};

class TSolicitacaoSPSADT : public TSolicitacao, public TAnexosClinicos {
public:
    void Clear() { *this = TSolicitacaoSPSADT(); }
    void Assign(const TSolicitacaoSPSADT &Source) { *this = Source; }

    QString GuiaPrincipal;
    TPrestadorServico ContratadoSolicitante;
    TPrestadorServico ProfissionalSolicitante;
    QString CaraterAtendimento;   // as stored ("N", "R") or the TISS code
    QString IndicacaoClinica;
    int CoberturaEspecial = 0;
    TCopiaPropria<TItemSolicitacaoList> Procedimentos;
};

class TSolicitacaoInternacao : public TSolicitacao, public TAnexosClinicos {
public:
    void Clear() { *this = TSolicitacaoInternacao(); }
    void Assign(const TSolicitacaoInternacao &Source) { *this = Source; }

    TPrestadorServico ContratadoSolicitante;
    TPrestadorServico ProfissionalSolicitante;
    TPrestadorServico HospitalSolicitado;
    QDate DataProvavelInternacao;
    QString CaraterAtendimento;   // "1" elective, "2" urgency
    QString TipoInternacao;
    QString RegimeInternacao;
    int QtdeDiariasSolicitadas = 0;
    bool IndicadorOPME = false;
    bool IndicadorQuimio = false;
    QString IndicacaoClinica;
    QStringList Diagnostico;   // the four CID columns, blank lines kept
    QString IndicadorAcidente;
    TCopiaPropria<TItemSolicitacaoList> Procedimentos;
};

class TSolicitacaoProrrogacao : public TAnexosClinicos {
public:
    virtual ~TSolicitacaoProrrogacao() = default;
    void Clear() { *this = TSolicitacaoProrrogacao(); }
    void Assign(const TSolicitacaoProrrogacao &Source) { *this = Source; }

    TOrigemDestino Origem;   // its RegistroANS: the insurer's register
    QString NumeroGuiaPrestador;
    QString NumeroGuiaPrincipal;   // the admission being extended
    TBeneficiario Beneficiario;
    TPrestadorServico ContratadoSolicitante;
    TPrestadorServico ProfissionalSolicitante;
    int QtdeDiarias = 0;
    int TipoAcomodacao = 0;
    QString IndicacaoClinica;
    TCopiaPropria<TItemSolicitacaoList> Procedimentos;
    QString Observacao;
    QDate DataSolicitacao;
    TPrestadorServico Executante;
};

class TItemSolicitacaoOdonto {
public:
    virtual ~TItemSolicitacaoOdonto() = default;
    void Clear() { *this = TItemSolicitacaoOdonto(); }
    void Assign(const TItemSolicitacaoOdonto &Source) { *this = Source; }

    TProcedimento Procedimento;
    QString CodDente;
    QString CodRegiao;
    QString Face;   // TISS letters
    Currency Quantidade;
    Currency QuantidadeUS;   // a decimal in the schema ("12.50")
    Currency ValorProcedimento;
    Currency ValorFranquia;
    bool Autorizado = false;
    QDate DataExecucao;
};

class TItemSolicitacaoOdontoList : public TItemOdontoListComTotais<TItemSolicitacaoOdonto> {};

class TSolicitacaoOdonto : public TSolicitacao, public TTotaisOdontoDeclarados<TSolicitacaoOdonto> {
public:
    void Clear()
    {
        *this = TSolicitacaoOdonto();
        Procedimentos.Clear();
    }
    void Assign(const TSolicitacaoOdonto &Source) { *this = Source; }

    QString NumeroGuiaPrincipal;
    TBeneficiarioOdonto BeneficiarioOdonto;   // the dental road fills this one, not Beneficiario
    TPrestadorServico ProfissionalExecutante;
    TPrestadorServico ProfissionalSolicitante;
    TCopiaPropria<TItemSolicitacaoOdontoList> Procedimentos;
    QDate DataTerminoTratamento;
    QString TipoAtendimento;
    TCopiaPropria<TSituacaoInicial> SituacaoInicial;   // present when its RegistroANS is not 0
};
