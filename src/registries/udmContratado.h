#pragma once
// The contratado: the provider who uses the program (one record of
// CONTRATADO), its lookups and checks, and its codes at the insurers
// (CONTRATADO_OPERADORA). One shared instance, GetContratado(), gives every
// outgoing message its origin and the provider's code at each insurer.

#include "core/udmBaseDataAccess.h"

#include <functional>
#include <memory>

class TdmOperadora;
class TdmTBL_Municipio;
class TdmInternalTipoLogradouro;
class TdmInternalSiglaConselho;
class TdmInternalUF;
class TdmInternalCBOS;
class TSQLTempVAR;

// The contratado's codes at the insurers.
class TdmContratado_Operadora : public TdmBaseDataAccess {
    Q_OBJECT
public:
    explicit TdmContratado_Operadora(QObject *parent = nullptr);
    ~TdmContratado_Operadora() override;

    // The insurer of the current row.
    TdmOperadora &OperadoraModel() const { return *FOperadoraModel; }
    Dataset &getDatasetSetOperadora() const;

    void OpenByContratado(int id_contratado);
    // -1 and -1 give the empty set of an insert.
    void OpenByPrimaryKey(int id_contratado, int id_operadora);
    bool ContratadoOperadoraExist(const QString &id_contratado, const QString &id_operadora);

    QString CheckID_OPERADORA();
    QString CheckCODIGO();
    QString CheckULTIMO_LOTE() { return QString(); }
    QString CheckModel();

    void AfterInsert(Dataset &DataSet) override;

private:
    TdmOperadora *FOperadoraModel;
    std::unique_ptr<TSQLTempVAR> FConsulta;
};

class TdmContratado : public TdmBaseDataAccess {
    Q_OBJECT
public:
    explicit TdmContratado(QObject *parent = nullptr);
    ~TdmContratado() override;

    TdmContratado_Operadora &ContratadoOperadoraModel() const { return *FContratadoOperadoraModel; }
    Dataset &DatasetContratadoOperadora() const;
    Dataset &DatasetMunicipio() const;
    Dataset &DatasetTipoLogradouro() const;
    Dataset &DataSetConselho() const;
    Dataset &DataSetUF() const;
    Dataset &DataSetCBOS() const;
    int NewId() const { return FNewId; }

    void OpenFirst();
    // -1 gives the empty set of an insert.
    void OpenByPrimaryKey(int id_contratado);
    // Adds CODIGO_OPERADORA: the code at that insurer, else the CPF or CNPJ.
    void OpenById_Contratado_Operadora(int id_contratado, int id_operadora);
    // Every registration with CPF_CNPJ, for the finder.
    void OpenAll();

    // The stored code at an insurer; empty when there is none. A failing
    // query raises.
    QString CodigoOperadora(const QString &id_operadora);
    // Reads the stored registration afresh and writes it back.
    void PreservaContratado();
    double getCPF_CNPJ() const;

    // Posts the registration and copies it into the provider table
    // (PRESTADOR_EXECUTANTE, with its codes when the provider is new) in one
    // transaction. On a refusal nothing is stored, the user is told and the
    // record is left in edit with what was typed; answers whether it was saved.
    // NaMesmaTransacao runs inside that transaction first (the next batch
    // number): its failure or a refused save leaves both undone.
    bool GravaContratado(const std::function<void()> &NaMesmaTransacao = {});
    // Deletes the registration with its codes at the insurers in one
    // transaction: a later registration (again key 1) must not inherit them.
    // On a refusal nothing is deleted, the user is told and the record is
    // left in edit; answers whether it was deleted.
    bool ExcluiContratado();

    QString CheckNOME();
    QString CheckCPF();
    QString CheckCNPJ();
    QString CheckEMAIL();
    QString CheckTIPO_LOGRADOURO();
    QString CheckLOGRADOURO();
    QString CheckNUMERO();
    QString CheckIBGE_MUNICIPIO();
    QString CheckCEP();
    QString CheckTELEFONE();
    QString CheckNUMEROCNES();
    QString CheckCBOS();
    QString CheckCONSELHO();
    QString CheckNUMERO_CONSELHO() { return QString(); }
    QString CheckUF_CONSELHO();
    QString CheckTISS();
    QString CheckModel();

    // The e-mail rule of CheckEMAIL.
    static bool EmailValido(const QString &Email);

    void BeforePost(Dataset &DataSet) override;

protected:
    TReconcileAction ReconcileError(const EDatabaseError &E, TUpdateKind UpdateKind) override;

private:
    void SetupFields();
    void AbreDetalhes();
    void CopiaParaPrestadorExecutante();

    TdmContratado_Operadora *FContratadoOperadoraModel;
    TdmTBL_Municipio *FMunicipioModel;
    TdmInternalTipoLogradouro *FTipoLogradouroModel;
    TdmInternalSiglaConselho *FTabelaConselho;
    TdmInternalUF *FTabelaUF;
    TdmInternalCBOS *FTabelaCBOS;
    int FNewId = 0;
    bool FGravando = false;
};

// The one shared contratado, created on first use (positioned with
// OpenFirst) and freed at program end.
TdmContratado &GetContratado();
bool ContratadoExiste();
void LiberaContratado();
