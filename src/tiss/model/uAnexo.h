#pragma once
// The clinical annexes of a request (chemotherapy, radiotherapy, OPME):
// they travel inside a request message or in lots of their own. An annex
// counts as present when it has its number.

#include "platform/Currency.h"
#include "tiss/model/uBeneficiario.h"
#include "tiss/model/uMotivoGlosaList.h"
#include "tiss/model/uPrestadorServico.h"
#include "tiss/model/uProcedimento.h"
#include "tiss/model/uTypedList.h"

#include <QDate>
#include <QStringList>

// The patient of an annex, with the measures the treatment is dosed by.
class TBeneficiarioAnexo : public TBeneficiario {
public:
    void Clear() override { *this = TBeneficiarioAnexo(); }
    void Assign(const TBeneficiarioAnexo &Source) { *this = Source; }

    Currency Peso;
    Currency Altura;
    Currency SuperficieCorporal;
    int Idade = 0;
    QString Sexo;   // TISS code as written
};

class TAnexoBase {
public:
    virtual ~TAnexoBase() = default;

    bool Presente() const { return !NumeroGuiaAnexo.trimmed().isEmpty(); }

    int RegistroANS = 0;
    QString NumeroGuiaAnexo;
    QString NumeroGuiaOperadora;
    QString NumeroGuiaReferenciada;   // the request guide the annex belongs to
    QString NumeroGuiaPrestador;
    QDate DataSolicitacao;
    QString Senha;
    QDate DataAutorizacao;
    QDate DataValidadeSenha;
    int StatusSolicitacao = 0;
    TBeneficiarioAnexo Beneficiario;
    TPrestadorServico Prestador;   // the requesting professional
    QString Observacao;
    TCopiaPropria<TMotivoGlosaList> Glosas;   // received messages only
};

// Base of the oncology annexes: the diagnosis and the earlier treatment.
class TAnexo : public TAnexoBase {
public:
    QDate DataDiagnostico;
    QStringList Diagnostico;   // CID-10 codes, one a line (blank lines kept)
    int Estadiamento = 0;
    int Finalidade = 0;
    int ECOG = 0;
    QString Historico;      // histopathological diagnosis
    QString Informacoes;
    QString Cirurgia;
    QDate DataCirurgia;
};

class TItemAnexoQuimioterapia {
public:
    virtual ~TItemAnexoQuimioterapia() = default;
    void Clear() { *this = TItemAnexoQuimioterapia(); }
    void Assign(const TItemAnexoQuimioterapia &Source) { *this = Source; }

    QDate Data;
    TProcedimento Procedimento;
    Currency Quantidade;
    QString ViaAdministracao;   // two-digit TISS code
    int Frequencia = 0;
    int Unidade = 0;            // TISS unit of measure
};

class TItemAnexoQuimioterapiaList : public TTypedList<TItemAnexoQuimioterapia> {};

class TAnexoQuimioterapia : public TAnexo {
public:
    void Clear() { *this = TAnexoQuimioterapia(); }
    void Assign(const TAnexoQuimioterapia &Source) { *this = Source; }

    int TipoQuimio = 0;
    QString PlanoTerapeutico;
    TCopiaPropria<TItemAnexoQuimioterapiaList> DrogasSolicitadas;
    QString AreaIrradiada;
    QDate DataIrradiacao;
    int NumeroCiclos = 0;
    int CicloAtual = 0;
    int IntervaloCiclos = 0;
    int Tumor = 0;
    int Nodulo = 0;
    int Metastase = 0;
    int DiasCicloAtual = 0;
};

class TItemAnexoRadioterapia {
public:
    virtual ~TItemAnexoRadioterapia() = default;
    void Clear() { *this = TItemAnexoRadioterapia(); }
    void Assign(const TItemAnexoRadioterapia &Source) { *this = Source; }

    QDate Data;
    TProcedimento Procedimento;
    Currency Quantidade;
};

class TItemAnexoRadioterapiaList : public TTypedList<TItemAnexoRadioterapia> {};

class TAnexoRadioterapia : public TAnexo {
public:
    void Clear() { *this = TAnexoRadioterapia(); }
    void Assign(const TAnexoRadioterapia &Source) { *this = Source; }

    int DiagnosticoImagem = 0;
    QString Quimioterapia;   // earlier chemotherapy
    QDate DataQuimioterapia;
    TCopiaPropria<TItemAnexoRadioterapiaList> ProcedimentosComplementares;
    int NumeroCampos = 0;
    int DoseCampo = 0;
    int DoseTotal = 0;
    int Duracao = 0;   // days
    QDate DataInicioPrevisto;
};

class TItemAnexoOrteseProteseMedicamento {
public:
    virtual ~TItemAnexoOrteseProteseMedicamento() = default;
    void Clear() { *this = TItemAnexoOrteseProteseMedicamento(); }
    void Assign(const TItemAnexoOrteseProteseMedicamento &Source) { *this = Source; }

    TProcedimento Procedimento;
    int OpcaoFabricante = 0;
    Currency QuantidadeSolicitada;
    Currency QuantidadeAutorizada;
    Currency ValorSolicitado;
    Currency ValorAutorizado;
    QString RegistroANVISA;
    QString CodigoFabricante;
    QString AutorizacaoFuncionamento;
    TCopiaPropria<TMotivoGlosaList> Glosas;
};

class TItemAnexoOrteseProteseMedicamentoList : public TTypedList<TItemAnexoOrteseProteseMedicamento> {};

class TAnexoOrteseProteseMedicamento : public TAnexoBase {
public:
    void Clear() { *this = TAnexoOrteseProteseMedicamento(); }
    void Assign(const TAnexoOrteseProteseMedicamento &Source) { *this = Source; }

    QString Justificativa;
    QString Especificacao;
    TCopiaPropria<TItemAnexoOrteseProteseMedicamentoList> OrteseProteseMedicamentoSolicitadas;
};

// The annexes of one annex lot.
class TAnexoQuimioterapiaList : public TTypedList<TAnexoQuimioterapia> {};
class TAnexoRadioterapiaList : public TTypedList<TAnexoRadioterapia> {};
class TAnexoOrteseProteseMedicamentoList : public TTypedList<TAnexoOrteseProteseMedicamento> {};
