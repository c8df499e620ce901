// A stand-in for the programs the update roads start (the table importer,
// the installer, a program file): it records that it was started, with its
// arguments, in "<its own path>.iniciado", and ends.
#include <fstream>
#include <string>
#include <unistd.h>

int main(int argc, char *argv[])
{
    char caminho[4096];
    const ssize_t n = readlink("/proc/self/exe", caminho, sizeof caminho - 1);
    if (n <= 0) return 2;
    caminho[n] = '\0';
    std::ofstream out(std::string(caminho) + ".iniciado", std::ios::app);
    for (int i = 1; i < argc; ++i) out << argv[i] << (i + 1 < argc ? " " : "");
    out << "\n";
    return out ? 0 : 1;
}
