#pragma once
// Exit reasons: the family defines the fields (integer code), each member
// fills its rows (SP/SADT guides, deaths, admission summaries).

#include "core/udmBaseInternalDataset.h"

class TdmInternalTipoSaida : public TdmBaseInternalDataset {
    Q_OBJECT
public:
    explicit TdmInternalTipoSaida(QObject *parent = nullptr);

protected:
    void DefineFields() override;
};

class TdmInternalTipoSaidaSPSADT : public TdmInternalTipoSaida {
    Q_OBJECT
public:
    explicit TdmInternalTipoSaidaSPSADT(QObject *parent = nullptr);

protected:
    void FillRecords() override;
};

class TdmInternalTipoSaidaObito : public TdmInternalTipoSaida {
    Q_OBJECT
public:
    explicit TdmInternalTipoSaidaObito(QObject *parent = nullptr);

protected:
    void FillRecords() override;
};

// The rows of the schema's comment: 17 is there, 19 is not.
class TdmInternalTipoSaidaRI : public TdmInternalTipoSaida {
    Q_OBJECT
public:
    explicit TdmInternalTipoSaidaRI(QObject *parent = nullptr);

protected:
    void FillRecords() override;
};
