// What hangs below a guide, a line or an annex goes with it in one
// transaction; typed item numbers are kept; the insurer of the last
// charged value; database failures under the checks that query it.
#include "GuiaFixture.h"
#include "core/uConfig.h"

#include "models/udmAnexoOPME.h"
#include "models/udmAnexoQui.h"
#include "models/udmAnexoRad.h"
#include "models/udmGUIA_ITEM.h"
#include "models/udmGuiaDeclaracoes.h"
#include "models/udmGuiaResumoInternacao.h"
#include "models/udmGuiaSolicitacaoInternacao.h"
#include "models/udmGuia_Item_Equipe.h"
#include "models/udmItensAnexoQuimio.h"
#include "platform/Errors.h"

namespace {

// The tables counted before and after each deletion. guiaCompleta() has to put at least one row
// into each of them, so a table added here needs an insert there.
const char *const kTabelas[] = {"GUIA",           "GUIA_ITEM",        "GUIA_ITEM_EQUIPE", "GUIA_DECLARACOES",
                                "GUIA_ANEXO_QUI", "GUIA_I_ANEXO_QUI", "GUIA_ANEXO_RAD",   "GUIA_I_ANEXO_RAD",
                                "GUIA_ANEXO_OPME", "GUIA_I_ANEXO_OPME", "ANEXO_SITUACAO_CLINICA"};

// Builds guides with rows in all the tables of kTabelas, counts those tables and can make the
// database refuse a deletion halfway.
class GuiaExclusaoTest : public GuiaTest {
protected:
    // Counts the whole table, whichever guide the rows belong to. The name is put into the text
    // because a placeholder cannot stand for a table.
    int conta(const char *tabela)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))).toInt();
    }
    // A snapshot of all the counts; two of them can be compared with == to show that nothing
    // changed.
    QMap<QString, int> contagens()
    {
        QMap<QString, int> r;
        for (const char *t : kTabelas) r[QLatin1String(t)] = conta(t);
        return r;
    }
    // A guide with two lines (one with a team), two expenses, declarations,
    // an annex of each kind with items and an initial dental situation.
    void guiaCompleta(int id)
    {
        guia(id, QStringLiteral("SI"));
        // The key is kept because the two team rows below hang from this line and not from the
        // guide.
        const int linha = item(id, 1);
        item(id, 2);
        item(id, 3, QStringLiteral("19"), 1);
        item(id, 4, QStringLiteral("19"), 2);
        exec(QStringLiteral("INSERT INTO GUIA_ITEM_EQUIPE (ID_GUIA_ITEM, ID_PROFISSIONAL, POSICAO) VALUES (?, 5, '00')"), {linha});
        exec(QStringLiteral("INSERT INTO GUIA_ITEM_EQUIPE (ID_GUIA_ITEM, ID_PROFISSIONAL, POSICAO) VALUES (?, 6, '01')"), {linha});
        for (int s : {1, 2}) exec(QStringLiteral("INSERT INTO GUIA_DECLARACOES (ID_GUIA, SEQUENCIA) VALUES (?, ?)"), {id, s});
        // These two kinds share the same column names, with the guide's key in CODIGO. The OPME
        // tables call it ID_GUIA and are therefore filled separately below.
        for (const char *t : {"QUI", "RAD"}) {
            exec(QStringLiteral("INSERT INTO GUIA_ANEXO_%1 (CODIGO, NUMERO) VALUES (?, 'N-1')").arg(QLatin1String(t)), {id});
            for (int s : {1, 2})
                exec(QStringLiteral("INSERT INTO GUIA_I_ANEXO_%1 (CODIGO, NUMERO, SEQUENCIA) VALUES (?, 'N-1', ?)").arg(QLatin1String(t)),
                     {id, s});
        }
        exec(QStringLiteral("INSERT INTO GUIA_ANEXO_OPME (ID_GUIA, NUMERO) VALUES (?, 'N-1')"), {id});
        exec(QStringLiteral("INSERT INTO GUIA_I_ANEXO_OPME (ID_GUIA, NUMERO, SEQUENCIA) VALUES (?, 'N-1', 1)"), {id});
        // The guide's number also serves as the row's own key, so two complete guides do not
        // collide.
        exec(QStringLiteral("INSERT INTO ANEXO_SITUACAO_CLINICA (ID, ID_GUIA, DENTE, CONDICAO_CLINICA) VALUES (?, ?, '11', 'A')"),
             {id, id});
    }
    // Makes any later deletion from the table fail inside the database. The exception and the
    // trigger have fixed names, so it can be called only once per test database.
    void falhaAoExcluir(const char *tabela)
    {
        Connection &c = GetConfig().Conexao();
        // Must exist before the trigger, whose body refers to it by name.
        c.executeImmediate(QStringLiteral("CREATE EXCEPTION E_TESTE_FALHA 'falha no meio da exclusão'"));
        c.executeImmediate(QStringLiteral("CREATE TRIGGER T_TESTE_FALHA FOR %1 BEFORE DELETE AS BEGIN EXCEPTION E_TESTE_FALHA; END")
                               .arg(QLatin1String(tabela)));
    }
};

// Two identical guides are built. Deleting the first must take exactly its half of the rows;
// deleting the second is refused at the last step and must take nothing.
TEST_F(GuiaExclusaoTest, DeletingAGuideTakesEverythingBelowItAndAFailureKeepsAll)
{
    guiaCompleta(10);
    guiaCompleta(11);   // another guide's rows stay
    const QMap<QString, int> antes = contagens();
    // An empty table would pass the halving test below, since 0 × 2 = 0, so each must hold rows
    // first.
    for (const char *t : kTabelas) ASSERT_GT(antes[QLatin1String(t)], 0) << t;
    {
        TdmGuiaSolicitacaoInternacao dm;
        dm.OpenByPrimaryKey(10);
        // If the guide had not been loaded, the deletion would prove nothing.
        ASSERT_FALSE(dm.DataSet().IsEmpty());
        dm.DataSet().Delete();
    }
    // Both guides have the same number of rows, so half must remain: GUIA_ITEM goes from 8 to 4,
    // and 4 × 2 = 8.
    for (const char *t : kTabelas) EXPECT_EQ(conta(t) * 2, antes[QLatin1String(t)]) << t;
    const QString deOutra = QStringLiteral("SELECT COUNT(*) FROM GUIA_ITEM WHERE ID_GUIA = 10");
    // Halved counts do not tell whose rows went; this makes sure the lines removed were those of
    // guide 10.
    EXPECT_EQ(scalar(deOutra).toInt(), 0);
    EXPECT_FALSE(GetConfig().Conexao().inTransaction());

    // The database refuses the guide's own row, after its details went: none of it is gone.
    falhaAoExcluir("GUIA");
    // A new snapshot, because guide 10 has gone since the first one.
    const QMap<QString, int> agora = contagens();
    {
        // This time the deletion goes through another guide model, so the rule is not tied to one
        // of them.
        TdmGuiaResumoInternacao dm;
        dm.OpenByPrimaryKey(11);
        EXPECT_THROW(dm.DataSet().Delete(), EDatabaseError);
    }
    // Equal counts mean that the details already deleted came back when the guide's own row was
    // refused.
    EXPECT_EQ(contagens(), agora);
    // The failed deletion must also end its transaction, or later work on this connection would
    // run inside it.
    EXPECT_FALSE(GetConfig().Conexao().inTransaction());
}

// The same rule one level down: deleting a line or an annex takes its own details and leaves the
// guide in place.
TEST_F(GuiaExclusaoTest, ALineTakesItsTeamAndAnAnnexItsItems)
{
    guiaCompleta(20);
    // guiaCompleta() does not return the key of the line with the team, so it is found by its
    // sequence.
    const int linha = scalar(QStringLiteral("SELECT ID_GUIA_ITEM FROM GUIA_ITEM WHERE ID_GUIA = 20 AND SEQUENCIA = 1")).toInt();
    {
        TdmGuiaItemProcedimento dm;
        dm.OpenByPrimaryKey(linha);
        dm.DataSet().Delete();
    }
    // Both team members belonged to the deleted line, so none may be left, while the lines go from
    // 4 to 3.
    EXPECT_EQ(conta("GUIA_ITEM_EQUIPE"), 0);
    EXPECT_EQ(conta("GUIA_ITEM"), 3);

    {
        TdmAnexoQui q;
        // An annex is identified by the guide and its number together.
        q.OpenByPrimaryKey(20, QStringLiteral("N-1"));
        q.DataSet().Delete();
        TdmAnexoRad r;
        r.OpenByPrimaryKey(20, QStringLiteral("N-1"));
        r.DataSet().Delete();
        TdmAnexoOPME o;
        o.OpenByPrimaryKey(20, QStringLiteral("N-1"));
        o.DataSet().Delete();
    }
    for (const char *t : {"GUIA_ANEXO_QUI", "GUIA_I_ANEXO_QUI", "GUIA_ANEXO_RAD", "GUIA_I_ANEXO_RAD", "GUIA_ANEXO_OPME",
                          "GUIA_I_ANEXO_OPME"})
        EXPECT_EQ(conta(t), 0) << t;
    // The deletions go downwards only: the guide outlives its annexes.
    EXPECT_EQ(conta("GUIA"), 1);

    // A refused annex row keeps its items.
    exec(QStringLiteral("INSERT INTO GUIA_ANEXO_QUI (CODIGO, NUMERO) VALUES (20, 'N-2')"));
    exec(QStringLiteral("INSERT INTO GUIA_I_ANEXO_QUI (CODIGO, NUMERO, SEQUENCIA) VALUES (20, 'N-2', 1)"));
    // The trigger stops the annex row itself, so its items may only disappear if that row can go
    // too.
    falhaAoExcluir("GUIA_ANEXO_QUI");
    TdmAnexoQui q;
    q.OpenByPrimaryKey(20, QStringLiteral("N-2"));
    EXPECT_THROW(q.DataSet().Delete(), EDatabaseError);
    // This is the item of N-2; those of N-1 went with their annex above.
    EXPECT_EQ(conta("GUIA_I_ANEXO_QUI"), 1);
}

// Items can be left in the table without their annex. A new annex with the same guide and number
// must not take them over, so its first save removes them.
TEST_F(GuiaExclusaoTest, ANewAnnexNeverReadsLeftoverItemsOfItsNumber)
{
    guia(30, QStringLiteral("SI"));
    // Items of an annex "N-1" that is gone (left by an earlier version).
    exec(QStringLiteral("INSERT INTO GUIA_I_ANEXO_QUI (CODIGO, NUMERO, SEQUENCIA) VALUES (30, 'N-1', 1)"));
    exec(QStringLiteral("INSERT INTO GUIA_I_ANEXO_QUI (CODIGO, NUMERO, SEQUENCIA) VALUES (30, 'N-9', 1)"));
    exec(QStringLiteral("INSERT INTO GUIA_I_ANEXO_OPME (ID_GUIA, NUMERO, SEQUENCIA) VALUES (30, 'N-1', 1)"));
    TdmAnexoQui q;
    // A key that matches nothing opens an empty dataset, ready for the new row.
    q.OpenByPrimaryKey(-1, QStringLiteral("-1"));
    q.DataSet().Insert();
    q.FieldByName(QStringLiteral("CODIGO")).SetAsInteger(30);
    q.FieldByName(QStringLiteral("NUMERO")).SetAsString(QStringLiteral("N-1"));
    q.DataSet().Post();
    // A leftover item would have satisfied this check, and the annex would have passed without any
    // item entered for it.
    EXPECT_EQ(q.CheckItensAnexo(30, QStringLiteral("N-1")), QStringLiteral("É necessário cadastrar pelo menos um item de anexo"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA_I_ANEXO_QUI WHERE NUMERO = 'N-1'")).toInt(), 0);
    // The clearing goes by number as well as by guide, so the item under N-9 stays.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA_I_ANEXO_QUI WHERE NUMERO = 'N-9'")).toInt(), 1);
    EXPECT_EQ(conta("GUIA_I_ANEXO_OPME"), 1) << "another kind's items are not this annex's";

    // A change of the stored annex leaves its own items alone.
    exec(QStringLiteral("INSERT INTO GUIA_I_ANEXO_QUI (CODIGO, NUMERO, SEQUENCIA) VALUES (30, 'N-1', 1)"));
    // The row is now stored, so this save is an update. If it cleared items as the first save did,
    // the one just added would be lost.
    q.DataSet().Edit();
    q.FieldByName(QStringLiteral("OBSERVACAO")).SetAsString(QStringLiteral("alterado"));
    q.DataSet().Post();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA_I_ANEXO_QUI WHERE NUMERO = 'N-1'")).toInt(), 1);
}

// A number the user typed is stored as it is or refused, but never silently changed. Only a number
// that was left empty or offered by the program may be drawn at the save.
TEST_F(GuiaExclusaoTest, TypedSequencesAreKeptTakenOnesRefusedEmptyOnesNumbered)
{
    guia(40, QStringLiteral("SP"));
    item(40, 1);
    // The cases build on each other and on the line with sequence 1: 5 is stored, 1 is refused as
    // taken, and the empty one gets 5 + 1 = 6. Their order therefore matters.
    struct Caso {
        QVariant digitada;
        const char *mensagem;
        int gravada;   // 0: refused
    } casos[] = {
        {5, "", 5},
        {1, "Sequência já cadastrada nesta guia", 0},
        {QVariant(), "", 6},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.digitada.toString().toStdString());
        TdmGUIA_ITEM dm;
        // The module is told its guide before it is opened; the row's own ID_GUIA is still set
        // separately below.
        dm.SetID_GUIA(40);
        dm.OpenByPrimaryKey(-1);
        dm.DataSet().Append();
        dm.FieldByName(QStringLiteral("ID_GUIA")).SetAsInteger(40);
        dm.FieldByName(QStringLiteral("SEQUENCIA")).SetValue(c.digitada);
        // The check has to announce what the save then does: a message for the refused number,
        // nothing for the others.
        EXPECT_EQ(dm.CheckSEQUENCIA(), QString::fromUtf8(c.mensagem));
        if (c.gravada == 0) {
            // EVelmorante and not EDatabaseError: the program refuses the number itself, before
            // the server has to.
            EXPECT_THROW(dm.DataSet().Post(), EVelmorante);
            EXPECT_EQ(dm.DataSet().State(), DatasetState::dsInsert) << "the typing stays";
            EXPECT_EQ(dm.FieldByName(QStringLiteral("SEQUENCIA")).AsInteger(), 1);
            dm.DataSet().Cancel();
        } else {
            dm.DataSet().Post();
            // For the empty case the number drawn must also be visible in the field after the
            // save, not just in the table.
            EXPECT_EQ(dm.FieldByName(QStringLiteral("SEQUENCIA")).AsInteger(), c.gravada);
        }
    }
    // Numbers 2 to 4 stay unused, because an empty sequence continues after the highest and does
    // not fill gaps.
    EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(SEQUENCIA) FROM (SELECT SEQUENCIA FROM GUIA_ITEM ORDER BY 1)")).toString(),
              QStringLiteral("1,5,6"));
    EXPECT_FALSE(GetConfig().Conexao().inTransaction());

    // Annex items: the same, and the number offered is drawn again when another screen took it.
    exec(QStringLiteral("INSERT INTO GUIA_ANEXO_QUI (CODIGO, NUMERO) VALUES (40, 'Q-1')"));
    exec(QStringLiteral("INSERT INTO GUIA_I_ANEXO_QUI (CODIGO, NUMERO, SEQUENCIA) VALUES (40, 'Q-1', 1)"));
    // Starts a new item of annex Q-1. It asks for an offered number even when a typed one replaces
    // it, so the model has always made its offer before the field is set, as the save must tell
    // the two apart.
    auto novo = [](TdmItensAnexoQuimio &dm, const QVariant &sequencia) {
        dm.OpenByPrimaryKey(-1, QStringLiteral("-1"), -1);
        dm.DataSet().Insert();
        dm.FieldByName(QStringLiteral("CODIGO")).SetAsInteger(40);
        dm.FieldByName(QStringLiteral("NUMERO")).SetAsString(QStringLiteral("Q-1"));
        const int oferecida = dm.NewSequenciaItem(40, QStringLiteral("Q-1"));
        // An invalid variant stands for a user who leaves the offered number as it is.
        dm.FieldByName(QStringLiteral("SEQUENCIA")).SetValue(sequencia.isValid() ? sequencia : QVariant(oferecida));
    };
    {
        TdmItensAnexoQuimio dm;
        novo(dm, 5);
        EXPECT_EQ(dm.CheckSEQUENCIA(), QString());
        dm.DataSet().Post();
    }
    {
        TdmItensAnexoQuimio dm;
        novo(dm, 1);
        EXPECT_EQ(dm.CheckSEQUENCIA(), QStringLiteral("Sequência já cadastrada neste anexo"));
        EXPECT_THROW(dm.DataSet().Post(), EVelmorante);
        // The typed 1 is still in the field after the refusal, not replaced by a free number.
        EXPECT_EQ(dm.FieldByName(QStringLiteral("SEQUENCIA")).AsInteger(), 1);
        dm.DataSet().Cancel();
    }
    {
        TdmItensAnexoQuimio dm;
        novo(dm, QVariant());   // offered 6
        EXPECT_EQ(dm.FieldByName(QStringLiteral("SEQUENCIA")).AsInteger(), 6);
        // Takes number 6 between the offer and the save, as a second screen would.
        exec(QStringLiteral("INSERT INTO GUIA_I_ANEXO_QUI (CODIGO, NUMERO, SEQUENCIA) VALUES (40, 'Q-1', 6)"));
        // No complaint although 6 is now taken, because the user did not choose that number.
        EXPECT_EQ(dm.CheckSEQUENCIA(), QString());
        dm.DataSet().Post();
        // The save draws again and goes on after the highest stored number, 6 + 1 = 7.
        EXPECT_EQ(dm.FieldByName(QStringLiteral("SEQUENCIA")).AsInteger(), 7);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(SEQUENCIA) FROM (SELECT SEQUENCIA FROM GUIA_I_ANEXO_QUI ORDER BY 1)")).toString(),
              QStringLiteral("1,5,6,7"));
    EXPECT_FALSE(GetConfig().Conexao().inTransaction());
}

// The last charged value is looked up per insurer. When the caller names none, the insurer of the
// guide set in the module counts, and without one the answer is zero.
TEST_F(GuiaExclusaoTest, LastValueWithoutAnInsurerUsesTheModuleGuidesOwn)
{
    const int a = operadora(QStringLiteral("000410"));
    const int b = operadora(QStringLiteral("000321"));
    guia(1, QStringLiteral("SP"), {{QStringLiteral("ID_OPERADORA"), a}});
    guia(2, QStringLiteral("SP"), {{QStringLiteral("ID_OPERADORA"), b}});
    guia(3, QStringLiteral("SP"));                                      // no insurer yet
    guia(4, QStringLiteral("SP"), {{QStringLiteral("ID_OPERADORA"), 0}});
    item(1, 1, QStringLiteral("22"), 0, QStringLiteral("60"));          // at A, older
    item(2, 1, QStringLiteral("22"), 0, QStringLiteral("40"));          // at B, newest
    // "0", an empty text and a blank all mean that no insurer was named, so guide 1 gives the 60
    // of insurer A although the 40 at B is newer. A named insurer wins over the guide's own: guide
    // 1 with B gives 40.
    struct Caso {
        int guiaDoModulo;
        QString operadora;
        const char *esperado;
    } casos[] = {
        {1, QStringLiteral("0"), "60"},   // the guide's insurer, not the newest of all
        {1, QString(), "60"},
        {1, QStringLiteral(" "), "60"},
        {2, QStringLiteral("0"), "40"},
        {1, QString::number(b), "40"},
        {3, QStringLiteral("0"), "0"},    // no insurer known: nothing
        {3, QString(), "0"},
        {4, QStringLiteral("0"), "0"},
        {99, QStringLiteral("0"), "0"},   // no such guide
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 / '%2'").arg(c.guiaDoModulo).arg(c.operadora).toStdString());
        TdmGUIA_ITEM dm;
        dm.SetID_GUIA(c.guiaDoModulo);
        // The module is not opened here; the guide's number from SetID_GUIA() is all it has to go
        // by. The last argument names the column to return.
        EXPECT_EQ(dm.GetLastValue(QStringLiteral("22"), QStringLiteral("10101012"), {}, {}, c.operadora, QStringLiteral("VALOR_TOTAL")),
                  moeda(c.esperado));
    }
}

// A check that cannot query the database must say so, instead of calling the user's value invalid.
TEST_F(GuiaExclusaoTest, AClosedConnectionIsToldApartFromAnInvalidValue)
{
    const int op = operadora(QStringLiteral("000410"));
    guia(50, QStringLiteral("RI"), {{QStringLiteral("ID_OPERADORA"), op}});
    const int linha = item(50, 1);
    TdmGuiaResumoInternacao g;
    // All the models are opened and given pending values first, while the connection still works.
    // Only the checks run without it.
    g.OpenByPrimaryKey(50);
    g.DataSet().Edit();
    // No beneficiary has this key, so the check has something to reject even when the database
    // answers.
    g.FieldByName(QStringLiteral("ID_BENEFICIARIO")).SetAsInteger(77);
    g.FieldByName(QStringLiteral("ID_CONTRATADO_EXEC")).SetAsInteger(7);
    g.FieldByName(QStringLiteral("CID_1")).SetAsString(QStringLiteral("A00"));
    TdmGUIA_ITEM it;
    it.SetID_GUIA(50);
    it.OpenByPrimaryKey(linha);
    it.DataSet().Edit();
    // Sequence 9 is free in this guide, so a complaint about it can only come from the failed
    // query.
    it.FieldByName(QStringLiteral("SEQUENCIA")).SetAsInteger(9);
    TdmGuia_Item_Equipe eq;
    eq.OpenByPrimaryKey(linha, -1);
    eq.DataSet().Insert();
    eq.FieldByName(QStringLiteral("ID_GUIA_ITEM")).SetAsInteger(linha);
    eq.FieldByName(QStringLiteral("ID_PROFISSIONAL")).SetAsInteger(5);
    TdmAnexoQui q;
    q.OpenByPrimaryKey(-1, QStringLiteral("-1"));
    q.DataSet().Insert();
    q.FieldByName(QStringLiteral("DIAG_CID1")).SetAsString(QStringLiteral("C50"));
    TdmItensAnexoQuimio iq;
    iq.OpenByPrimaryKey(-1, QStringLiteral("-1"), -1);
    iq.DataSet().Insert();
    iq.FieldByName(QStringLiteral("CB_TABELA")).SetAsInteger(22);
    iq.FieldByName(QStringLiteral("CB_CODIGO")).SetAsString(QStringLiteral("10101012"));

    // With the database at hand these are plain invalid values.
    EXPECT_EQ(g.CheckID_BENEFICIARIO(), QStringLiteral("Carteira não Cadastrada"));
    EXPECT_EQ(it.CheckProcedimento(), QStringLiteral("Procedimento inválido"));

    // The calls are stored and not made yet. They capture the models by reference and run later,
    // on the rows prepared above.
    struct Caso {
        const char *check;
        std::function<QString()> roda;
    } casos[] = {
        {"CheckID_BENEFICIARIO", [&] { return g.CheckID_BENEFICIARIO(); }},
        {"CheckID_CONTRATADO_EXEC", [&] { return g.CheckID_CONTRATADO_EXEC(); }},
        {"CheckCID1ByCodigo (guide)", [&] { return g.CheckCID1ByCodigo(); }},
        {"GUIA_ITEM.CheckProcedimento", [&] { return it.CheckProcedimento(); }},
        {"GUIA_ITEM.CheckSEQUENCIA", [&] { return it.CheckSEQUENCIA(); }},
        {"CheckMembroRepetido", [&] { return eq.CheckMembroRepetido(-1); }},
        {"CheckID_PROFISSIONAL", [&] { return eq.CheckID_PROFISSIONAL(); }},
        {"CheckCID1ByCodigo (annex)", [&] { return q.CheckCID1ByCodigo(); }},
        {"annex item CheckProcedimento", [&] { return iq.CheckProcedimento(); }},
    };
    GetConfig().Conexao().close();
    QStringList mensagens;
    // The results are only collected while the connection is closed and compared after it is open
    // again, so nothing but the checks runs in between.
    for (const Caso &c : casos) mensagens << c.roda();
    GetConfig().Conexao().open();
    // Message i belongs to case i. Only the beginning is compared, because the rest is the text of
    // the database error.
    for (int i = 0; i < static_cast<int>(std::size(casos)); ++i)
        EXPECT_TRUE(mensagens[i].startsWith(QStringLiteral("Não foi possível consultar o banco de dados: ")))
            << casos[i].check << ": " << mensagens[i].toStdString();
}

// A save refused by the server must reach the caller as an exception, end its transaction and
// leave the table as it was.
TEST_F(GuiaExclusaoTest, EveryDetailModelRaisesARefusedSave)
{
    guia(60, QStringLiteral("RI"));
    const int linha = item(60, 1);
    exec(QStringLiteral("INSERT INTO GUIA_ITEM_EQUIPE (ID_GUIA_ITEM, ID_PROFISSIONAL, POSICAO) VALUES (?, 5, '00')"), {linha});
    exec(QStringLiteral("INSERT INTO GUIA_DECLARACOES (ID_GUIA, SEQUENCIA) VALUES (60, 1)"));
    // (The annex items' models: AnexoItens_test.) Each model gets a new row whose key another row holds: the server's
    // refusal reaches the caller (the screen), and the row stays to be typed on.
    struct Caso {
        const char *modelo;
        std::function<void()> roda;
    } casos[] = {
        {"GUIA_ITEM", [&] {
             TdmGUIA_ITEM dm;
             dm.SetID_GUIA(60);
             dm.OpenByPrimaryKey(-1);
             dm.DataSet().Append();
             dm.FieldByName(QStringLiteral("ID_GUIA")).SetAsInteger(60);
             // The key belongs to the existing line, but sequence 7 is free. The program's own
             // sequence check therefore lets the row through and the refusal comes from the
             // server.
             dm.FieldByName(QStringLiteral("ID_GUIA_ITEM")).SetAsInteger(linha);
             dm.FieldByName(QStringLiteral("SEQUENCIA")).SetAsInteger(7);
             dm.DataSet().Post();
         }},
        {"GUIA_ITEM_EQUIPE", [&] {
             TdmGuia_Item_Equipe dm;
             dm.OpenByPrimaryKey(linha, -1);
             dm.DataSet().Insert();
             dm.FieldByName(QStringLiteral("ID_GUIA_ITEM")).SetAsInteger(linha);
             // Professional 5 is already in the team of this line, so the new row repeats an
             // existing key.
             dm.FieldByName(QStringLiteral("ID_PROFISSIONAL")).SetAsInteger(5);
             dm.DataSet().Post();
         }},
        {"GUIA_DECLARACOES", [&] {
             TdmGuiaDeclaracoes dm;
             dm.OpenByPrimaryKey(60, -1);
             dm.DataSet().Insert();
             dm.FieldByName(QStringLiteral("ID_GUIA")).SetAsInteger(60);
             // Declaration 1 of guide 60 already exists; typing its number again forces the
             // collision.
             dm.FieldByName(QStringLiteral("SEQUENCIA")).SetAsInteger(1);
             dm.DataSet().Post();
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.modelo);
        EXPECT_THROW(c.roda(), EDatabaseError);
        // All cases share one connection, so a transaction left open by one would carry over into
        // the next.
        EXPECT_FALSE(GetConfig().Conexao().inTransaction());
    }
    // Each table still has just the row inserted at the start, so none of the refused rows was
    // stored.
    EXPECT_EQ(conta("GUIA_ITEM"), 1);
    EXPECT_EQ(conta("GUIA_ITEM_EQUIPE"), 1);
    EXPECT_EQ(conta("GUIA_DECLARACOES"), 1);
}

} // namespace
