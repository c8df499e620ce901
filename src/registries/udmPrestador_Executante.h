#pragma once
// Every provider and professional a guide names (PRESTADOR_EXECUTANTE):
// executing and requesting professionals, requesting contracted providers,
// care sites, team members. The guide column that points at a row gives its
// role. Owns the provider's codes at the insurers and the council, state
// and CBO-S lists its checks use.

#include "core/udmBaseDataAccess.h"

#include <functional>

class TdmPrestador_Operadora;
class TdmInternalSiglaConselho;
class TdmInternalUF;
class TdmInternalCBOS;

// The role asked of the provider finder by a guide field.
enum class TTipoPrestador {
    tpPrestadorSolicitante,
    tpPrestadorExecutante,
    tpProfissionalExecutante,
    tpContratadoSolicitante,
    tpHospital
};

class TdmPrestador_Executante : public TdmBaseDataAccess {
    Q_OBJECT
public:
    explicit TdmPrestador_Executante(QObject *parent = nullptr);
    ~TdmPrestador_Executante() override;

    // Every provider by name; CONSELHO is the stored council id (its text
    // the acronym), and the composite "council number state" is CONSELHO_1.
    void OpenAll();
    // -1 gives the empty set of an insert.
    void OpenByPrimaryKey(int ID_PRESTADOR_EXECUTANTE);
    // The provider with CODIGO_OPERADORA, its code at that insurer.
    void OpenByIdPrestador_Executante_Operadora(int ID_PRESTADOR_EXECUTANTE, int ID_OPERADORA);

    // The provider's code at an insurer: the stored code, else its CPF, else
    // its CNPJ (a number of zeros counts as none); the empty text when it has
    // none of them or the provider does not exist. Database errors raise.
    static QString CodigoOperadora(int ID_PRESTADOR_EXECUTANTE, int ID_OPERADORA);
    // The same for the current row (empty when there is none).
    QString CodigoOperadora(int ID_OPERADORA) const;
    // True while a guide or an item's team names the provider. The database
    // holds no reference constraint for these columns, so a delete asks first.
    static bool PrestadorEmUso(int ID_PRESTADOR_EXECUTANTE);

    // Always the empty text: which fields a provider needs depends on its
    // role, so the screens run the field checks below one by one.
    QString CheckModel();
    QString CheckNOME();
    QString CheckCONSELHO();
    QString CheckNUMERO_CONSELHO();
    QString CheckUF_CONSELHO();
    QString CheckCBOS();
    // A valid CPF empties the CNPJ, a valid CNPJ the CPF; empty or zeros is none.
    QString CheckCPF();
    QString CheckCNPJ();
    QString CheckTELEFONE();
    QString CheckCNES();

    TdmPrestador_Operadora &PrestadorOperadora() const { return *FPrestadorOperadora; }
    Dataset &DatasetPrestadorOperadora() const;
    Dataset &DatasetCBOS() const;
    TdmInternalSiglaConselho &Conselho() const { return *FConselho; }
    TdmInternalUF &UF() const { return *FUF; }
    TdmInternalCBOS &CBOS() const { return *FCBOS; }

    void AfterOpen(Dataset &DataSet) override;
    void BeforePost(Dataset &DataSet) override;

    // The provider finder of the guide screens (shown by the screens'
    // layer): the chosen key; when nothing was chosen, Value when above 0,
    // else -1. Raises when no finder is installed.
    using TFinderPrestador =
        std::function<int(TTipoPrestador Tipo, const QString &StartValue, const QString &Default, int Value)>;
    static void SetFinderPrestador(TFinderPrestador Finder);
    static int ChamaFindPrestadorExecutante(TTipoPrestador Tipo, const QString &StartValue, const QString &Default,
                                            int Value);
    // The role of a guide's provider field (names compared without case).
    static TTipoPrestador TipoPrestadorDoCampo(const QString &FieldName);

private:
    void AbreTabelas();
    void ConfiguraCampos();
    QString CheckDocumento(const QString &Campo, const QString &Outro, bool Cpf);

    TdmPrestador_Operadora *FPrestadorOperadora;
    TdmInternalSiglaConselho *FConselho;
    TdmInternalSiglaConselho *FDescConselho;
    TdmInternalUF *FUF;
    TdmInternalCBOS *FCBOS;
};
