// Creates the installation's database when it is missing:
//   velmorante-dbtool create <database file>
// Stores the update server's download password, read from the standard
// input (never from the command line), protected in the machine settings:
//   velmorante-dbtool senha-atualizacao
#include "core/uCriaBanco.h"
#include "registries/uProtecaoSenha.h"
#include "platform/Connection.h"
#include "platform/MachineSettings.h"
#include "platform/Shell.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    QTextStream err(stderr);
    if (args.size() == 2 && args[1] == u"senha-atualizacao") {
        const QString senha = QTextStream(stdin).readLine();
        try {
            if (!MachineSettings::setValue(QStringLiteral("Atualizacao"), QStringLiteral("Senha"), ProtecaoSenha::Proteger(senha))) {
                err << "Não foi possível gravar as configurações da máquina." << Qt::endl;
                return 1;
            }
        } catch (const EVelmorante &e) {
            err << e.message() << Qt::endl;
            return 1;
        }
        return 0;
    }
    if (args.size() != 3 || args[1] != u"create") {
        err << "uso: velmorante-dbtool create <arquivo.fdb> | senha-atualizacao < senha" << Qt::endl;
        return 2;
    }
    const QString path = QFileInfo(args[2]).absoluteFilePath();
    if (QFileInfo::exists(path)) return 0;
    Connection::prepareEmbeddedEngine(Shell::programFolder());
    ConnectionParams p;
    p.database = path;
    p.password = MachineSettings::value(QStringLiteral("Database"), QStringLiteral("AdminPassword")).toString();
    try {
        CreateInstallationDatabase(p);
    } catch (const EVelmorante &e) {
        err << e.message() << Qt::endl;
        return 1;
    }
    QTextStream(stdout) << "Banco de dados criado: " << path << Qt::endl;
    return 0;
}
