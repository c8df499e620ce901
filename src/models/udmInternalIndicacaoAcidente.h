/*
 * Declares the accident indication list, whose overrides define the columns and add the rows.
 */
#pragma once
// Accident indication of a guide.

#include "core/udmBaseInternalDataset.h"

class TdmInternalIndicacaoAcidente : public TdmBaseInternalDataset {
    Q_OBJECT
public:
    explicit TdmInternalIndicacaoAcidente(QObject *parent = nullptr);

protected:
    void DefineFields() override;
    void FillRecords() override;
};
