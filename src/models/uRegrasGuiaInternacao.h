#pragma once
// Check rules of the hospital guides beyond the shared ones: a code that
// must be a row of its code list, and a time that must be given. Like the
// shared rules, each returns its message or the empty text and never raises.

#include <QString>

class TdmBaseDataAccess;
class TdmBaseInternalDataset;

namespace RegrasGuia {

// The column's code is not a row of the list (the list is positioned on it;
// an empty value matches no row). With ZeroInvalido a code "0" fails too.
QString CodigoDaLista(TdmBaseInternalDataset &lista, const TdmBaseDataAccess &dm, const QString &campo,
                      const QString &mensagem, bool ZeroInvalido = false);
// No time: null or 00:00.
QString HoraObrigatoria(const TdmBaseDataAccess &dm, const QString &campo, const QString &mensagem);

} // namespace RegrasGuia
