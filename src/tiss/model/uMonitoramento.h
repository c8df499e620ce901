/*
 * Models both directions of the monitoring exchange as trees of records. TMonitoramentoANOP holds
 * rejected records, each with errors of the guide and of its items; TMonitoramentoOPAN holds
 * guides with their items, which can carry package details. The records share one pattern: Clear
 * assigns a fresh object and Assign uses the implicit copy assignment, so a new field needs no
 * line in either, provided its type can be copied and it has a suitable initial value. Nothing
 * here validates or adds up values.
 */
#pragma once
// TISS monitoring (MONITORAMENTO, between an insurer and the ANS): the ANS
// return file that says how an insurer's file was processed, and the
// insurer's own file, one record per guide.

#include "platform/Currency.h"
#include "tiss/model/uBeneficiario.h"
#include "tiss/model/uDeclaracaoInternacaoList.h"
#include "tiss/model/uMotivoGlosa.h"
#include "tiss/model/uPrestadorServico.h"
#include "tiss/model/uProcedimento.h"
#include "tiss/model/uTypedList.h"

#include <QDate>
#include <QStringList>

// One field in error and the code of the error.
class TIdentificadorErro {
public:
    // Declaring the destructor suppresses the implicit move operations, so Clear copies the fresh
    // object member by member. A member that cannot be copied would stop Clear and Assign from
    // compiling.
    virtual ~TIdentificadorErro() = default;
    // Virtual, but this body resets only the fields of this class; a derived class with more
    // fields needs its own override, as TBeneficiarioANS has.
    virtual void Clear() { *this = TIdentificadorErro(); }
    void Assign(const TIdentificadorErro &Source) { *this = Source; }

    QString IdentificadorCampo;
    QString CodigoErro;
};
class TIdentificadorErroList : public TTypedList<TIdentificadorErro> {};

// The errors of one item of a rejected guide.
class TErroItemGuia {
public:
    virtual ~TErroItemGuia() = default;
    virtual void Clear() { *this = TErroItemGuia(); }
    void Assign(const TErroItemGuia &Source) { *this = Source; }

    TProcedimento Procedimento;
    QString CodDente;
    QString CodRegiao;
    QString Face;
    // The list is a member of a class copied with =, so it has to travel with the implicit
    // assignment; there is no separate Assign call for it.
    TCopiaPropria<TIdentificadorErroList> RelacaoErros;
};
class TErroItemGuiaList : public TTypedList<TErroItemGuia> {};

// One record of the insurer's file that the ANS rejected.
class TRegistroRejeitado {
public:
    virtual ~TRegistroRejeitado() = default;
    virtual void Clear() { *this = TRegistroRejeitado(); }
    void Assign(const TRegistroRejeitado &Source) { *this = Source; }

    TPrestadorServico ContratadoExecutante;
    QString NumeroGuiaPrestador;
    QString NumeroGuiaOperadora;
    QString IdentificadorReembolso;
    QDate DataProcessamento;
    // Errors of the guide as a whole; those tied to a procedure, tooth or region go in
    // ErrosItensGuia.
    TCopiaPropria<TIdentificadorErroList> ErrosGuia;
    TCopiaPropria<TErroItemGuiaList> ErrosItensGuia;
};
class TRegistroRejeitadoList : public TTypedList<TRegistroRejeitado> {};

// The ANS return file: the whole file rejected (MotivoRejeicao), or processed with its counts.
class TMonitoramentoANOP {
public:
    virtual ~TMonitoramentoANOP() = default;
    virtual void Clear() { *this = TMonitoramentoANOP(); }
    void Assign(const TMonitoramentoANOP &Source) { *this = Source; }

    QString NomeArquivo;
    TCopiaPropria<TRegistroRejeitadoList> RegistrosRejeitados;
    // Stored counts, not derived from RegistrosRejeitados; nothing here keeps the two in step.
    int RegistrosIncluidos = 0;
    int RegistrosAlterados = 0;
    int RegistrosExcluidos = 0;
    int RegistrosComErros = 0;
    int StatusProcessamento = 0;
    TMotivoGlosa MotivoRejeicao;   // only Codigo is filled
};

// The insurer's monitoring file: no reader fills it, the viewer shows it as XML.
class TBeneficiarioANS : public TBeneficiario {
public:
    // Assigning a whole TBeneficiarioANS resets the inherited fields as well, so
    // TBeneficiario::Clear is not called separately.
    void Clear() override { *this = TBeneficiarioANS(); }
    // Hides the base Assign. Calling Assign through a TBeneficiario reference picks the base
    // version, which does not copy the fields below.
    void Assign(const TBeneficiarioANS &Source) { *this = Source; }

    QString CPF;
    QString NumeroRegistroPlano;
    QString MunicipioResidencia;
    QString Sexo;
    QDate DataNascimento;
};

// One form of payment with its amount; a guide can hold several in FormasRemuneracao.
class TFormaRemuneracao {
public:
    virtual ~TFormaRemuneracao() = default;
    virtual void Clear() { *this = TFormaRemuneracao(); }
    void Assign(const TFormaRemuneracao &Source) { *this = Source; }

    int FormaRemuneracao = 0;
    Currency ValorRemuneracao;
};
class TFormaRemuneracaoList : public TTypedList<TFormaRemuneracao> {};

// One item of a package.
class TItemPacoteANS {
public:
    virtual ~TItemPacoteANS() = default;
    virtual void Clear() { *this = TItemPacoteANS(); }
    void Assign(const TItemPacoteANS &Source) { *this = Source; }

    TProcedimento Procedimento;
    // Currency serves here as a fixed-point number with four decimals, so a quantity such as 0.5
    // fits.
    Currency Quantidade;
    int UnidadeMedida = 0;
};
class TItemPacoteANSList : public TTypedList<TItemPacoteANS> {};

// One item of a monitored guide. Reported and paid figures are separate fields, and none is worked
// out from another.
class TItemGuiaANS {
public:
    virtual ~TItemGuiaANS() = default;
    virtual void Clear() { *this = TItemGuiaANS(); }
    void Assign(const TItemGuiaANS &Source) { *this = Source; }

    TProcedimento Procedimento;
    QString CodDente;
    QString CodRegiao;
    QString Face;
    Currency ValorInformado;
    Currency QuantidadeInformada;
    Currency QuantidadePaga;
    int UnidadeMedida = 0;
    Currency ValorPago;
    Currency ValorPagoFornecedor;
    Currency ValorCoparticipacao;
    QString CNPJFornecedor;
    // The nesting ends here: a TItemPacoteANS holds no further list.
    TCopiaPropria<TItemPacoteANSList> DetalhePacote;
};
class TItemGuiaANSList : public TTypedList<TItemGuiaANS> {};

// One monitored guide.
class TGuiaMonitoramento {
public:
    virtual ~TGuiaMonitoramento() = default;
    virtual void Clear() { *this = TGuiaMonitoramento(); }
    void Assign(const TGuiaMonitoramento &Source) { *this = Source; }

    int TipoRegistro = 0;
    int VersaoTISS = 0;
    int VersaoTISSPrestador = 0;
    int FormaEnvio = 0;
    TPrestadorServico ContratadoExecutante;
    int RegistroANSOperadoraIntermediaria = 0;
    int TipoAtendimentoOperadoraIntermediaria = 0;
    TBeneficiarioANS Beneficiario;
    int TipoEventoAtencao = 0;
    int OrigemEventoAtencao = 0;
    QString NumeroGuiaPrestador;
    QString NumeroGuiaOperadora;
    QString IdentificacaoReembolso;
    QString IdentificacaoValorPreestabelecido;
    TCopiaPropria<TFormaRemuneracaoList> FormasRemuneracao;
    QString GuiaSolicitacaoInternacao;
    QString GuiaSPSADTPrincipal;
    // These dates start out null, so isValid() tells a date that was never set from a real one.
    QDate DataSolicitacao;
    QDate DataAutorizacao;
    QDate DataRealizacao;
    QDate DataInicialFaturamento;
    QDate DataFimPeriodo;
    QDate DataProtocoloCobranca;
    QDate DataPagamento;
    QDate DataProcessamentoGuia;
    QString TipoConsulta;
    QString CboExecutante;
    bool IndicacaoRecemNato = false;
    int IndicacaoAcidente = 0;
    QString CaraterAtendimento;
    int TipoInternacao = 0;
    int RegimeInternacao = 0;
    QStringList Diagnosticos;   // CID codes
    int TipoAtendimento = 0;
    int RegimeAtendimento = 0;
    int SaudeOcupacional = 0;
    QString TipoFaturamento;
    int DiariasAcompanhante = 0;
    int DiariasUTI = 0;
    QString MotivoSaida;
    // Stored amounts, not computed: changing the items in Procedimentos does not update them, so
    // the code that fills the guide must set them itself.
    Currency ValorTotalInformado;
    Currency ValorProcessado;
    Currency ValorTotalPagoProcedimentos;
    Currency ValorTotalDiarias;
    Currency ValorTotalTaxas;
    Currency ValorTotalMateriais;
    Currency ValorTotalOPME;
    Currency ValorTotalMedicamentos;
    Currency ValorGlosaGuia;
    Currency ValorPagoGuia;
    Currency ValorPagoFornecedores;
    Currency ValorTotalTabelaPropria;
    Currency ValorTotalCoparticipacao;
    TCopiaPropria<TDeclaracaoInternacaoList> Declaracoes;
    // Items of type TItemGuiaANS, unrelated by inheritance to the TItemGuia of the billing guides.
    TCopiaPropria<TItemGuiaANSList> Procedimentos;
};
class TGuiaMonitoramentoList : public TTypedList<TGuiaMonitoramento> {};

// The root of the insurer's file. SemMovimento and Guias are independent: setting the flag does
// not empty the list, so the code that fills the object has to keep them in agreement.
class TMonitoramentoOPAN {
public:
    virtual ~TMonitoramentoOPAN() = default;
    virtual void Clear() { *this = TMonitoramentoOPAN(); }
    void Assign(const TMonitoramentoOPAN &Source) { *this = Source; }

    bool SemMovimento = false;
    TCopiaPropria<TGuiaMonitoramentoList> Guias;
};
