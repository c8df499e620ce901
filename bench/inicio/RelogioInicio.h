#pragma once
// The start-up benchmark's clock: the machine's monotonic one, read alike by
// the parent and by the programs it starts; a mark is printed as it happens.

#include <cstdio>
#include <ctime>

inline long long NsMonotonico()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

inline void MarcaInicio(const char *Nome)
{
    std::printf("MARCA %lld %s\n", NsMonotonico(), Nome);
    std::fflush(stdout);
}

// The process's peak resident memory so far (VmHWM), in kB, printed as
// "PICO <kB>" for the parent to read before the process ends.
inline void ImprimePicoDoProcesso()
{
    long kb = 0;
    if (std::FILE *f = std::fopen("/proc/self/status", "r")) {
        char linha[256];
        while (std::fgets(linha, sizeof linha, f))
            if (std::sscanf(linha, "VmHWM: %ld", &kb) == 1) break;
        std::fclose(f);
    }
    std::printf("PICO %ld\n", kb);
    std::fflush(stdout);
}
