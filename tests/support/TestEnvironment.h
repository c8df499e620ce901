#pragma once
// Fixtures shared by every test program: a temporary program folder and a
// fresh embedded database made from a template that the program's own
// creation code builds once per run.

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace TestEnv {

// Prepares the embedded engine; call once before any database use (the test main does).
void Init();

QString SharedDir();        // ../shared beside the project
QString SchemaDir();        // the official TISS schemas
QString OutputDir();        // VELMORANTE_TEST_OUTPUT, else test-output under the build folder
QString MachineSettingsFile(); // the machine settings this test process uses

// Saves a message a test wrote as test-output/messages/<suite>.<test>[-<part>].xml
// (ISO-8859-1) and returns the file name. A TISS message must be valid against
// the schema of its version (the test fails otherwise) unless its part ends
// in "invalido".
QString SaveMessage(const QString &xml, const QString &part = {});
QString BinaryDir();        // the build folder
QString SourceDir();        // the project's sources

// A copy of the installation database at its newest schema, in a folder of its own.
// The template is built once per run by the program's own creation code.
QString FreshDatabase(const QString &folder, const QString &name = QStringLiteral("TISS.FDB"));

// The database file, built once per run, that FreshDatabase copies.
QString TemplateDatabase();

// A temporary program folder (TRANSMISSAO, RECEPCAO, logomarcas) with the
// configuration file pointing at a fresh database, set as VELMORANTE_HOME,
// and the process's TConfig connected to it.
class ProgramFolder {
public:
    ProgramFolder();
    ~ProgramFolder();
    QString path() const { return m_dir.path(); }
    QString databasePath() const { return m_db; }
    QString iniPath() const;

private:
    QTemporaryDir m_dir;
    QString m_db;
};

} // namespace TestEnv
