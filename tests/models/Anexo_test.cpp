// What the three annex kinds share: item numbering, the at-least-one-item
// rule, the full check of an incomplete annex, and refused updates.

#include "AnexoFixture.h"

#include "models/udmAnexoOPME.h"
#include "models/udmAnexoQui.h"
#include "models/udmAnexoRad.h"
#include "models/udmItensAnexoOPME.h"
#include "models/udmItensAnexoQuimio.h"
#include "models/udmItensAnexoRadio.h"

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace {

// One kind of annex as the tests drive it.
struct Tipo {
    const char *nome;
    // The column that holds the guide's number differs by kind: ID_GUIA for OPME, CODIGO for the
    // other two. Queries and field access therefore take it from here.
    QString tabelaAnexo, tabelaItem, chave;
    // The functions take the base class so that one loop can drive all three kinds. A module
    // handed to them must come from novoItens or novoAnexo of the same Tipo, because they cast it
    // down without checking.
    std::function<std::unique_ptr<TdmBaseDataAccess>()> novoItens;
    std::function<void(TdmBaseDataAccess &, int, const QString &)> abreItemVazio;
    std::function<int(TdmBaseDataAccess &, int, const QString &)> proxima;
    std::function<std::unique_ptr<TdmBaseDataAccess>()> novoAnexo;
    std::function<void(TdmBaseDataAccess &)> abreAnexoVazio;
    std::function<QString(TdmBaseDataAccess &, int, const QString &)> checkItens;
};

template <class A, class I>
Tipo tipo(const char *nome, const char *anexo, const char *item, const char *chave)
{
    // The values are matched to the fields of Tipo by position; reordering the fields means
    // reordering this list too.
    return Tipo{nome,
                QString::fromLatin1(anexo),
                QString::fromLatin1(item),
                QString::fromLatin1(chave),
                [] { return std::make_unique<I>(); },
                [](TdmBaseDataAccess &m, int g, const QString &n) { static_cast<I &>(m).OpenByPrimaryKey(g, n, -1); },
                [](TdmBaseDataAccess &m, int g, const QString &n) { return static_cast<I &>(m).NewSequenciaItem(g, n); },
                [] { return std::make_unique<A>(); },
                [](TdmBaseDataAccess &m) { static_cast<A &>(m).OpenByPrimaryKey(-1, QStringLiteral("-1")); },
                [](TdmBaseDataAccess &m, int g, const QString &n) { return static_cast<A &>(m).CheckItensAnexo(g, n); }};
}

std::vector<Tipo> Tipos()
{
    return {tipo<TdmAnexoOPME, TdmItensAnexoOPME>("OPME", "GUIA_ANEXO_OPME", "GUIA_I_ANEXO_OPME", "ID_GUIA"),
            tipo<TdmAnexoQui, TdmItensAnexoQuimio>("QUI", "GUIA_ANEXO_QUI", "GUIA_I_ANEXO_QUI", "CODIGO"),
            tipo<TdmAnexoRad, TdmItensAnexoRadio>("RAD", "GUIA_ANEXO_RAD", "GUIA_I_ANEXO_RAD", "CODIGO")};
}

const QString kSemItens = QStringLiteral("É necessário cadastrar pelo menos um item de anexo");

} // namespace

// Covers both moments of numbering: the number proposed when an item is created and the one taken
// when it is posted.
TEST_F(AnexoTest, ItemNumberIsTheHighestOfTheAnnexPlusOneTakenAtPost)
{
    for (const Tipo &t : Tipos()) {
        SCOPED_TRACE(t.nome);
        const QString numero = QStringLiteral("A1");
        novoAnexo(t.tabelaAnexo, t.chave, guia, numero);
        auto itens = t.novoItens();
        // An annex with no items starts at 1.
        EXPECT_EQ(t.proxima(*itens, guia, numero), 1);

        // The gap after 2 is deliberate: the next number must be 5 + 1 = 6, not the free 3.
        for (int s : {1, 2, 5}) novoItem(t.tabelaItem, t.chave, guia, numero, s);
        // Items of another annex of the guide and of another guide do not count.
        novoAnexo(t.tabelaAnexo, t.chave, guia, QStringLiteral("A2"));
        novoItem(t.tabelaItem, t.chave, guia, QStringLiteral("A2"), 9);
        const int outra = novaGuia();
        novoItem(t.tabelaItem, t.chave, outra, numero, 12);
        // Still 6: the 9 in annex A2 and the 12 in the other guide are left out, so the search
        // goes by guide and annex number together.
        EXPECT_EQ(t.proxima(*itens, guia, numero), 6);

        // Two modules open on the annex both read 6 when the item is created;
        // the number is taken again at post, so the second item gets 7.
        auto outro = t.novoItens();
        // Both rows are filled in before either is posted, so each holds 6.
        for (TdmBaseDataAccess *m : {itens.get(), outro.get()}) {
            t.abreItemVazio(*m, guia, numero);
            m->DataSet().Insert();
            m->FieldByName(t.chave).SetAsInteger(guia);
            m->FieldByName(QStringLiteral("NUMERO")).SetAsString(numero);
            m->FieldByName(QStringLiteral("SEQUENCIA")).SetAsInteger(t.proxima(*m, guia, numero));
        }
        // The first post stores 6; the second then finds 6 taken as the highest and stores 7 in
        // place of the 6 it was holding.
        itens->DataSet().Post();
        outro->DataSet().Post();
        EXPECT_EQ(itens->FieldByName(QStringLiteral("SEQUENCIA")).AsInteger(), 6);
        EXPECT_EQ(outro->FieldByName(QStringLiteral("SEQUENCIA")).AsInteger(), 7);
        // The inner query sorts the rows before LIST joins them, so the text can be compared as a
        // whole.
        EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(SEQUENCIA, ',') FROM (SELECT SEQUENCIA FROM %1 WHERE %2 = ? "
                                        "AND NUMERO = ? ORDER BY SEQUENCIA)")
                             .arg(t.tabelaItem, t.chave),
                         {guia, numero})
                      .toString(),
                  QStringLiteral("1,2,5,6,7"));
        // The renumbering must happen silently; any message shown to the user is printed if this
        // fails.
        EXPECT_TRUE(sink->texts.isEmpty()) << sink->texts.join(u'|').toStdString();
    }
}

// Another workstation saves an item of the same annex while ours is being
// saved: ours waits for it and takes the next number instead of colliding.
TEST_F(AnexoTest, ItemSavedBesideAnotherWorkstationTakesTheNextNumber)
{
    // A second connection with the same parameters plays the other workstation, with a transaction
    // of its own.
    Connection outra;
    outra.setParams(GetConfig().Conexao().params());
    outra.open();
    for (const Tipo &t : Tipos()) {
        SCOPED_TRACE(t.nome);
        const QString numero = QStringLiteral("W");
        novoAnexo(t.tabelaAnexo, t.chave, guia, numero);
        novoItem(t.tabelaItem, t.chave, guia, numero, 1);

        auto itens = t.novoItens();
        t.abreItemVazio(*itens, guia, numero);
        itens->DataSet().Insert();
        itens->FieldByName(t.chave).SetAsInteger(guia);
        itens->FieldByName(QStringLiteral("NUMERO")).SetAsString(numero);
        // Only item 1 exists so far, so this reads 2, the very number the other connection is
        // about to use.
        itens->FieldByName(QStringLiteral("SEQUENCIA")).SetAsInteger(t.proxima(*itens, guia, numero));

        // The other workstation is in the middle of saving item 2.
        outra.startTransaction();
        {
            // The inner block ends the query before the thread below commits on the same
            // connection.
            SqlQuery q(outra);
            // Locks the annex row, not the items. Our post has to wait on this same row before
            // choosing its number, or it would not see the uncommitted item 2 and would take 2 as
            // well.
            q.exec(QStringLiteral("SELECT NUMERO FROM %1 WHERE %2 = ? AND NUMERO = ? WITH LOCK").arg(t.tabelaAnexo, t.chave),
                   {guia, numero});
            q.exec(QStringLiteral("INSERT INTO %1 (%2, NUMERO, SEQUENCIA) VALUES (?, ?, 2)").arg(t.tabelaItem, t.chave),
                   {guia, numero});
        }
        // The commit needs its own thread because Post below blocks this one until the lock is
        // released. The 300 ms give Post time to reach the lock first.
        std::thread termina([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            outra.commit();
        });
        itens->DataSet().Post();
        // The thread must be joined before it goes out of scope, and before the next kind starts a
        // new transaction on the same connection.
        termina.join();

        // Items 1 and 2 are committed by the time our post goes on, so it takes 3.
        EXPECT_EQ(itens->FieldByName(QStringLiteral("SEQUENCIA")).AsInteger(), 3);
        EXPECT_EQ(itens->DataSet().ChangeCount(), 0);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND NUMERO = ?").arg(t.tabelaItem, t.chave),
                         {guia, numero})
                      .toInt(),
                  3);
        EXPECT_TRUE(sink->texts.isEmpty()) << sink->texts.join(u'|').toStdString();
        // The transaction that Post uses for the lock must be over, or the annex row would stay
        // locked for others.
        EXPECT_FALSE(GetConfig().Conexao().inTransaction());
    }
}

TEST_F(AnexoTest, AnnexWithoutItemsIsRefusedUntilItHasOne)
{
    for (const Tipo &t : Tipos()) {
        SCOPED_TRACE(t.nome);
        novoAnexo(t.tabelaAnexo, t.chave, guia, QStringLiteral("7"));
        // The module is never opened: the check gets guide and annex number as arguments and looks
        // for the items in the database.
        auto anexo = t.novoAnexo();
        EXPECT_EQ(t.checkItens(*anexo, guia, QStringLiteral("7")), kSemItens);
        // An item of another annex of the same guide is not this annex's.
        novoItem(t.tabelaItem, t.chave, guia, QStringLiteral("8"), 1);
        EXPECT_EQ(t.checkItens(*anexo, guia, QStringLiteral("7")), kSemItens);
        novoItem(t.tabelaItem, t.chave, guia, QStringLiteral("7"), 1);
        // The same module gives a new answer once the item exists, so the count is not kept from
        // the earlier calls.
        EXPECT_EQ(t.checkItens(*anexo, guia, QStringLiteral("7")), QString());
    }
}

// The full check of an annex and of an item with nothing typed.
TEST_F(AnexoTest, FullCheckOfAnIncompleteAnnexOfEachKind)
{
    // Starts a row with only its key filled in. Nothing is posted, so the annexes have no stored
    // items and the checks see just what is in memory.
    auto novo = [&](TdmBaseDataAccess &m, const char *chave) {
        m.DataSet().Insert();
        m.FieldByName(QLatin1String(chave)).SetAsInteger(guia);
        m.FieldByName(QStringLiteral("NUMERO")).SetAsString(QStringLiteral("1"));
    };
    TdmAnexoOPME opme;
    opme.OpenByPrimaryKey(-1, QStringLiteral("-1"));
    novo(opme, "ID_GUIA");
    TdmItensAnexoOPME itemOpme;
    itemOpme.OpenByPrimaryKey(guia, QStringLiteral("1"), -1);
    novo(itemOpme, "ID_GUIA");
    TdmAnexoQui qui;
    qui.OpenByPrimaryKey(-1, QStringLiteral("-1"));
    novo(qui, "CODIGO");
    TdmItensAnexoQuimio droga;
    droga.OpenByPrimaryKey(guia, QStringLiteral("1"), -1);
    novo(droga, "CODIGO");
    TdmAnexoRad rad;
    rad.OpenByPrimaryKey(-1, QStringLiteral("-1"));
    novo(rad, "CODIGO");
    TdmItensAnexoRadio itemRad;
    itemRad.OpenByPrimaryKey(guia, QStringLiteral("1"), -1);
    novo(itemRad, "CODIGO");

    // The full checks run while this array is being built, so the modules must already have their
    // rows. The drug's check joins its four messages with no separator, in a fixed order. The
    // radiotherapy annex has no purpose either, which CheckFinalidade refuses, yet its full check
    // reports only the missing item.
    struct Caso {
        const char *modulo;
        QString obtido, esperado;
    } casos[] = {
        // The OPME screens call the field checks; the full check reports nothing.
        {"OPME annex", opme.CheckModel(), QString()},
        {"OPME item", itemOpme.CheckModel(), QString()},
        {"chemotherapy annex", qui.CheckModel(), kSemItens},
        {"chemotherapy drug", droga.CheckModel(),
         QStringLiteral("Procedimento inválido") + QStringLiteral("Sequencia é obrigatório") +
             QStringLiteral("Data Provável é obrigatório") + QStringLiteral("Via Administração é obrigatório")},
        {"radiotherapy annex", rad.CheckModel(), kSemItens},
        // Only the procedure: an empty date passes the full check.
        {"radiotherapy item", itemRad.CheckModel(), QStringLiteral("Procedimento inválido")},
    };
    for (const Caso &c : casos) EXPECT_EQ(c.obtido, c.esperado) << c.modulo;
    // The field check does refuse the empty date, so the rule is applied only where a caller asks
    // for it.
    EXPECT_EQ(itemRad.CheckDataProvavel(), QStringLiteral("Data Provável é obrigatório"));
}

// With no current row the checks must treat every field as empty: a required one gives its
// message, an optional one passes, and none raises.
TEST_F(AnexoTest, ChecksOfAModuleWithoutRowsDoNotRaise)
{
    TdmAnexoQui qui;   // never opened
    EXPECT_EQ(qui.CheckNumero(), QStringLiteral("Número é obrigatório"));
    EXPECT_EQ(qui.CheckEcog(), QString());
    EXPECT_EQ(qui.CheckCID1ByCodigo(), QString());
    EXPECT_EQ(qui.CheckModel(), kSemItens);
    TdmItensAnexoRadio item;
    // Here the module is opened but finds no row, a different state from the one never opened
    // above.
    item.OpenByPrimaryKey(-1, QString(), -1);
    EXPECT_EQ(item.CheckModel(), QStringLiteral("Procedimento inválido"));
}

TEST_F(AnexoTest, RefusedAnnexUpdateRaisesWithTheServerTextAndStaysPending)
{
    for (const Tipo &t : Tipos()) {
        SCOPED_TRACE(t.nome);
        novoAnexo(t.tabelaAnexo, t.chave, guia, QStringLiteral("DUP"));
        auto anexo = t.novoAnexo();
        // Opened empty, the module cannot know of the stored DUP, so the clash is found only by
        // the server.
        t.abreAnexoVazio(*anexo);
        anexo->DataSet().Insert();
        anexo->FieldByName(t.chave).SetAsInteger(guia);
        anexo->FieldByName(QStringLiteral("NUMERO")).SetAsString(QStringLiteral("DUP"));
        // A plain try block is used because the exception's contents are examined, not just its
        // type.
        try {
            anexo->DataSet().Post();
            ADD_FAILURE() << "a second annex with the same number was accepted";
        } catch (const EDatabaseError &e) {
            EXPECT_TRUE(e.isUniqueViolation()) << e.message().toStdString();
            // The server's own text has to come through, recognised by the table name in whatever
            // case it is written.
            EXPECT_TRUE(e.message().contains(t.tabelaAnexo, Qt::CaseInsensitive)) << e.message().toStdString();
        }
        // The refused row is kept as a pending change with what was typed, so the user can correct
        // it without starting again.
        EXPECT_EQ(anexo->DataSet().ChangeCount(), 1);
        EXPECT_EQ(anexo->FieldByName(QStringLiteral("NUMERO")).AsString(), QStringLiteral("DUP"));
        EXPECT_TRUE(sink->texts.isEmpty()) << "the refusal is raised, not shown";
        // Only the row created at the start is stored; the refused one left nothing behind.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(t.tabelaAnexo, t.chave), {guia})
                      .toInt(),
                  1);
        // Once corrected, the pending row is written.
        anexo->DataSet().Edit();
        anexo->FieldByName(QStringLiteral("NUMERO")).SetAsString(QStringLiteral("DUP2"));
        // The row never reached the table, so this post has to insert it although it follows an
        // edit.
        anexo->DataSet().Post();
        EXPECT_EQ(anexo->DataSet().ChangeCount(), 0);
        // Two rows, DUP and DUP2: the correction added a record and did not overwrite the first.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(t.tabelaAnexo, t.chave), {guia})
                      .toInt(),
                  2);
    }
}
