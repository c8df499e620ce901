/*
 * Checks TdmLote, which numbers, lists and removes batches, against the test database.
 * CriaLoteExportacao takes its number from a generator that GetUltimoLote reads and SetUltimoLote
 * or UpdateUltimoLote moves, never below a batch that is stored or once had a message. Guides and
 * annexes are inserted by plain SQL so that each test decides which batch they belong to. The list
 * tests then open a list in the shared dm and gather its batch numbers.
 */
#include "registries/RegistryFixture.h"

#include "models/udmLote.h"
#include "platform/Errors.h"

#include <QDate>
#include <QSet>

namespace {

class LoteTest : public RegistryTest {
protected:
    // Inserts the insurer with key 0 and takes the real key from RETURNING, so callers must use
    // the returned value.
    int operadora(const QString &registro)
    {
        SqlQuery q(GetConfig().Conexao());
        q.exec(QStringLiteral("INSERT INTO OPERADORA (ID_OPERADORA, REGISTRO_ANS, CNPJ, NOME_FANTASIA, RAZAO_SOCIAL, ATIVO) "
                              "VALUES (0, ?, '92693118000160', ?, ?, 'S') RETURNING ID_OPERADORA"),
               {registro, QStringLiteral("Op ") + registro, QStringLiteral("Op ") + registro});
        return q.value(0, 0).toInt();
    }
    // Takes the two batch links separately: lote goes to ID_LOTE and loteSI to ID_LOTE_SI. An
    // empty QVariant stores null, which differs from an explicit 0.
    int guia(const QString &tipo, const QVariant &lote, const QVariant &loteSI = QVariant())
    {
        const int id = ++ultimaGuia;
        exec(QStringLiteral("INSERT INTO GUIA (ID_GUIA, TIPO_GUIA, ID_LOTE, ID_LOTE_SI) VALUES (?, ?, ?, ?)"),
             {id, tipo, lote, loteSI});
        return id;
    }
    // A set hides order and repeated rows, so tests check those separately. The loop leaves the
    // cursor past the last row, so call First before reading a field. When tipos is given, coluna
    // must name a column of the open list.
    QSet<int> lotesListados(const QString &coluna = {}, QMap<int, QString> *tipos = nullptr)
    {
        QSet<int> s;
        Dataset &d = dm.DataSet();
        for (d.First(); !d.Eof(); d.Next()) {
            s << d.FieldByName(QStringLiteral("ID_LOTE")).AsInteger();
            if (tipos) (*tipos)[d.FieldByName(QStringLiteral("ID_LOTE")).AsInteger()] = d.FieldByName(coluna).AsString();
        }
        return s;
    }
    // Guide keys count up from 9001 and start over in each test, as every test gets a fresh
    // fixture object.
    int ultimaGuia = 9000;
    TdmLote dm;
};

} // namespace

TEST_F(LoteTest, NewBatchTakesTheNextNumberTodayVersion430AndNoMessage)
{
    const int op = operadora(QStringLiteral("300001"));
    // Tests count from the number they find, so they do not depend on where the generator stands.
    const int antes = dm.GetUltimoLote();
    EXPECT_EQ(dm.GetUltimoLote(), antes) << "reading the last number must not advance it";

    const int lote = dm.CriaLoteExportacao(op);
    EXPECT_EQ(lote, antes + 1);
    EXPECT_EQ(dm.GetUltimoLote(), lote);

    SqlQuery q(GetConfig().Conexao());
    q.exec(QStringLiteral("SELECT ID_OPERADORA, DATA_GERACAO, VERSAO_TISS, XML, SEQUENCIA FROM LOTE WHERE ID_LOTE = ?"), {lote});
    ASSERT_EQ(q.rowCount(), 1);
    EXPECT_EQ(q.value(0, 0).toInt(), op);
    EXPECT_EQ(q.value(0, 1).toDate(), QDate::currentDate());
    EXPECT_EQ(q.value(0, 2).toInt(), 430);
    // A null column comes back as an invalid QVariant, which sets it apart from an empty text.
    EXPECT_FALSE(q.value(0, 3).isValid()) << "a new batch has no message";
    EXPECT_EQ(q.value(0, 4).toInt(), 0);

    // Read back with and without the message column, with its insurer.
    dm.OpenByPrimaryKey(lote, false);
    ASSERT_EQ(dm.DataSet().RecordCount(), 1);
    // FindField returns a null pointer for a column that is not there, which makes it fit to test
    // for absence.
    EXPECT_EQ(dm.DataSet().FindField(QStringLiteral("XML")), nullptr);
    EXPECT_EQ(dm.DatasetOperadora().FieldByName(QStringLiteral("REGISTRO_ANS")).AsString(), QStringLiteral("300001"));
    dm.OpenByPrimaryKey(lote, true);
    EXPECT_NE(dm.DataSet().FindField(QStringLiteral("XML")), nullptr);
    dm.OpenByPrimaryKey(-1);
    EXPECT_TRUE(dm.DataSet().IsEmpty());
    // With no batch open, the insurer of the previous one must be gone as well.
    EXPECT_TRUE(dm.DatasetOperadora().IsEmpty());
}

TEST_F(LoteTest, LastBatchNumberSetAndRefusedBelowAStoredBatch)
{
    const int op = operadora(QStringLiteral("300002"));
    // The number set is the last one used, so the next batch gets 501.
    dm.SetUltimoLote(500);
    EXPECT_EQ(dm.GetUltimoLote(), 500);
    EXPECT_EQ(dm.CriaLoteExportacao(op), 501);

    dm.UpdateUltimoLote(700);
    EXPECT_EQ(dm.GetUltimoLote(), 700);
    EXPECT_EQ(dm.CriaLoteExportacao(op), 701);

    // Equal to the highest stored batch is allowed: the next one follows it.
    dm.SetUltimoLote(701);
    EXPECT_EQ(dm.GetUltimoLote(), 701);

    // Batch 701 is stored, so 700 is the closest refused value. Each refusal must also leave the
    // generator at 701, or later batches would collide with stored ones.
    for (int abaixo : {700, 1, 0, -5}) {
        EXPECT_THROW(dm.SetUltimoLote(abaixo), EVelmorante) << abaixo;
        EXPECT_THROW(dm.UpdateUltimoLote(abaixo), EVelmorante) << abaixo;
        EXPECT_EQ(dm.GetUltimoLote(), 701) << abaixo;
    }
    EXPECT_EQ(dm.CriaLoteExportacao(op), 702);
}

// A lot whose message was stored may be at the insurer though its row was
// deleted since: its number is never handed out again. Lots that never got
// a message leave no mark.
TEST_F(LoteTest, LastBatchNumberNeverGoesBelowAMessageStoredOnceAndDeletedSince)
{
    const int op = operadora(QStringLiteral("300008"));
    // With 800 as the last number, the two batches become 801, which gets a message, and 802,
    // which never does.
    dm.SetUltimoLote(800);
    const int enviado = dm.CriaLoteExportacao(op);
    const int semMensagem = dm.CriaLoteExportacao(op);
    ASSERT_EQ(enviado, 801);
    // Any road that stores the message leaves the mark.
    exec(QStringLiteral("UPDATE LOTE SET XML = 'x' WHERE ID_LOTE = ?"), {enviado});
    exec(QStringLiteral("DELETE FROM LOTE WHERE ID_LOTE IN (?, ?)"), {enviado, semMensagem});
    // With the table empty, a refusal below can only come from the mark left by the stored
    // message, not from a row.
    ASSERT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LOTE")).toInt(), 0);

    for (int abaixo : {800, 700}) {
        try {
            dm.SetUltimoLote(abaixo);
            // ADD_FAILURE does not leave the test, so the second value is still tried.
            ADD_FAILURE() << abaixo;
        } catch (const EVelmorante &e) {
            // The message names 801, not 802, because the batch without a message left no mark.
            EXPECT_EQ(e.message(), QStringLiteral("O número do último lote não pode ser menor que o do lote 801, já gerado"));
        }
        EXPECT_THROW(dm.UpdateUltimoLote(abaixo), EVelmorante) << abaixo;
    }
    // Equal to the mark is allowed, and the lot without message counts for nothing.
    dm.UpdateUltimoLote(801);
    EXPECT_EQ(dm.GetUltimoLote(), 801);
    dm.SetUltimoLote(801);
    EXPECT_EQ(dm.GetUltimoLote(), 801);
    // Number 802 is given out a second time; its first holder never had a message.
    EXPECT_EQ(dm.CriaLoteExportacao(op), 802);
}

TEST_F(LoteTest, RefusedBatchRaisesInsteadOfGivingANumber)
{
    const int op = operadora(QStringLiteral("300007"));
    // The generator will hand out this number next, and the insert below takes it first, so the
    // new batch hits a duplicate key.
    const int proximo = dm.GetUltimoLote() + 1;
    // A batch stored by hand under the number the generator gives next.
    exec(QStringLiteral("INSERT INTO LOTE (ID_LOTE, ID_OPERADORA, XML) VALUES (?, ?, 'x')"), {proximo, op});
    // The failure must reach the caller as an exception; a returned number would point to the
    // batch stored by hand.
    EXPECT_THROW(dm.CriaLoteExportacao(op), EDatabaseError);
    EXPECT_TRUE(sink->texts.isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LOTE")).toInt(), 1);
}

TEST_F(LoteTest, GuideBatchListsByKindAndByNumber)
{
    const int op = operadora(QStringLiteral("300003"));
    const int faturamento = dm.CriaLoteExportacao(op);
    const int solicitacao = dm.CriaLoteExportacao(op);
    const int misto = dm.CriaLoteExportacao(op);
    const int vazio = dm.CriaLoteExportacao(op);
    guia(QStringLiteral("CS"), faturamento);
    guia(QStringLiteral("SP"), faturamento);
    guia(QStringLiteral("SPR"), solicitacao);
    guia(QStringLiteral("OD"), misto);
    // Puts an OPME annex in the batch that already has an OD guide; the annex's own SI guide has
    // no batch.
    exec(QStringLiteral("INSERT INTO GUIA_ANEXO_OPME (ID_GUIA, NUMERO, ID_LOTE) VALUES (?, '1', ?)"),
         {guia(QStringLiteral("SI"), QVariant()), misto});
    // A guide with batch 0 belongs to none and must not bring a row of its own into the lists.
    guia(QStringLiteral("SP"), 0);

    dm.OpenAllInnerGuias(true, true);
    EXPECT_EQ(lotesListados(), (QSet<int>{faturamento, solicitacao, misto}));
    // Batch faturamento holds two guides, so a plain join would list it twice.
    EXPECT_EQ(dm.DataSet().RecordCount(), 3) << "one row per batch";
    dm.DataSet().First();
    EXPECT_EQ(dm.FieldByName(QStringLiteral("ID_LOTE")).AsInteger(), misto) << "newest first";
    EXPECT_EQ(dm.FieldByName(QStringLiteral("OPERADORA")).AsString(), QStringLiteral("300003-Op 300003"));

    // The first flag asks for batches of request guides, here the one with SPR, and the second for
    // the others, with CS, SP and OD.
    dm.OpenAllInnerGuias(false, true);
    EXPECT_EQ(lotesListados(), (QSet<int>{faturamento, misto}));
    dm.OpenAllInnerGuias(true, false);
    EXPECT_EQ(lotesListados(), (QSet<int>{solicitacao}));
    // The third argument narrows the list to one batch.
    dm.OpenAllInnerGuias(true, true, faturamento);
    EXPECT_EQ(lotesListados(), (QSet<int>{faturamento}));
    // Even when asked for by number, a batch without guides is not listed.
    dm.OpenAllInnerGuias(true, true, vazio);
    EXPECT_TRUE(dm.DataSet().IsEmpty());

    // The batch with guides and an OPME annex is a guide batch only.
    dm.OpenAllInnerAnexos();
    EXPECT_FALSE(lotesListados().contains(misto));
}

TEST_F(LoteTest, AnnexBatchListNamesTheAnnexKind)
{
    const int op = operadora(QStringLiteral("300004"));
    const int sid = dm.CriaLoteExportacao(op);
    const int opme = dm.CriaLoteExportacao(op);
    const int qui = dm.CriaLoteExportacao(op);
    const int rad = dm.CriaLoteExportacao(op);
    dm.CriaLoteExportacao(op);   // empty: not listed
    // An SO guide joins an annex batch through ID_LOTE_SI, while its ID_LOTE stays 0. This is the
    // SID kind; the other three come from their own annex tables.
    guia(QStringLiteral("SO"), 0, sid);
    const int si = guia(QStringLiteral("SI"), QVariant());
    exec(QStringLiteral("INSERT INTO GUIA_ANEXO_OPME (ID_GUIA, NUMERO, ID_LOTE) VALUES (?, '1', ?)"), {si, opme});
    exec(QStringLiteral("INSERT INTO GUIA_ANEXO_QUI (CODIGO, NUMERO, ID_LOTE) VALUES (?, '1', ?)"), {si, qui});
    exec(QStringLiteral("INSERT INTO GUIA_ANEXO_RAD (CODIGO, NUMERO, ID_LOTE) VALUES (?, '1', ?)"), {si, rad});

    QMap<int, QString> tipos;
    dm.OpenAllInnerAnexos();
    // Collects the numbers and, in the same pass, the kind shown for each batch.
    EXPECT_EQ(lotesListados(QStringLiteral("TIPO_ANEXO"), &tipos), (QSet<int>{sid, opme, qui, rad}));
    EXPECT_EQ(tipos[sid], QStringLiteral("SID"));
    EXPECT_EQ(tipos[opme], QStringLiteral("OPM"));
    EXPECT_EQ(tipos[qui], QStringLiteral("QUI"));
    EXPECT_EQ(tipos[rad], QStringLiteral("RAD"));
    dm.DataSet().First();
    EXPECT_EQ(dm.FieldByName(QStringLiteral("ID_LOTE")).AsInteger(), rad) << "newest first";

    // No guide names these batches in ID_LOTE, so none counts as a guide batch.
    dm.OpenAllInnerGuias(true, true);
    EXPECT_TRUE(dm.DataSet().IsEmpty());
}

TEST_F(LoteTest, DeleteLotesEmptysFreesTheMembersOfBatchesWithoutMessage)
{
    const int op = operadora(QStringLiteral("300005"));
    const int semXml = dm.CriaLoteExportacao(op);
    const int comXml = dm.CriaLoteExportacao(op);
    // Only the message sets the two batches apart, as both have a guide.
    exec(QStringLiteral("UPDATE LOTE SET XML = '<x/>' WHERE ID_LOTE = ?"), {comXml});
    const int g1 = guia(QStringLiteral("CS"), semXml);
    const int g2 = guia(QStringLiteral("CS"), comXml);
    const int so = guia(QStringLiteral("SO"), 0, semXml);
    exec(QStringLiteral("INSERT INTO GUIA_ANEXO_OPME (ID_GUIA, NUMERO, ID_LOTE) VALUES (?, '1', ?)"), {so, semXml});

    // Empty means without a message here, not without members: semXml goes although two guides and
    // an annex belong to it.
    dm.DeleteLotesEmptys();

    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LOTE WHERE XML IS NULL")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LOTE WHERE ID_LOTE = ?"), {comXml}).toInt(), 1);
    // Members of the removed batch must let go of its number in all three places, ID_LOTE,
    // ID_LOTE_SI and the annex, or they would point to a batch that is gone. The guide in comXml
    // keeps its link.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ID_LOTE FROM GUIA WHERE ID_GUIA = ?"), {g1}).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ID_LOTE FROM GUIA WHERE ID_GUIA = ?"), {g2}).toInt(), comXml);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ID_LOTE_SI FROM GUIA WHERE ID_GUIA = ?"), {so}).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ID_LOTE FROM GUIA_ANEXO_OPME WHERE ID_GUIA = ?"), {so}).toInt(), 0);
}

TEST_F(LoteTest, DeleteLotesEmptysRaisesWhatTheDatabaseRefusesForAnyOtherReason)
{
    // Not a lock: the database refuses the removal itself.
    Connection &c = GetConfig().Conexao();
    // The exception has to exist before the trigger that raises it can be created.
    c.executeImmediate(QStringLiteral("CREATE EXCEPTION E_LOTE_FIXO 'lote fixo'"));
    c.executeImmediate(QStringLiteral("CREATE TRIGGER LOTE_FIXO FOR LOTE BEFORE DELETE AS BEGIN EXCEPTION E_LOTE_FIXO; END"));
    const int semXml = dm.CriaLoteExportacao(operadora(QStringLiteral("300007")));

    EXPECT_THROW(dm.DeleteLotesEmptys(), EDatabaseError);
    // The batch is still there after the refusal, so the caller can trust the exception to mean
    // that it was not removed.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LOTE WHERE ID_LOTE = ?"), {semXml}).toInt(), 1);
}

TEST_F(LoteTest, CheckOperadora)
{
    const int op = operadora(QStringLiteral("300006"));
    dm.OpenByPrimaryKey(-1);
    dm.DataSet().Append();
    struct Caso {
        // Key 0 means no insurer was chosen and passes; only a key that matches no insurer is
        // refused, here op + 1000.
        int operadora;
        const char *mensagem;
    } casos[] = {{op, ""}, {0, ""}, {op + 1000, "OPERADORA inválida"}};
    for (const Caso &c : casos) {
        dm.FieldByName(QStringLiteral("ID_OPERADORA")).SetAsInteger(c.operadora);
        EXPECT_EQ(dm.CheckID_OPERADORA(), QString::fromUtf8(c.mensagem)) << c.operadora;
        // CheckModel passes on the result of the insurer check, so both must give the same text.
        EXPECT_EQ(dm.CheckModel(), QString::fromUtf8(c.mensagem)) << c.operadora;
    }
    // Drops the appended batch, which was only needed to hold the field under test.
    dm.DataSet().Cancel();
}
