#include "core/Versao.h"

// Expense items: the item they belong to and the consumption centre.
void Versao1018(QStringList &Script)
{
    Script.clear();
    Script << QStringLiteral("ALTER TABLE GUIA_ITEM")
           << QStringLiteral("  ADD ITEM_VINCULADO INTEGER,")
           << QStringLiteral("  ADD CENTRO_CONSUMO INTEGER^");
}
