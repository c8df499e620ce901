#pragma once
// Helpers of the TISS tests: the shared sample files and the XSD check of a
// written message against the official schema of its version.

#include "support/TestEnvironment.h"
#include "tiss/xml/uTextoLatin1.h"
#include "tiss/xml/uValidadorXSD.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

inline QString LerAmostra(const QString &nome)
{
    QFile f(TestEnv::SharedDir() + QStringLiteral("/samples/") + nome);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return XMLDeBytes(f.readAll());
}

// The errors of the message against the official XSD of the version "4_03_00", one a line.
inline QString ErrosXSD(const QString &xml, const QString &versaoArquivo)
{
    const QString schema = ArquivoSchemaTISS(TestEnv::SchemaDir(), versaoArquivo);
    if (schema.isEmpty()) return QStringLiteral("schema missing for ") + versaoArquivo;
    QStringList out;
    for (const TErroXML &e : ValidarXMLContraSchema(xml, schema))
        out << QStringLiteral("%1:%2 %3").arg(e.Linha).arg(e.Coluna).arg(e.Mensagem);
    return out.join(u'\n');
}
