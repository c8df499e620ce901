/*
 * Holds one guide under appeal, with the means to empty and copy it. Copying is disabled, so
 * Assign goes field by field, using the nested lists' and the beneficiary's own Assign. Glosas and
 * ItensGuiaRecurso are independent: filling one does not empty the other, so the code that fills
 * the guide has to choose between them.
 */
#pragma once
// One appealed guide: whole-guide reasons or appealed items.

#include "tiss/model/uBeneficiario.h"
#include "tiss/model/uItemGuiaRecursoGlosaList.h"
#include "tiss/model/uMotivoGlosaList.h"

#include <QString>

class TGuiaRecursoGlosa {
public:
    TGuiaRecursoGlosa() = default;
    virtual ~TGuiaRecursoGlosa() = default;
    TGuiaRecursoGlosa(const TGuiaRecursoGlosa &) = delete;
    TGuiaRecursoGlosa &operator=(const TGuiaRecursoGlosa &) = delete;

    virtual void Clear()
    {
        NumeroGuiaPrestador.clear();
        NumeroGuiaOperadora.clear();
        Senha.clear();
        Glosas.Clear();
        ItensGuiaRecurso.Clear();
        Beneficiario.Clear();
        RecursoAcatado = false;
    }
    void Assign(const TGuiaRecursoGlosa &Source)
    {
        // Returns before the nested Assign calls, so no list is copied with itself as the source.
        if (&Source == this) return;
        NumeroGuiaPrestador = Source.NumeroGuiaPrestador;
        NumeroGuiaOperadora = Source.NumeroGuiaOperadora;
        Senha = Source.Senha;
        Glosas.Assign(Source.Glosas);
        ItensGuiaRecurso.Assign(Source.ItensGuiaRecurso);
        Beneficiario.Assign(Source.Beneficiario);
        RecursoAcatado = Source.RecursoAcatado;
    }

    QString NumeroGuiaPrestador;
    QString NumeroGuiaOperadora;
    QString Senha;
    TMotivoGlosaList Glosas;   // whole-guide reasons
    TItemGuiaRecursoGlosaList ItensGuiaRecurso;
    TBeneficiario Beneficiario;   // only the name is used
    bool RecursoAcatado = false;
};
