/*
 * Writes one SP and one CS lot for each version that VersoesTISS() lists and checks both messages
 * against that version's XSD, an empty error text meaning valid; id rises after each lot so that
 * rows sharing one database keep separate keys.
 */
#include "LoteGuiasFixture.h"

#include <gtest/gtest.h>

TEST_F(LoteGuiasTest, LotesValidosEmCadaVersao)
{
    int id = 1;
    for (const int versao : VersoesTISS()) {
        SCOPED_TRACE(versao);
        const int loteSP = lote(id, versao);
        guiaSP(id, loteSP, versao, QStringLiteral("SP-%1").arg(versao));
        const QString sp = escreveLote(QStringLiteral("SP"), loteSP);
        SalvarMensagemDoTeste(sp, QStringLiteral("SP-") + QString::number(versao));
        EXPECT_EQ(ErrosXSD(sp, VersaoTISSArquivo(versao)), QString());
        ++id;
        const int loteCS = lote(id, versao);
        guiaCS(id, loteCS, versao, QStringLiteral("CS-%1").arg(versao));
        const QString cs = escreveLote(QStringLiteral("CS"), loteCS);
        SalvarMensagemDoTeste(cs, QStringLiteral("CS-") + QString::number(versao));
        EXPECT_EQ(ErrosXSD(cs, VersaoTISSArquivo(versao)), QString());
        ++id;
    }
}
