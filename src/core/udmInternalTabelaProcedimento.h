#pragma once
// The procedure tables (TABELA of the procedures). The row "06" exists only
// for the contratado whose CNPJ is the one configured for the special table
// (setting CNPJ_TABELA_ESPECIAL); it is decided once, when the list is filled.

#include "core/udmBaseInternalDataset.h"

#include <functional>

class TdmInternalTabelaProcedimento : public TdmBaseInternalDataset {
    Q_OBJECT
public:
    explicit TdmInternalTabelaProcedimento(QObject *parent = nullptr);

    void OpenComboBox(bool AcrescentarTodos = false) override;
    void OpenComboBox(bool AcrescentarTodos, bool EmUso);

    // The contratado's CNPJ; by default read from the contratado table. The
    // contratado module replaces it once it exists.
    static std::function<QString()> &CnpjContratado();
    static const QString kChaveCnpjTabelaEspecial;

protected:
    void DefineFields() override;
    void FillRecords() override;
};
