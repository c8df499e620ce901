#pragma once
// A provider's own codes at the insurers (PRESTADOR_EXECUTANTE_OPERADORA):
// the list of one provider, one row by provider and insurer, the checks of
// the code edit screen. Owns the insurer model the row's insurer code names.

#include "core/udmBaseDataAccess.h"

#include <memory>

class TdmOperadora;
class TSQLTemp;

class TdmPrestador_Operadora : public TdmBaseDataAccess {
    Q_OBJECT
public:
    explicit TdmPrestador_Operadora(QObject *parent = nullptr);
    ~TdmPrestador_Operadora() override;

    // Every code of the provider, with the insurer's name (NOME_OPERADORA)
    // and its code (OPE_CODIGO).
    void OpenByPrestador(int ID_PRESTADOR_EXECUTANTE);
    // One row; an insurer -1 gives the empty set of an insert.
    void OpenByPrimaryKey(int ID_PRESTADOR_EXECUTANTE, int ID_OPERADORA);
    // Positions the insurer model on the row's OPE_CODIGO.
    void AbreOperadora();
    bool PrestadorOperadoraExist(int ID_PRESTADOR_EXECUTANTE, int ID_OPERADORA);

    QString CheckCODIGO();
    QString CheckID_OPERADORA();
    QString CheckULTIMO_LOTE();
    // CheckCODIGO, then CheckID_OPERADORA, their messages joined.
    QString CheckModel();

    TdmOperadora &Operadora() const { return *FOperadora; }
    Dataset &DatasetOperadora() const;

private:
    QString OpeCodigoAtual() const;

    TdmOperadora *FOperadora;
    std::unique_ptr<TSQLTemp> FConsulta;
};
