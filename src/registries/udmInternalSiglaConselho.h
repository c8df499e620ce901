#pragma once
// The professional councils (TISS council domain); CONSELHO stores the ID.

#include "core/udmBaseInternalDataset.h"

class TdmInternalSiglaConselho : public TdmBaseInternalDataset {
    Q_OBJECT
public:
    explicit TdmInternalSiglaConselho(QObject *parent = nullptr);
    // Filters the list on the ID; an empty ID finds nothing (not even the empty row).
    void OpenByID(const QString &ID);
protected:
    void DefineFields() override;
    void FillRecords() override;
};
