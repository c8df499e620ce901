#pragma once
// The vendor's update server of the tests: HTTPS on 127.0.0.1 with a test CA
// made at set-up (trusted through the web services' CA setting), a fresh
// Ed25519 key pair whose public half is the configured key, and files served
// by path. Signed ZIP packages are built here with libzip. The settings are
// put back when the object ends.

#include "support/HttpTestServer.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace TestEnv {

struct EntradaZip {
    QString nome;
    QByteArray dados;
    bool executavel = false;
    bool link = false;   // a symbolic link whose target is dados
};

class ServidorAtualizacao {
public:
    ServidorAtualizacao();
    ~ServidorAtualizacao();

    HttpTestServer &http() { return m_http; }
    QString endereco() const;   // https://127.0.0.1:<port>

    // Answers for a path (with its query), 404 otherwise.
    QMap<QByteArray, HttpAnswer> respostas;
    void publica(const QByteArray &caminho, const QByteArray &corpo);
    // The package and its signature ("<path>.sig", base64).
    void publicaAssinado(const QByteArray &caminho, const QByteArray &pacote);
    QByteArray assina(const QByteArray &dados) const;
    // Requests seen, by path.
    QList<QByteArray> caminhosPedidos() const;

    static QByteArray Zip(const QList<EntradaZip> &entradas);
    // A test program of test-bin (programa_teste_1_8_0_78 and the others).
    static QString ProgramaTeste(const QString &versao);
    static QByteArray Conteudo(const QString &arquivo);

private:
    HttpTestServer m_http;
    QTemporaryDir m_dir;
    struct Chave;
    std::shared_ptr<Chave> m_chave;
};

} // namespace TestEnv
