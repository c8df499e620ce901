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
