#pragma once
// The insurer's receipt protocol of a lot of clinical annexes, with the
// annexes as it authorised them. An error answer leaves its code and text
// in Glosa.

#include "tiss/model/uAnexo.h"
#include "tiss/model/uSituacaoInicial.h"
#include "tiss/model/uTypedList.h"

class TProtocoloRecebimentoAnexo {
public:
    virtual ~TProtocoloRecebimentoAnexo() = default;
    virtual void Clear() { *this = TProtocoloRecebimentoAnexo(); }
    void Assign(const TProtocoloRecebimentoAnexo &Source) { *this = Source; }

    QString NumeroProtocolo;
    QDate DataEnvioLote;
    QString NumeroLote;
    int RegistroANS = 0;
    TPrestadorServico Prestador;
    int QtdeAnexos = 0;
    TCopiaPropria<TSituacaoInicialList> AnexoSituacaoInicial;
    TAnexoOrteseProteseMedicamento AnexoOPME;
    TAnexoQuimioterapia AnexoQuimio;
    TAnexoRadioterapia AnexoRadio;
    QString Observacao;
    int Status = 0;
    TMotivoGlosa Glosa;
};
