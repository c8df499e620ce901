#pragma once
// Billing kinds: the family defines the fields (text code of 1), each
// member fills its rows (dental guides, admission summaries).

#include "core/udmBaseInternalDataset.h"

class TdmInternalTipoFaturamento : public TdmBaseInternalDataset {
    Q_OBJECT
public:
    explicit TdmInternalTipoFaturamento(QObject *parent = nullptr);

protected:
    void DefineFields() override;
};

class TdmInternalTipoFaturamentoOdonto : public TdmInternalTipoFaturamento {
    Q_OBJECT
public:
    explicit TdmInternalTipoFaturamentoOdonto(QObject *parent = nullptr);

protected:
    void FillRecords() override;
};

class TdmInternalTipoFaturamentoRI : public TdmInternalTipoFaturamento {
    Q_OBJECT
public:
    explicit TdmInternalTipoFaturamentoRI(QObject *parent = nullptr);

protected:
    void FillRecords() override;
};
