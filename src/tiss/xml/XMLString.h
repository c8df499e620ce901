#pragma once
// Fluent builder of outgoing TISS XML text. Writers append elements in
// schema order and return the text; nothing is parsed while writing.
//
// Every value handed to a Tag... operation is escaped, so a typed "&" or "<"
// never breaks a message: TagValue escapes the three markup characters,
// TagValueSafe and AppendSafe all five. Markup built by another writer is
// embedded with TagXML or Append, which take their text as it is.

#include "platform/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>

struct TAttribute {
    QString Name;
    QString Value;

    static TAttribute Create(const QString &aName, const QString &aValue) { return {aName, aValue}; }
    // name="value", the value escaped for an attribute.
    QString Formatted() const;
};

// "&", "<", ">", the double quote and the apostrophe replaced by their
// entities (ampersand first); what XML 1.0 cannot carry stays, refused before numbering.
QString XMLEscape(const QString &Text);
// The same for element text: only "&", "<" and ">" are replaced.
QString XMLEscapeText(const QString &Text);
// True for text of blanks only (space, tab, line breaks); a control character is a value.
bool XMLTextoVazio(const QString &Text);
// The zero date of the system (1899-12-30) or no date at all.
bool XMLDataVazia(const QDate &Value);

class TXMLString {
public:
    TXMLString() { Clear(); }

    QString XML;
    QString NameSpace;

    TXMLString &Clear();
    // Markup appended as it is.
    TXMLString &Append(const QString &aString);
    TXMLString &AppendSafe(const QString &aString);
    TXMLString &OpenTag(const QString &aName);
    TXMLString &CloseTag(const QString &aName);
    TXMLString &TagAttribute(const QString &aName, const TAttribute &aAttribute);
    TXMLString &TagAttributes(const QString &aName, const QList<TAttribute> &aAttributes);
    TXMLString &TagAttributeValue(const QString &aName, const TAttribute &aAttribute, const QString &aValue);
    // Always written; a value holding "]]>" or a character above U+00FF is
    // written as escaped text instead, so the element keeps one text node.
    TXMLString &TagCDATA(const QString &aName, const QString &aValue);
    TXMLString &TagValue(const QString &aName, const QString &aValue, bool AddEmpty);
    TXMLString &TagValueSafe(const QString &aName, const QString &aValue, bool AddEmpty);
    // Element whose content is markup written by another writer.
    TXMLString &TagXML(const QString &aName, const QString &aMarkup, bool AddEmpty);

    // Left out when 0 unless AddEmpty; Format is a digit mask such as "00" or "000000".
    TXMLString &TagInteger(const QString &aName, int aValue, bool AddEmpty, const QString &Format = {});
    TXMLString &TagInteger(const QString &aName, qint64 aValue, bool AddEmpty, const QString &Format = {});
    // Truncated towards zero.
    TXMLString &TagInteger(const QString &aName, double aValue, bool AddEmpty);

    // An unset date (invalid or 1899-12-30) is an empty value: left out, or an
    // empty element with AddEmpty. An unset time is left out, or "00:00:00"
    // with AddEmpty; a given midnight is written.
    TXMLString &TagTime(const QString &aName, const QTime &aValue, bool AddEmpty);
    TXMLString &TagDate(const QString &aName, const QDate &aValue, bool AddEmpty);
    TXMLString &TagDateYYYYMM(const QString &aName, const QDate &aValue, bool AddEmpty);

    // Point and at least two (four) decimals, no grouping; never rounded:
    // a value with more decimals keeps them.
    TXMLString &TagCurrency(const QString &aName, Currency aValue, bool AddEmpty);
    TXMLString &TagCurrency4(const QString &aName, Currency aValue, bool AddEmpty);
    // A quantity as it is: "2" when whole, "2.9" when not (never cut).
    TXMLString &TagQuantidade(const QString &aName, Currency aValue, bool AddEmpty);

    // Base64 of the UTF-8 bytes of the value.
    TXMLString &TagBase64(const QString &aName, const QString &aValue, bool AddEmpty);
    // Base64 of the bytes as they are; blank bytes count as empty.
    TXMLString &TagBase64Binario(const QString &aName, const QByteArray &aValue, bool AddEmpty);
    // Always written.
    TXMLString &TagBoolean(const QString &aName, bool aValue, bool AddEmpty = true);
    TXMLString &TagBooleanSN(const QString &aName, bool aValue, bool AddEmpty = true);

private:
    qsizetype TamanhoTag(const QString &aName, bool fecho) const;
    char16_t *EscreverTag(char16_t *out, const QString &aName, bool fecho) const;
    TXMLString &Element(const QString &aName, QStringView aContent);
    TXMLString &Escapado(const QString &aName, const QString &aValue, bool quotes);
    TXMLString &Formatted(const QString &aName, QStringView aText, bool isZero, bool AddEmpty);
    TXMLString &Dinheiro(const QString &aName, Currency aValue, int decimais, bool AddEmpty);
};
