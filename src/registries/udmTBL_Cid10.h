#pragma once
// The CID-10 table (read only): the diagnosis checks look codes up here.

#include "core/udmBaseDataAccess.h"

class TdmTBL_Cid10 : public TdmBaseDataAccess {
    Q_OBJECT
public:
    explicit TdmTBL_Cid10(QObject *parent = nullptr);
    void OpenAll();
    void OpenByPrimaryKey(const QString &codigo);
    QString CheckCODIGO() { return QString(); }
    QString CheckDESCRICAO() { return QString(); }
    QString CheckModel() { return CheckCODIGO() + CheckDESCRICAO(); }
};
