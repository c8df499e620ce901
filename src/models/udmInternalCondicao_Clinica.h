#pragma once
// Clinical conditions of a tooth; their codes key the tooth colours.

#include "core/udmBaseInternalDataset.h"

class TdmInternalCondicao_Clinica : public TdmBaseInternalDataset {
    Q_OBJECT
public:
    explicit TdmInternalCondicao_Clinica(QObject *parent = nullptr);

protected:
    void DefineFields() override;
    void FillRecords() override;
};
