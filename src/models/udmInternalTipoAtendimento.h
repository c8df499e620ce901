#pragma once
// Care types: of the medical guides (integer codes; 14 to 18 appear twice,
// a lookup finds the first) and of the dental guides (text codes of 2).

#include "core/udmBaseInternalDataset.h"

class TdmInternalTipoAtendimento : public TdmBaseInternalDataset {
    Q_OBJECT
public:
    explicit TdmInternalTipoAtendimento(QObject *parent = nullptr);

protected:
    void DefineFields() override;
    void FillRecords() override;
};

class TdmInternalTipoAtendimentoOdonto : public TdmBaseInternalDataset {
    Q_OBJECT
public:
    explicit TdmInternalTipoAtendimentoOdonto(QObject *parent = nullptr);

protected:
    void DefineFields() override;
    void FillRecords() override;
};
