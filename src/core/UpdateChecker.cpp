/*
 * Compares the version noted in a program file with the one published on the update server. Both
 * texts are fetched on first use and kept in the object, so the questions asked afterwards cost no
 * further reading or request. UpdateAvailableString turns the two into a message for the user, and
 * stays empty when either cannot be had.
 */
#include "core/UpdateChecker.h"

#include "core/VerInfo.h"
#include "core/uClienteAtualizacao.h"
#include "platform/Shell.h"

#include <QFileInfo>
#include <QStringList>

TUpdateChecker::TUpdateChecker(const QString &FileName)
    : FFileName(FileName.trimmed().isEmpty() ? Shell::executablePath() : FileName)
{
}

QString TUpdateChecker::RecursoVersao(const QString &FileName)
{
    // Only the last suffix is dropped: "/opt/x/agenda.exe" asks for "/programas/info/AGENDA.info".
    return QStringLiteral("/programas/info/") + QFileInfo(FileName).completeBaseName().toUpper() + QStringLiteral(".info");
}

QString TUpdateChecker::VersaoAtual()
{
    if (!FVersaoAtual) FVersaoAtual = TVerInfoRes(FFileName).FileVersion();
    return *FVersaoAtual;
}

QString TUpdateChecker::VersaoSite()
{
    if (!FVersaoSite) {
        try {
            TClienteAtualizacao cliente;
            cliente.SetCancelamento(FCancelado);
            FVersaoSite = QString::fromUtf8(cliente.Get(RecursoVersao(FFileName))).trimmed();
        } catch (...) {
            // The failure is kept like an answer, so this object does not ask the server again.
            FVersaoSite = QStringLiteral("0.0.0.0");
        }
    }
    return *FVersaoSite;
}

bool TUpdateChecker::UpdateAvailable() { return VersaoAtual() != VersaoSite(); }

bool TUpdateChecker::Atualizado() { return VersaoAtual() == VersaoSite(); }

std::optional<std::array<quint32, 4>> TUpdateChecker::Partes(const QString &Versao)
{
    const QStringList p = Versao.trimmed().split(u'.');
    if (p.size() != 4) return std::nullopt;
    std::array<quint32, 4> r{};
    for (int i = 0; i < 4; ++i) {
        bool ok = !p.at(i).isEmpty();
        // Digits only: a sign or blanks make it no version.
        for (const QChar c : p.at(i)) ok = ok && c >= u'0' && c <= u'9';
        if (!ok) return std::nullopt;
        // Digits alone can still be too large for 32 bits; toUInt then clears ok and the text is
        // refused.
        r[size_t(i)] = p.at(i).toUInt(&ok);
        if (!ok) return std::nullopt;
    }
    return r;
}

bool TUpdateChecker::VersaoMaisNova(const QString &Atual, const QString &Publicada)
{
    const auto pub = Partes(Publicada);
    if (!pub) return false;
    const auto atual = Partes(Atual);
    if (!atual) return false;
    return *pub > *atual;
}

QString TUpdateChecker::TextoDisponivel(const QString &Atual, const QString &Publicada)
{
    if (Atual == Publicada) return {};
    const auto pub = Partes(Publicada);
    const auto atual = Partes(Atual);
    if (!pub || !atual) return {};
    const auto &p = *pub, &a = *atual;
    QString palavra;
    if (p[0] > a[0] || (p[0] == a[0] && p[1] > a[1])) palavra = QStringLiteral("Nova versão");
    else if (p[0] == a[0] && p[1] == a[1] && (p[2] > a[2] || (p[2] == a[2] && p[3] > a[3]))) palavra = QStringLiteral("Versão");
    else return {};
    return QStringLiteral("%1 %2.%3.%4.%5 disponível").arg(palavra).arg(p[0]).arg(p[1]).arg(p[2]).arg(p[3]);
}

QString TUpdateChecker::UpdateAvailableString()
{
    try {
        if (Atualizado()) return {};
        return TextoDisponivel(VersaoAtual(), VersaoSite());
    } catch (...) {
        return {};
    }
}
