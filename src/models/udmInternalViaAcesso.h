/*
 * Declares the access route list, whose columns and rows come from two protected overrides.
 */
#pragma once
// Access route of a procedure.

#include "core/udmBaseInternalDataset.h"

class TdmInternalViaAcesso : public TdmBaseInternalDataset {
    Q_OBJECT
public:
    explicit TdmInternalViaAcesso(QObject *parent = nullptr);

protected:
    void DefineFields() override;
    void FillRecords() override;
};
