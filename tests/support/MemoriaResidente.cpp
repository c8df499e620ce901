/*
 * Measures how far the process's resident memory rises above a starting point, using the kernel's
 * figures in /proc. Construction restarts the peak and takes the baseline; the other methods read
 * the peak afresh on each call.
 */
#include "support/MemoriaResidente.h"

#include <QFile>
#include <cstdio>

namespace TestEnv {
namespace {
// Gives 0 when the file or the field is missing. "VmRSS:   12345 kB" loses its name and padding,
// and the part before the space gives 12345.
qint64 campoKiB(const char *nome)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray &linha : f.readAll().split('\n'))
        if (linha.startsWith(nome)) return linha.mid(qsizetype(qstrlen(nome))).trimmed().split(' ').value(0).toLongLong();
    return 0;
}
} // namespace

PicoMemoria::PicoMemoria()
{
    // "5" restarts the kernel's peak (VmHWM) at the current resident size.
    QFile limpa(QStringLiteral("/proc/self/clear_refs"));
    // If this cannot be opened, the peak still covers the process's earlier life.
    if (limpa.open(QIODevice::WriteOnly)) limpa.write("5");
    m_inicioKiB = campoKiB("VmRSS:");
}

double PicoMemoria::AcimaDoInicioMiB() const { return double(campoKiB("VmHWM:") - m_inicioKiB) / 1024.0; }

QString PicoMemoria::Relata(const QString &Caso) const
{
    const QString texto = QStringLiteral("%1: pico de memória residente %2 MiB (+%3 MiB)")
                              .arg(Caso)
                              .arg(double(campoKiB("VmHWM:")) / 1024.0, 0, 'f', 0)
                              .arg(AcimaDoInicioMiB(), 0, 'f', 1);
    std::printf("%s\n", texto.toUtf8().constData());
    std::fflush(stdout);
    return texto;
}

} // namespace TestEnv
