#pragma once
// What each quantity and amount of a guide's message takes, version by
// version, as the element's XSD simple type says (st_decimalT-F: T digits
// of which F decimals; st_numericoN: a whole number of N digits), and that
// no guide means a negative one. One table serves the checks of the item
// and guide fields and the check of a whole message before it is numbered:
// what the element cannot carry exactly is refused, never cut or rounded.

#include "platform/Currency.h"

#include <QList>
#include <QString>
#include <QStringView>

struct TLimiteValor {
    QString Tipo;          // "st_decimal8-2"; empty: the table has no such element
    int Inteiros = 0;      // digits before the point
    int Decimais = 0;      // 0: a whole number
    QString Campo;         // what the clerk calls it: "Valor Unitário"
    bool Conhecido() const { return !Tipo.isEmpty(); }
};

// The element by the guide element that holds it ("guiaSP-SADT"), its
// parent ("procedimentoExecutado") and its own local name.
TLimiteValor LimiteValorTISS(QStringView Guia, QStringView Pai, QStringView Elemento, int Versao);

// Empty when the value fits; else the refusal, beginning with the field's
// caption: "Quantidade deve ser um número inteiro na versão 3.02.00 da TISS".
QString RecusaValorTISS(const TLimiteValor &Limite, Currency Valor, int Versao);
// The same for a value as a message writes it (xs:decimal lexical form).
QString RecusaTextoValorTISS(const TLimiteValor &Limite, QStringView Lexico, int Versao);

// Raises ECampoMensagem, naming the guide (or the clinical annex), the item
// and the field, at the first quantity or amount of the message that its
// element cannot carry.
void ExigeValoresDaMensagem(const QString &Xml, int Versao);

// Every element of the table, for the test that pins it to the schemas.
struct TLinhaValorTISS {
    QString Guia, Pai, Elemento;
};
QList<TLinhaValorTISS> LinhasValoresTISS();
