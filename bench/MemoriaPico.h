#pragma once
// Peak resident memory of one operation, for the reading benchmarks'
// "times the file" figures.

#include <QByteArray>
#include <QFile>
#include <cstring>
#include <limits>
#include <malloc.h>
#include <pugixml.hpp>

// A field of a /proc file of this process ("VmRSS:" of status, "Rss:" of
// smaps_rollup), in kB; 0 when it cannot be read.
inline long KbDoCampo(const QString &Arquivo, const char *Campo)
{
    QFile f(Arquivo);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray &linha : f.readAll().split('\n'))
        if (linha.startsWith(Campo)) return linha.mid(qsizetype(std::strlen(Campo))).trimmed().split(' ').first().toLong();
    return 0;
}

// A field of /proc/self/status, in kB ("VmRSS:", "VmHWM:").
inline long KbDoStatus(const char *campo) { return KbDoCampo(QStringLiteral("/proc/self/status"), campo); }

// The resident memory now, in kB, counted page by page (smaps_rollup walks
// the page tables; older kernels give VmRSS from the same batched count as
// VmHWM).
inline long KbResidentes()
{
    if (const long kb = KbDoCampo(QStringLiteral("/proc/self/smaps_rollup"), "Rss:")) return kb;
    return KbDoStatus("VmRSS:");
}

// The kernel keeps VmHWM from a count it updates in batches, per CPU, off
// by up to tens of pages: a fifth of the figure of a 0.4 MB file, nothing
// beside that of a 50 MB one. A process that measures peaks of a fraction
// of a megabyte first has its allocator keep what is freed (no trimming, no
// chunk mapped on its own): nothing then goes back to the system while a
// side runs, its resident memory only grows, and the peak is the resident
// memory after it less that before, both counted exactly. It is called at
// the start of main, and every side of that process is measured alike.
// Elsewhere the allocator stays as the program has it (its chunks mapped
// and given back change where a large peak falls) and the peak is VmHWM's.
inline bool &MemoriaRetida()
{
    static bool retida = false;
    return retida;
}

inline void RetemMemoriaDuranteAsMedidas()
{
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    MemoriaRetida() = true;
}

// Peak resident memory above the present one while Op runs, in bytes.
template <typename Op>
double PicoDe(Op op)
{
    // What earlier runs freed goes back first, or it would hide the peak.
    malloc_trim(0);
    if (MemoriaRetida()) {
        const long antes = KbResidentes();
        op();
        return double(KbResidentes() - antes) * 1024.0;
    }
    QFile limpar(QStringLiteral("/proc/self/clear_refs"));
    if (limpar.open(QIODevice::WriteOnly)) limpar.write("5");
    limpar.close();
    const long antes = KbDoStatus("VmRSS:");
    op();
    return double(KbDoStatus("VmHWM:") - antes) * 1024.0;
}

// The anchor's figure: pugixml's own parse of the same bytes, as times the file.
inline double PicoDoParseXArquivo(const QByteArray &xml)
{
    return PicoDe([&] {
               pugi::xml_document doc;
               doc.load_buffer(xml.constData(), size_t(xml.size()));
           })
           / double(xml.size());
}
