#pragma once
// The folder beside the project that holds the samples and the schemas, and
// the real 80-guide SP/SADT sample lot grown by repeating its guides. Shared
// by the benchmarks.

#include <QCoreApplication>
#include <QFile>

// VELMORANTE_SHARED_DIR, or ../shared beside the project.
inline QString PastaCompartilhada()
{
    if (qEnvironmentVariableIsSet("VELMORANTE_SHARED_DIR"))
        return QString::fromLocal8Bit(qgetenv("VELMORANTE_SHARED_DIR"));
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../../../shared");
}

inline QString PastaAmostras() { return PastaCompartilhada() + QStringLiteral("/samples"); }

// The sample lot with its guides repeated in turn until it holds at least
// Guias guides and at least Bytes bytes, in ISO-8859-1 as it declares (the
// sample's few accented letters are UTF-8).
inline QByteArray LoteSADTRepetido(int Guias, qsizetype Bytes = 0)
{
    QFile f(PastaAmostras() + QStringLiteral("/lote-sadt-80-guias-3.02.02.xml"));
    if (!f.open(QIODevice::ReadOnly)) qFatal("amostra ausente: %s", qPrintable(f.fileName()));
    const QString texto = QString::fromUtf8(f.readAll());
    const QString abre = QStringLiteral("<ans:guiaSP-SADT>");
    const QString fecha = QStringLiteral("</ans:guiaSP-SADT>");
    QList<QByteArray> guias;
    for (qsizetype at = texto.indexOf(abre); at >= 0; at = texto.indexOf(abre, at + 1))
        guias << texto.mid(at, texto.indexOf(fecha, at) + fecha.size() - at).toLatin1();
    const qsizetype ini = texto.indexOf(QStringLiteral("<ans:guiasTISS>")) + 15;
    const qsizetype fim = texto.indexOf(QStringLiteral("</ans:guiasTISS>"));
    QByteArray out = texto.left(ini).toLatin1();
    for (int i = 0; i < Guias || out.size() < Bytes; ++i) out += guias[i % guias.size()];
    out += texto.mid(fim).toLatin1();
    return out;
}
