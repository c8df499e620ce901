#pragma once
// What the request writers check before they write: a value that a
// required element or its code list needs. A failure names the field; the
// message object that asked for the text names the request.

#include "platform/Errors.h"
#include "tiss/model/uBeneficiario.h"
#include "tiss/model/uPrestadorServico.h"

#include <QDate>
#include <QList>
#include <QString>

class ECampoMensagem : public EVelmorante {
public:
    explicit ECampoMensagem(const QString &aMotivo) : EVelmorante(aMotivo), Motivo(aMotivo) {}
    // "falta o número da carteira do beneficiário", "o tipo do evento "X" não é ..."
    QString Motivo;
};

namespace Exigencias {

// The longest provider code at an insurer that a message carries (st_texto14).
inline constexpr int kMaximoCodigoPrestador = 14;
// "O código do prestador na operadora tem N caracteres; a mensagem aceita até 14."
// for a longer code; empty otherwise.
QString MensagemCodigoPrestador(const QString &Codigo);
// Raises EVelmorante (not ECampoMensagem: the text is the whole message) with the text above.
void CodigoPrestador(const QString &Codigo);
// A competence "YYYYMM" of a real month.
void Competencia(const QString &Valor, const QString &Campo);
// Base64 as xs:base64Binary reads it (whitespace allowed); an empty text is missing.
void Base64(const QString &Valor, const QString &Campo);

// A text that is not blank; Campo as "o número da carteira do beneficiário".
void Texto(const QString &Valor, const QString &Campo);
// A set date (never the zero date).
void Data(const QDate &Valor, const QString &Campo);
// A code of the element's list; an empty text is missing.
void Codigo(const QString &Valor, const QStringList &Validos, const QString &Campo);
void Codigo(int Valor, const QList<int> &Validos, const QString &Campo);
// The contracted party's code at the insurer, CPF or CNPJ, and its name where the version writes it.
void Contratado(const TPrestadorServico &Prestador, int Versao, const QString &Quem = QStringLiteral("do contratado"));
// The card number, the newborn flag when written ("S" or "N") and the name where the version writes it.
void Beneficiario(const TBeneficiario &Beneficiario, int Versao, bool ComAtendimentoRN);
// The beneficiary's identifier type, where a writer puts it: one of the version's codes (with their two digits), when set.
void TipoIdentificador(int Tipo, int Versao);

} // namespace Exigencias
