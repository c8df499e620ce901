#pragma once
// The upgrade steps of the database schema, one unit per step
// (Versao1001.cpp ... Versao1026.cpp). Each procedure clears the list and
// appends the step's script lines; every statement ends with "^" at the end
// of its last line.

#include <QStringList>

using TVersaoScript = void (*)(QStringList &Script);

void Versao1001(QStringList &Script);
void Versao1002(QStringList &Script);
void Versao1003(QStringList &Script);
void Versao1004(QStringList &Script);
void Versao1005(QStringList &Script);
void Versao1007(QStringList &Script);
void Versao1008(QStringList &Script);
void Versao1009(QStringList &Script);
void Versao1010(QStringList &Script);
void Versao1011(QStringList &Script);
void Versao1012(QStringList &Script);
void Versao1013(QStringList &Script);
void Versao1014(QStringList &Script);
void Versao1015(QStringList &Script);
void Versao1016(QStringList &Script);
void Versao1017(QStringList &Script);
void Versao1018(QStringList &Script);
void Versao1019(QStringList &Script);
void Versao1020(QStringList &Script);
void Versao1021(QStringList &Script);
void Versao1022(QStringList &Script);
void Versao1023(QStringList &Script);
void Versao1024(QStringList &Script);
void Versao1025(QStringList &Script);
void Versao1026(QStringList &Script);

// The procedure of a step number; null for a number without a script (1006, below 1001).
TVersaoScript VersaoScript(int Versao);

// A text value written as an SQL literal: quoted, an apostrophe doubled.
QString SqlLiteral(const QString &Valor);
