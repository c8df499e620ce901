/*
 * Keeps the settings of a PDF signature and applies them to a finished PDF. Load and Write
 * exchange four of the five fields with the machine settings, while the password lives only in the
 * object and has to be supplied after Load. Assina opens the certificate file first, then hands
 * the PDF to the documents module, which calls back with the bytes to cover and receives their
 * CMS. Failures along that path are raised as EVelmorante, and the output file is written last.
 */
#include "reports/relatorios/AssinaturaDigital.h"

#include "platform/ArquivoInteiro.h"
#include "platform/Errors.h"
#include "platform/MachineSettings.h"
#include "platform/ModuloCripto.h"
#include "platform/ModuloDocumentos.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

void TAssinaturaDigital::LimpaSenha()
{
    if (!PFXPassword.isEmpty()) {
        // QString shares its buffer between copies, so this object gets its own before the
        // overwrite and the zeros do not reach another string. The fill must precede clear, which
        // lets the buffer go.
        PFXPassword.detach();
        std::fill(PFXPassword.data(), PFXPassword.data() + PFXPassword.size(), QChar(u'\0'));
    }
    PFXPassword.clear();
}

void TAssinaturaDigital::Clear()
{
    PFXFileName.clear();
    LimpaSenha();
    Autor.clear();
    Localizacao.clear();
    Motivo.clear();
}

// Trimming serves the test only: a password of blanks is refused, but one with blanks at its ends
// is used as typed. The certificate is not opened, so a wrong password still passes.
bool TAssinaturaDigital::isValid() const
{
    return !PFXFileName.isEmpty() && QFileInfo(PFXFileName).isFile() && !PFXPassword.trimmed().isEmpty() &&
           !Autor.trimmed().isEmpty() && !Localizacao.trimmed().isEmpty() && !Motivo.trimmed().isEmpty();
}

void TAssinaturaDigital::Load()
{
    const QString g = QString::fromLatin1(kGrupo);
    PFXFileName = MachineSettings::value(g, QStringLiteral("PFXFileName")).toString();
    Autor = MachineSettings::value(g, QStringLiteral("Author")).toString();
    Localizacao = MachineSettings::value(g, QStringLiteral("Location")).toString();
    Motivo = MachineSettings::value(g, QStringLiteral("Reason")).toString();
}

// The password must be present for isValid, though it is not stored. The chain stops at the first
// failed setValue, so if Location fails, PFXFileName and Author are already written.
bool TAssinaturaDigital::Write() const
{
    if (!isValid()) return false;
    const QString g = QString::fromLatin1(kGrupo);
    return MachineSettings::setValue(g, QStringLiteral("PFXFileName"), PFXFileName) &&
           MachineSettings::setValue(g, QStringLiteral("Author"), Autor.trimmed()) &&
           MachineSettings::setValue(g, QStringLiteral("Location"), Localizacao.trimmed()) &&
           MachineSettings::setValue(g, QStringLiteral("Reason"), Motivo.trimmed());
}

namespace {

using ModuloCripto::TAssinante;
using ModuloCripto::TPfxAberto;

std::unique_ptr<TAssinante> AbrePfx(const TAssinaturaDigital &a)
{
    QFile f(a.PFXFileName);
    if (!f.open(QIODevice::ReadOnly)) throw EVelmorante(QStringLiteral("Não foi possível ler o arquivo do certificado %1").arg(a.PFXFileName));
    const QByteArray der = f.readAll();
    const ModuloCripto::TFuncoes &cripto = ModuloCripto::Funcoes();
    QByteArray senha = a.PFXPassword.toUtf8();   // wiped by the module
    TPfxAberto r = cripto.AbrePfx(der, senha);
    switch (r.Situacao) {
    case TPfxAberto::Aberto: return std::move(r.Assinante);
    case TPfxAberto::NaoPkcs12:
        throw EVelmorante(QStringLiteral("O arquivo %1 não é um certificado PKCS#12 (pfx)").arg(a.PFXFileName));
    case TPfxAberto::SenhaIncorreta: throw EVelmorante(QStringLiteral("Senha do certificado incorreta"));
    case TPfxAberto::SemChave: throw EVelmorante(QStringLiteral("O certificado não traz a chave privada para assinar"));
    case TPfxAberto::ChaveNaoConfere: throw EVelmorante(QStringLiteral("A chave privada não corresponde ao certificado"));
    case TPfxAberto::Vencido: throw EVelmorante(QStringLiteral("O certificado está vencido"));
    case TPfxAberto::AindaNaoValido: throw EVelmorante(QStringLiteral("O certificado ainda não é válido"));
    case TPfxAberto::NaoAssina: throw EVelmorante(QStringLiteral("O certificado não é próprio para assinatura digital"));
    }
    // Reached only by a Situacao without a case above.
    throw EVelmorante(QStringLiteral("Senha do certificado incorreta"));
}

// A detached CMS over the bytes: content type, message digest and the
// signing certificate v2 as signed attributes, and no signing time (the
// time of a PAdES signature is the dictionary's).
QByteArray Cms(const QByteArray &Dados, TAssinante &Assinante)
{
    QByteArray cms;
    // The result names the step that failed, so Nenhuma is the success case and the only one that
    // returns cms. Assinar leaves the switch for the general message at the end.
    switch (Assinante.Cms(Dados, cms)) {
    case TAssinante::Nenhuma: return cms;
    case TAssinante::Preparar: throw EVelmorante(QStringLiteral("Não foi possível preparar a assinatura"));
    case TAssinante::PrepararComCertificado:
        throw EVelmorante(QStringLiteral("Não foi possível preparar a assinatura com este certificado"));
    case TAssinante::Atributos: throw EVelmorante(QStringLiteral("Não foi possível preparar os atributos da assinatura"));
    case TAssinante::AssinarComChave: throw EVelmorante(QStringLiteral("Não foi possível assinar com esta chave"));
    case TAssinante::Assinar: break;
    case TAssinante::Gravar: throw EVelmorante(QStringLiteral("Não foi possível gravar a assinatura"));
    }
    throw EVelmorante(QStringLiteral("Não foi possível assinar"));
}

} // namespace

void AssinaturaPDF::Assina(const QByteArray &Pdf, const TAssinaturaDigital &Assinatura, const QString &FileName)
{
    if (!QFileInfo(Assinatura.PFXFileName).isFile()) throw EVelmorante(QStringLiteral("Arquivo pfx não existe"));
    const std::unique_ptr<TAssinante> assinante = AbrePfx(Assinatura);
    constexpr size_t kReserva = 16384;   // room of the CMS in the file
    const ModuloDocumentos::TAssinado r = ModuloDocumentos::Funcoes().AssinaPdf(
        Pdf, {Assinatura.Motivo.trimmed(), Assinatura.Localizacao.trimmed(), Assinatura.Autor.trimmed()}, kReserva,
        [&](const QByteArray &Cobertos) {
            QByteArray cms = Cms(Cobertos, *assinante);
            // The CMS is counted at two characters a byte against the reserved room: 8192 bytes
            // make 16384 and fit, 8193 make 16386 and are refused.
            if (size_t(cms.size()) * 2 > kReserva) throw EVelmorante(QStringLiteral("A assinatura não coube no PDF"));
            return cms;
        });
    if (r.Situacao == ModuloDocumentos::TAssinado::SemPosicao)
        throw EVelmorante(QStringLiteral("Não foi possível reservar a assinatura no PDF"));
    if (r.Situacao != ModuloDocumentos::TAssinado::Assinado)
        throw EVelmorante(QStringLiteral("Não foi possível assinar o PDF: %1").arg(r.Erro));
    GravaArquivoInteiro(FileName, r.Pdf);
}
