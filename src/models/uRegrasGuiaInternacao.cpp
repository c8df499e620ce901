/*
 * Adds two checks for hospital guides: a code must exist in its list, and a time must be filled
 * in. Both catch every exception and answer with the caller's message, so a list that cannot be
 * opened refuses the field. CodigoDaLista also moves the list it receives.
 */
#include "models/uRegrasGuiaInternacao.h"

#include "core/udmBaseDataAccess.h"
#include "core/udmBaseInternalDataset.h"
#include "models/uAnexoUtil.h"
#include "models/uRegrasGuia.h"

#include <QDateTime>
#include <QTime>
#include <limits>

namespace RegrasGuia {

QString CodigoDaLista(TdmBaseInternalDataset &lista, const TdmBaseDataAccess &dm, const QString &campo,
                      const QString &mensagem, bool ZeroInvalido)
{
    try {
        const QString codigo = Texto(dm, campo).trimmed();
        // Lists differ in the type of their CODIGO column, and that type selects the integer or
        // the text form of OpenByCodigo.
        if (lista.DataSet().FieldByName(QStringLiteral("CODIGO")).DataType() == TFieldType::ftInteger) {
            bool ok = false;
            const int n = codigo.toInt(&ok);
            // An empty or non-numeric value matches no row.
            lista.OpenByCodigo(ok ? n : std::numeric_limits<int>::min());
        } else {
            lista.OpenByCodigo(codigo);
        }
        if (lista.DataSet().IsEmpty()) return mensagem;
        // Comes after the row test because a list may contain a row for 0 that this particular
        // field does not accept.
        if (ZeroInvalido && codigo == QLatin1String("0")) return mensagem;
        return QString();
    } catch (...) {
        return mensagem;
    }
}

QString HoraObrigatoria(const TdmBaseDataAccess &dm, const QString &campo, const QString &mensagem)
{
    try {
        const QVariant v = AnexoUtil::Valor(dm, campo);
        if (!v.isValid() || v.isNull()) return mensagem;
        QTime t;
        // A date-time counts by its time part alone; other types are read as ISO text. "08:30"
        // passes, while "00:00" is refused because midnight cannot be told from a time left out.
        if (v.typeId() == QMetaType::QDateTime) t = v.toDateTime().time();
        else if (v.typeId() == QMetaType::QTime) t = v.toTime();
        else t = QTime::fromString(v.toString().trimmed(), Qt::ISODate);
        return !t.isValid() || t == QTime(0, 0) ? mensagem : QString();
    } catch (...) {
        return mensagem;
    }
}

} // namespace RegrasGuia
