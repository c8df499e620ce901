/*
 * Checks how a guide and its annexes are stamped with a lot. The guide has ID_LOTE for itself and
 * ID_LOTE_SI for the annex numbered in ANEXO_NRO_GUIA, while the annex tables QUI, RAD and OPME
 * have an ID_LOTE per row. Null and 0 both mean outside a lot; an annex already in a lot stays
 * there. AtualizaLoteGuia() stamps one guide with its annexes as a unit, while
 * AtualizaLoteSoGuia() and AtualizaLoteAnexos() split the work so that a lot can run both inside
 * one transaction of the caller.
 */
#include "GuiaFixture.h"

#include "models/udmLote.h"
#include "platform/Errors.h"

#include <QThread>
#include <atomic>
#include <thread>

namespace {

class GuiaLoteTest : public GuiaTest {
protected:
    // Table, key and column names are put in with arg() because an SQL parameter can stand for a
    // value but not for a name; the id is bound. The default column serves guides and annexes, and
    // the tests name another one just for ID_LOTE_SI.
    QVariant lote(const QString &tabela, const QString &chave, int id, const QString &coluna = QStringLiteral("ID_LOTE"))
    {
        return scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(coluna, tabela, chave), {id});
    }
    // Guide and number are needed together, since O1 exists under more than one guide. The guide's
    // column is CODIGO in QUI and RAD but ID_GUIA in OPME, so the caller passes it.
    QVariant loteDoAnexo(const QString &tabela, const QString &chave, int id, const QString &numero)
    {
        return scalar(QStringLiteral("SELECT ID_LOTE FROM %1 WHERE %2 = ? AND NUMERO = ?").arg(tabela, chave), {id, numero});
    }
    // idLote is a variant so that a test can store null or 0, the two forms of having no lot.
    void anexo(const QString &tabela, const QString &chave, int id, const QString &numero, const QVariant &idLote)
    {
        exec(QStringLiteral("INSERT INTO %1 (%2, NUMERO, ID_LOTE) VALUES (?, ?, ?)").arg(tabela, chave), {id, numero, idLote});
    }
};

// Takes one guide through the whole round: stamped into a lot, listed by that lot, and released
// when the lot is deleted.
TEST_F(GuiaLoteTest, GuiaEAnexosForaDeLoteEntramJuntosESaemComOLote)
{
    const int op = operadora(QStringLiteral("000410"));
    TdmLote lotes;
    // A lot other than the one being filled. Annex Q2 is put in it to show that a taken annex is
    // not moved.
    const int antigo = lotes.CriaLoteExportacao(op);
    const int novo = lotes.CriaLoteExportacao(op);
    guia(40, QStringLiteral("OD"), {{QStringLiteral("ANEXO_NRO_GUIA"), QStringLiteral("SI-1")}});
    // Q1 and O1 have no lot by null and R1 by 0; all three must end in novo, while Q2 stays in
    // antigo.
    anexo(QStringLiteral("GUIA_ANEXO_QUI"), QStringLiteral("CODIGO"), 40, QStringLiteral("Q1"), QVariant());
    anexo(QStringLiteral("GUIA_ANEXO_QUI"), QStringLiteral("CODIGO"), 40, QStringLiteral("Q2"), antigo);
    anexo(QStringLiteral("GUIA_ANEXO_RAD"), QStringLiteral("CODIGO"), 40, QStringLiteral("R1"), 0);
    anexo(QStringLiteral("GUIA_ANEXO_OPME"), QStringLiteral("ID_GUIA"), 40, QStringLiteral("O1"), QVariant());
    anexo(QStringLiteral("GUIA_ANEXO_OPME"), QStringLiteral("ID_GUIA"), 41, QStringLiteral("O1"), QVariant());   // another guide's

    TdmGUIA dm;
    dm.AtualizaLoteGuia(40, novo);
    EXPECT_EQ(lote(QStringLiteral("GUIA"), QStringLiteral("ID_GUIA"), 40).toInt(), novo);
    EXPECT_EQ(lote(QStringLiteral("GUIA"), QStringLiteral("ID_GUIA"), 40, QStringLiteral("ID_LOTE_SI")).toInt(), novo);
    EXPECT_EQ(loteDoAnexo(QStringLiteral("GUIA_ANEXO_QUI"), QStringLiteral("CODIGO"), 40, QStringLiteral("Q1")).toInt(), novo);
    EXPECT_EQ(loteDoAnexo(QStringLiteral("GUIA_ANEXO_QUI"), QStringLiteral("CODIGO"), 40, QStringLiteral("Q2")).toInt(), antigo);
    EXPECT_EQ(loteDoAnexo(QStringLiteral("GUIA_ANEXO_RAD"), QStringLiteral("CODIGO"), 40, QStringLiteral("R1")).toInt(), novo);
    EXPECT_EQ(loteDoAnexo(QStringLiteral("GUIA_ANEXO_OPME"), QStringLiteral("ID_GUIA"), 40, QStringLiteral("O1")).toInt(), novo);
    // This O1 has the same number as the one just stamped, so it stays null only if annexes are
    // matched by guide.
    EXPECT_TRUE(loteDoAnexo(QStringLiteral("GUIA_ANEXO_OPME"), QStringLiteral("ID_GUIA"), 41, QStringLiteral("O1")).isNull());
    // The call was made without a transaction around it, so it has to close the one it works in
    // before returning.
    EXPECT_FALSE(GetConfig().Conexao().inTransaction());

    dm.OpenByLote(novo);
    EXPECT_EQ(dm.DataSet().RecordCount(), 1);

    // Deleted with plain SQL and no module call afterwards, so the release has to come from the
    // database itself. It reaches what pointed to novo; Q2 keeps antigo.
    exec(QStringLiteral("DELETE FROM LOTE WHERE ID_LOTE = ?"), {novo});
    // toInt() gives 0 for null too, so either form of having no lot passes here.
    EXPECT_EQ(lote(QStringLiteral("GUIA"), QStringLiteral("ID_GUIA"), 40).toInt(), 0);
    EXPECT_EQ(lote(QStringLiteral("GUIA"), QStringLiteral("ID_GUIA"), 40, QStringLiteral("ID_LOTE_SI")).toInt(), 0);
    EXPECT_EQ(loteDoAnexo(QStringLiteral("GUIA_ANEXO_QUI"), QStringLiteral("CODIGO"), 40, QStringLiteral("Q1")).toInt(), 0);
    EXPECT_EQ(loteDoAnexo(QStringLiteral("GUIA_ANEXO_QUI"), QStringLiteral("CODIGO"), 40, QStringLiteral("Q2")).toInt(), antigo);
    EXPECT_EQ(loteDoAnexo(QStringLiteral("GUIA_ANEXO_RAD"), QStringLiteral("CODIGO"), 40, QStringLiteral("R1")).toInt(), 0);
    EXPECT_EQ(loteDoAnexo(QStringLiteral("GUIA_ANEXO_OPME"), QStringLiteral("ID_GUIA"), 40, QStringLiteral("O1")).toInt(), 0);
}

// A lot stamps its guides one by one and their annexes once for all of them:
// the same annexes end in the lot as when each guide takes its own.
TEST_F(GuiaLoteTest, AnexosDoLoteInteiroEntramComoOsDeCadaGuia)
{
    const int op = operadora(QStringLiteral("000410"));
    TdmLote lotes;
    const int antigo = lotes.CriaLoteExportacao(op);
    const int novo = lotes.CriaLoteExportacao(op);
    guia(40, QStringLiteral("OD"), {{QStringLiteral("ANEXO_NRO_GUIA"), QStringLiteral("SI-1")}});
    // A number made of blanks counts as none: guide 42 enters the lot, but its ID_LOTE_SI stays
    // null.
    guia(42, QStringLiteral("SO"), {{QStringLiteral("ANEXO_NRO_GUIA"), QStringLiteral("  ")}});
    guia(43, QStringLiteral("OD"), {{QStringLiteral("ANEXO_NRO_GUIA"), QStringLiteral("SI-3")}});   // not in the lot
    anexo(QStringLiteral("GUIA_ANEXO_QUI"), QStringLiteral("CODIGO"), 40, QStringLiteral("Q1"), QVariant());
    anexo(QStringLiteral("GUIA_ANEXO_QUI"), QStringLiteral("CODIGO"), 42, QStringLiteral("Q2"), antigo);
    anexo(QStringLiteral("GUIA_ANEXO_RAD"), QStringLiteral("CODIGO"), 42, QStringLiteral("R1"), 0);
    // R2 and the second O1 belong to guide 43, which is not passed to the calls below, so they
    // must stay out although they are free.
    anexo(QStringLiteral("GUIA_ANEXO_RAD"), QStringLiteral("CODIGO"), 43, QStringLiteral("R2"), 0);
    anexo(QStringLiteral("GUIA_ANEXO_OPME"), QStringLiteral("ID_GUIA"), 40, QStringLiteral("O1"), QVariant());
    anexo(QStringLiteral("GUIA_ANEXO_OPME"), QStringLiteral("ID_GUIA"), 43, QStringLiteral("O1"), QVariant());

    TdmGUIA dm;
    {
        // The split calls share this transaction, so guides and annexes enter the lot together at
        // commit(). A failed ASSERT_TRUE returns from the test before reaching it.
        Transaction tr(GetConfig().Conexao());
        ASSERT_TRUE(dm.AtualizaLoteSoGuia(40, novo));
        ASSERT_TRUE(dm.AtualizaLoteSoGuia(42, novo));
        // One call with both ids covers the annexes of the three tables.
        dm.AtualizaLoteAnexos({40, 42}, novo);
        tr.commit();
    }
    EXPECT_EQ(lote(QStringLiteral("GUIA"), QStringLiteral("ID_GUIA"), 40, QStringLiteral("ID_LOTE_SI")).toInt(), novo);
    EXPECT_TRUE(lote(QStringLiteral("GUIA"), QStringLiteral("ID_GUIA"), 42, QStringLiteral("ID_LOTE_SI")).isNull());
    // Guide 43 has a real number, SI-3, so a stamp here would mean that guides outside the given
    // ones are being taken.
    EXPECT_TRUE(lote(QStringLiteral("GUIA"), QStringLiteral("ID_GUIA"), 43, QStringLiteral("ID_LOTE_SI")).isNull());
    EXPECT_EQ(loteDoAnexo(QStringLiteral("GUIA_ANEXO_QUI"), QStringLiteral("CODIGO"), 40, QStringLiteral("Q1")).toInt(), novo);
    EXPECT_EQ(loteDoAnexo(QStringLiteral("GUIA_ANEXO_QUI"), QStringLiteral("CODIGO"), 42, QStringLiteral("Q2")).toInt(), antigo);
    EXPECT_EQ(loteDoAnexo(QStringLiteral("GUIA_ANEXO_RAD"), QStringLiteral("CODIGO"), 42, QStringLiteral("R1")).toInt(), novo);
    EXPECT_EQ(loteDoAnexo(QStringLiteral("GUIA_ANEXO_RAD"), QStringLiteral("CODIGO"), 43, QStringLiteral("R2")).toInt(), 0);
    EXPECT_EQ(loteDoAnexo(QStringLiteral("GUIA_ANEXO_OPME"), QStringLiteral("ID_GUIA"), 40, QStringLiteral("O1")).toInt(), novo);
    EXPECT_TRUE(loteDoAnexo(QStringLiteral("GUIA_ANEXO_OPME"), QStringLiteral("ID_GUIA"), 43, QStringLiteral("O1")).isNull());
}

TEST_F(GuiaLoteTest, SituacaoInicialSoEntraQuandoTemNumeroEEstaForaDeLote)
{
    const int op = operadora(QStringLiteral("000410"));
    TdmLote lotes;
    const int antigo = lotes.CriaLoteExportacao(op);
    const int novo = lotes.CriaLoteExportacao(op);
    // ID_LOTE_SI is stamped when three things hold together: the type is SO or OD, the number is
    // more than blanks, and the column is null or 0. Where one of them fails, esperado repeats the
    // value the column started with: null, 0 or antigo.
    const struct {
        const char *tipo;
        QVariant numero;
        QVariant loteSI;
        QVariant esperado;
    } casos[] = {
        {"SO", QStringLiteral("A-1"), QVariant(), novo},
        {"OD", QStringLiteral("A-2"), 0, novo},
        {"SO", QString(), QVariant(), QVariant()},
        {"SO", QVariant(), QVariant(), QVariant()},
        {"OD", QStringLiteral("  "), 0, 0},
        {"OD", QStringLiteral("A-3"), antigo, antigo},
        {"SP", QStringLiteral("A-4"), QVariant(), QVariant()},
    };
    const int paciente = beneficiario(op, QStringLiteral("111"));
    TdmGUIA dm;
    int id = 50;
    for (const auto &c : casos) {
        // Each case gets its own guide, 51 to 57, and they stay in novo for the list read after
        // the loop.
        guia(++id, QLatin1String(c.tipo), {{QStringLiteral("ANEXO_NRO_GUIA"), c.numero}, {QStringLiteral("ID_LOTE_SI"), c.loteSI},
                                           {QStringLiteral("ID_BENEFICIARIO"), paciente}});
        dm.AtualizaLoteGuia(id, novo);
        // Compared as variants and not through toInt(), because null and 0 are separate
        // expectations here.
        EXPECT_EQ(lote(QStringLiteral("GUIA"), QStringLiteral("ID_GUIA"), id, QStringLiteral("ID_LOTE_SI")), c.esperado)
            << c.tipo << " " << c.numero.toString().toStdString();
        // The guide itself enters the lot in each case, whatever becomes of its annex.
        EXPECT_EQ(lote(QStringLiteral("GUIA"), QStringLiteral("ID_GUIA"), id).toInt(), novo);
    }
    // Seven guides are in novo by now, but the list must hold just the two whose ID_LOTE_SI is
    // novo, A-1 before A-2.
    dm.OpenAnexoSIByLote(novo);
    QStringList anexos;
    for (dm.DataSet().First(); !dm.DataSet().Eof(); dm.DataSet().Next())
        anexos << dm.FieldByName(QStringLiteral("NRO_ANEXO")).AsString();
    EXPECT_EQ(anexos, (QStringList{QStringLiteral("A-1"), QStringLiteral("A-2")}));
}

// A guide enters the lot whole or not at all: the failure at the OPME annex must also undo the
// stamps already made on the guide and on Q1.
TEST_F(GuiaLoteTest, FalhaEmUmPassoNaoDeixaAGuiaNoLote)
{
    const int op = operadora(QStringLiteral("000410"));
    const int novo = TdmLote().CriaLoteExportacao(op);
    guia(40, QStringLiteral("OD"), {{QStringLiteral("ANEXO_NRO_GUIA"), QStringLiteral("SI-1")}});
    anexo(QStringLiteral("GUIA_ANEXO_QUI"), QStringLiteral("CODIGO"), 40, QStringLiteral("Q1"), QVariant());
    anexo(QStringLiteral("GUIA_ANEXO_OPME"), QStringLiteral("ID_GUIA"), 40, QStringLiteral("O1"), QVariant());
    // Another workstation changes the OPME annex and commits while the
    // stamping waits for it: the last step fails on the conflict.
    std::atomic<bool> alterou{false};
    std::thread outra([&] {
        Connection c;
        c.setParams(GetConfig().Conexao().params());
        c.open();
        c.startTransaction();
        SqlQuery q(c);
        q.exec(QStringLiteral("UPDATE GUIA_ANEXO_OPME SET OBSERVACAO = 'revisto' WHERE ID_GUIA = 40"));
        // Set after the UPDATE has run, so the OPME row is already held when the main thread
        // begins to stamp.
        alterou = true;
        // Leaves the stamping time to pass the earlier steps and reach the held row. A shorter
        // pause could let the commit come first, and then there would be no conflict to test.
        QThread::msleep(400);
        c.commit();
        c.close();
    });
    while (!alterou) QThread::msleep(10);
    TdmGUIA dm;
    EXPECT_THROW(dm.AtualizaLoteGuia(40, novo), EDatabaseError);
    outra.join();
    // A transaction left open by the failed call would still be active for the reads and the
    // second attempt below.
    EXPECT_FALSE(GetConfig().Conexao().inTransaction());
    // The guide's two columns and Q1 were null before the call, so null again means that the
    // earlier steps were rolled back.
    EXPECT_TRUE(lote(QStringLiteral("GUIA"), QStringLiteral("ID_GUIA"), 40).isNull());
    EXPECT_TRUE(lote(QStringLiteral("GUIA"), QStringLiteral("ID_GUIA"), 40, QStringLiteral("ID_LOTE_SI")).isNull());
    EXPECT_TRUE(loteDoAnexo(QStringLiteral("GUIA_ANEXO_QUI"), QStringLiteral("CODIGO"), 40, QStringLiteral("Q1")).isNull());

    dm.AtualizaLoteGuia(40, novo);   // once the other is done it goes through whole
    EXPECT_EQ(loteDoAnexo(QStringLiteral("GUIA_ANEXO_OPME"), QStringLiteral("ID_GUIA"), 40, QStringLiteral("O1")).toInt(), novo);
    EXPECT_EQ(lote(QStringLiteral("GUIA"), QStringLiteral("ID_GUIA"), 40).toInt(), novo);
}

} // namespace
