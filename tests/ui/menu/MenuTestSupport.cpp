/*
 * Builds the inputs the menu tests share: a small TISS message as text, files written into a given
 * folder, and one CONTRATADO row on the connection of GetConfig(). TissText returns a QString, so
 * the test chooses the bytes by encoding it before WriteFile stores them.
 */
#include "MenuTestSupport.h"

#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "platform/Connection.h"

#include <QDir>
#include <QFile>

namespace MenuTest {

QString TissText(const QString &marker)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
                          "<ans:mensagemTISS xmlns:ans=\"http://www.ans.gov.br/padroes/tiss/schemas\">"
                          "<ans:cabecalho><ans:destino><ans:registroANS>123456</ans:registroANS></ans:destino>"
                          "</ans:cabecalho><ans:observacao>%1 Solicitação</ans:observacao></ans:mensagemTISS>\n")
        .arg(marker);
}

QString WriteFile(const QString &folder, const QString &name, const QByteArray &content)
{
    const QString path = QDir(folder).filePath(name);
    QFile f(path);
    // A file that cannot be opened gives an empty path, not a test failure at this point.
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.write(content);
    return path;
}

void RegisterContratado()
{
    SqlQuery q(GetConfig().Conexao());
    q.exec(QStringLiteral("INSERT INTO CONTRATADO (ID_CONTRATADO, NOME, CNPJ) VALUES (:ID, :NOME, :CNPJ)"),
           {1, QStringLiteral("Clínica Teste"), QStringLiteral("11222333000181")});
}

void RemoveContratado()
{
    SqlQuery q(GetConfig().Conexao());
    q.exec(QStringLiteral("DELETE FROM CONTRATADO"));
}

} // namespace MenuTest
