#pragma once
// The program's entry: viewer mode with a file argument, application mode
// otherwise; the single-instance guard, the connection and the
// schema-version gate.

#include <QString>
#include <QStringList>

class InstanceGuard;

namespace Startup {
// Text of the box shown when the database cannot be reached.
QString ConnectionFailureTitle();
QString ConnectionFailureText();
// The box, with the reason the database client gave when there is one.
void ShowConnectionFailure(const QString &Motivo = {});
// Empty when the program folder can be written; else the box's text.
QString PastaNaoGravavel();
// The files holding a secret or patients' data that others may read, each
// with its mode ("<file> (modo 0644)"); empty when none.
QStringList ArquivosAbertos();

// Reads the configuration file, sets up and opens the shared connection.
void OpenDatabase();

// A viewer-mode process that holds the single-instance registration
// answers a later start's raise request: its viewer window comes to the front.
void AtendePedidoDeFrente(InstanceGuard &guard);

// Runs the program with its command-line arguments (argument 0 is the program); returns the exit code.
int Run(const QStringList &arguments);
} // namespace Startup
