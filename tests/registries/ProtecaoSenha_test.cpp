// Values stored by an earlier build, with the key of its installation,
// still open; another workstation's key or a cut value asks to type it again.
#include "platform/Errors.h"
#include "platform/MachineSettings.h"
#include "registries/uProtecaoSenha.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ProtecaoSenha, ValuesStoredByTheEarlierBuildStillOpenWithItsKey)
{
    // Written by the build that called OpenSSL from this unit, with this key.
    const QString kChave = QStringLiteral("AwoRGB8mLTQ7QklQV15lbHN6gYiPlp2kq7K5wMfO1dw=");
    const QString kOutraChave = QString::fromLatin1(QByteArray(32, 'k').toBase64());
    const QString kAcentuada = QStringLiteral("VMGCM1:oZfcBi1njtqBTrmb89RiGRa2IPUMIMHg7frN1DMtnW6CWo2mNW0=");
    const QString kCurta = QStringLiteral("VMGCM1:Cn3QLP9rGY6yJITzMNLmV8CuQW7Jjk1/y3r04Is=");
    struct Caso {
        const char *nome;
        QString chave, armazenado;
        QString senha;   // empty: refused
    };
    const Caso casos[] = {
        {"a password with a non-ASCII letter", kChave, kAcentuada, QStringLiteral("s3gr3d0 ç")},
        {"a one-letter password", kChave, kCurta, QStringLiteral("x")},
        {"another workstation's key", kOutraChave, kAcentuada, {}},
        {"the tag cut off", kChave, kAcentuada.left(kAcentuada.size() - 8), {}},
    };
    const QByteArray settings = qgetenv("VELMORANTE_SETTINGS");
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    qputenv("VELMORANTE_SETTINGS", QFile::encodeName(pasta.filePath(QStringLiteral("maquina.ini"))));
    const QStringList onde = ProtecaoSenha::ConfiguracaoChave().split(u'/');
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(MachineSettings::setValue(onde[0], onde[1], c.chave));
        EXPECT_TRUE(ProtecaoSenha::Protegido(c.armazenado));
        if (!c.senha.isEmpty()) {
            EXPECT_EQ(ProtecaoSenha::Abrir(c.armazenado), c.senha);
            continue;
        }
        try {
            ProtecaoSenha::Abrir(c.armazenado);
            ADD_FAILURE() << "opened";
        } catch (const EVelmorante &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("digite a senha novamente"))) << e.message().toStdString();
        }
    }
    qputenv("VELMORANTE_SETTINGS", settings);
}
