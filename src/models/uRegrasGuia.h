#pragma once
// The check rules the guide-type modules (consulta, SP/SADT, requests,
// honorário, dental, admission, resumo) declare their field checks with.
// Each rule clears its result, returns its message or the empty text, and
// never raises: a failure to read or look up counts as the message.
//
// Reads go through the module's current row (or the row being edited); a
// closed module, a missing row or a missing field reads as null.

#include "platform/Currency.h"

#include <QString>
#include <initializer_list>
#include <type_traits>

class TdmBaseDataAccess;
class TdmPrestador_Executante;
class TdmProcedimento;
class TdmTBL_Cid10;

namespace RegrasGuia {

// ---------------------------------------------------------------- reads

// True when the module is open and has a current row or one being edited.
bool TemLinha(const TdmBaseDataAccess &dm);
// The column's text (null: empty) and integer (null or not a number: 0).
QString Texto(const TdmBaseDataAccess &dm, const QString &campo);
int Inteiro(const TdmBaseDataAccess &dm, const QString &campo);
Currency Valor(const TdmBaseDataAccess &dm, const QString &campo);
// The key a lookup is positioned on: the column's integer, -1 with no row.
int Chave(const TdmBaseDataAccess &dm, const QString &campo);
// The guide's VERSAO_TISS code (0 when none).
int VersaoTiss(const TdmBaseDataAccess &dm);
bool VersaoTissAoMenos(const TdmBaseDataAccess &dm, int versao);

// ---------------------------------------------------------------- rules

// TIPO_GUIA differs from the type's code.
QString TipoGuia(const TdmBaseDataAccess &dm, const QString &codigo, const QString &mensagem);
// The text without leading and trailing blanks is empty.
QString TextoObrigatorio(const TdmBaseDataAccess &dm, const QString &campo, const QString &mensagem);
// The text is empty (blanks count as a value).
QString ValorObrigatorio(const TdmBaseDataAccess &dm, const QString &campo, const QString &mensagem);
// The integer is 0 (null reads as 0).
QString CodigoObrigatorio(const TdmBaseDataAccess &dm, const QString &campo, const QString &mensagem);
// No date: null or the zero date 30/12/1899.
QString DataObrigatoria(const TdmBaseDataAccess &dm, const QString &campo, const QString &mensagem);
// No date, or a date on or before 30/12/1899.
QString DataPositiva(const TdmBaseDataAccess &dm, const QString &campo, const QString &mensagem);
// The value is 0 or less.
QString TotalPositivo(const TdmBaseDataAccess &dm, const QString &campo, const QString &mensagem);

// The provider of the column exists (the lookup is positioned on it); 0 fails.
QString Prestador(TdmPrestador_Executante &lookup, const TdmBaseDataAccess &dm, const QString &campo,
                  const QString &mensagem);
// As Prestador, but 0 is valid; the lookup is positioned in either case.
QString PrestadorOpcional(TdmPrestador_Executante &lookup, const TdmBaseDataAccess &dm, const QString &campo,
                          const QString &mensagem);
// As Prestador, the lookup also bringing the provider's code at the guide's
// insurer (ID_OPERADORA); it fails exactly when the provider does not exist.
QString PrestadorOperadora(TdmPrestador_Executante &lookup, const TdmBaseDataAccess &dm, const QString &campo,
                           const QString &mensagem);
// The pair (table, code) is a row of PROCEDIMENTO (the lookup positioned on it).
QString Procedimento(TdmProcedimento &lookup, const TdmBaseDataAccess &dm, const QString &campoTabela,
                     const QString &campoCodigo, const QString &mensagem);
// A CID-10 code: empty is valid; found, the column takes the code as stored
// (while the row is edited); not found, the message and the typed text stays.
QString Cid(TdmTBL_Cid10 &lookup, TdmBaseDataAccess &dm, const QString &campo, const QString &mensagem);

// ---------------------------------------------------------------- the full check

// Runs the checks one after the other in the given order (never all at
// once in one expression, whose order C++ leaves open: checks position
// lookups and some set columns) and joins their messages without separator.
template <class T>
QString EmOrdem(T &dm, std::initializer_list<QString (std::type_identity_t<T>::*)()> checks)
{
    QString texto;
    for (auto check : checks) texto += (dm.*check)();
    return texto;
}

} // namespace RegrasGuia
