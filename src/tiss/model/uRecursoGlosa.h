/*
 * Keeps one appeal in memory: its identification, the parties, the contested protocol glosa or
 * guides, the totals and the current situation. Clear returns each member to its initial value so
 * that the object can be reused, and Assign copies one appeal over another. Both go member by
 * member, so a new field has to be added to the declaration, to Clear and to Assign.
 */
#pragma once
// An appeal against the insurer's glosas (RECURSO_GLOSA), medical or
// dental: of its protocol (object 1) or of guides (object 2).

#include "platform/Currency.h"
#include "tiss/model/uGuiaRecursoGlosaList.h"
#include "tiss/model/uMotivoGlosa.h"
#include "tiss/model/uOrigemDestino.h"
#include "tiss/model/uPrestadorServico.h"

#include <QDate>
#include <QString>

class TRecursoGlosa {
public:
    TRecursoGlosa() = default;
    virtual ~TRecursoGlosa() = default;
    // Copy construction and operator= do not compile, so Clear cannot assign a fresh object over
    // this one and duplicating goes through Assign.
    TRecursoGlosa(const TRecursoGlosa &) = delete;
    TRecursoGlosa &operator=(const TRecursoGlosa &) = delete;

    virtual void Clear()
    {
        Protocolo = 0;
        Operadora.Clear();
        NumeroPrestador.clear();
        NumeroOperadora.clear();
        Objeto = 0;
        Contratado.Clear();
        NumeroLote = 0;
        NumeroProtocolo = 0;
        GlosaProtocolo.Clear();
        DefesasProtocolo = 0;
        Guias.Clear();
        DataEnvio = QDate();
        DataRecebimento = QDate();
        ValorTotalRecursado = Currency();
        ValorTotalAcatado = Currency();
        Situacao = 0;
        DataSituacao = QDate();
        ProtocoloSituacao = 0;
        Observacao.clear();
        Odontologico = false;
        RecursoAcatado = false;
    }
    // Overwrites the members declared here, row key included: a copy of appeal 25 also has
    // Protocolo 25 and refers to the same row until that is changed.
    void Assign(const TRecursoGlosa &Source)
    {
        if (&Source == this) return;
        Protocolo = Source.Protocolo;
        Operadora.Assign(Source.Operadora);
        NumeroPrestador = Source.NumeroPrestador;
        NumeroOperadora = Source.NumeroOperadora;
        Objeto = Source.Objeto;
        Contratado.Assign(Source.Contratado);
        NumeroLote = Source.NumeroLote;
        NumeroProtocolo = Source.NumeroProtocolo;
        GlosaProtocolo.Assign(Source.GlosaProtocolo);
        DefesasProtocolo = Source.DefesasProtocolo;
        Guias.Assign(Source.Guias);
        DataEnvio = Source.DataEnvio;
        DataRecebimento = Source.DataRecebimento;
        ValorTotalRecursado = Source.ValorTotalRecursado;
        ValorTotalAcatado = Source.ValorTotalAcatado;
        Situacao = Source.Situacao;
        DataSituacao = Source.DataSituacao;
        ProtocoloSituacao = Source.ProtocoloSituacao;
        Observacao = Source.Observacao;
        Odontologico = Source.Odontologico;
        RecursoAcatado = Source.RecursoAcatado;
    }

    int Protocolo = 0;   // the appeal row's key
    TOrigemDestino Operadora;   // register and name
    QString NumeroPrestador;
    QString NumeroOperadora;
    // 0, the value after Clear, is neither kind and means that none was chosen yet.
    int Objeto = 0;   // 1 protocol, 2 guides
    TPrestadorServico Contratado;
    // Separate from Operadora.NumeroLote, which is an int; setting one does not change the other.
    qint64 NumeroLote = 0;
    qint64 NumeroProtocolo = 0;
    TMotivoGlosa GlosaProtocolo;
    int DefesasProtocolo = 0;   // protocol defences stored (the message carries one)
    TGuiaRecursoGlosaList Guias;
    // Null until set, as are the other dates here.
    QDate DataEnvio;
    QDate DataRecebimento;
    Currency ValorTotalRecursado;
    Currency ValorTotalAcatado;
    int Situacao = 0;
    QDate DataSituacao;
    int ProtocoloSituacao = 0;
    QString Observacao;
    bool Odontologico = false;
    bool RecursoAcatado = false;
};
