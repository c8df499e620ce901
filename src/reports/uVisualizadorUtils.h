#pragma once
// How the report layouts print model values: provider codes with CPF or
// CNPJ punctuation, dates and times with placeholders when empty, money
// with two decimals, booleans as "S" or "N". None depends on the system's
// locale.

#include "platform/Currency.h"

#include <QDate>
#include <QString>
#include <QTime>

class TPrestadorServico;

// The code at the insurer; else the CPF (11 digits, 999.999.999-99); else
// the CNPJ (14 digits, 99.999.999/9999-99); else "". Punctuation typed
// into a CPF or CNPJ is dropped before the zeros are put in front.
QString FormatarCodigoPrestador(const TPrestadorServico &Prestador);
// "__/__/____" for an empty date (and for the zero date 1899-12-30).
QString FormatarData(const QDate &Data);
// What Data.toString("dd/MM/yyyy") gives, "" for an invalid date, without
// the locale's formatter.
QString DataDDMMAAAA(const QDate &Data);
// "__:__" for an empty time, else "hh:mm:ss".
QString FormatarHora(const QTime &Hora);
QString FormatarBoolean(bool Valor);
// "S" only for the exact text "true".
QString FormatarBooleanTexto(const QString &Texto);
// "1.234.567,50"; "0,00" for zero.
QString FormatarValor(Currency Valor);
QString FormatarValor(double Valor);
// The value rounded half up to MaxDecimais (0..4), its trailing zeros cut
// down to MinDecimais, a decimal comma and, with Milhares, a point between
// groups of three digits: (1234.5, 2, 2, true) is "1.234,50".
QString TextoDecimal(Currency Valor, int MinDecimais, int MaxDecimais, bool Milhares);
// The number of the text as a CNPJ, zero-padded to 14 digits; "" when the
// text is not a number or is 0.
QString FormatarCNPJ(const QString &Texto);
// The same for a CPF: zero-padded to 11 digits, 999.999.999-99.
QString FormatarCPF(const QString &Texto);
// The insurer's ANS register as its six digits, leading zeros included
// (5711 is "005711", 0 is "000000").
QString FormatarRegistroANS(int RegistroANS);
