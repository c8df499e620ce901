// Brokers of the clinical annexes: one annex with its own items, and the
// annexes of an annex lot selected by their own lot column.
#include "LoteGuiasFixture.h"

#include "exchange/uDatasetAnexoRavendilo.h"

#include <gtest/gtest.h>

// Writes the same small set of annexes for three annex types and reads it back along two paths: by
// guide and annex number, and by lot. Each path has its own factory call, and the broker it
// returns pairs an annex dataset with an items dataset that follows the current annex. The
// expected item counts therefore change when another annex is opened or the annex dataset moves
// on. A type code unknown to the factory gives no broker.
TEST_F(LoteGuiasTest, AnexoPorGuiaENumeroComSeusItensELotesPelaColunaDoAnexo)
{
    guia(1, QStringLiteral("SP"), {{QStringLiteral("ID_OPERADORA"), idOperadora}});
    guia(2, QStringLiteral("SP"), {{QStringLiteral("ID_OPERADORA"), idOperadora}});
    // The last column names the field that ties annex and items to the guide, which is ID_GUIA for
    // OPM and CODIGO for the other two.
    const struct {
        const char *tipo, *anexo, *itens, *guia;
    } casos[] = {{"QUI", "GUIA_ANEXO_QUI", "GUIA_I_ANEXO_QUI", "CODIGO"},
                 {"RAD", "GUIA_ANEXO_RAD", "GUIA_I_ANEXO_RAD", "CODIGO"},
                 {"OPM", "GUIA_ANEXO_OPME", "GUIA_I_ANEXO_OPME", "ID_GUIA"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        const QString g = QString::fromLatin1(c.guia);
        // Two annexes on guide 1 (lots 50 and 51) and one on guide 2 (lot 50), items of their own.
        for (const auto &[idGuia, numero, lote, itens] :
             {std::tuple{1, "A1", 50, 2}, std::tuple{1, "A2", 51, 1}, std::tuple{2, "B1", 50, 3}}) {
            // The guides above are given no lot, so lot 50 has to find A1 and B1 through this
            // column and leave out A2.
            exec(QStringLiteral("INSERT INTO %1 (%2, NUMERO, ID_LOTE) VALUES (?, ?, ?)").arg(QLatin1String(c.anexo), g),
                 {idGuia, QString::fromLatin1(numero), lote});
            for (int s = 1; s <= itens; ++s)
                exec(QStringLiteral("INSERT INTO %1 (%2, NUMERO, SEQUENCIA, CB_TABELA, CB_CODIGO) VALUES (?, ?, ?, 22, '10101012')")
                         .arg(QLatin1String(c.itens), g),
                     {idGuia, QString::fromLatin1(numero), s});
        }
        auto umAnexo = TDSEnvioAnexoFactory::NewEnvioAnexoNumero(QString::fromLatin1(c.tipo));
        ASSERT_TRUE(umAnexo);
        for (const auto &[numero, itens] : {std::pair{"A1", 2}, std::pair{"A2", 1}}) {
            umAnexo->Open(1, QString::fromLatin1(numero), 1);
            ASSERT_EQ(umAnexo->GetAnexo().RecordCount(), 1) << numero;
            EXPECT_EQ(umAnexo->GetAnexo().FieldByName(QStringLiteral("NUMERO")).AsString(), QString::fromLatin1(numero));
            // Guide 1 has three items in all, so a join on the guide without the number would give
            // 3 here.
            EXPECT_EQ(umAnexo->GetItensAnexo().RecordCount(), itens) << numero;
        }
        auto lote = TDSEnvioAnexoFactory::NewEnvioAnexoLote(QString::fromLatin1(c.tipo));
        ASSERT_TRUE(lote);
        lote->Open(QStringLiteral("50"));
        Dataset &anexos = lote->GetAnexo();
        ASSERT_EQ(anexos.RecordCount(), 2);
        EXPECT_EQ(anexos.FieldByName(QStringLiteral("NUMERO")).AsString(), QStringLiteral("A1"));
        EXPECT_EQ(lote->GetItensAnexo().RecordCount(), 2);
        anexos.Next();
        EXPECT_EQ(anexos.FieldByName(QStringLiteral("NUMERO")).AsString(), QStringLiteral("B1"));
        EXPECT_EQ(lote->GetItensAnexo().RecordCount(), 3);
        // A lot that is not a number must give an empty dataset, not an error.
        lote->Open(QStringLiteral("x"));
        EXPECT_TRUE(lote->GetAnexo().IsEmpty());
    }
    // The type code is matched with its case: "QUI" gives a broker, "qui" does not.
    EXPECT_FALSE(TDSEnvioAnexoFactory::NewEnvioAnexoNumero(QStringLiteral("qui")));
    EXPECT_FALSE(TDSEnvioAnexoFactory::NewEnvioAnexoLote(QStringLiteral("XYZ")));
}
