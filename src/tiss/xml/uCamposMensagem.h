#pragma once
// Where each field of a guide, item, annex, appeal or request screen goes in
// the message: one table of (table, column) and the element's path in the
// schema. The limits themselves are read from each version's XSD
// (uLimitesTISS), so a version that changes an element changes the check.

#include <QList>
#include <QString>

struct TCampoMensagem {
    QString Tabela;     // "GUIA", "GUIA_ITEM", "RECURSO_GUIA"...; a request screen: its transaction ("VERIFICA_ELEGIBILIDADE")
    QString Coluna;
    QString Tipo;       // the complex type the path starts from
    QStringList Caminhos;   // the first one the version has is the element
    QString Legenda;    // the field's caption where no screen names it
};

// The contexts a table's rows depend on: a guide's type (CS, SP, A, HI, OD,
// SO, SI, SPR, RI) for GUIA and GUIA_ITEM, "S" or "N" (dental or not) for
// the appeal tables; empty for the others.
QList<TCampoMensagem> CamposMensagem(const QString &Tabela, const QString &Contexto);
// The places of one column (usually one).
QList<TCampoMensagem> CamposMensagem(const QString &Tabela, const QString &Contexto, const QString &Coluna);
// Every row of the table, each with its own context (for the sweep over
// fields and versions): the pairs (context, field).
struct TCampoContexto {
    QString Contexto;
    TCampoMensagem Campo;
};
QList<TCampoContexto> TodosCamposMensagem();

// The refusal of a column's value (trimmed, as the message carries it) by
// every limit of its element in the version: "<Legenda>: no máximo 20
// caracteres na versão 4.03.00 do TISS (tem 21)"; empty when it passes or
// when the column goes into no element there. Legenda empty: the table's.
QString RecusaCampoMensagem(const QString &Tabela, const QString &Contexto, const QString &Coluna, int Versao,
                            const QString &Valor, const QString &Legenda = {});

// Every refusal of the record's columns (Valor gives a column's text), one a line.
template <class TValor>
QString RecusasDoRegistro(const QString &Tabela, const QString &Contexto, int Versao, TValor Valor)
{
    QString texto;
    for (const TCampoMensagem &c : CamposMensagem(Tabela, Contexto)) {
        const QString m = RecusaCampoMensagem(Tabela, Contexto, c.Coluna, Versao, Valor(c.Coluna));
        if (!m.isEmpty()) texto += m + u'\n';
    }
    return texto;
}

// The caption of the field an element of a message comes from (the first
// row whose path ends in that element); empty when none.
QString LegendaDoElemento(const QString &Elemento);

// The refusal of a value by the limits of Tipo's Elemento in the version,
// naming it Campo, then the caption of its field: "<Campo>: … (campo
// "<caption>")"; empty when it passes.
QString RecusaLimiteDoElemento(const QString &Valor, const QString &Tipo, const QString &Elemento, int Versao,
                               const QString &Campo);
