#pragma once
// Completes a decoded message from the local database before it is printed:
// the guide of the same provider guide number is looked up and only the
// fields the message left empty are filled from it. Nothing is written to
// the database and nothing the message holds is overwritten.

#include <QString>
#include <memory>

class TBeneficiario;
class TGuiaConsultaList;
class TGuiaHonorarioIndividualList;
class TGuiaOdontoList;
class TGuiaResumoInternacaoList;
class TGuiaSPSADTList;
class TPrestadorServico;
class TSQLTempVAR;
class TSituacaoInicial;

class TCorrigeImpressaoGuia {
public:
    TCorrigeImpressaoGuia();
    virtual ~TCorrigeImpressaoGuia();

    // Runs the guide query for the number; true when a guide came back (the
    // first one when several share the number).
    bool LocalizaGuia(const QString &Guia);
    void CorrigeBeneficiario(TBeneficiario &Beneficiario);
    void CorrigePrestador(const QString &Prefixo, TPrestadorServico &Prestador);

    bool FEmbaralhaNome = false;

protected:
    virtual QString MontaSQL() const;

private:
    std::unique_ptr<TSQLTempVAR> FQuery;
    bool FTemLinha = false;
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

class TCorrigeImpressaoService {
public:
    static void CorrigeGuia(TGuiaSPSADTList &Guias);
    static void CorrigeGuia(TGuiaConsultaList &Guias);
    static void CorrigeGuia(TGuiaOdontoList &Guias);
    static void CorrigeGuia(TGuiaResumoInternacaoList &Guias);
    static void CorrigeGuia(TGuiaHonorarioIndividualList &Guias);
    static void CorrigeGuia(TSituacaoInicial &Anexo);
};
