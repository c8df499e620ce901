/*
 * Hands out the network module's table of calls, and the extra CAs named in the machine settings,
 * which the module itself reads from their PEM file.
 */
#include "platform/ModuloRede.h"

#include "platform/Errors.h"
#include "platform/MachineSettings.h"
#include "platform/ModuloPrograma.h"

#include <QDir>

const ModuloRede::TFuncoes &ModuloRede::Funcoes()
{
    return ModuloPrograma::Funcoes<TFuncoes>("libvelmorante_rede.so", kEntrada, kVersao, "de rede");
}

QByteArrayList ModuloRede::CertificadosConfiados()
{
    const QString arquivo = MachineSettings::value(QStringLiteral("Webservice"), QStringLiteral("CertificadosCA")).toString().trimmed();
    if (arquivo.isEmpty()) return {};
    const QByteArrayList certs = Funcoes().Certificados(arquivo);
    // A readable file that holds no certificate gives an empty list too, so it raises the same
    // error.
    if (certs.isEmpty())
        throw EVelmorante(QStringLiteral("O arquivo de certificados confiáveis \"%1\" não pôde ser lido.")
                              .arg(QDir::toNativeSeparators(arquivo)));
    return certs;
}
