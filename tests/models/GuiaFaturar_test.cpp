/*
 * Checks how TdmGUIA::FaturarGuia turns a request guide into a billing guide: type SO becomes OD,
 * type A becomes SP, and a guide of type SI or an unknown key yields 0. The tests seed rows in
 * plain SQL, script the answers to the questions, call the method and read the outcome back from
 * the database. Several of them bill the same seeded request, 812. The concurrent cases use a
 * second thread with its own connection, or two child runs of the test at the end, which meet
 * through files in a shared directory.
 */
#include "GuiaFixture.h"

#include "platform/Errors.h"
#include "support/EstacoesTeste.h"
#include "support/ServidorFirebird.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <iostream>
#include <thread>

namespace {

// Adds SQL readers and a sample dental request to GuiaTest. The class sits in the unnamed
// namespace, yet code after that namespace can still use it and define its member, since both
// belong to the same translation unit.
class GuiaFaturarTest : public GuiaTest {
protected:
    // The column name is spliced into the text because SQL parameters stand for values, not
    // identifiers. A missing guide is expected to give an invalid QVariant. Since toInt() turns
    // NULL into 0, comparing a reference with 0 accepts both.
    QVariant coluna(int idGuia, const char *nome)
    {
        return scalar(QStringLiteral("SELECT %1 FROM GUIA WHERE ID_GUIA = ?").arg(QLatin1String(nome)), {idGuia});
    }
    // (SEQUENCIA, ID_GUIA_ITEM) of a guide's items in position order.
    QList<QPair<int, int>> itens(int idGuia)
    {
        SqlQuery q(GetConfig().Conexao());
        q.exec(QStringLiteral("SELECT SEQUENCIA, ID_GUIA_ITEM FROM GUIA_ITEM WHERE ID_GUIA = ? ORDER BY SEQUENCIA"), {idGuia});
        QList<QPair<int, int>> r;
        for (const auto &row : q.rows()) r << qMakePair(row[0].toInt(), row[1].toInt());
        return r;
    }
    void solicitacaoOdonto()
    {
        // Lot 3 is set so that a copied lot would show: the billing guide must start with lot 0.
        guia(812, QStringLiteral("SO"),
             {{QStringLiteral("VERSAO_TISS"), 400}, {QStringLiteral("ID_LOTE"), 3}, {QStringLiteral("NRO_GUIA_PRESTADOR"), QStringLiteral("SO00000009")},
              {QStringLiteral("DATA_EMISSAO"), QDate(2024, 2, 1)}, {QStringLiteral("SENHA_AUTORIZACAO"), QStringLiteral("OLD")},
              {QStringLiteral("ID_GUIA_REFERENCIADA"), 0}});
        // Positions 1, 2 and 5 leave a gap, so a copy renumbered 1, 2, 3 would be noticed. The
        // values add up to 10 + 20 + 30 = 60, the total expected on the copy.
        item(812, 1, QStringLiteral("22"), 0, QStringLiteral("10"));
        item(812, 2, QStringLiteral("22"), 0, QStringLiteral("20"));
        item(812, 5, QStringLiteral("22"), 0, QStringLiteral("30"));
        // One team row per item, so that finding none on the copied items proves they were left
        // out.
        exec(QStringLiteral("INSERT INTO GUIA_ITEM_EQUIPE (ID_GUIA_ITEM, ID_PROFISSIONAL, POSICAO) "
                            "SELECT ID_GUIA_ITEM, 1, '00' FROM GUIA_ITEM WHERE ID_GUIA = 812"));
    }
    // Request 812 has type SO and is not counted.
    int guiasOdonto() { return scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA WHERE TIPO_GUIA = 'OD'")).toInt(); }
    void DuasEstacoesFaturam(const QString &banco, QMap<QString, QString> ambiente = {});
};

// The fixed number must match the one solicitacaoOdonto gives to guide 812; %1 takes the number of
// the billing guide, not its key.
const QString kJaFaturada = QStringLiteral("A solicitação SO00000009 já foi faturada na guia %1.");

TEST_F(GuiaFaturarTest, SolicitacaoOdontologicaViraGuiaOdontologicaComSeusItens)
{
    solicitacaoOdonto();
    const QList<QPair<int, int>> antes = itens(812);
    // A draw adds 1 before returning, so 814 here makes the new guide 815.
    gerador("GEN_GUIA_ID", 814);
    // An empty string is still an answer: the hook returns true with empty text, whereas an
    // exhausted queue returns false. Either way the billing goes on, and the copied password OLD
    // stays.
    respostas << QString() << QStringLiteral("OP-77");   // no password; the insurer's number

    TdmGUIA dm;
    EXPECT_EQ(dm.FaturarGuia(812), 815);
    EXPECT_EQ(perguntas, (QStringList{QStringLiteral("SENHA:"), QStringLiteral("NRO GUIA OPERADORA:")}));
    // The new guide is the module's current row.
    // Numbered like every dental guide, not by its key.
    EXPECT_EQ(dm.FieldByName(QStringLiteral("NRO_GUIA_PRESTADOR")).AsString(), QStringLiteral("OD00000001"));
    // Nothing is left pending in the dataset once the billing returns.
    EXPECT_EQ(dm.DataSet().ChangeCount(), 0);

    EXPECT_EQ(coluna(815, "TIPO_GUIA").toString(), QStringLiteral("OD"));
    EXPECT_EQ(coluna(815, "NRO_GUIA_PRESTADOR").toString(), QStringLiteral("OD00000001"));
    EXPECT_EQ(coluna(815, "ID_LOTE").toInt(), 0);
    EXPECT_EQ(coluna(815, "VERSAO_TISS").toInt(), 400);
    EXPECT_EQ(coluna(815, "DATA_EMISSAO").toDate(), QDate(2024, 2, 1));
    EXPECT_EQ(coluna(815, "SENHA_AUTORIZACAO").toString(), QStringLiteral("OLD"));
    EXPECT_EQ(coluna(815, "NRO_GUIA_OPERADORA").toString(), QStringLiteral("OP-77"));
    EXPECT_EQ(coluna(812, "ID_GUIA_REFERENCIADA").toInt(), 815);

    const QList<QPair<int, int>> novos = itens(815);
    // Stops here on a wrong count, since the loop indexes three entries.
    ASSERT_EQ(novos.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(novos[i].first, antes[i].first);      // same positions 1, 2, 5
        EXPECT_NE(novos[i].second, antes[i].second);    // new item keys
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(VALOR_TOTAL) FROM GUIA_ITEM WHERE ID_GUIA = 815")).value<Currency>(), moeda("60"));
    // Teams are not copied.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA_ITEM_EQUIPE E JOIN GUIA_ITEM I ON I.ID_GUIA_ITEM = E.ID_GUIA_ITEM "
                                    "WHERE I.ID_GUIA = 815")).toInt(), 0);

    // Deleting the billing guide frees the request for another billing.
    exec(QStringLiteral("DELETE FROM GUIA WHERE ID_GUIA = 815"));
    // The guide was deleted in plain SQL, without going through the module, so the reference on
    // 812 is cleared by the database itself.
    EXPECT_EQ(coluna(812, "ID_GUIA_REFERENCIADA").toInt(), 0);
}

TEST_F(GuiaFaturarTest, FalhaNaCopiaNaoDeixaNadaGravado)
{
    solicitacaoOdonto();
    gerador("GEN_GUIA_ID", 814);
    // The second copied item draws the key of an existing item and is refused.
    const int chaveDoPrimeiro = itens(812).first().second;
    // With the first item at key 40, the generator would go to 38: the first copy draws 39 and is
    // stored, the second draws 40 and collides. The failure thus comes after the guide and one
    // item were written, and the rollback has to undo both.
    gerador("GEN_GUIA_ITEM_ID", chaveDoPrimeiro - 2);
    const int itensAntes = scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA_ITEM")).toInt();

    TdmGUIA dm;
    EXPECT_THROW(dm.FaturarGuia(812), EDatabaseError);
    EXPECT_FALSE(coluna(815, "ID_GUIA").isValid());
    EXPECT_EQ(coluna(812, "ID_GUIA_REFERENCIADA").toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA_ITEM")).toInt(), itensAntes);
    EXPECT_TRUE(dm.DataSet().IsEmpty());
    EXPECT_FALSE(GetConfig().Conexao().inTransaction());
    // The error reaches the caller as an exception alone; no message may be shown as well.
    EXPECT_TRUE(sink->texts.isEmpty()) << sink->texts.join(u'|').toStdString();

    // Once the cause is gone the request bills normally.
    gerador("GEN_GUIA_ITEM_ID", 5000);
    // Only a positive key is expected, because Firebird generators are not rolled back: the failed
    // attempt used up 815 and the retry draws a later key.
    EXPECT_GT(dm.FaturarGuia(812), 0);
}

TEST_F(GuiaFaturarTest, AutorizacaoComSenhaPedeADataAteSerValida)
{
    guia(20, QStringLiteral("A"), {{QStringLiteral("DATA_SOLICITACAO"), QDate(2024, 3, 5)}, {QStringLiteral("SENHA_AUTORIZACAO"), QStringLiteral("X")}});
    // The answers are taken in the order of the questions: password, a date that does not exist
    // (February 2024 has 29 days), a valid date read day first as 10 March, and an empty insurer
    // number.
    respostas << QStringLiteral("S3NHA") << QStringLiteral("31/02/2024") << QStringLiteral("10/03/2024") << QString();
    TdmGUIA dm;
    const int novo = dm.FaturarGuia(20);
    ASSERT_GT(novo, 0);
    EXPECT_EQ(perguntas, (QStringList{QStringLiteral("SENHA:"), QStringLiteral("Data Autorização:"),
                                      QStringLiteral("Data Autorização:"), QStringLiteral("NRO GUIA OPERADORA:")}));
    // One message for one bad date; the second date question in the list above follows it.
    EXPECT_EQ(sink->texts, QStringList{QStringLiteral("Data inválida. ex.:(31/12/2000)")});
    EXPECT_EQ(coluna(novo, "TIPO_GUIA").toString(), QStringLiteral("SP"));
    EXPECT_EQ(coluna(novo, "NRO_GUIA_PRESTADOR").toString(), QStringLiteral("SP00000001"));
    EXPECT_EQ(coluna(novo, "SENHA_AUTORIZACAO").toString(), QStringLiteral("S3NHA"));
    EXPECT_EQ(coluna(novo, "DATA_AUTORIZACAO").toDate(), QDate(2024, 3, 10));
    // The request date of the authorization becomes the start of attendance on the SP guide.
    EXPECT_EQ(coluna(novo, "DATAINI_ATENDIMENTO").toDate(), QDate(2024, 3, 5));
    // No request date on the SP guide: null, never the zero date.
    EXPECT_TRUE(coluna(novo, "DATA_SOLICITACAO").isNull());
    EXPECT_EQ(coluna(20, "ID_GUIA_REFERENCIADA").toInt(), novo);
}

TEST_F(GuiaFaturarTest, AutorizacaoSemSenhaNaoPedeData)
{
    // The stored password X must not bring up the date question. What counts is a password typed
    // during the billing, and here the answer queue is empty, so no question gets one.
    guia(21, QStringLiteral("A"), {{QStringLiteral("DATA_SOLICITACAO"), QDate(2024, 3, 5)}, {QStringLiteral("SENHA_AUTORIZACAO"), QStringLiteral("X")}});
    TdmGUIA dm;
    const int novo = dm.FaturarGuia(21);
    EXPECT_EQ(perguntas, (QStringList{QStringLiteral("SENHA:"), QStringLiteral("NRO GUIA OPERADORA:")}));
    EXPECT_EQ(coluna(novo, "SENHA_AUTORIZACAO").toString(), QStringLiteral("X"));   // kept as copied
    EXPECT_TRUE(coluna(novo, "DATA_AUTORIZACAO").isNull());
    EXPECT_EQ(coluna(novo, "DATAINI_ATENDIMENTO").toDate(), QDate(2024, 3, 5));
    // A request without items is still billed, as a guide without items.
    EXPECT_TRUE(itens(novo).isEmpty());
}

TEST_F(GuiaFaturarTest, OutrosTiposOuGuiaInexistenteNaoFazemNada)
{
    // Guide 30 exists with a type that cannot be billed, and 31 does not exist. Both must end with
    // 0 before a question is asked or a row written.
    guia(30, QStringLiteral("SI"));
    const int guias = scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA")).toInt();
    TdmGUIA dm;
    EXPECT_EQ(dm.FaturarGuia(30), 0);
    EXPECT_EQ(dm.FaturarGuia(31), 0);
    EXPECT_TRUE(perguntas.isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA")).toInt(), guias);
}

} // namespace

// The list's copy of the row says "not billed"; the database says otherwise,
// before the questions or after them (billed while the clerk typed).
TEST_F(GuiaFaturarTest, SolicitacaoFaturadaEmOutraEstacaoERecusadaComAsDuasGuias)
{
    solicitacaoOdonto();
    TdmGUIA dm;
    respostas << QString() << QString();
    const int primeira = dm.FaturarGuia(812);
    ASSERT_GT(primeira, 0);
    const QString numero = coluna(primeira, "NRO_GUIA_PRESTADOR").toString();

    // Billed already: refused before any question, nothing made.
    perguntas.clear();
    try {
        dm.FaturarGuia(812);
        ADD_FAILURE() << "billed twice";
    } catch (const EVelmorante &e) {
        EXPECT_EQ(e.message(), kJaFaturada.arg(numero));
    }
    EXPECT_TRUE(perguntas.isEmpty());
    EXPECT_EQ(guiasOdonto(), 1);
    // The dataset held the first billing guide after the successful call, so this also shows that
    // a refusal does not leave the earlier row current.
    EXPECT_TRUE(dm.DataSet().IsEmpty());

    // Freed by deleting its guide, then billed elsewhere while the questions
    // are open: the test under the lock refuses it.
    exec(QStringLiteral("DELETE FROM GUIA_ITEM WHERE ID_GUIA = ?"), {primeira});
    exec(QStringLiteral("DELETE FROM GUIA WHERE ID_GUIA = ?"), {primeira});
    // The request must really be free here. Otherwise the check made before the questions would
    // refuse it and the later one would go untested.
    ASSERT_EQ(coluna(812, "ID_GUIA_REFERENCIADA").toInt(), 0);
    guia(900, QStringLiteral("OD"), {{QStringLiteral("NRO_GUIA_PRESTADOR"), QStringLiteral("OD-OUTRA")}});
    // This hook plays the other workstation: at the last question, after the first check has
    // passed, it points 812 at guide 900. Returning false leaves the value unanswered. The
    // fixture's TearDown puts the earlier hook back.
    TdmGUIA::SetInputQuery([this](const QString &caption, const QString &, QString &) {
        if (caption == u"NRO GUIA OPERADORA:") exec(QStringLiteral("UPDATE GUIA SET ID_GUIA_REFERENCIADA = 900 WHERE ID_GUIA = 812"));
        return false;
    });
    const int itens = scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA_ITEM")).toInt();
    try {
        dm.FaturarGuia(812);
        ADD_FAILURE() << "billed twice";
    } catch (const EVelmorante &e) {
        EXPECT_EQ(e.message(), kJaFaturada.arg(QStringLiteral("OD-OUTRA")));
    }
    // Just guide 900 remains, as the first billing guide was deleted above.
    EXPECT_EQ(guiasOdonto(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA_ITEM")).toInt(), itens);
    EXPECT_EQ(coluna(812, "ID_GUIA_REFERENCIADA").toInt(), 900);
    EXPECT_FALSE(GetConfig().Conexao().inTransaction());
}

// Another workstation stores a guide with the number the billing guide drew,
// between the draw and the commit (here from a trigger of the test, in a
// transaction of its own): the billing is refused naming both guides and
// leaves nothing behind.
TEST_F(GuiaFaturarTest, NumeroTomadoPorOutraEstacaoDuranteOFaturamentoERecusado)
{
    solicitacaoOdonto();
    // The refusal speaks of a number within one insurer, so the request needs an insurer for the
    // two guides to clash. The trigger copies both columns to the rival guide; 7 is the contratado
    // registered by the fixture.
    exec(QStringLiteral("UPDATE GUIA SET ID_OPERADORA = ?, ID_CONTRATADO_EXEC = 7 WHERE ID_GUIA = 812"), {operadora(QStringLiteral("005711"))});
    gerador("GEN_GUIA_ID", 814);
    const int itensAntes = scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA_ITEM")).toInt();
    // The autonomous transaction commits guide 950 on its own, so it outlives the rollback of the
    // billing that fired the trigger. The test on 950 keeps the trigger from firing again for the
    // row it inserts itself.
    GetConfig().Conexao().executeImmediate(QStringLiteral(
        "CREATE TRIGGER TESTE_OUTRA_ESTACAO FOR GUIA AFTER INSERT AS BEGIN "
        "IF (NEW.TIPO_GUIA = 'OD' AND NEW.ID_GUIA <> 950) THEN IN AUTONOMOUS TRANSACTION DO "
        "INSERT INTO GUIA (ID_GUIA, TIPO_GUIA, NRO_GUIA_PRESTADOR, ID_OPERADORA, ID_CONTRATADO_EXEC) "
        "VALUES (950, 'OD', NEW.NRO_GUIA_PRESTADOR, NEW.ID_OPERADORA, NEW.ID_CONTRATADO_EXEC); END"));
    respostas << QString() << QString();
    TdmGUIA dm;
    QString recusa;
    try {
        dm.FaturarGuia(812);
    } catch (const EVelmorante &e) {
        recusa = e.message();
    }
    // The message was kept in recusa so that the trigger can go before the results are compared.
    GetConfig().Conexao().executeImmediate(QStringLiteral("DROP TRIGGER TESTE_OUTRA_ESTACAO"));
    // Key 815 follows from the generator set to 814, and OD00000001 is the first dental number
    // drawn in this database.
    EXPECT_EQ(recusa, QStringLiteral("Guia de ID 815: o número OD00000001 já está na guia de ID 950 desta operadora"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA WHERE ID_GUIA = 815")).toInt(), 0);
    EXPECT_EQ(coluna(812, "ID_GUIA_REFERENCIADA").toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA_ITEM")).toInt(), itensAntes);
    EXPECT_EQ(guiasOdonto(), 1);   // the other workstation's
    EXPECT_FALSE(GetConfig().Conexao().inTransaction());
}

// Two workstations press "faturar" on one request at once, both past the
// questions: one billing guide, the other told which.
void GuiaFaturarTest::DuasEstacoesFaturam(const QString &banco, QMap<QString, QString> ambiente)
{
    solicitacaoOdonto();
    QTemporaryDir encontro;
    // The directory is handed to the child runs through the environment; it must exist until both
    // have ended, because they signal each other with files in it.
    ambiente.insert(QStringLiteral("FATURAR_ENCONTRO"), encontro.path());
    const auto saidas = TestEnv::RodaEstacoes(2, QStringLiteral("GuiaFaturarEstacao.DISABLED_Fatura"), banco, ambiente);
    for (const auto &s : saidas) {
        ASSERT_TRUE(s.terminou);
        EXPECT_EQ(s.exitCode, 0) << s.saida.toStdString() << s.erros.toStdString();
    }
    // The rest of the line after the prefix is used: toInt() below needs the bare key, as in 815
    // from "FATURADA 815".
    const QStringList feitas = TestEnv::LinhasCom(saidas, QStringLiteral("FATURADA "));
    const QStringList recusas = TestEnv::LinhasCom(saidas, QStringLiteral("RECUSA "));
    ASSERT_EQ(feitas.size(), 1) << (saidas[0].saida + saidas[1].saida).toStdString();
    const int nova = feitas[0].toInt();
    // The refused workstation must name the guide the other one has just made.
    EXPECT_EQ(recusas, QStringList{kJaFaturada.arg(coluna(nova, "NRO_GUIA_PRESTADOR").toString())});
    EXPECT_EQ(guiasOdonto(), 1);
    EXPECT_EQ(coluna(812, "ID_GUIA_REFERENCIADA").toInt(), nova);
    EXPECT_EQ(itens(nova).size(), 3);
    // Three items of the request plus three copies; a leftover from the refused billing would
    // raise the count.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA_ITEM")).toInt(), 6);
}

TEST_F(GuiaFaturarTest, DuasEstacoesFaturandoAMesmaSolicitacaoFazemUmaGuia) { DuasEstacoesFaturam(folder.databasePath()); }

// Another workstation holds the request's row with a change not yet committed:
// the billing waits on the lock (seen waiting before the other ends), then
// refuses when the other billed it, and bills when the other changed
// something else or gave up its change.
TEST_F(GuiaFaturarTest, UmaSolicitacaoTravadaEmOutraEstacaoEsperaEDepoisEFaturadaUmaVez)
{
    // mudanca is the update made by the other connection, confirma tells whether it is committed
    // or rolled back, and faturada whether the waiting billing should then succeed. In the third
    // case the reference to 900 is undone, so the request is free again.
    struct Caso { const char *nome; const char *mudanca; bool confirma; bool faturada; } casos[] = {
        {"billed there", "UPDATE GUIA SET ID_GUIA_REFERENCIADA = 900 WHERE ID_GUIA = 812", true, false},
        {"another change there", "UPDATE GUIA SET SENHA_AUTORIZACAO = 'NOVA' WHERE ID_GUIA = 812", true, true},
        {"billed there, then undone", "UPDATE GUIA SET ID_GUIA_REFERENCIADA = 900 WHERE ID_GUIA = 812", false, true},
    };
    solicitacaoOdonto();
    guia(900, QStringLiteral("OD"), {{QStringLiteral("NRO_GUIA_PRESTADOR"), QStringLiteral("OD-OUTRA")}});
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases reuse one request, so the former result is removed first. Items go before
        // guides because the subselect finds them through their guide. Guide 900 stays, being the
        // one the updates refer to.
        exec(QStringLiteral("UPDATE GUIA SET ID_GUIA_REFERENCIADA = 0, SENHA_AUTORIZACAO = 'OLD' WHERE ID_GUIA = 812"));
        exec(QStringLiteral("DELETE FROM GUIA_ITEM WHERE ID_GUIA IN (SELECT ID_GUIA FROM GUIA WHERE TIPO_GUIA = 'OD' AND ID_GUIA <> 900)"));
        exec(QStringLiteral("DELETE FROM GUIA WHERE TIPO_GUIA = 'OD' AND ID_GUIA <> 900"));
        const int itensAntes = scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA_ITEM")).toInt();

        // Written by one thread and read by the other, hence atomic.
        std::atomic<bool> mudou{false}, viuEspera{false};
        std::thread outra([&] {
            Connection estacao;
            estacao.setParams(GetConfig().Conexao().params());
            estacao.open();
            // The explicit transaction keeps the updated row locked until the commit or rollback
            // at the end of the thread.
            estacao.startTransaction();
            SqlQuery(estacao).exec(QString::fromLatin1(c.mudanca));
            mudou = true;
            // Ended only once the billing is seen waiting on the row.
            Connection olho;
            olho.setParams(GetConfig().Conexao().params());
            olho.open();
            // At most 6000 rounds with 10 ms pauses, about a minute. If the wait is not seen by
            // then, the thread still releases the row and the check on viuEspera reports it.
            for (int i = 0; i < 6000 && !viuEspera; ++i) {
                SqlQuery q(olho);
                // State 1 is a statement being executed. The watcher's own connection is excluded
                // because its query text also contains the searched words and would match itself.
                q.exec(QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                                      "AND MON$STATE = 1 AND MON$SQL_TEXT CONTAINING 'WITH LOCK'"));
                viuEspera = q.value(0, 0).toInt() > 0;
                if (!viuEspera) QThread::msleep(10);
            }
            if (c.confirma) estacao.commit();
            else estacao.rollback();
        });
        while (!mudou) QThread::msleep(5);
        respostas.clear();
        respostas << QString() << QString();
        TdmGUIA dm;
        int nova = 0;
        QString recusa;
        try {
            nova = dm.FaturarGuia(812);
        } catch (const EVelmorante &e) {
            recusa = e.message();
        }
        // Joined before viuEspera is checked, and before the locals the thread captured by
        // reference go out of scope.
        outra.join();
        EXPECT_TRUE(viuEspera);
        EXPECT_FALSE(GetConfig().Conexao().inTransaction());
        if (c.faturada) {
            EXPECT_TRUE(recusa.isEmpty()) << recusa.toStdString();
            EXPECT_GT(nova, 0);
            EXPECT_EQ(coluna(812, "ID_GUIA_REFERENCIADA").toInt(), nova);
            EXPECT_EQ(itens(nova).size(), 3);
            EXPECT_EQ(guiasOdonto(), 2);   // the other's guide 900 and this one
        } else {
            EXPECT_EQ(recusa, kJaFaturada.arg(QStringLiteral("OD-OUTRA")));
            EXPECT_EQ(coluna(812, "ID_GUIA_REFERENCIADA").toInt(), 900);
            EXPECT_EQ(guiasOdonto(), 1);
            // itensAntes was counted after the cleanup, so an equal count means the refused
            // billing left no copied item.
            EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA_ITEM")).toInt(), itensAntes);
        }
    }
}


namespace {
// Repeats the two-workstation billing against a Firebird server instead of the fixture's own
// database file.
class GuiaFaturarServidorFirebird : public GuiaFaturarTest {
protected:
    void SetUp() override
    {
        GuiaFaturarTest::SetUp();
        REQUIRE_FIREBIRD_SERVER(server);
        // Runs after the base SetUp, which prepares the folder used here. The process id in the
        // database name keeps simultaneous test runs apart.
        TestEnv::PointAtServer(folder, server, QStringLiteral("faturar-%1.fdb").arg(QCoreApplication::applicationPid()));
    }
    // Declared before estacoes on purpose: members are initialized in declaration order, and
    // estacoes is built from this reference.
    TestEnv::FirebirdServer &server = TestEnv::FirebirdServer::Suite();
    TestEnv::EstacoesNoServidor estacoes{server};
};
} // namespace

TEST_F(GuiaFaturarServidorFirebird, DuasEstacoesFaturandoAMesmaSolicitacaoFazemUmaGuia)
{
    DuasEstacoesFaturam(GetConfig().Entry(QStringLiteral("DATABASENAME")), estacoes.ambiente());
}

// One workstation of the tests above: answers its questions, waits at the
// last one for the other workstation to reach it, then bills.
TEST(GuiaFaturarEstacao, DISABLED_Fatura)
{
    if (!TestEnv::ConectaEstacao()) GTEST_SKIP();
    const QDir encontro(qEnvironmentVariable("FATURAR_ENCONTRO"));
    const int eu = TestEnv::NumeroEstacao();
    TdmGUIA::SetInputQuery([&](const QString &caption, const QString &, QString &) {
        if (caption == u"NRO GUIA OPERADORA:") {
            // The own file is created before waiting for the other, or both would wait forever.
            // The numbers are 0 and 1, so 1 - eu is the partner: workstation 0 waits for pronta-1.
            TestEnv::CriaArquivo(encontro.filePath(QStringLiteral("pronta-%1").arg(eu)));
            TestEnv::EsperaArquivo(encontro.filePath(QStringLiteral("pronta-%1").arg(1 - eu)));
        }
        return false;
    });
    try {
        TdmGUIA dm;
        const int nova = dm.FaturarGuia(812);
        // DuasEstacoesFaturam searches the output for these prefixes, so both sides must change
        // together.
        std::cout << "FATURADA " << nova << std::endl;
    } catch (const EVelmorante &e) {
        // A refusal is an expected outcome and is printed, leaving the exit code at 0; another
        // exception would fail the run.
        std::cout << "RECUSA " << e.message().toStdString() << std::endl;
    }
    // The hook refers to locals of this test and must be removed before they are destroyed.
    TdmGUIA::SetInputQuery({});
    TestEnv::DesconectaEstacao();
}
