/*
 * Reads the codes a simple type allows from the schema of a TISS version and tests a code against
 * them. CodigosAceitos gives the list that CodigoAceito takes; when no schema or type is found the
 * list is empty, and an empty list accepts every code.
 */
#include "tiss/xml/uCodigosVersao.h"
#include "tiss/xml/uPastasSchemasTISS.h"

#include "tiss/model/uVersaoTISS.h"
#include "tiss/xml/uValidadorXSD.h"

#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <pugixml.hpp>

namespace {
QString arquivoTipos(int versao)
{
    QString arquivo;
    try {
        arquivo = VersaoTISSArquivo(versao);
    } catch (const std::exception &) {
        return {};   // no version of the standard: nothing to compare with
    }
    if (arquivo.isEmpty()) return {};
    const QString principal = ArquivoSchemaTISS(PastasSchemasTISS(), arquivo);
    if (principal.isEmpty()) return {};
    const QString tipos = QFileInfo(principal).absolutePath() + QStringLiteral("/tissSimpleTypesV") + arquivo + QStringLiteral(".xsd");
    return QFileInfo::exists(tipos) ? tipos : QString();
}
} // namespace

QStringList CodigosAceitos(int Versao, const QString &TipoSimples)
{
    static QMutex mutex;
    static QHash<QString, QStringList> cache;
    const QString chave = QString::number(Versao) + u'/' + TipoSimples;
    // Held while the file is read, so threads asking for the same key parse it once.
    QMutexLocker trava(&mutex);
    if (auto it = cache.constFind(chave); it != cache.constEnd()) return *it;
    QStringList codigos;
    const QString arquivo = arquivoTipos(Versao);
    pugi::xml_document doc;
    if (!arquivo.isEmpty() && doc.load_file(arquivo.toLocal8Bit().constData(), pugi::parse_default, pugi::encoding_latin1)) {
        for (pugi::xml_node tipo : doc.document_element().children()) {
            if (QString::fromUtf8(tipo.attribute("name").value()) != TipoSimples) continue;
            // The codes lie two levels below the type; endsWith accepts any namespace prefix.
            for (pugi::xml_node r : tipo.children())
                for (pugi::xml_node e : r.children())
                    if (QLatin1String(e.name()).endsWith(QLatin1String("enumeration")))
                        codigos << QString::fromUtf8(e.attribute("value").value());
        }
    }
    // Empty results are kept too, so a schema installed later is not seen until the program
    // restarts.
    cache.insert(chave, codigos);
    return codigos;
}

bool CodigoAceito(const QString &Codigo, const QStringList &Aceitos)
{
    const QString c = Codigo.trimmed();
    if (c.isEmpty() || Aceitos.isEmpty()) return true;
    bool numero = false;
    const qint64 n = c.toLongLong(&numero);
    for (const QString &a : Aceitos) {
        if (a == c) return true;
        bool ok = false;
        // Numbers match by value, "5" with "05". Without ok, a non-numeric entry would convert to
        // 0 and match code "0".
        if (numero && a.toLongLong(&ok) == n && ok) return true;
    }
    return false;
}
