#pragma once
// A small full disk for the tests of what is written when space runs out: a
// tmpfs of a child's own mount namespace (unshare -Urm, no root needed; root
// itself takes unshare -m), mounted on a folder of the test, with this test program running one
// (disabled) test inside it. The folder reaches the child in the environment
// variable VELMORANTE_DISCO_PEQUENO.

#include "support/EstacoesTeste.h"

#include <QMap>
#include <QString>

namespace TestEnv {

// Why such a disk cannot be made on this machine; empty when it can.
QString SemDiscoPequeno();

// Runs Teste ("Suite.DISABLED_Name") in the child, with a tmpfs of Tamanho
// bytes on Pasta and the database of Banco (may be empty).
SaidaEstacao RodaEmDiscoPequeno(const QString &Teste, const QString &Pasta, qint64 Tamanho, const QString &Banco = {},
                                const QMap<QString, QString> &Ambiente = {});

// Inside the child: the small disk's folder; empty when this is not the child.
QString PastaDiscoPequeno();
// Fills the disk of Pasta with a hidden file until Livre bytes (a multiple of
// 4096) are free; false when it cannot.
bool DeixaLivre(const QString &Pasta, qint64 Livre);
// Bytes free on the disk of Pasta.
qint64 Livre(const QString &Pasta);

} // namespace TestEnv
