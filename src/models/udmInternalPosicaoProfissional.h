#pragma once
// Participation grade of a team member ("00" to "13").

#include "core/udmBaseInternalDataset.h"

class TdmInternalPosicaoProfissional : public TdmBaseInternalDataset {
    Q_OBJECT
public:
    explicit TdmInternalPosicaoProfissional(QObject *parent = nullptr);

protected:
    void DefineFields() override;
    void FillRecords() override;
};
