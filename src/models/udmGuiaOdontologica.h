#pragma once
// The odontologia guide (type OD): billing and service types, the
// requesting and executing dentists, procedure and expense items, and the
// initial clinical situation annex (annex numbers, two findings and one
// clinical condition per tooth, rows of ANEXO_SITUACAO_CLINICA). The annex
// checks are shared with the dental treatment request.

#include "models/udmGUIA.h"

class TdmPrestador_Executante;
class TdmGuiaItemProcedimento;
class TdmGuiaItemDespesas;
class TdmInternalTipoFaturamentoOdonto;
class TdmInternalTipoAtendimentoOdonto;
class TdmInternalDente;
class TdmInternalCondicao_Clinica;

// One clinical condition of one tooth of a guide's initial situation.
class TdmGuia_Anexo_Situacao_Clinica_Dentes : public TdmBaseDataAccess {
    Q_OBJECT
public:
    explicit TdmGuia_Anexo_Situacao_Clinica_Dentes(QObject *parent = nullptr);

    // Never positioned by the module; the screens use it.
    Dataset &getDatasetSetPrestadorExecutante() const;

    void OpenByPrimaryKey(int ID);
    // The rows of a guide with the tooth and condition descriptions
    // (DESC_DENTE, DESC_CONDICAO_CLINICA).
    void OpenByGuia(int ID_GUIA);

    QString CheckDENTE();
    QString CheckCONDICAO_CLINICA();
    QString CheckModel();

private:
    TModuloSob<TdmPrestador_Executante> FPrestadorModel{this};
    TModuloSob<TdmInternalDente> FDenteModel{this};
    TModuloSob<TdmInternalCondicao_Clinica> FCondicaoModel{this};
};

// The annex checks of the initial clinical situation, on a guide module
// whose row carries the annex columns (OD and SO).
namespace AnexoSituacaoInicial {
// A tooth is marked when a tooth column of the guide ("DENTE" and a number
// from 11 to 89, where the guide has one) holds a condition.
bool TemDenteMarcado(const TdmBaseDataAccess &guia);
QString CheckANEXO_NUMERO_GUIA_ANEXO(const TdmBaseDataAccess &guia);
QString CheckANEXO_DENTES(const TdmBaseDataAccess &guia);
} // namespace AnexoSituacaoInicial

class TdmGuiaOdontologica : public TdmGUIA {
    Q_OBJECT
public:
    explicit TdmGuiaOdontologica(QObject *parent = nullptr);
    ~TdmGuiaOdontologica() override;

    Dataset &DatasetPrestadorSolicitante() const;
    Dataset &DatasetPrestadorExecutante() const;
    Dataset &DatasetProcedimentos() const;
    Dataset &DatasetDespesas() const;
    Dataset &DataSetGuia_Anexo_Situacao_Clinica_Dentes() const;
    Dataset &DatasetInternalTipoFaturamento() const;
    Dataset &DatasetInternalTipoAtendimento() const;
    TdmGuia_Anexo_Situacao_Clinica_Dentes &SituacaoClinicaModel() const { return *FSituacaoClinicaModel; }

    void OpenDetails() override;
    void OnNewRecord(Dataset &DataSet) override;
    QString NewNumeroGuia() override;
    QString CheckModel() override;

    QString CheckTIPO_GUIA();
    QString CheckID_PROFISSIONAL_EXEC();
    QString CheckID_PROFISSIONAL_SOLIC();
    QString CheckTIPO_FATURAMENTO();
    QString CheckTIPO_ATENDIMENTO_ODONTO();
    QString CheckANEXO_NUMERO_GUIA_ANEXO();
    QString CheckANEXO_DENTES();
    QString CheckANEXO_SITUACOES_INICIAIS() { return QString(); }

protected:
    QString TipoGuiaLista() const override { return QStringLiteral("OD"); }
    bool OrdenaListaPorEmissao() const override { return false; }

private:
    TModuloSob<TdmPrestador_Executante> FPrestadorSolicitanteModel{this};
    TModuloSob<TdmPrestador_Executante> FPrestadorExecutanteModel{this};
    TModuloSob<TdmGuiaItemProcedimento> FProcedimentosModel{this};
    TModuloSob<TdmGuiaItemDespesas> FDespesasModel{this};
    TModuloSob<TdmGuia_Anexo_Situacao_Clinica_Dentes> FSituacaoClinicaModel{this};
    TModuloSob<TdmInternalTipoFaturamentoOdonto> FTipoFaturamentoModel{this};
    TModuloSob<TdmInternalTipoAtendimentoOdonto> FTipoAtendimentoModel{this};
    TModuloSob<TdmInternalDente> FDenteModel{this};
};
