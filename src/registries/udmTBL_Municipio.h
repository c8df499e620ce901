#pragma once
// Lookups of the municipalities (TBL_MUNICIPIO) by IBGE code.

#include "core/udmBaseDataAccess.h"

class TdmTBL_Municipio : public TdmBaseDataAccess {
    Q_OBJECT
public:
    explicit TdmTBL_Municipio(QObject *parent = nullptr);
    void OpenAll();
    // An empty code finds nothing.
    void OpenByPrimaryKey(const QString &codigo);
    QString CheckCODIGO() { return QString(); }
    QString CheckDESCRICAO() { return QString(); }
    QString CheckUF() { return QString(); }
    QString CheckModel() { return CheckCODIGO() + CheckDESCRICAO() + CheckUF(); }
};
