/*
 * Joins the schema and seed scripts held as program resources, creates an empty database and runs
 * the joined text on a connection of its own. Statement errors are gathered during the run and
 * raised as one exception at the end.
 */
#include "core/uCriaBanco.h"

#include "platform/Connection.h"
#include "platform/SqlScript.h"

#include <QFile>

static void initDbResource() { Q_INIT_RESOURCE(db); }

static QString readResource(const QString &name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly)) throw EVelmorante(QStringLiteral("Script de instalação do banco não encontrado"));
    return QString::fromUtf8(f.readAll());
}

QString InstallationSchemaScript()
{
    initDbResource();
    // The schema, then the reference rows of the installation.
    return readResource(QStringLiteral(":/db/schema-1000.sql")) + u'\n' + readResource(QStringLiteral(":/db/seed-1000.sql"));
}

void CreateInstallationDatabase(const ConnectionParams &params)
{
    // Read before the database is created, so a script that cannot be opened raises while nothing
    // has been made.
    const QString script = InstallationSchemaScript();
    Connection::createDatabase(params);
    Connection c;
    c.setParams(params);
    c.open();
    QStringList errors;
    SqlScript runner(c);
    runner.setErrorHandler([&](const QString &st, const QString &msg) { errors << st + u'\n' + msg; });
    runner.run(script);
    // Closed before the errors are raised.
    c.close();
    if (!errors.isEmpty())
        throw EVelmorante(QStringLiteral("Falha ao criar o banco de dados:\n") + errors.join(QStringLiteral("\n\n")));
}
