// A save of an annex item that the database refuses: the item modules keep
// the base module's message box, and the number taken at post leaves no
// transaction open behind it.

#include "AnexoFixture.h"

#include "models/udmItensAnexoOPME.h"
#include "models/udmItensAnexoQuimio.h"
#include "models/udmItensAnexoRadio.h"

#include <functional>
#include <memory>

namespace {

// Drives the OPME, chemotherapy and radiotherapy item models through the same saves: a refused
// insert, two accepted ones and a refused renumbering. An entry pairs the item table and its guide
// column with functions that create and open the model, because the test holds it through the base
// class while the open methods are called on the concrete type. After the saves the test looks at
// the stored rows, at the message sink and at the connection, which must have no transaction open.
struct Itens {
    const char *nome;
    QString tabela, chave;
    std::function<std::unique_ptr<TdmBaseDataAccess>()> cria;
    std::function<void(TdmBaseDataAccess &, int, const QString &)> abreVazio;
    std::function<void(TdmBaseDataAccess &, int, const QString &)> abreAnexo;
};

// The casts are right only for a module made by cria of the same entry, since both name the same
// I.
template <class I>
Itens itens(const char *nome, const char *tabela, const char *chave)
{
    return {nome,
            QString::fromLatin1(tabela),
            QString::fromLatin1(chave),
            [] { return std::make_unique<I>(); },
            [](TdmBaseDataAccess &m, int g, const QString &n) { static_cast<I &>(m).OpenByPrimaryKey(g, n, -1); },
            [](TdmBaseDataAccess &m, int g, const QString &n) { static_cast<I &>(m).OpenByAnexo(g, n); }};
}

} // namespace

TEST_F(AnexoTest, RefusedItemSaveRaisesToTheScreenAndLeavesNoTransactionOpen)
{
    const std::vector<Itens> tipos{itens<TdmItensAnexoOPME>("OPME", "GUIA_I_ANEXO_OPME", "ID_GUIA"),
                                   itens<TdmItensAnexoQuimio>("QUI", "GUIA_I_ANEXO_QUI", "CODIGO"),
                                   itens<TdmItensAnexoRadio>("RAD", "GUIA_I_ANEXO_RAD", "CODIGO")};
    const QString numero = QStringLiteral("1");
    // Counts with its own query, so it sees what the table holds and not what the module's dataset
    // still shows.
    const auto conta = [&](const Itens &t) {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND NUMERO = ?").arg(t.tabela, t.chave),
                      {guia, numero})
            .toInt();
    };
    for (const Itens &t : tipos) {
        SCOPED_TRACE(t.nome);
        sink->texts.clear();
        auto dm = t.cria();
        // SEQUENCIA is left unset on purpose: the post has to number the item. Opening with
        // sequence -1 matches none of the rows here, so each insert starts from an empty set.
        const auto novo = [&](const QString &codigo, bool recusado = false) {
            t.abreVazio(*dm, guia, numero);
            dm->DataSet().Insert();
            dm->FieldByName(t.chave).SetAsInteger(guia);
            dm->FieldByName(QStringLiteral("NUMERO")).SetAsString(numero);
            dm->FieldByName(QStringLiteral("CB_CODIGO")).SetAsString(codigo);
            if (recusado) EXPECT_THROW(dm->DataSet().Post(), EDatabaseError);
            else EXPECT_NO_THROW(dm->DataSet().Post());
        };

        // Longer than the column: the server's text reaches the caller (the
        // screen shows it and keeps the typing), nothing is stored.
        novo(QStringLiteral("12345678901234567890"), true);
        EXPECT_TRUE(sink->texts.isEmpty()) << "the model shows no box of its own";
        EXPECT_EQ(conta(t), 0);
        // The number is looked up before the row is refused, so the failure path has its own
        // transaction to end.
        EXPECT_FALSE(GetConfig().Conexao().inTransaction());

        sink->texts.clear();
        novo(QStringLiteral("10101012"));
        novo(QStringLiteral("10101039"));
        EXPECT_TRUE(sink->texts.isEmpty()) << sink->texts.join(u'|').toStdString();
        EXPECT_EQ(conta(t), 2);
        EXPECT_FALSE(GetConfig().Conexao().inTransaction());

        // An item moved onto the number of another: refused to the caller.
        t.abreAnexo(*dm, guia, numero);
        // The two accepted items hold 1 and 2, so the refused insert used up no number.
        ASSERT_TRUE(dm->DataSet().Locate(QStringLiteral("SEQUENCIA"), 2));
        dm->DataSet().Edit();
        dm->FieldByName(QStringLiteral("SEQUENCIA")).SetAsInteger(1);
        EXPECT_THROW(dm->DataSet().Post(), EDatabaseError);
        EXPECT_TRUE(sink->texts.isEmpty());
        // The inner ORDER BY fixes the order LIST joins in; "1,2" shows that the refused edit
        // changed nothing.
        EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(SEQUENCIA, ',') FROM (SELECT SEQUENCIA FROM %1 WHERE %2 = ? "
                                        "AND NUMERO = ? ORDER BY SEQUENCIA)")
                             .arg(t.tabela, t.chave),
                         {guia, numero})
                      .toString(),
                  QStringLiteral("1,2"));
        EXPECT_FALSE(GetConfig().Conexao().inTransaction());
    }
}
