#pragma once
// Certificates made at test set-up with OpenSSL: a CA of its own and a
// server certificate for 127.0.0.1 and localhost signed by it, all PEM.

#include <QByteArray>
#include <QString>

namespace TestEnv {

struct TestPki {
    QByteArray caCertPem;
    QByteArray serverCertPem;
    QByteArray serverKeyPem;
};

// A new CA named CaName and a server certificate signed by it (EC P-256, valid for a day).
TestPki MakeTestPki(const QString &CaName = QStringLiteral("Velmorante Test CA"));

} // namespace TestEnv
