#pragma once
// Every TISS message a test writes is kept for people to look at, under
// test-output/messages/<test name>[-<part>].xml (ISO-8859-1, as sent).

#include "support/TestEnvironment.h"
#include "tiss/xml/uTextoLatin1.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

inline QString SalvarMensagemDoTeste(const QString &xml, const QString &parte = {})
{
    const QString base = qEnvironmentVariableIsSet("VELMORANTE_TEST_OUTPUT")
                             ? QString::fromLocal8Bit(qgetenv("VELMORANTE_TEST_OUTPUT"))
                             : TestEnv::OutputDir();
    const QString pasta = base + QStringLiteral("/messages");
    QDir().mkpath(pasta);
    QString nome;
    if (const auto *info = ::testing::UnitTest::GetInstance()->current_test_info())
        nome = QString::fromLatin1(info->test_suite_name()) + u'.' + QString::fromLatin1(info->name());
    if (!parte.isEmpty()) nome += u'-' + parte;
    nome.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
    QFile f(pasta + u'/' + nome + QStringLiteral(".xml"));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(XMLParaLatin1(xml));
    return f.fileName();
}
