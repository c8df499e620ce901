#pragma once
// Completes a decoded message from the local database before it is printed:
// the guide of the same provider guide number is looked up and only the
// fields the message left empty are filled from it. Nothing is written to
// the database and nothing the message holds is overwritten.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>
#include <memory>

class TBeneficiario;
class TGuiaConsultaList;
class TGuiaHonorarioIndividualList;
class TGuiaOdontoList;
class TGuiaResumoInternacaoList;
class TGuiaSPSADTList;
class TAutorizacao;
class TProtocoloRecebimento;
class TPrestadorServico;
class TSQLTempVAR;
class TSituacaoInicial;
class TSituacaoInicialList;
class TSolicitacaoSPSADT;
class TSolicitacaoInternacao;
class TSolicitacaoProrrogacao;
class TSolicitacaoOdonto;
class TSolicitacaoStatusAutorizacao;
class TAnexoQuimioterapia;
class TAnexoRadioterapia;
class TAnexoOrteseProteseMedicamento;
class TStatusProtocolo;
class TComunicacaoInternacao;

class TCorrigeImpressaoGuia {
public:
    // SoBeneficiario: only the beneficiary is corrected (an annex); the
    // statement leaves out the providers, whose tables' metadata cost a new
    // attachment more than the rest of the query.
    explicit TCorrigeImpressaoGuia(bool SoBeneficiario = false);
    virtual ~TCorrigeImpressaoGuia();

    // Reads at once the guides of every number given (a lot, or the guides
    // about to be shown), a few numbers per query, so that the lookups
    // after it need no query of their own.
    void CarregaGuias(const QStringList &Guias);
    // The guide of the number, read now unless CarregaGuias read it; true
    // when a guide came back (the first by key when several share the number).
    bool LocalizaGuia(const QString &Guia);
    void CorrigeBeneficiario(TBeneficiario &Beneficiario);
    void CorrigePrestador(const QString &Prefixo, TPrestadorServico &Prestador);

    bool FEmbaralhaNome = false;

    // Numbers per query: four statement texts, each prepared once, for any
    // lot; a guide shown alone, or a lot of fewer than 200, does not pay for
    // preparing a query of 200 numbers (its prepare grows with them).
    static constexpr int kGuiasPorConsulta = 200;
    static constexpr int kAlgumasGuias = 50;
    static constexpr int kPoucasGuias = 10;

protected:
    // The guide query for that many numbers, ordered by key.
    virtual QString MontaSQL(int Numeros) const;

private:
    QVariant Coluna(const QString &Nome) const;   // of the current guide; null when absent
    bool TemColuna(const QString &Nome) const;

    const bool FSoBeneficiario;
    std::unique_ptr<TSQLTempVAR> FQuery;
    QHash<QString, int> FColunas;                       // alias (upper case) -> column
    QHash<QString, std::vector<QVariant>> FGuias;       // number -> its first row
    QSet<QString> FLidos;                               // numbers already looked up
    const std::vector<QVariant> *FLinha = nullptr;
};

// The provider lookups of the client tables GENACLI and GENAPSOP, which the
// program's own schema does not create: without them the lookup finds
// nothing instead of failing.
class TCorrigePrestador {
public:
    bool LocalizaPrestador(const TPrestadorServico &Prestador);
    void CorrigePrestador(TPrestadorServico &Prestador);
    // Whether the database has both client tables.
    static bool TabelasExistem();

private:
    QString FNome;
    bool FTemLinha = false;
};

// The beneficiary lookup of the client table GENACLI by card number (its
// digits split into CODIGO and SEQUENCIA), which the program's own schema
// does not create: without the table the lookup finds nothing. The table
// holds the client's name only, so the name alone is completed from it.
class TCorrigeBeneficiario {
public:
    bool LocalizaBeneficiario(const TBeneficiario &Beneficiario);
    void CorrigeBeneficiario(TBeneficiario &Beneficiario);
    static bool TabelaExiste();

private:
    QString FNome;
    bool FTemLinha = false;
};

class TCorrigeImpressaoService {
public:
    static void CorrigeGuia(TGuiaSPSADTList &Guias);
    static void CorrigeGuia(TGuiaConsultaList &Guias);
    static void CorrigeGuia(TGuiaOdontoList &Guias);
    static void CorrigeGuia(TGuiaResumoInternacaoList &Guias);
    static void CorrigeGuia(TGuiaHonorarioIndividualList &Guias);
    static void CorrigeGuia(TSituacaoInicial &Anexo);
    // An authorisation: by its provider guide number the beneficiary and the
    // authorised provider (CS_), then each annex's beneficiary by the
    // number of the guide it refers to; a miss leaves the next lookup to run.
    static void CorrigeGuia(TAutorizacao &Autorizacao);
    // A receipt protocol's provider, from the client tables when the
    // database has them (skipped otherwise).
    static void CorrigeMensagem(TProtocoloRecebimento &Protocolo);
    // Requests, their annexes and the lots of annexes.
    static void CorrigeGuia(TSolicitacaoSPSADT &Solicitacao);
    static void CorrigeGuia(TSolicitacaoInternacao &Solicitacao);
    static void CorrigeGuia(TSolicitacaoProrrogacao &Solicitacao);
    static void CorrigeGuia(TSolicitacaoOdonto &Solicitacao);
    static void CorrigeGuia(TAnexoQuimioterapia &Anexo);
    static void CorrigeGuia(TAnexoRadioterapia &Anexo);
    static void CorrigeGuia(TAnexoOrteseProteseMedicamento &Anexo);
    static void CorrigeGuia(TSituacaoInicialList &Anexos);
    static void CorrigeGuia(TSolicitacaoStatusAutorizacao &Solicitacao);
    // The provider and beneficiary of messages that name no guide.
    static void CorrigeMensagem(TStatusProtocolo &Mensagem);
    static void CorrigeMensagem(TComunicacaoInternacao &Mensagem);
};
