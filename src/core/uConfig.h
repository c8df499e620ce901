#pragma once
// The one configuration object of the process: the configuration file
// beside the program, the shared database connection and the settings
// table SYS_CONFIG, with the schema-version gate of start-up.

#include "platform/Connection.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class TConfig {
public:
    TConfig();
    ~TConfig();
    TConfig(const TConfig &) = delete;
    TConfig &operator=(const TConfig &) = delete;

    QStringList &ConfigFile() { return fConfigFile; }
    Connection &Conexao() { return FConexao; }
    const QString &FileName() const { return fFileName; }
    int VersaoDados() { return GetVersaoDados(); }
    QString ProxyConfig() const { return Entry(QStringLiteral("ProxyConfig")); }
    void SetProxyConfig(const QString &value) { SetEntry(QStringLiteral("ProxyConfig"), value); }

    // A non-empty FileName replaces the file name; loads the file, or creates it with its default line.
    void ReadConfigFile(const QString &FileName = {});
    // Closes the connection and sets it up from the file; the caller opens it.
    void ConfigurarConexao();

    QString getSystemValue(const QString &Chave);
    void setSystemValue(const QString &Chave, const QString &Valor);
    int GetVersaoDados();
    bool PodeExecutar();

    void StartTransaction();
    void CommitTransaction();
    void RollBackTransaction();

    // Value of a name=value line, the name compared without letter case.
    QString Entry(const QString &name) const;
    void SetEntry(const QString &name, const QString &value);

    // The database name the connection gets for an entry value.
    static QString DatabasePathFor(const QString &entry, const QString &programFolder);

    static constexpr int kVersaoAtual = 1026;

private:
    // Whole (a temporary file beside it, renamed) or raises "Não foi possível
    // gravar o arquivo <path>: <reason>", the file as it was.
    void WriteBack();

    QStringList fConfigFile;
    QString fFileName;
    Connection FConexao;
    QByteArray fOriginalBytes;   // the file as read, written back unchanged
    QStringList fOriginalLines;
    bool fLoaded = false;
};
