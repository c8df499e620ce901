#pragma once
// What a TISS version's schema lets an element carry (its length, digits,
// form and code list), read from that version's XSD files, so a field can
// refuse a value the message would refuse, naming itself and the limit.

#include <QString>
#include <QStringList>
#include <QStringView>

struct TLimiteTISS {
    bool Encontrado = false;   // the element was found in the version's schema
    QString Tipo;              // the simple type's name ("st_texto500"), or empty when inline
    QString Base;              // the XML Schema type it restricts ("string", "integer", "date"...)
    int MinLength = -1;
    int MaxLength = -1;
    int Length = -1;
    int TotalDigits = -1;
    QStringList Padroes;       // every pattern the value must match (each derivation step adds one)
    QStringList Codigos;       // the enumeration; empty: any value
};

// The limits of the element at Caminho inside the complex type Tipo of the
// version (Versao as 430). Each step of Caminho ("dadosBeneficiario/
// numeroCarteira") is the nearest element of that name below the previous
// one. Not found (version, schema, type or element): Encontrado false.
TLimiteTISS LimiteTISS(int Versao, const QString &Tipo, const QString &Caminho);

// The first character of the text that XML 1.0 cannot carry (U+0000 to U+001F
// but tab, line feed and carriage return; U+FFFE, U+FFFF; a lone surrogate),
// or -1.
qsizetype CaractereProibidoXML(QStringView Texto);
// "U+0001".
QString NomeCaractere(QChar c);

// Why the value (as the message carries it: the caller trims) breaks the
// limits, as "Observação: no máximo 500 caracteres na versão 4.03.00 do TISS
// (tem 800)"; empty when it keeps them, when it is empty, or when nothing
// was found. A forbidden character is refused whatever was found.
QString RecusaLimiteTISS(const TLimiteTISS &Limite, const QString &Valor, const QString &Legenda, int Versao);
