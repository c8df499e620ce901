#pragma once
// TISS version codes: a.bb.cc held as a*100 + bb*10 + cc (3.02.00 is 320).

#include <QList>
#include <QString>

// The 14 versions the system writes, oldest first.
const QList<int> &VersoesTISS();
// "4.03.00"; any other code raises EVelmorante "Versão inválida".
QString VersaoTISSTexto(int Versao);
// "4_03_00"; any other code raises EVelmorante "Versão inválida".
QString VersaoTISSArquivo(int Versao);
