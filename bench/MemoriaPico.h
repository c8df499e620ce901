#pragma once
// Peak resident memory of one operation, for the reading benchmarks'
// "times the file" figures.

#include <QByteArray>
#include <QFile>
#include <cstring>
#include <malloc.h>
#include <pugixml.hpp>

// A field of /proc/self/status, in kB ("VmRSS:", "VmHWM:").
inline long KbDoStatus(const char *campo)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray &linha : f.readAll().split('\n'))
        if (linha.startsWith(campo)) return linha.mid(qsizetype(std::strlen(campo))).trimmed().split(' ').first().toLong();
    return 0;
}

// Peak resident memory above the present one while Op runs, in bytes.
template <typename Op>
double PicoDe(Op op)
{
    // What earlier runs freed goes back first, or it would hide the peak.
    malloc_trim(0);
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
