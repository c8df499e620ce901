#pragma once
// Two ways of doing the same work, run in turns in one process so that the
// load of the machine weighs on both alike; the medians, their ratio and
// the target are printed.

#include <QElapsedTimer>
#include <QtGlobal>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

// Two benchmark processes that take turns, round by round (bench_clinica's
// two database sizes): each runs only while it holds the turn and hands it
// over before each round, so the machine's speed weighs alike on the same
// round at both sizes and neither process runs beside the other.
// BENCH_VEZ_FD is this process's end of a socket pair, BENCH_VEZ_OUTRO the
// other's (closed here); BENCH_VEZ_PRIMEIRO=1 marks the process that waits
// for the other to be ready. A peer that has ended leaves the turn here.
inline int &FdDaVez()
{
    static int fd = -1;
    return fd;
}

// Called once at the start of such a process, before it starts any other.
inline void AbreVez()
{
    if (!qEnvironmentVariableIsSet("BENCH_VEZ_FD")) return;
    FdDaVez() = qEnvironmentVariableIntValue("BENCH_VEZ_FD");
    ::close(qEnvironmentVariableIntValue("BENCH_VEZ_OUTRO"));
    // The processes a round starts keep no end of the pair open.
    ::fcntl(FdDaVez(), F_SETFD, FD_CLOEXEC);
}

inline void TrocaDeVez()
{
    int &fd = FdDaVez();
    if (fd < 0) return;
    static bool primeira = true;
    char c = 1;
    // The first process's first turn is the other's word that it is ready.
    if (!(primeira && qEnvironmentVariableIntValue("BENCH_VEZ_PRIMEIRO") == 1)) ::send(fd, &c, 1, MSG_NOSIGNAL);
    primeira = false;
    ssize_t n;
    do n = ::recv(fd, &c, 1, 0);
    while (n < 0 && errno == EINTR);
    if (n <= 0) {
        ::close(fd);
        fd = -1;
    }
}

struct ResultadoAlternado {
    double msPrograma = 0;
    double msAncora = 0;
    double Razao() const { return msAncora > 0 ? msPrograma / msAncora : 0; }
};

// Targets found not met so far in this process: the benchmark's exit code.
inline int &AlvosNaoAtendidos()
{
    static int n = 0;
    return n;
}

// "met" or "NOT MET", counting the second.
inline const char *Atendido(bool Ok)
{
    if (!Ok) ++AlvosNaoAtendidos();
    return Ok ? "met" : "NOT MET";
}

inline int CodigoDeSaida() { return AlvosNaoAtendidos() ? 1 : 0; }

inline double Mediana(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// One figure: the program's median, the anchor's, their ratio against the
// target (none when Alvo is 0: the figure is printed as information only).
inline void ImprimeAlternado(const char *Nome, const char *Ancora, const ResultadoAlternado &res, double Alvo)
{
    std::printf("%-34s %9.2f ms   anchor (%s) %9.2f ms   ratio %5.2f", Nome, res.msPrograma, Ancora, res.msAncora,
                res.Razao());
    if (Alvo > 0) std::printf("  target <= %.2f  %s", Alvo, Atendido(res.Razao() <= Alvo));
    else std::printf("  (informativo)");
    std::printf("\n");
    std::fflush(stdout);
}

// Each round runs the anchor and the program's road once, in alternating
// order; each side answers the milliseconds it took (a road that ends on
// screen knows when it got there, before its window is closed).
inline ResultadoAlternado ComparaAlternadoMedido(const char *Nome, const char *Ancora,
                                                 const std::function<double()> &Programa,
                                                 const std::function<double()> &Referencia, int Rodadas, double Alvo)
{
    // BENCH_RODADAS overrides the rounds (one round under valgrind).
    if (qEnvironmentVariableIsSet("BENCH_RODADAS")) Rodadas = qEnvironmentVariableIntValue("BENCH_RODADAS");
    std::vector<double> a, b;
    for (int r = 0; r < Rodadas; ++r) {
        TrocaDeVez();
        if (r % 2) { a.push_back(Programa()); b.push_back(Referencia()); }
        else { b.push_back(Referencia()); a.push_back(Programa()); }
    }
    ResultadoAlternado res{Mediana(a), Mediana(b)};
    ImprimeAlternado(Nome, Ancora, res, Alvo);
    return res;
}

// The same, each side timed whole; Entre (untimed) runs after each side.
inline ResultadoAlternado ComparaAlternado(const char *Nome, const char *Ancora, const std::function<void()> &Programa,
                                           const std::function<void()> &Referencia, int Rodadas, double Alvo,
                                           const std::function<void()> &Entre = {})
{
    auto medido = [&Entre](const std::function<void()> &f) {
        return [&f, &Entre] {
            QElapsedTimer t;
            t.start();
            f();
            const double ms = double(t.nsecsElapsed()) / 1e6;
            if (Entre) Entre();
            return ms;
        };
    };
    return ComparaAlternadoMedido(Nome, Ancora, medido(Programa), medido(Referencia), Rodadas, Alvo);
}
