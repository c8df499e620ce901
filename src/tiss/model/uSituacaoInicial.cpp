/*
 * Builds the fixed list of tooth codes and resets or copies an initial dental situation. The code
 * list is made on the first call and shared by later ones, while Clear and Assign go member by
 * member, the teeth included.
 */
#include "tiss/model/uSituacaoInicial.h"

const QStringList &DentesSituacaoInicial()
{
    // Initialised once, even when several threads make the first call together.
    static const QStringList dentes = [] {
        QStringList d;
        // Quadrants 1 to 4 give 11 to 19, then 21 to 29, up to 49: 36 codes.
        for (int q = 1; q <= 4; ++q)
            for (int n = 1; n <= 9; ++n) d << QString::number(q * 10 + n);
        // Quadrants 5 to 8 give five codes and then one ending in 9, as 51 to 55 and 59: 24 more,
        // 60 in all.
        for (int q = 5; q <= 8; ++q) {
            for (int n = 1; n <= 5; ++n) d << QString::number(q * 10 + n);
            d << QString::number(q * 10 + 9);
        }
        return d;
    }();
    return dentes;
}

void TSituacaoInicial::Clear()
{
    RegistroANS = 0;
    NumeroGuiaAnexo.clear();
    NumeroGuiaReferenciada.clear();
    NumeroGuiaOperadora.clear();
    Beneficiario.Clear();
    SituacaoClinica.Clear();
    doencaPeriodontal.clear();
    alteracaoTecidoMole.clear();
    observacao.clear();
}

void TSituacaoInicial::Assign(const TSituacaoInicial &Source)
{
    if (&Source == this) return;
    RegistroANS = Source.RegistroANS;
    NumeroGuiaAnexo = Source.NumeroGuiaAnexo;
    NumeroGuiaReferenciada = Source.NumeroGuiaReferenciada;
    NumeroGuiaOperadora = Source.NumeroGuiaOperadora;
    Beneficiario.Assign(Source.Beneficiario);
    SituacaoClinica.Assign(Source.SituacaoClinica);
    doencaPeriodontal = Source.doencaPeriodontal;
    alteracaoTecidoMole = Source.alteracaoTecidoMole;
    observacao = Source.observacao;
}
