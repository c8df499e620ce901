#pragma once
// The TUSS term tables a guide refers to by code (CODIGO, TERMO and the
// validity dates): special coverage, care regime and occupational health.
// Each subclass names its table.

#include "core/udmBaseDataAccess.h"

class TdmTabelaTUSS : public TdmBaseDataAccess {
    Q_OBJECT
public:
    virtual QString getNomeTabela() const = 0;
    // Every row of the table.
    virtual void Open();
    void OpenByPrimaryKey(int CODIGO);

protected:
    explicit TdmTabelaTUSS(QObject *parent = nullptr);
    // From the subclass's constructor, once getNomeTabela answers.
    void CriaTabela();
};

class TdmCoberturaEspecial : public TdmTabelaTUSS {
    Q_OBJECT
public:
    explicit TdmCoberturaEspecial(QObject *parent = nullptr);
    QString getNomeTabela() const override;
};

class TdmRegimeAtendimento : public TdmTabelaTUSS {
    Q_OBJECT
public:
    explicit TdmRegimeAtendimento(QObject *parent = nullptr);
    QString getNomeTabela() const override;
};

class TdmSaudeOcupacional : public TdmTabelaTUSS {
    Q_OBJECT
public:
    explicit TdmSaudeOcupacional(QObject *parent = nullptr);
    QString getNomeTabela() const override;
};
