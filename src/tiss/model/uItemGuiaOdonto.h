/*
 * Holds one dental procedure with its amounts, and the means to empty and copy it. The list of
 * these items adds up QuantidadeUS, ValorProcedimento and ValorFranquia for its totals. Copying is
 * disabled, so Assign names the fields one by one, and a new field must be added there and in
 * Clear.
 */
#pragma once
// A procedure of a dental guide, on a tooth or a mouth region.

#include "platform/Currency.h"
#include "tiss/model/uMotivoGlosaList.h"
#include "tiss/model/uProcedimento.h"

#include <QDate>

class TItemGuiaOdonto {
public:
    TItemGuiaOdonto() = default;
    virtual ~TItemGuiaOdonto() = default;
    TItemGuiaOdonto(const TItemGuiaOdonto &) = delete;
    TItemGuiaOdonto &operator=(const TItemGuiaOdonto &) = delete;

    virtual void Clear()
    {
        Sequencia = 0;
        Procedimento.Clear();
        CodDente.clear();
        CodRegiao.clear();
        Face.clear();
        QuantidadeExecutada = 0;
        QuantidadeUS = ValorProcedimento = ValorFranquia = ValorGlosa = Currency();
        // The flag is reset together with ValorFranquia: 0 with the flag false means not given, 0
        // with it true means stated as 0.
        Autorizado = FranquiaInformada = false;
        DataExecucao = QDate();
        Glosas.Clear();
    }
    void Assign(const TItemGuiaOdonto &Source)
    {
        if (&Source == this) return;
        Sequencia = Source.Sequencia;
        Procedimento.Assign(Source.Procedimento);
        CodDente = Source.CodDente;
        CodRegiao = Source.CodRegiao;
        Face = Source.Face;
        QuantidadeExecutada = Source.QuantidadeExecutada;
        QuantidadeUS = Source.QuantidadeUS;
        ValorProcedimento = Source.ValorProcedimento;
        ValorFranquia = Source.ValorFranquia;
        FranquiaInformada = Source.FranquiaInformada;
        ValorGlosa = Source.ValorGlosa;
        Autorizado = Source.Autorizado;
        DataExecucao = Source.DataExecucao;
        Glosas.Assign(Source.Glosas);
    }

    int Sequencia = 0;
    TProcedimento Procedimento;
    QString CodDente;
    QString CodRegiao;
    QString Face;   // TISS letters
    int QuantidadeExecutada = 0;
    // An amount, not a count: the list's emMoeda passes a Currency on unchanged, while an int
    // would be taken as whole units.
    Currency QuantidadeUS;
    // Counted as it stands in TotalProcedimentos: 50.00 here with QuantidadeExecutada 2 adds
    // 50.00, not 100.00.
    Currency ValorProcedimento;
    Currency ValorFranquia;
    bool FranquiaInformada = false;   // a read message gave it, 0 included
    Currency ValorGlosa;
    bool Autorizado = false;
    QDate DataExecucao;
    TMotivoGlosaList Glosas;
};
