#pragma once
// The version of a program file, read from the version note that each of
// the project's executables carries (ELF note "Velmorante", section
// ".note.velmorante.versao"): the fixed version numbers, the file flags,
// the translation and the key strings.

#include "platform/Errors.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

class EVerInfoError : public EVelmorante {
public:
    using EVelmorante::EVelmorante;
};
// The file carries no version note.
class ENoVerInfoError : public EVerInfoError {
public:
    using EVerInfoError::EVerInfoError;
};
// The note has no fixed information, or a short one.
class eNoFixeVerInfo : public EVerInfoError {
public:
    using EVerInfoError::EVerInfoError;
};

enum class TVerInfoType {
    viCompanyName,
    viFileDescription,
    viFileVersion,
    viInternalName,
    viLegalCopyright,
    viLegalTrademarks,
    viOriginalFilename,
    viProductName,
    viProductVersion,
    viComments
};

class TVerInfoRes {
public:
    // Raises ENoVerInfoError, EVerInfoError or eNoFixeVerInfo with the texts
    // of the Windows version-resource reader this replaces.
    explicit TVerInfoRes(const QString &AFileName);

    QString FileVersion() const;    // "%d.%d.%d.%d"
    QString ProductVersion() const; // "%d.%d.%d.%d"
    QString FileVersion2() const;   // the product version's first three parts, "%d.%.3d.%.4d"
    const QStringList &FileFlags() const { return FFileFlags; }
    QString FileOS() const;
    QString GetPreDefKeyString(TVerInfoType AVerKind) const;
    QString GetUserDefKeyString(const QString &AKey) const;
    const QString &FileName() const { return FFileName; }

    static QString KeyText(TVerInfoType AVerKind);

private:
    quint32 fixa(int i) const;

    qint64 Size = 0;
    QByteArray RezBuffer;          // the note's description, as read
    quint32 TransTable = 0;        // language (high word) and code page (low word)
    QByteArray FixedFileInfoBuf;   // 52 bytes
    QHash<QString, QString> FTextos;
    QStringList FFileFlags;
    QString FFileName;
};

// The file's version, four numbers joined by dots; raises as TVerInfoRes does.
QString VersaoDoArquivo(const QString &FileName);
