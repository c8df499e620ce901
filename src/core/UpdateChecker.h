#pragma once
// Whether a newer version of a program file is published on the update
// server: the file's version note against the server's version text
// "/programas/info/<FILE>.info". The Windows road that first downloaded the
// TLS libraries when they were missing has no counterpart: the system's
// OpenSSL serves Qt Network.

#include <QString>
#include <array>
#include <atomic>
#include <optional>

class TUpdateChecker {
public:
    // Empty or blank: the running program's file.
    explicit TUpdateChecker(const QString &FileName = {});
    virtual ~TUpdateChecker() = default;

    virtual QString UpdateAvailableString();

    const QString &FileName() const { return FFileName; }
    // The file's version, read once; raises when the file has no version note.
    QString VersaoAtual();
    // The published text, trimmed, fetched once; "0.0.0.0" when it cannot be
    // read (also past the text limit or the deadline of the update client).
    QString VersaoSite();
    // Checked while the published version is fetched; a set flag ends it ("0.0.0.0").
    void SetCancelamento(const std::atomic_bool *Flag) { FCancelado = Flag; }
    bool UpdateAvailable();
    bool Atualizado();

    // The request of a file's version text.
    static QString RecursoVersao(const QString &FileName);
    // True when Publicada is four numbers and newer than Atual, most
    // significant part first; a text that is not four numbers is never newer.
    static bool VersaoMaisNova(const QString &Atual, const QString &Publicada);
    // The text for these two versions (see UpdateAvailableString()).
    static QString TextoDisponivel(const QString &Atual, const QString &Publicada);
    // The four numbers of a version text, if it is one.
    static std::optional<std::array<quint32, 4>> Partes(const QString &Versao);

private:
    QString FFileName;
    std::optional<QString> FVersaoAtual;
    std::optional<QString> FVersaoSite;
    const std::atomic_bool *FCancelado = nullptr;
};
