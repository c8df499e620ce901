#pragma once
// Several workstations on one database: copies of the running test program,
// each running one (disabled) test as its workstation's work. The database
// (a file path, or host:path on a server) reaches them in the environment
// variable VELMORANTE_ESTACAO_BANCO, and each its number in
// VELMORANTE_ESTACAO_NUMERO.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace TestEnv {

struct SaidaEstacao {
    int exitCode = -1;
    bool terminou = false;
    QString saida;   // standard output
    QString erros;   // standard error
};

// Starts N copies of this program running the test Teste ("Suite.DISABLED_Name")
// against Banco, with the extra environment given, and waits for them all.
QList<SaidaEstacao> RodaEstacoes(int N, const QString &Teste, const QString &Banco,
                                 const QMap<QString, QString> &Ambiente = {}, int EsperaMs = 120000);

// The text after Prefixo of every output line that starts with it, in workstation order.
QStringList LinhasCom(const QList<SaidaEstacao> &Saidas, const QString &Prefixo);

// Inside a workstation: connects the process's TConfig to the database of the
// environment; false when the process is not a workstation (the test skips).
bool ConectaEstacao();
void DesconectaEstacao();
// Which of the N copies this is (0 to N-1).
int NumeroEstacao();
// A meeting point of two workstations: one creates the file, the other waits for it.
bool EsperaArquivo(const QString &Arquivo, int EsperaMs = 60000);
void CriaArquivo(const QString &Arquivo);

} // namespace TestEnv
