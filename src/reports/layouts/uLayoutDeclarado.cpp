/*
 * Derives a value label's name from the number before the caption's first hyphen: "22 - Nome"
 * gives "Campo22".
 */
#include "reports/layouts/uLayoutDeclarado.h"

namespace layout {

QString NomeCampo(const QString &Legenda)
{
    const int traco = Legenda.indexOf(u'-');
    if (traco < 0) return {};
    QString numero = Legenda.left(traco);
    numero.remove(u' ');
    numero = numero.trimmed();
    return numero.isEmpty() ? QString() : QStringLiteral("Campo") + numero;
}

} // namespace layout
