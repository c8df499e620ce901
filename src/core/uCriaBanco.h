#pragma once
// Creates the installation's database (schema version 1000) with the
// program's own script runner.

#include <QString>
#include <QStringList>

struct ConnectionParams;

// The installation schema carried by the program.
QString InstallationSchemaScript();
// Creates the file and runs the installation schema; raises on any failure.
void CreateInstallationDatabase(const ConnectionParams &params);
