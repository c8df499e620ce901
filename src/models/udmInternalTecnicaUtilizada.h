/*
 * Declares the technique list, whose overrides define the columns first and then the rows.
 */
#pragma once
// Technique of a procedure.

#include "core/udmBaseInternalDataset.h"

class TdmInternalTecnicaUtilizada : public TdmBaseInternalDataset {
    Q_OBJECT
public:
    explicit TdmInternalTecnicaUtilizada(QObject *parent = nullptr);

protected:
    void DefineFields() override;
    void FillRecords() override;
};
