#include "core/Versao.h"

// The TISS version in which an insurer's guides are written.
void Versao1003(QStringList &Script)
{
    Script.clear();
    Script << QStringLiteral("ALTER TABLE OPERADORA ADD GUIA_VERSAO_TISS INTEGER^");
}
