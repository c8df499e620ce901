#pragma once
// What the message writers ask of a data broker: the result sets of a
// guide's (or a lot's) queries, already opened and following each other.
// Brokers are shared by their users and freed with the last of them.

#include "platform/Dataset.h"

#include <QString>

class IDSEnvioGuias {
public:
    virtual ~IDSEnvioGuias() = default;
    virtual Dataset &GetGuias() = 0;
    virtual Dataset &GetItensGuia() = 0;
};

class IDSEnvioFaturamento : public virtual IDSEnvioGuias {
public:
    virtual Dataset &GetEquipeMedica() = 0;
    virtual Dataset &GetDeclaracoes() = 0;
    virtual Dataset &GetSituacaoInicial() = 0;
    // The tooth rows (DENTE, CONDICAO_CLINICA) of the current guide's situation.
    virtual Dataset &GetSituacaoClinica() = 0;
};

class IDSEnvioFaturamentoID : public virtual IDSEnvioFaturamento {
public:
    virtual void Open(int ID_GUIA) = 0;
};

class IDSEnvioFaturamentoLote : public virtual IDSEnvioFaturamento {
public:
    virtual void Open(const QString &ID_LOTE) = 0;
};

class IDSEnvioSolicitacao : public virtual IDSEnvioGuias {
public:
    virtual Dataset &GetAnexoQuimioterapia() = 0;
    virtual Dataset &GetItensAnexoQuimioterapia() = 0;
    virtual Dataset &GetAnexoRadioterapia() = 0;
    virtual Dataset &GetItensAnexoRadioterapia() = 0;
    virtual Dataset &GetAnexoOPME() = 0;
    virtual Dataset &GetItensAnexoOPME() = 0;
    virtual Dataset &GetAnexoOdontologia() = 0;
};

class IDSEnvioSolicitacaoID : public virtual IDSEnvioSolicitacao {
public:
    virtual void Open(int ID_GUIA) = 0;
};

class IDSEnvioAnexo {
public:
    virtual ~IDSEnvioAnexo() = default;
    virtual Dataset &GetAnexo() = 0;
    virtual Dataset &GetItensAnexo() = 0;
};

class IDSEnvioAnexoNumeroID : public virtual IDSEnvioAnexo {
public:
    virtual void Open(int ID_GUIA, const QString &Numero, int Sequencia) = 0;
};

class IDSEnvioAnexoLote : public virtual IDSEnvioAnexo {
public:
    virtual void Open(const QString &ID_LOTE) = 0;
};
