/*
 * Turns passwords into a prefixed, encrypted text for storage and back again. Proteger and Abrir
 * share the key that Chave reads from the machine settings, or creates there when none is set. The
 * prefix alone decides whether Abrir decrypts a value or returns it as it stands. Failures are
 * raised as EVelmorante, so callers never receive a partly decrypted password.
 */
#include "registries/uProtecaoSenha.h"

#include "platform/Errors.h"
#include "platform/MachineSettings.h"
#include "platform/ModuloCripto.h"

#include <QByteArray>

namespace ProtecaoSenha {

namespace {

// Stored values are recognised by this text: if it changed, those already written would be taken
// for plain passwords.
const QString kPrefixo = QStringLiteral("VMGCM1:");
constexpr int kChave = 32;
constexpr int kNonce = 12;
constexpr int kTag = 16;

const QString kGrupo = QStringLiteral("Instalacao");
const QString kChaveConfig = QStringLiteral("ChaveSenhas");

// Returns the key only when the Base64 is well formed and yields exactly kChave bytes; anything
// else gives an empty array, which Chave reports as an invalid key.
QByteArray Decodifica(const QString &texto)
{
    const auto r = QByteArray::fromBase64Encoding(texto.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return r && r.decoded.size() == kChave ? r.decoded : QByteArray();
}

// One key per installation, read each time so that a key given to the
// workstation later (see the README) is the one used.
QByteArray Chave()
{
    const QString guardada = MachineSettings::value(kGrupo, kChaveConfig).toString();
    if (!guardada.trimmed().isEmpty()) {
        const QByteArray chave = Decodifica(guardada);
        // An unusable key raises an error rather than being replaced: a new key would make every
        // password protected with the old one unreadable.
        if (chave.isEmpty())
            throw EVelmorante(QStringLiteral("A chave das senhas (%1/%2 nas configurações da máquina) é inválida.")
                                  .arg(kGrupo, kChaveConfig));
        return chave;
    }
    QByteArray chave;
    if (!ModuloCripto::Funcoes().Aleatorios(chave, kChave))
        throw EVelmorante(QStringLiteral("Não foi possível gerar a chave das senhas"));
    // The new key is saved before it is used. If saving fails nothing is encrypted, since the key
    // would be lost and the password with it.
    if (!MachineSettings::setValue(kGrupo, kChaveConfig, QString::fromLatin1(chave.toBase64())))
        throw EVelmorante(QStringLiteral("Não foi possível gravar a chave das senhas nas configurações da máquina (%1/%2).")
                              .arg(kGrupo, kChaveConfig));
    return chave;
}

QString Ilegivel()
{
    return QStringLiteral("A senha gravada não pode ser lida nesta estação (foi protegida com outra chave): "
                          "digite a senha novamente.");
}

} // namespace

QString ConfiguracaoChave() { return kGrupo + u'/' + kChaveConfig; }

bool Protegido(const QString &Armazenado) { return Armazenado.startsWith(kPrefixo); }

QString Proteger(const QString &Senha)
{
    if (Senha.isEmpty()) return Senha;
    const QByteArray claro = Senha.toUtf8();
    const QByteArray chave = Chave();
    const ModuloCripto::TFuncoes &cripto = ModuloCripto::Funcoes();
    QByteArray nonce, cifrado, tag;
    // GCM must not repeat a nonce under the same key, so each call draws a new one; protecting the
    // same password twice gives different texts.
    if (!cripto.Aleatorios(nonce, kNonce)) throw EVelmorante(QStringLiteral("Falha ao proteger a senha"));
    if (!cripto.CifraGcm(chave, nonce, claro, cifrado, tag)) throw EVelmorante(QStringLiteral("Falha ao proteger a senha"));
    // Abrir cuts the bytes apart in this order: nonce, ciphertext, tag. A password of 8 UTF-8
    // bytes takes 12+8+16 = 36 bytes, or 48 Base64 characters after the prefix.
    return kPrefixo + QString::fromLatin1((nonce + cifrado + tag).toBase64());
}

QString Abrir(const QString &Armazenado)
{
    if (!Protegido(Armazenado)) return Armazenado;
    const QByteArray dados = QByteArray::fromBase64(Armazenado.mid(kPrefixo.size()).toLatin1());
    if (dados.size() < kNonce + kTag) throw EVelmorante(Ilegivel());
    const QByteArray chave = Chave();
    const QByteArray nonce = dados.left(kNonce);
    const QByteArray tag = dados.right(kTag);
    const QByteArray cifrado = dados.mid(kNonce, dados.size() - kNonce - kTag);
    QByteArray claro;
    // The tag check fails for another key as well as for altered bytes, so both end in the same
    // message.
    if (!ModuloCripto::Funcoes().DecifraGcm(chave, nonce, cifrado, tag, claro)) throw EVelmorante(Ilegivel());
    return QString::fromUtf8(claro);
}

} // namespace ProtecaoSenha
