#pragma once
// The process's peak resident memory (Linux), restarted at the beginning of
// a road so that what it took can be printed and bounded.

#include <QString>

namespace TestEnv {

class PicoMemoria {
public:
    // Restarts the peak at the resident memory of now.
    PicoMemoria();
    // The peak since then above the resident memory at the start, in MiB.
    double AcimaDoInicioMiB() const;
    // "pico de memória residente: 312 MiB (+4 MiB)", also printed to the test's output.
    QString Relata(const QString &Caso) const;
    // Whether a bound on the peak means anything in this build: under
    // AddressSanitizer every allocation carries its shadow and quarantine.
    static constexpr bool Limitavel()
    {
#if defined(__SANITIZE_ADDRESS__)
        return false;
#else
        return true;
#endif
    }

private:
    qint64 m_inicioKiB;
};

} // namespace TestEnv
