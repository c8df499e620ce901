#pragma once
// The glosa codes (dm_tipoGlosa) each TISS version's schema accepts.

#include <QString>

namespace RegrasTISS {

// True when Codigo (four digits) is in dm_tipoGlosa of the version.
bool tipoGlosaNaVersao(int Versao, const QString &Codigo);

} // namespace RegrasTISS
