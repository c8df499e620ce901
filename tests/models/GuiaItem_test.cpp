/*
 * Exercises TdmGUIA_ITEM against the database: the position (SEQUENCIA) an item gets in its guide,
 * the lookup of the last value of a procedure, and the item's checks. A position is offered when
 * the record is appended and settled at the post, so the tests place a rival save between the two,
 * first from a second module and then from another connection in its own thread. sequencias()
 * reads the table, so the assertions see the positions as stored.
 */
#include "GuiaFixture.h"
#include "core/uConfig.h"

#include "models/udmGUIA_ITEM.h"
#include "platform/Errors.h"

#include <QThread>
#include <atomic>
#include <thread>

namespace {

class GuiaItemTest : public GuiaTest {
protected:
    // Sorted by position, so one comparison with the expected list shows a gap, a repeat or a
    // missing item.
    QList<int> sequencias(int idGuia)
    {
        SqlQuery q(GetConfig().Conexao());
        q.exec(QStringLiteral("SELECT SEQUENCIA FROM GUIA_ITEM WHERE ID_GUIA = ? ORDER BY SEQUENCIA"), {idGuia});
        QList<int> r;
        for (const auto &row : q.rows()) r << row[0].toInt();
        return r;
    }
    // Starts an item as an insert does: the guide is given to the module first, key -1 opens an
    // empty set, and the new record receives the guide's id. It is left unposted so that a test
    // can let another save happen before the Post.
    void novoItem(TdmGUIA_ITEM &dm, int idGuia)
    {
        dm.SetID_GUIA(idGuia);
        dm.OpenByPrimaryKey(-1);
        dm.DataSet().Append();
        dm.FieldByName(QStringLiteral("ID_GUIA")).SetAsInteger(idGuia);
    }
};

// The next position is one past the highest, not the first free one: with 1, 2 and 5 stored it is
// 6, and 3 and 4 stay unused. A guide without items starts at 1.
TEST_F(GuiaItemTest, PrimeiroItemEProximoDepoisDoMaior)
{
    guia(1, QStringLiteral("SP"));
    EXPECT_EQ(TdmGUIA_ITEM::NewSequenciaItem(1), 1);
    for (int s : {1, 2, 5}) item(1, s);
    EXPECT_EQ(TdmGUIA_ITEM::NewSequenciaItem(1), 6);

    TdmGUIA_ITEM dm;
    novoItem(dm, 1);
    EXPECT_EQ(dm.FieldByName(QStringLiteral("SEQUENCIA")).AsInteger(), 6);
    EXPECT_EQ(dm.FieldByName(QStringLiteral("ID_GUIA_ITEM")).AsInteger(), 0);
    dm.DataSet().Post();
    EXPECT_GT(dm.FieldByName(QStringLiteral("ID_GUIA_ITEM")).AsInteger(), 0);   // drawn at the first post
    EXPECT_EQ(sequencias(1), (QList<int>{1, 2, 5, 6}));
    // The post has to finish the transaction it used; one left open would keep its locks and hold
    // up other stations.
    EXPECT_FALSE(GetConfig().Conexao().inTransaction());
}

// Both modules are offered 1 because neither has saved yet. The first post keeps it; the second
// finds it taken and stores 2, and the field in b's record must show the new number as well.
TEST_F(GuiaItemTest, DuasTelasNaMesmaGuiaRecebemPosicoesDiferentes)
{
    guia(1, QStringLiteral("SP"));
    TdmGUIA_ITEM a, b;
    novoItem(a, 1);
    novoItem(b, 1);
    EXPECT_EQ(a.FieldByName(QStringLiteral("SEQUENCIA")).AsInteger(), 1);
    EXPECT_EQ(b.FieldByName(QStringLiteral("SEQUENCIA")).AsInteger(), 1);
    a.DataSet().Post();
    b.DataSet().Post();
    EXPECT_EQ(sequencias(1), (QList<int>{1, 2}));
    EXPECT_EQ(b.FieldByName(QStringLiteral("SEQUENCIA")).AsInteger(), 2);

    // Editing an item keeps its position.
    a.DataSet().Edit();
    a.FieldByName(QStringLiteral("VALOR_TOTAL")).SetAsCurrency(moeda("5"));
    a.DataSet().Post();
    // Had the edit drawn a new position, the list would now be 2 and 3.
    EXPECT_EQ(sequencias(1), (QList<int>{1, 2}));
}

// The lock on the guide's row makes the stations take turns. The post must wait for the other
// commit before it settles the position, otherwise both items would be saved as 1.
TEST_F(GuiaItemTest, OutraEstacaoGravandoNaMesmaGuiaEsperaENaoRepetePosicao)
{
    guia(1, QStringLiteral("SP"));
    // Another workstation: its own connection, saving item 1 the same way
    // (guide locked, then the item) and committing a moment later.
    std::atomic<bool> travou{false};
    // A connection of its own is needed because the lock has to belong to another transaction than
    // the one the module uses.
    std::thread outra([&] {
        Connection c;
        c.setParams(GetConfig().Conexao().params());
        c.open();
        c.startTransaction();
        SqlQuery trava(c);
        trava.exec(QStringLiteral("SELECT ID_GUIA FROM GUIA WHERE ID_GUIA = 1 WITH LOCK"));
        SqlQuery ins(c);
        ins.exec(QStringLiteral("INSERT INTO GUIA_ITEM (ID_GUIA_ITEM, ID_GUIA, SEQUENCIA) VALUES (900, 1, 1)"));
        // Raised once the lock is held and the row inserted, so the main thread cannot overtake
        // the other station.
        travou = true;
        // Keeps the transaction open while the main thread appends its item and reaches the Post.
        QThread::msleep(400);
        c.commit();
        c.close();
    });
    while (!travou) QThread::msleep(10);
    TdmGUIA_ITEM dm;
    novoItem(dm, 1);
    EXPECT_EQ(dm.FieldByName(QStringLiteral("SEQUENCIA")).AsInteger(), 1);   // the other's item is not committed yet
    dm.DataSet().Post();
    // Joined before the test ends, since destroying a std::thread that is still joinable
    // terminates the program.
    outra.join();
    EXPECT_EQ(sequencias(1), (QList<int>{1, 2}));
}

// The stored values grow step by step and each expectation depends on the rows present at that
// moment, so the order of the steps matters.
TEST_F(GuiaItemTest, UltimoValorDoProcedimento)
{
    const int op = operadora(QStringLiteral("000410"));
    const int outra = operadora(QStringLiteral("000321"));
    guia(1, QStringLiteral("SP"), {{QStringLiteral("ID_OPERADORA"), op}});
    guia(2, QStringLiteral("SP"), {{QStringLiteral("ID_OPERADORA"), outra}});
    const QMap<QString, QVariant> tecnica{{QStringLiteral("TECNICA_UTILIZADA"), QStringLiteral("1")},
                                          {QStringLiteral("VIA_ACESSO"), QStringLiteral("2")}};
    auto valor = [](const char *v) { return QMap<QString, QVariant>{{QStringLiteral("VALOR_UNITARIO"), QVariant::fromValue(moeda(v))}}; };
    item(2, 1, QStringLiteral("22"), 0, QStringLiteral("0"), valor("40"));    // only at another insurer

    TdmGUIA_ITEM dm;
    dm.SetID_GUIA(1);
    auto ultimo = [&](const QString &tu, const QString &va, const QString &operadora) {
        return dm.GetLastValue(QStringLiteral("22"), QStringLiteral("10101012"), tu, va, operadora, QStringLiteral("VALOR_UNITARIO"));
    };
    // op has no item with this procedure yet, so the lookup falls back on the other insurer's 40.
    EXPECT_EQ(ultimo({}, {}, QString::number(op)), moeda("40"));
    EXPECT_EQ(ultimo({}, {}, QString()), moeda("40"));   // the insurer read from the module's guide

    QMap<QString, QVariant> comTecnica = valor("55");
    comTecnica.insert(tecnica);
    item(1, 1, QStringLiteral("22"), 0, QStringLiteral("0"), comTecnica);
    item(1, 2, QStringLiteral("22"), 0, QStringLiteral("0"), valor("60"));
    item(1, 3, QStringLiteral("22"), 0, QStringLiteral("0"), valor("0"));    // newest, but no value
    // op now has 55 with technique 1 and route 2, then 60 without them, then 0. The zero is passed
    // over, so the newest usable value is 60.
    EXPECT_EQ(ultimo({}, {}, QString::number(op)), moeda("60"));
    EXPECT_EQ(ultimo(QStringLiteral("1"), QStringLiteral("2"), QString::number(op)), moeda("55"));
    // No item has technique 9 and route 9, so the answer is the same 60 as without them.
    EXPECT_EQ(ultimo(QStringLiteral("9"), QStringLiteral("9"), QString::number(op)), moeda("60"));
    // An empty table code, like an unknown procedure code below, gives the default Currency and
    // not an error.
    EXPECT_EQ(dm.GetLastValue(QString(), QStringLiteral("10101012"), {}, {}, QString::number(op), QStringLiteral("VALOR_UNITARIO")),
              Currency());
    EXPECT_EQ(dm.GetLastValue(QStringLiteral("22"), QStringLiteral("999"), {}, {}, QString::number(op), QStringLiteral("VALOR_UNITARIO")),
              Currency());
    // A guide without an insurer gives nothing rather than another insurer's value.
    guia(3, QStringLiteral("SP"));
    dm.SetID_GUIA(3);
    EXPECT_EQ(ultimo({}, {}, QString()), Currency());
    EXPECT_EQ(ultimo({}, {}, QString::number(outra)), moeda("40"));
    dm.SetID_GUIA(1);
    // A column name cannot be bound as an SQL parameter, so a text that is more than a column name
    // is refused with an exception.
    EXPECT_THROW(dm.GetLastValue(QStringLiteral("22"), QStringLiteral("10101012"), {}, {}, QString::number(op),
                                 QStringLiteral("VALOR_UNITARIO FROM RDB$DATABASE --")),
                 EVelmorante);
}

TEST_F(GuiaItemTest, ChecagensDoItemProcedimentoEEquipe)
{
    guia(1, QStringLiteral("HI"));
    const int id = item(1, 1, QStringLiteral("22"), 0, QStringLiteral("10"));
    exec(QStringLiteral("INSERT INTO PROCEDIMENTO (TABELA, CODIGO, DESCRICAO) VALUES ('22', '10101012', 'Consulta')"));
    TdmGUIA_ITEM dm;
    dm.OpenByPrimaryKey(id);
    EXPECT_EQ(dm.CheckProcedimento(), QString());
    EXPECT_EQ(dm.CheckTIPO_ITEM(), QString());
    // An HI guide needs at least one professional on the item. The same item passes as SP, and
    // passes as HI once a member is inserted.
    EXPECT_EQ(dm.CheckEquipe(id, QStringLiteral("HI")), QStringLiteral("É necessário cadastrar pelo menos um Profissional"));
    EXPECT_EQ(dm.CheckEquipe(id, QStringLiteral("SP")), QString());
    exec(QStringLiteral("INSERT INTO GUIA_ITEM_EQUIPE (ID_GUIA_ITEM, ID_PROFISSIONAL, POSICAO) VALUES (?, 1, '00')"), {id});
    EXPECT_EQ(dm.CheckEquipe(id, QStringLiteral("HI")), QString());
    // Closing the connection makes the query fail, and CheckEquipe has to turn that into a message
    // instead of throwing. The connection is opened again before the assertion because the steps
    // below need it.
    GetConfig().Conexao().close();
    const QString semBanco = dm.CheckEquipe(id, QStringLiteral("HI"));
    GetConfig().Conexao().open();
    EXPECT_TRUE(semBanco.startsWith(QStringLiteral("Não foi possível consultar o banco de dados: "))) << semBanco.toStdString();

    dm.DataSet().Edit();
    // The procedure stored above is 10101012 of table 22, so 999 finds nothing, and 3 is not an
    // accepted TIPO_ITEM.
    dm.FieldByName(QStringLiteral("PROCEDIMENTO_CODIGO")).SetAsString(QStringLiteral("999"));
    dm.FieldByName(QStringLiteral("TIPO_ITEM")).SetAsInteger(3);
    EXPECT_EQ(dm.CheckProcedimento(), QStringLiteral("Procedimento inválido"));
    EXPECT_EQ(dm.CheckTIPO_ITEM(), QStringLiteral("TIPO do item da guia inválido"));
    dm.DataSet().Cancel();

    dm.OpenByGuia(1);
    EXPECT_EQ(dm.DataSet().RecordCount(), 1);
    EXPECT_EQ(dm.FieldByName(QStringLiteral("PROCEDIMENTO_DESCRICAO")).AsString(), QStringLiteral("Consulta"));
    // An item edited in the guide's list is written by its own key only.
    dm.DataSet().Edit();
    // The open list also carries the description taken from PROCEDIMENTO, so the post has to write
    // to GUIA_ITEM without it.
    dm.FieldByName(QStringLiteral("QUANTIDADE")).SetAsCurrency(moeda("2"));
    dm.DataSet().Post();
    EXPECT_EQ(scalar(QStringLiteral("SELECT QUANTIDADE FROM GUIA_ITEM WHERE ID_GUIA_ITEM = ?"), {id}).value<Currency>(), moeda("2"));
}

} // namespace
