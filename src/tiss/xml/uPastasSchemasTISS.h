#pragma once
// Where the XSD schemas of each TISS version are looked for.

#include "tiss/xml/uValidadorXSD.h"

#include <QString>
#include <QStringList>

// The folders, in order: the configured one alone when there is one; else
// "schemas" in the program folder, "schemas" beside the executable and the
// folder in VELMORANTE_SCHEMA_DIR. (PastaSchemasTISS gives the first of them
// that exists, the first of them when none does.)
QStringList PastasSchemasTISS(const QString &Configurada = {});

// The main schema of a version in file form ("4_03_00") in the first of the
// folders that holds it; empty when none does.
QString ArquivoSchemaTISS(const QStringList &Pastas, const QString &VersaoArquivo);
// As above; raises EVelmorante naming the version and every folder looked in,
// on one line, when none holds it (VersaoArquivo empty: the message's version
// was not found).
QString LocalizaSchemaTISS(const QStringList &Pastas, const QString &VersaoArquivo);

// MensagemTISSValida with the schema read from the first of the folders that
// holds the message's version.
bool MensagemTISSValida(const QString &Xml, const QStringList &PastasSchemas, TFalhaMensagemTISS &aFalha);
