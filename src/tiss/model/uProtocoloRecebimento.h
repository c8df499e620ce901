#pragma once
// The insurer's receipt protocol of a lot of guides and its answer to a
// protocol status request: the protocol with its totals and the guides
// received, medical or dental; or the error it sent instead (MensagemErro).

#include "tiss/model/uGuia.h"
#include "tiss/model/uItemDespesaList.h"
#include "tiss/model/uItemGuiaOdontoList.h"
#include "tiss/model/uTypedList.h"

class TGuiaProtocoloRecebimentoMedico : public TGuia {
public:
    void Clear() override;
    void Assign(const TGuiaProtocoloRecebimentoMedico &Source);

    QDate DataRealizacao;
    Currency ValorSolicitado;   // processed value
    Currency ValorPago;         // released value
    Currency ValorGlosa;
    TItemDespesaList Procedimentos;
    TItemDespesaList Despesas;
};

class TGuiaProtocoloRecebimentoOdonto : public TGuia {
public:
    void Clear() override;
    void Assign(const TGuiaProtocoloRecebimentoOdonto &Source);

    QDate DataRealizacao;
    Currency ValorSolicitado;
    Currency ValorPago;
    Currency ValorGlosa;
    TItemGuiaOdontoList Procedimentos;
};

class TGuiaProtocoloRecebimentoMedicoList : public TTypedList<TGuiaProtocoloRecebimentoMedico> {};
class TGuiaProtocoloRecebimentoOdontoList : public TTypedList<TGuiaProtocoloRecebimentoOdonto> {};

class TProtocoloRecebimento {
public:
    TProtocoloRecebimento() = default;
    virtual ~TProtocoloRecebimento() = default;
    TProtocoloRecebimento(const TProtocoloRecebimento &) = delete;
    TProtocoloRecebimento &operator=(const TProtocoloRecebimento &) = delete;

    virtual void Clear();
    void Assign(const TProtocoloRecebimento &Source);

    int RegistroANS = 0;
    TPrestadorServico Prestador;
    QString NumeroLote;
    QDate DataEnvioLote;
    QString Numero;   // the protocol number, as the insurer wrote it
    Currency ValorTotalSolicitado;
    Currency ValorTotalPagar;
    Currency ValorTotalGlosa;
    int Status = 0;
    TMotivoGlosaList Glosas;
    // The error the insurer answered with instead of a protocol (at the
    // message's level or, in a status answer, the lot's); empty otherwise.
    TMotivoGlosa MensagemErro;
};

class TProtocoloRecebimentoMedico : public TProtocoloRecebimento {
public:
    void Clear() override;
    void Assign(const TProtocoloRecebimentoMedico &Source);

    TGuiaProtocoloRecebimentoMedicoList Guias;
};

class TProtocoloRecebimentoOdonto : public TProtocoloRecebimento {
public:
    void Clear() override;
    void Assign(const TProtocoloRecebimentoOdonto &Source);

    TGuiaProtocoloRecebimentoOdontoList Guias;
};
