#pragma once
// The colour (an RGB value as 0x00BBGGRR; below 1: no colour) in which the
// tooth chart paints each clinical condition of a tooth, by condition code.
// The row "_" is never listed.

#include "core/udmBaseDataAccess.h"

class TdmCor_Estado_Dente : public TdmBaseDataAccess {
    Q_OBJECT
public:
    explicit TdmCor_Estado_Dente(QObject *parent = nullptr);

    virtual void Open();
    void OpenByPrimaryKey(const QString &CODIGO);
};
