#pragma once
// The settings table SYS_CONFIG (CHAVE, VALOR) as a table module: the guide
// numbering reads and writes its counters through it.

#include "core/udmBaseDataAccess.h"

class TdmSYS_CONFIG : public TdmBaseDataAccess {
    Q_OBJECT
public:
    explicit TdmSYS_CONFIG(QObject *parent = nullptr);

    void OpenByPrimaryKey(const QString &CHAVE);

    QString CheckModel();
    QString CheckCHAVE();
    QString CheckVALOR();
};
