#pragma once
// The municipality edit screen's module (TBL_MUNICIPIO).

#include "core/udmBaseDataAccess.h"

class TdmMunicipio : public TdmBaseDataAccess {
    Q_OBJECT
public:
    explicit TdmMunicipio(QObject *parent = nullptr);
    // An empty code gives the empty set of an insert.
    void OpenByPrimaryKey(const QString &Codigo);
    QString CheckUF();
    QString CheckCodigo();
    QString CheckDescricao();
    QString CheckRecord() { return CheckUF() + CheckCodigo() + CheckDescricao(); }
};
