#pragma once
// Two ways of doing the same work, run in turns in one process so that the
// load of the machine weighs on both alike; the medians, their ratio and
// the target are printed.

#include <QElapsedTimer>
#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

struct ResultadoAlternado {
    double msPrograma = 0;
    double msAncora = 0;
    double Razao() const { return msAncora > 0 ? msPrograma / msAncora : 0; }
};

inline double Mediana(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Each round runs the anchor and the program's road once, in alternating
// order; Entre (untimed) runs after each side.
inline ResultadoAlternado ComparaAlternado(const char *Nome, const char *Ancora, const std::function<void()> &Programa,
                                           const std::function<void()> &Referencia, int Rodadas, double Alvo,
                                           const std::function<void()> &Entre = {})
{
    // BENCH_RODADAS overrides the rounds (one round under valgrind).
    if (qEnvironmentVariableIsSet("BENCH_RODADAS")) Rodadas = qEnvironmentVariableIntValue("BENCH_RODADAS");
    std::vector<double> a, b;
    QElapsedTimer t;
    auto mede = [&](const std::function<void()> &f, std::vector<double> &out) {
        t.start();
        f();
        out.push_back(double(t.nsecsElapsed()) / 1e6);
        if (Entre) Entre();
    };
    for (int r = 0; r < Rodadas; ++r) {
        if (r % 2) { mede(Programa, a); mede(Referencia, b); }
        else { mede(Referencia, b); mede(Programa, a); }
    }
    ResultadoAlternado res{Mediana(a), Mediana(b)};
    std::printf("%-34s %9.2f ms   anchor (%s) %9.2f ms   ratio %5.2f  target <= %.2f  %s\n", Nome, res.msPrograma,
                Ancora, res.msAncora, res.Razao(), Alvo, res.Razao() <= Alvo ? "met" : "NOT MET");
    std::fflush(stdout);
    return res;
}
