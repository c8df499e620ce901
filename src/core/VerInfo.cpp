/*
 * Reads version information from a note inside an ELF program file. The constructor does all the
 * reading: it finds the note through the section table, splits its description into tagged blocks
 * and keeps the fixed fields, the translation and the texts. The methods afterwards only format
 * what was kept, without opening the file again. A file without a note and a file that cannot be
 * read raise different exceptions, so a caller can tell them apart.
 */
#include "core/VerInfo.h"

#include <QFile>

namespace {

const QByteArray kDono = QByteArrayLiteral("Velmorante");
constexpr quint32 kTipoNota = 1;
enum : quint32 { kBlocoFixa = 1, kBlocoTraducao = 2, kBlocoTextos = 3 };

[[noreturn]] void semVersao() { throw ENoVerInfoError(QStringLiteral("No Version Info Available.")); }
[[noreturn]] void ilegivel() { throw EVerInfoError(QStringLiteral("Cannot obtain version info.")); }

// Little-endian fields, byte by byte.
quint64 campo(const QByteArray &b, qint64 at, int n)
{
    // All the fields read from the file's bytes pass this check, so a cut or damaged file ends in
    // an exception and not in a read past the buffer.
    if (at < 0 || at + n > b.size()) ilegivel();
    quint64 v = 0;
    // Starts at the last byte, the most significant one: 34 12 gives 0x1234.
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | quint8(b.at(at + i));
    return v;
}
quint32 u32(const QByteArray &b, qint64 at) { return quint32(campo(b, at, 4)); }
quint64 u64(const QByteArray &b, qint64 at) { return campo(b, at, 8); }
quint16 u16(const QByteArray &b, qint64 at) { return quint16(campo(b, at, 2)); }

QByteArray le(QFile &f, quint64 at, quint64 n)
{
    // Sections are read one by one: the debug builds' files run to hundreds of megabytes.
    if (n > 16u * 1024 * 1024 || at + n > quint64(f.size()) || !f.seek(qint64(at))) ilegivel();
    QByteArray b = f.read(qint64(n));
    if (quint64(b.size()) != n) ilegivel();
    return b;
}

// Rounds up to a multiple of four: 5 becomes 8, and 8 stays 8.
constexpr quint64 alinha4(quint64 v) { return (v + 3) & ~quint64(3); }

// The description of the "Velmorante" note in a block of notes, or empty.
QByteArray notaNoBloco(const QByteArray &notas)
{
    qint64 at = 0;
    while (at + 12 <= notas.size()) {
        const quint32 namesz = u32(notas, at), descsz = u32(notas, at + 4), type = u32(notas, at + 8);
        const qint64 nome = at + 12;
        // The name's size counts its closing zero but not the padding. For "Velmorante" it is 11,
        // padded to 12, so the description begins 12 + 12 = 24 bytes into the note.
        const qint64 desc = nome + qint64(alinha4(namesz));
        const qint64 fim = desc + qint64(alinha4(descsz));
        if (namesz > quint32(notas.size()) || descsz > quint32(notas.size()) || desc + descsz > notas.size()) ilegivel();
        if (type == kTipoNota && namesz == quint32(kDono.size() + 1) && notas.mid(nome, namesz) == kDono + '\0')
            return notas.mid(desc, descsz);
        at = fim;
    }
    return {};
}

QByteArray notaDoArquivo(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) ilegivel();
    const QByteArray id = f.read(64);
    // 52 bytes is the whole header of a 32-bit ELF file. A 64-bit one is longer, and if it is cut
    // short the field reads below refuse it.
    if (id.size() < 52 || !id.startsWith("\x7f" "ELF")) semVersao();
    const bool elf64 = id.at(4) == 2;
    if ((id.at(4) != 1 && !elf64) || id.at(5) != 1) ilegivel();   // little-endian ELF only
    const quint64 shoff = elf64 ? u64(id, 0x28) : u32(id, 0x20);
    const quint16 shentsize = u16(id, elf64 ? 0x3A : 0x2E);
    const quint16 shnum = u16(id, elf64 ? 0x3C : 0x30);
    if (shoff == 0 || shnum == 0) semVersao();
    // Entries larger than the standard size are accepted, because the loop steps by the size the
    // file declares; smaller ones would not hold the fields read here.
    if (shentsize < (elf64 ? 64 : 40)) ilegivel();
    const QByteArray tabela = le(f, shoff, quint64(shentsize) * shnum);
    for (int i = 0; i < shnum; ++i) {
        const qint64 s = qint64(i) * shentsize;
        constexpr quint32 SHT_NOTE = 7;
        if (u32(tabela, s + 4) != SHT_NOTE) continue;
        const quint64 off = elf64 ? u64(tabela, s + 0x18) : u32(tabela, s + 0x10);
        const quint64 tam = elf64 ? u64(tabela, s + 0x20) : u32(tabela, s + 0x14);
        const QByteArray desc = notaNoBloco(le(f, off, tam));
        // A file can have several note sections, so one without the wanted note only sends the
        // search on to the next.
        if (!desc.isEmpty()) return desc;
    }
    semVersao();
}

QString quatro(quint32 ms, quint32 ls)
{
    // Each number holds two parts, the high half first: 0x00020001 and 0x0003000A give 2.1.3.10.
    return QStringLiteral("%1.%2.%3.%4").arg(ms >> 16).arg(ms & 0xFFFF).arg(ls >> 16).arg(ls & 0xFFFF);
}

} // namespace

TVerInfoRes::TVerInfoRes(const QString &AFileName) : FFileName(AFileName)
{
    RezBuffer = notaDoArquivo(AFileName);
    Size = RezBuffer.size();
    bool temTraducao = false, temFixa = false;
    qint64 at = 0;
    // A block is a tag, a length and the data, padded to four bytes: with a length of 5 the next
    // block starts 8 + 8 = 16 bytes on. Tags not known here are passed over.
    while (at + 8 <= RezBuffer.size()) {
        const quint32 tag = u32(RezBuffer, at), tam = u32(RezBuffer, at + 4);
        if (tam > quint32(RezBuffer.size()) || at + 8 + tam > RezBuffer.size()) ilegivel();
        const QByteArray dados = RezBuffer.mid(at + 8, tam);
        // 52 bytes are thirteen 32-bit fields, so the indexes given to fixa, 2 to 8, stay within
        // the buffer.
        if (tag == kBlocoFixa && tam >= 52) {
            FixedFileInfoBuf = dados.left(52);
            temFixa = true;
        } else if (tag == kBlocoTraducao && tam >= 4) {
            // The first 16-bit number goes to the high half; GetUserDefKeyString takes the halves
            // apart again in the same order.
            TransTable = (quint32(u16(dados, 0)) << 16) | u16(dados, 2);
            temTraducao = true;
        } else if (tag == kBlocoTextos) {
            // "key\0value\0" pairs, up to an empty key.
            qint64 p = 0;
            while (p < dados.size()) {
                const qint64 fimChave = dados.indexOf('\0', p);
                // Covers both an empty key and the lack of a closing zero, where indexOf gives -1.
                if (fimChave <= p) break;
                const qint64 fimValor = dados.indexOf('\0', fimChave + 1);
                if (fimValor < 0) ilegivel();
                FTextos.insert(QString::fromUtf8(dados.mid(p, fimChave - p)),
                               QString::fromUtf8(dados.mid(fimChave + 1, fimValor - fimChave - 1)));
                p = fimValor + 1;
            }
        }
        at += 8 + qint64(alinha4(tam));
    }
    if (!temTraducao) throw EVerInfoError(QStringLiteral("No language info."));
    if (!temFixa) throw eNoFixeVerInfo(QStringLiteral("No fixed file info"));

    // A flag counts only when the mask field declares its bit valid.
    const quint32 mascara = fixa(6), flags = fixa(7) & mascara;
    struct Flag { quint32 bit; const char *texto; };
    for (const Flag &f : {Flag{0x2, "Pre-release"}, Flag{0x8, "Private build"}, Flag{0x20, "Special build"}, Flag{0x1, "Debug"}})
        if (flags & f.bit) FFileFlags << QString::fromLatin1(f.texto);
}

quint32 TVerInfoRes::fixa(int i) const { return u32(FixedFileInfoBuf, 4 * i); }

QString TVerInfoRes::FileVersion() const { return quatro(fixa(2), fixa(3)); }

QString TVerInfoRes::ProductVersion() const { return quatro(fixa(4), fixa(5)); }

QString TVerInfoRes::FileVersion2() const
{
    return QString::asprintf("%d.%.3d.%.4d", int(fixa(4) >> 16), int(fixa(4) & 0xFFFF), int(fixa(5) >> 16));
}

QString TVerInfoRes::FileOS() const
{
    switch (fixa(8)) {
    case 1: case 2: case 0x20000: case 0x20002: return QStringLiteral("16 bytes");
    case 3: case 4: case 0x30000: case 0x30003: return QStringLiteral("32 bytes");
    case 0x10000: case 0x10001: case 0x10004: return QStringLiteral("MS-DOS");
    case 0x40000: return QStringLiteral("WinNT");
    case 0x40004: return QStringLiteral("Win32 NT");
    default: return {};
    }
}

QString TVerInfoRes::KeyText(TVerInfoType AVerKind)
{
    // Indexed by the number of the enumerator, so this order and that of TVerInfoType must change
    // together.
    static const char *const nomes[] = {"CompanyName",    "FileDescription",  "FileVersion", "InternalName",   "LegalCopyright",
                                        "LegalTrademarks", "OriginalFilename", "ProductName", "ProductVersion", "Comments"};
    return QString::fromLatin1(nomes[int(AVerKind)]);
}

QString TVerInfoRes::GetPreDefKeyString(TVerInfoType AVerKind) const { return GetUserDefKeyString(KeyText(AVerKind)); }

QString TVerInfoRes::GetUserDefKeyString(const QString &AKey) const
{
    const QString traducao = QStringLiteral("%1%2")
                                 .arg(TransTable >> 16, 4, 16, QLatin1Char('0'))
                                 .arg(TransTable & 0xFFFF, 4, 16, QLatin1Char('0'))
                                 .toUpper();
    // The translation is part of the key, as eight upper-case hexadecimal digits: 0x0409 and
    // 0x04E4 give "\StringFileInfo\040904E4\" before the name. A key that is not there gives an
    // empty text.
    const QString caminho = QStringLiteral("\\StringFileInfo\\") + traducao + u'\\' + AKey;
    return FTextos.value(caminho);
}

QString VersaoDoArquivo(const QString &FileName) { return TVerInfoRes(FileName).FileVersion(); }
