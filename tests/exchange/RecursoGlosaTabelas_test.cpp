// The appeal tables through their data modules (keys, checks, the item and
// its defence saved together, deletes that take what hangs below), the
// glosa-code and appeal-object lists, and loading a stored appeal into the
// model that the appeal message writes.
#include "registries/RegistryFixture.h"
#include "support/MensagensTeste.h"
#include "tiss/TissTestSupport.h"

#include "exchange/DatasetRecursoGlosa.h"
#include "exchange/uMensagemTISSXml.h"
#include "models/udmInternalObjetoRecurso.h"
#include "models/udmInternalTipoGlosa.h"
#include "models/udmRECURSO_DEFESA.h"
#include "models/udmRECURSO_GLOSA.h"
#include "models/udmRECURSO_GUIA_ITEM.h"
#include "tiss/model/uVersaoTISS.h"
#include "tiss/xml/uCodigosVersao.h"

#include <QDir>
#include <functional>
#include <utility>
#include <vector>

namespace {

// A stored appeal: operadora 1, contratado 7, procedure 22/10101012.
class RecursoGlosaTabelas : public RegistryTest {
protected:
    // The rows are written with UPDATE OR INSERT, so a row already present is overwritten instead
    // of breaking the key. Contratado 7 has a code, 4068, at operadora 1 alone; appeals that are
    // loaded and written here therefore belong to operadora 1, and operadora 7 serves the list
    // filter.
    void SetUp() override
    {
        RegistryTest::SetUp();
        exec(QStringLiteral("UPDATE OR INSERT INTO OPERADORA (ID_OPERADORA, REGISTRO_ANS, CNPJ, NOME_FANTASIA, RAZAO_SOCIAL, ATIVO) "
                            "VALUES (1, '001234', '11111111000111', 'Vida', 'Saúde & Vida', 'S') MATCHING (ID_OPERADORA)"));
        exec(QStringLiteral("UPDATE OR INSERT INTO OPERADORA (ID_OPERADORA, REGISTRO_ANS, CNPJ, NOME_FANTASIA, RAZAO_SOCIAL, ATIVO) "
                            "VALUES (7, '005678', '22222222000122', 'Outra', 'Outra', 'S') MATCHING (ID_OPERADORA)"));
        exec(QStringLiteral("UPDATE OR INSERT INTO CONTRATADO (ID_CONTRATADO, NOME, CNPJ) VALUES (7, 'Clínica Teste', '11222333000181') "
                            "MATCHING (ID_CONTRATADO)"));
        exec(QStringLiteral("UPDATE OR INSERT INTO CONTRATADO_OPERADORA (ID_CONTRATADO, ID_OPERADORA, CODIGO) VALUES (7, 1, '4068')"));
        exec(QStringLiteral("UPDATE OR INSERT INTO PROCEDIMENTO (TABELA, CODIGO, DESCRICAO) VALUES ('22', '10101012', 'CONSULTA EM CONSULTÓRIO')"));
    }

    // The key is chosen by the test, and the provider's number is that key padded to nine digits:
    // 5 gives "000000005". The lot is passed as text so that a test can store one that is not a
    // number, such as "12a". Contratado, protocol 1234 and the total are the same for each appeal.
    int recurso(int id, int operadora, const QString &odonto, const QString &objeto, const QString &lote = QStringLiteral("77"))
    {
        exec(QStringLiteral("INSERT INTO RECURSO_GLOSA (ID_RECURSO_GLOSA, ID_OPERADORA, ID_CONTRATADO, ODONTO, NRO_RECURSO_PRESTADOR, "
                            "OBJETO_RECURSO, NUMERO_LOTE, NUMERO_PROTOCOLO, VALOR_TOTAL, DATA_RECURSO) "
                            "VALUES (?, ?, 7, ?, ?, ?, ?, '1234', 241.00, '2024-06-03')"),
             {id, operadora, odonto, QString::number(id).rightJustified(9, u'0'), objeto, lote});
        return id;
    }
    // The two nullable keys decide the kind of defence: both null is a defence of the protocol, a
    // guide without an item is a defence of the whole guide, and both set is a defence of one
    // item. A default QVariant is what the callers pass for NULL.
    void defesa(int glosa, QVariant guia, QVariant item, const QString &tipo, const QString &just)
    {
        exec(QStringLiteral("INSERT INTO RECURSO_DEFESA (ID_RECURSO_DEFESA, ID_RECURSO_GLOSA, ID_RECURSO_GUIA, ID_RECURSO_GUIA_ITEM, "
                            "TIPO_GLOSA, JUSTIFICATIVA) VALUES (0, ?, ?, ?, ?, ?)"),
             {glosa, guia, item, tipo, just});
    }
    // The key is read back through RETURNING, since callers need it to hang items and defences on
    // the guide. The beneficiary's name holds an "&", which the message writer has to escape.
    int guia(int glosa, const QString &numero)
    {
        SqlQuery q(GetConfig().Conexao());
        q.exec(QStringLiteral("INSERT INTO RECURSO_GUIA (ID_RECURSO_GUIA, ID_RECURSO_GLOSA, NRO_GUIA_PRESTADOR, NOME_BENEFICIARIO) "
                              "VALUES (0, ?, ?, 'Maria & João') RETURNING ID_RECURSO_GUIA"),
               {glosa, numero});
        return q.value(0, 0).toInt();
    }
    // The item starts on the given day of May 2024. With comDefesa it also gets a defence 1801
    // whose text names the day, so day 3 gives "Item & <3>", a text that must be escaped in XML.
    // The defence needs the appeal's key in glosa: a caller that leaves it at 0 should also pass
    // comDefesa as false, as the tests here do.
    int item(int guiaId, int dia, bool comDefesa = true, int glosa = 0)
    {
        SqlQuery q(GetConfig().Conexao());
        q.exec(QStringLiteral("INSERT INTO RECURSO_GUIA_ITEM (ID_RECURSO_GUIA_ITEM, ID_RECURSO_GUIA, DATA_INI, PROCEDIMENTO_TABELA, "
                              "PROCEDIMENTO_CODIGO, GRAU_PARTICIPACAO, VALOR_RECUSADO, DENTE, FACE, QUANTIDADE) "
                              "VALUES (0, ?, ?, '22', '10101012', '3', 60.25, '11', 'OL', 1) RETURNING ID_RECURSO_GUIA_ITEM"),
               {guiaId, QDate(2024, 5, dia)});
        const int id = q.value(0, 0).toInt();
        if (comDefesa) defesa(glosa, guiaId, id, QStringLiteral("1801"), QStringLiteral("Item & <%1>").arg(dia));
        return id;
    }
    // Counts the whole table, not the rows of one appeal, so a test comparing it with a fixed
    // number depends on what it stored itself.
    int contar(const QString &tabela) { return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toInt(); }
};

} // namespace

TEST_F(RecursoGlosaTabelas, NovoRecursoNumeradoPeloGerador)
{
    // A Firebird generator holds the last value given out, so 41 makes the next draw 42. The
    // number is already in the field after Append, before anything is posted.
    exec(QStringLiteral("SET GENERATOR GEN_RECURSO_GLOSA_ID TO 41"));
    TdmRECURSO_GLOSA m;
    m.OpenByPrimaryKey(-1);
    m.DataSet().Append();
    EXPECT_EQ(m.FieldByName(QStringLiteral("NRO_RECURSO_PRESTADOR")).AsString(), QStringLiteral("000000042"));
    EXPECT_EQ(m.FieldByName(QStringLiteral("ODONTO")).AsString(), QStringLiteral("N"));
    m.FieldByName(QStringLiteral("ID_OPERADORA")).SetAsInteger(1);
    m.FieldByName(QStringLiteral("ID_CONTRATADO")).SetAsInteger(7);
    m.FieldByName(QStringLiteral("OBJETO_RECURSO")).SetAsString(QStringLiteral("1"));
    m.DataSet().Post();
    // Key and provider number come from the same draw. If Post drew a second value, the row
    // numbered 000000042 would get the key 43 and the two would part.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ID_RECURSO_GLOSA FROM RECURSO_GLOSA WHERE NRO_RECURSO_PRESTADOR = '000000042'")).toInt(), 42);
    TdmRECURSO_GLOSA_ODONTO o;
    o.OpenByPrimaryKey(-1);
    o.DataSet().Append();
    EXPECT_EQ(o.FieldByName(QStringLiteral("ODONTO")).AsString(), QStringLiteral("S"));
}

// Three appeals tell the two filters apart: 1 is medical at operadora 1, 2 is medical at operadora
// 7, and 3 is dental at operadora 7.
TEST_F(RecursoGlosaTabelas, ListaPorOperadoraEPorTipo)
{
    recurso(1, 1, QStringLiteral("N"), QStringLiteral("1"));
    recurso(2, 7, QStringLiteral("N"), QStringLiteral("1"));
    recurso(3, 7, QStringLiteral("S"), QStringLiteral("1"));
    struct TCaso {
        QString operadora;
        QList<int> medico, odonto;
    };
    // Zero, an empty text and a text that is not a whole number all list every operadora; "7 OR
    // 1=1" is such a text and is not cut down to 7. The comparison includes the order, so {2, 1}
    // also requires the higher key first. Operadora 1 has no dental appeal, hence its empty list.
    const QList<TCaso> casos = {{QStringLiteral("0"), {2, 1}, {3}},
                                {QString(), {2, 1}, {3}},
                                {QStringLiteral("x"), {2, 1}, {3}},
                                {QStringLiteral("7"), {2}, {3}},
                                {QStringLiteral("1"), {1}, {}},
                                {QStringLiteral("7 OR 1=1"), {2, 1}, {3}}};
    for (const TCaso &c : casos) {
        SCOPED_TRACE(c.operadora.toStdString());
        for (const bool odonto : {false, true}) {
            std::unique_ptr<TdmCUSTOM_RECURSO_GLOSA> m(
                TdmRECURSO_GLOSA_FACTORY::NewModel(odonto ? TTipoRecurso::trOdontologico : TTipoRecurso::trMedico, nullptr));
            m->OpenMainListView(c.operadora);
            QList<int> ids;
            for (m->DataSet().First(); !m->DataSet().Eof(); m->DataSet().Next()) {
                ids << m->FieldByName(QStringLiteral("ID_RECURSO_GLOSA")).AsInteger();
                // The flag is checked row by row as well, so a list that mixed the two kinds would
                // show which row does not belong.
                EXPECT_EQ(m->FieldByName(QStringLiteral("ODONTO")).AsString(), odonto ? QStringLiteral("S") : QStringLiteral("N"));
            }
            EXPECT_EQ(ids, odonto ? c.odonto : c.medico);
        }
    }
}

TEST_F(RecursoGlosaTabelas, ChecagensDoRecurso)
{
    recurso(5, 1, QStringLiteral("N"), QStringLiteral("1"));
    TdmRECURSO_GLOSA m;
    m.OpenByPrimaryKey(5);
    m.DataSet().Edit();
    m.FieldByName(QStringLiteral("OPE_CODIGO")).SetAsString(QStringLiteral("999999"));
    // An unknown code does more than return a message: it sets ID_OPERADORA to 0, so the appeal
    // does not stay tied to the insurer it had before. Typing 001234 then finds operadora 1 again.
    EXPECT_EQ(m.CheckOperadoraByRegistroANS(), QStringLiteral("OPERADORA inválida"));
    EXPECT_EQ(m.FieldByName(QStringLiteral("ID_OPERADORA")).AsInteger(), 0);
    m.FieldByName(QStringLiteral("OPE_CODIGO")).SetAsString(QStringLiteral("001234"));
    EXPECT_EQ(m.CheckOperadoraByRegistroANS(), QString());
    EXPECT_EQ(m.FieldByName(QStringLiteral("ID_OPERADORA")).AsInteger(), 1);
    EXPECT_EQ(m.CheckID_CONTRATADO(), QString());
    // Typed lot and protocol numbers take digits only; the check holds a stored text.
    TField &lote = m.FieldByName(QStringLiteral("NUMERO_LOTE"));
    // SetText is the road of typed input and refuses "12a" with an exception, leaving the 77 in
    // place. SetAsString below goes past that filter, which is how "1-2" reaches the field and why
    // the check is needed as well.
    EXPECT_THROW(lote.SetText(QStringLiteral("12a")), EVelmorante);
    EXPECT_EQ(lote.AsString(), QStringLiteral("77"));
    // Twelve digits are still accepted.
    lote.SetText(QStringLiteral("123456789012"));
    EXPECT_EQ(m.CheckNUMERO_LOTE(), QString());
    lote.SetAsString(QStringLiteral("1-2"));
    EXPECT_EQ(m.CheckNUMERO_LOTE(), QStringLiteral("O Número do Lote deve ter só algarismos"));
    lote.SetAsString(QString());
    EXPECT_EQ(m.CheckNUMERO_LOTE(), QStringLiteral("Informe o Número do Lote"));
    m.FieldByName(QStringLiteral("NUMERO_PROTOCOLO")).SetAsString(QString());
    EXPECT_EQ(m.CheckNUMERO_PROTOCOLO(), QStringLiteral("Informe o Número do Protocolo"));
    // Drops the edits, so the empty lot and protocol are not stored and appeal 5 remains as
    // inserted for the guide that follows.
    m.DataSet().Cancel();

    // A new guide takes its key from the generator and the appeal the screen gives.
    exec(QStringLiteral("SET GENERATOR GEN_RECURSO_GUIA_ID TO 19"));
    TdmRECURSO_GUIA_ODONTO g;
    // The appeal's key is given to the model before Append; no field of the row is set to it here,
    // yet the stored row must carry 5.
    g.ID_RECURSO_GLOSA = 5;
    g.OpenByPrimaryKey(-1);
    g.DataSet().Append();
    // CheckModel gathers the messages of the fields that fail, one per line, and returns an empty
    // text when there is nothing to report.
    EXPECT_EQ(g.CheckModel(), QStringLiteral("Número Guia Prestador é obrigatório\nNome do beneficiário é obrigatório"));
    g.FieldByName(QStringLiteral("NRO_GUIA_PRESTADOR")).SetAsString(QStringLiteral("123"));
    g.FieldByName(QStringLiteral("NOME_BENEFICIARIO")).SetAsString(QStringLiteral("Maria"));
    EXPECT_EQ(g.CheckModel(), QString());
    g.DataSet().Post();
    // The generator stood at 19, so the guide is stored as 20, under appeal 5.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ID_RECURSO_GUIA || '/' || ID_RECURSO_GLOSA FROM RECURSO_GUIA")).toString(), QStringLiteral("20/5"));
}

TEST_F(RecursoGlosaTabelas, DefesaDeProtocoloSemChavesDeGuiaEItem)
{
    recurso(5, 1, QStringLiteral("N"), QStringLiteral("1"));
    const int g = guia(5, QStringLiteral("123"));
    TdmRECURSO_DEFESA_PROTOCOLO d;
    d.OpenProtocoloListView(5);
    d.DataSet().Append();
    d.FieldByName(QStringLiteral("ID_RECURSO_GLOSA")).SetAsInteger(5);
    // A guide key is put in on purpose. The protocol model has to clear it when saving, because a
    // defence with a guide key would count as a defence of that guide; the query at the end looks
    // for NULL in both keys.
    d.FieldByName(QStringLiteral("ID_RECURSO_GUIA")).SetAsInteger(g);
    d.FieldByName(QStringLiteral("TIPO_GLOSA")).SetAsString(QStringLiteral("9999"));
    EXPECT_TRUE(d.CheckTIPO_GLOSA().startsWith(QStringLiteral("Tipo de Glosa inválido"))) << d.CheckTIPO_GLOSA().toStdString();
    EXPECT_EQ(d.CheckJUSTIFICATIVA(), QStringLiteral("A Justificativa é obrigatória"));
    // DESC_GLOSA is worked out from the code: an unknown one shows nothing, while 1001 shows code
    // and text together.
    EXPECT_EQ(d.FieldByName(QStringLiteral("DESC_GLOSA")).DisplayText(), QString());
    d.FieldByName(QStringLiteral("TIPO_GLOSA")).SetAsString(QStringLiteral("1001"));
    EXPECT_EQ(d.CheckTIPO_GLOSA(), QString());
    EXPECT_EQ(d.FieldByName(QStringLiteral("DESC_GLOSA")).DisplayText(), QStringLiteral("1001 - NÚMERO DA CARTEIRA INVÁLIDO"));
    // The column holds 512 characters; the check holds the message's 500.
    d.FieldByName(QStringLiteral("JUSTIFICATIVA")).SetAsString(QString(512, u'j'));
    EXPECT_EQ(d.CheckJUSTIFICATIVA(), QStringLiteral("A Justificativa tem 512 caracteres; a mensagem aceita até 500."));
    // Post stores the 512 characters although the check has just complained: saving does not run
    // the check, so a screen has to call it first.
    d.DataSet().Post();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM RECURSO_DEFESA WHERE ID_RECURSO_GLOSA = 5 AND ID_RECURSO_GUIA IS NULL "
                                    "AND ID_RECURSO_GUIA_ITEM IS NULL AND CHAR_LENGTH(JUSTIFICATIVA) = 512"))
                  .toInt(),
              1);
}

TEST_F(RecursoGlosaTabelas, ItemEDefesaGravadosJuntos)
{
    recurso(5, 1, QStringLiteral("N"), QStringLiteral("2"));
    const int g = guia(5, QStringLiteral("123"));
    exec(QStringLiteral("SET GENERATOR GEN_RECURSO_GUIA_ITEM_ID TO 9"));
    TdmRECURSO_GUIA_ITEM m;
    // Both keys are set before Append, because the item takes its guide from here and the defence
    // takes guide and appeal.
    m.ID_RECURSO_GUIA = g;
    m.ID_RECURSO_GLOSA = 5;
    m.OpenByPrimaryKey(-1);
    m.DataSet().Append();
    m.FieldByName(QStringLiteral("DATA_INI")).SetAsDate(QDate(2024, 5, 2));
    m.FieldByName(QStringLiteral("PROCEDIMENTO_TABELA")).SetAsString(QStringLiteral("22"));
    m.FieldByName(QStringLiteral("PROCEDIMENTO_CODIGO")).SetAsString(QStringLiteral("10101012"));
    m.FieldByName(QStringLiteral("VALOR_RECUSADO")).SetAsCurrency(Currency::fromUnits(10));
    // The defence's fields can be filled at once: Append on the item has also opened a new row in
    // the defence's dataset. The test neither appends nor posts that dataset itself.
    m.DatasetDefesa().FieldByName(QStringLiteral("TIPO_GLOSA")).SetAsString(QStringLiteral("1801"));
    m.DatasetDefesa().FieldByName(QStringLiteral("JUSTIFICATIVA")).SetAsString(QStringLiteral("Justa"));
    EXPECT_EQ(m.CheckModel(), QString());
    m.DataSet().Post();
    // The generator stood at 9, so the item gets 10, and the defence must carry that same 10
    // although the key was not known to the test when the fields were filled.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ID_RECURSO_GUIA_ITEM FROM RECURSO_GUIA_ITEM")).toInt(), 10);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ID_RECURSO_GUIA_ITEM || '/' || ID_RECURSO_GUIA || '/' || ID_RECURSO_GLOSA FROM RECURSO_DEFESA"))
                  .toString(),
              QStringLiteral("10/%1/5").arg(g));
    // Edited again: the defence follows.
    m.OpenByPrimaryKey(10);
    // Edit on the item also puts its defence into editing. The count of 1 at the end shows that
    // the stored defence was changed and no second one was added beside it.
    m.DataSet().Edit();
    m.DatasetDefesa().FieldByName(QStringLiteral("JUSTIFICATIVA")).SetAsString(QStringLiteral("Outra"));
    m.DataSet().Post();
    EXPECT_EQ(scalar(QStringLiteral("SELECT JUSTIFICATIVA FROM RECURSO_DEFESA")).toString(), QStringLiteral("Outra"));
    EXPECT_EQ(contar(QStringLiteral("RECURSO_DEFESA")), 1);
}

// A defence the database refuses undoes its item: neither is stored.
TEST_F(RecursoGlosaTabelas, FalhaNaDefesaNaoDeixaOItem)
{
    recurso(5, 1, QStringLiteral("N"), QStringLiteral("2"));
    const int g = guia(5, QStringLiteral("123"));
    // The exception is created before the trigger, which refers to it by name. The trigger refuses
    // just the text FALHA, so it can stay in place while the corrected defence is saved later in
    // the test.
    GetConfig().Conexao().executeImmediate(QStringLiteral("CREATE EXCEPTION E_DEFESA_TESTE 'defesa recusada'"));
    GetConfig().Conexao().executeImmediate(QStringLiteral(
        "CREATE TRIGGER TESTE_RECUSA_DEFESA FOR RECURSO_DEFESA BEFORE INSERT POSITION 10 AS BEGIN "
        "IF (NEW.JUSTIFICATIVA = 'FALHA') THEN EXCEPTION E_DEFESA_TESTE; END"));
    TdmRECURSO_GUIA_ITEM m;
    m.ID_RECURSO_GUIA = g;
    m.ID_RECURSO_GLOSA = 5;
    m.OpenByPrimaryKey(-1);
    m.DataSet().Append();
    m.FieldByName(QStringLiteral("DATA_INI")).SetAsDate(QDate(2024, 5, 2));
    m.FieldByName(QStringLiteral("PROCEDIMENTO_TABELA")).SetAsString(QStringLiteral("22"));
    m.FieldByName(QStringLiteral("PROCEDIMENTO_CODIGO")).SetAsString(QStringLiteral("10101012"));
    m.FieldByName(QStringLiteral("VALOR_RECUSADO")).SetAsCurrency(Currency::fromUnits(10));
    m.DatasetDefesa().FieldByName(QStringLiteral("TIPO_GLOSA")).SetAsString(QStringLiteral("1801"));
    m.DatasetDefesa().FieldByName(QStringLiteral("JUSTIFICATIVA")).SetAsString(QStringLiteral("FALHA"));
    // The item itself is valid; the error comes from the insert of its defence. Since both belong
    // to one save, the item's insert has to be rolled back too, or an item without a defence would
    // remain.
    EXPECT_ANY_THROW(m.DataSet().Post());
    EXPECT_EQ(contar(QStringLiteral("RECURSO_GUIA_ITEM")), 0);
    EXPECT_EQ(contar(QStringLiteral("RECURSO_DEFESA")), 0);
    // What was typed is still there, and saves once the defence is accepted.
    EXPECT_EQ(m.DataSet().State(), DatasetState::dsInsert);
    EXPECT_EQ(m.FieldByName(QStringLiteral("PROCEDIMENTO_CODIGO")).AsString(), QStringLiteral("10101012"));
    EXPECT_EQ(m.DatasetDefesa().FieldByName(QStringLiteral("JUSTIFICATIVA")).AsString(), QStringLiteral("FALHA"));
    m.DatasetDefesa().FieldByName(QStringLiteral("JUSTIFICATIVA")).SetAsString(QStringLiteral("Aceita"));
    // The second Post runs on the same rows, with the defence's text as the one change. The join
    // then proves that the defence points at the item stored this time and not at a key from the
    // failed attempt.
    m.DataSet().Post();
    EXPECT_EQ(contar(QStringLiteral("RECURSO_GUIA_ITEM")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT D.JUSTIFICATIVA FROM RECURSO_DEFESA D JOIN RECURSO_GUIA_ITEM I "
                                    "ON (I.ID_RECURSO_GUIA_ITEM = D.ID_RECURSO_GUIA_ITEM)")).toString(),
              QStringLiteral("Aceita"));
}

// The glosa code and the justification of every kind of defence are checked
// at the limits of the 4.03.00 message, the only one appeals are written in.
TEST_F(RecursoGlosaTabelas, CodigoEJustificativaNosLimitesDaMensagem)
{
    recurso(5, 1, QStringLiteral("N"), QStringLiteral("2"));
    const int g = guia(5, QStringLiteral("123"));
    // The rows sit on both sides of each limit: 5062 is accepted and 5063 is not, 500 characters
    // pass and 501 do not. The row with 5063 and 499 characters has one error alone, which shows
    // that the two checks do not depend on each other. An empty code gets the short message,
    // without the version.
    const struct {
        const char *codigo;
        int tamanho;
        const char *glosa;          // the code's message: empty when accepted
        const char *justificativa;  // the justification's message
    } casos[] = {
        {"1001", 1, "", ""},
        {"5062", 500, "", ""},
        {"5063", 499, "Tipo de Glosa inválido: 5063 não é código de glosa da versão 4.03.00 do TISS", ""},
        {"5085", 501, "Tipo de Glosa inválido: 5085 não é código de glosa da versão 4.03.00 do TISS",
         "A Justificativa tem 501 caracteres; a mensagem aceita até 500."},
        {"9999", 512, "Tipo de Glosa inválido: 9999 não é código de glosa da versão 4.03.00 do TISS",
         "A Justificativa tem 512 caracteres; a mensagem aceita até 500."},
        {"", 0, "Tipo de Glosa inválido", "A Justificativa é obrigatória"},
    };
    // The three models stand for the three kinds of defence: protocol, whole guide and item. They
    // are left in insert state and are not posted, so the texts are judged by the checks and not
    // by the database.
    TdmRECURSO_DEFESA_PROTOCOLO protocolo;
    protocolo.OpenByPrimaryKey(-1);
    protocolo.DataSet().Append();
    TdmRECURSO_DEFESA_GUIA daGuia;
    daGuia.OpenByPrimaryKey(-1);
    daGuia.DataSet().Append();
    TdmRECURSO_GUIA_ITEM_ODONTO item;
    item.ID_RECURSO_GUIA = g;
    item.OpenByPrimaryKey(-1);
    item.DataSet().Append();
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.codigo) + " / " + std::to_string(c.tamanho));
        // The same code and text go to the three datasets, and the loops below require the same
        // message from each model. The item keeps its defence in a dataset of its own, which is
        // why it is reached through DatasetDefesa.
        for (Dataset *d : {&protocolo.DataSet(), &daGuia.DataSet(), &item.DatasetDefesa()}) {
            d->FieldByName(QStringLiteral("TIPO_GLOSA")).SetAsString(QString::fromLatin1(c.codigo));
            d->FieldByName(QStringLiteral("JUSTIFICATIVA")).SetAsString(QString(c.tamanho, u'j'));
        }
        for (const QString &m : {protocolo.CheckTIPO_GLOSA(), daGuia.CheckTIPO_GLOSA(), item.CheckTIPO_GLOSA()})
            EXPECT_EQ(m, QString::fromUtf8(c.glosa));
        for (const QString &m : {protocolo.CheckJUSTIFICATIVA(), daGuia.CheckJUSTIFICATIVA(), item.CheckJUSTIFICATIVA()})
            EXPECT_EQ(m, QString::fromUtf8(c.justificativa));
    }
}

// The codes offered are the codes of dm_tipoGlosa of the 4.03.00 schema: the
// list holds none that the schema refuses (it lacks eight the schema has, as
// the list always did).
TEST(ListasRecurso, CodigosDeGlosaSaoOsDoEsquema403)
{
    const QStringList esquema = CodigosAceitos(430, QStringLiteral("dm_tipoGlosa"));
    // Stops the test when the schema gave too few codes, since comparing the list with a schema
    // that was not read would prove nothing.
    ASSERT_GT(esquema.size(), 700) << "the 4.03.00 schema is read";
    TdmInternalTipoGlosa lista;
    QStringList naLista;
    Dataset &d = lista.DataSet();
    for (d.First(); !d.Eof(); d.Next()) naLista << d.FieldByName(QStringLiteral("CODIGO")).AsString();
    // The difference is taken both ways: the first list must be empty, because the schema would
    // refuse such a code, while the second must be exactly the eight known codes. A code added to
    // the list or taken from it therefore shows up here.
    QStringList foraDoEsquema, soNoEsquema;
    for (const QString &c : naLista)
        if (!esquema.contains(c)) foraDoEsquema << c;
    // The schema's codes may come with an empty entry, which is no code and is skipped.
    for (const QString &c : esquema)
        if (!c.isEmpty() && !naLista.contains(c)) soNoEsquema << c;
    EXPECT_EQ(foraDoEsquema, QStringList());
    EXPECT_EQ(soNoEsquema, (QStringList{QStringLiteral("1815"), QStringLiteral("1909"), QStringLiteral("2424"), QStringLiteral("2701"),
                                        QStringLiteral("2709"), QStringLiteral("2906"), QStringLiteral("3005"), QStringLiteral("3006")}));
}

// An item stored without its defence is mended on edit: the new defence takes
// the appeal of the item's guide, also when the screen was not told it.
TEST_F(RecursoGlosaTabelas, ItemSemDefesaGanhaADefesaComAChaveDoRecurso)
{
    recurso(5, 1, QStringLiteral("N"), QStringLiteral("2"));
    const int g = guia(5, QStringLiteral("123"));
    // The first round gives the model the appeal's key as a screen would; the second leaves it at
    // 0, so the key can come only from the guide. Both must store 5.
    for (const int recursoDaTela : {5, 0}) {
        SCOPED_TRACE(recursoDaTela);
        // The query at the end has no WHERE, so the defence of the first round has to go together
        // with its item; otherwise the second round could read the older row.
        exec(QStringLiteral("DELETE FROM RECURSO_GUIA_ITEM"));
        const int i = item(g, 2, false);
        TdmRECURSO_GUIA_ITEM m;
        m.ID_RECURSO_GUIA = g;
        m.ID_RECURSO_GLOSA = recursoDaTela;
        m.OpenByPrimaryKey(i);
        // Without this the test could pass on a defence that was there from the start, and would
        // say nothing about mending.
        ASSERT_TRUE(m.DatasetDefesa().IsEmpty());
        m.DataSet().Edit();
        // No row is appended by the test: Edit on an item that has no defence must have opened a
        // new one, ready to be filled.
        m.DatasetDefesa().FieldByName(QStringLiteral("TIPO_GLOSA")).SetAsString(QStringLiteral("1801"));
        m.DatasetDefesa().FieldByName(QStringLiteral("JUSTIFICATIVA")).SetAsString(QStringLiteral("Refeita"));
        m.DataSet().Post();
        EXPECT_EQ(scalar(QStringLiteral("SELECT ID_RECURSO_GLOSA || '/' || ID_RECURSO_GUIA || '/' || ID_RECURSO_GUIA_ITEM || '/' || "
                                        "JUSTIFICATIVA FROM RECURSO_DEFESA"))
                      .toString(),
                  QStringLiteral("5/%1/%2/Refeita").arg(g).arg(i));
    }
}

// What the stored appeal holds beyond what its message takes is refused,
// named: guides under a protocol appeal, protocol defences under an appeal
// of guides or beyond the first, and a dental guide without exactly one
// whole-guide defence.
TEST_F(RecursoGlosaTabelas, OQueAMensagemDeixariaDeForaERecusado)
{
    TdmRECURSO_GLOSA medico;
    TdmRECURSO_GLOSA_ODONTO dental;
    // Opens the appeal anew on each call and returns the protocol's message first and the guides'
    // second, so that rows changed by SQL in between are seen.
    auto abre = [](TdmCUSTOM_RECURSO_GLOSA &m, int id) {
        m.OpenByPrimaryKey(id);
        return std::pair{m.CheckDefesasProtocolo(), m.CheckGuias()};
    };
    recurso(1, 1, QStringLiteral("N"), QStringLiteral("1"));
    defesa(1, QVariant(), QVariant(), QStringLiteral("1001"), QStringLiteral("p"));
    // One protocol defence and no guide is the form a protocol appeal should have, so both
    // messages are empty. The rows added next break both rules at once.
    EXPECT_EQ(abre(medico, 1), (std::pair{QString(), QString()}));
    const int g1 = guia(1, QStringLiteral("555"));
    guia(1, QStringLiteral("556"));
    defesa(1, QVariant(), QVariant(), QStringLiteral("1002"), QStringLiteral("q"));
    // The defence just inserted has the highest key, which the message must name.
    const int segunda = scalar(QStringLiteral("SELECT MAX(ID_RECURSO_DEFESA) FROM RECURSO_DEFESA")).toInt();
    QString protocolo, guias;
    std::tie(protocolo, guias) = abre(medico, 1);
    // Only the second defence, 1002, is named: the first is the one the message takes, so the user
    // is told to delete just what would be left out.
    EXPECT_EQ(protocolo, QStringLiteral("O recurso de protocolo leva uma só defesa: a defesa #%1 (1002) não iria(m) na mensagem; "
                                        "exclua-a(s)")
                             .arg(segunda));
    // The guides are listed by the provider's number, which the user knows, and not by key. The
    // text offers two ways out: deleting them or changing the object of the appeal.
    EXPECT_EQ(guias, QStringLiteral("Recurso de protocolo não leva guias: a(s) guia(s) 555, 556 não iria(m) na mensagem; exclua-a(s) "
                                    "ou escolha o objeto \"2 - Recurso de guia\""));

    // The same rows under an appeal of guides: the protocol defences are the ones left out.
    exec(QStringLiteral("UPDATE RECURSO_GLOSA SET OBJETO_RECURSO = '2' WHERE ID_RECURSO_GLOSA = 1"));
    // Under object 2 the judgement turns round: the guides are now in place and the protocol
    // defences are in excess.
    std::tie(protocolo, guias) = abre(medico, 1);
    EXPECT_TRUE(protocolo.startsWith(QStringLiteral("Recurso de guia não leva defesa do protocolo: a defesa #"))) << protocolo.toStdString();
    EXPECT_TRUE(protocolo.contains(QStringLiteral("#%1 (1002)").arg(segunda)));
    EXPECT_EQ(guias, QString()) << "a medical guide may take several whole-guide reasons";

    // Dental: each guide takes one whole-guide defence, neither none nor two.
    recurso(2, 1, QStringLiteral("S"), QStringLiteral("2"));
    // Guide 700 gets two whole-guide defences and 701 gets none, so one appeal shows both ways of
    // missing the required one.
    const int d1 = guia(2, QStringLiteral("700"));
    const int d2 = guia(2, QStringLiteral("701"));
    defesa(2, d1, QVariant(), QStringLiteral("1301"), QStringLiteral("um"));
    defesa(2, d1, QVariant(), QStringLiteral("1302"), QStringLiteral("dois"));
    const int dentalSegunda = scalar(QStringLiteral("SELECT MAX(ID_RECURSO_DEFESA) FROM RECURSO_DEFESA")).toInt();
    std::tie(protocolo, guias) = abre(dental, 2);
    EXPECT_EQ(protocolo, QString());
    // The messages of the guides are joined by a line break, in the order of the guides. For 700
    // the second defence is named and the first is kept, as with the protocol.
    EXPECT_EQ(guias, QStringLiteral("A guia 700 leva uma só defesa da guia inteira: a defesa #%1 (1302) não iria(m) na mensagem; "
                                    "exclua-a(s)\n"
                                    "A guia 701 não tem Cód. Glosa e Justificativa da guia inteira (aba \"Guia Completa\"), que a "
                                    "mensagem odontológica pede mesmo com itens")
                         .arg(dentalSegunda));
    // The guide's own model reports the same problem, so it can be seen on the guide without
    // opening the whole appeal.
    TdmRECURSO_GUIA_ODONTO guiaDental;
    guiaDental.OpenByPrimaryKey(d2);
    EXPECT_TRUE(guiaDental.CheckDefesaGuia().startsWith(QStringLiteral("A guia 701 não tem Cód. Glosa e Justificativa")));
    defesa(2, d2, QVariant(), QStringLiteral("1301"), QStringLiteral("só"));
    exec(QStringLiteral("DELETE FROM RECURSO_DEFESA WHERE ID_RECURSO_DEFESA = ?"), {dentalSegunda});
    // The guide was opened before its defence was stored and is not opened again. The check passes
    // all the same, so it has to look at the stored defences at each call and not at what was
    // loaded on opening.
    EXPECT_EQ(guiaDental.CheckDefesaGuia(), QString());
    // With 701 given a defence and the second one of 700 deleted, each guide has exactly one.
    EXPECT_EQ(abre(dental, 2), (std::pair{QString(), QString()}));
    (void)g1;
}

TEST_F(RecursoGlosaTabelas, ChecagensDoItem)
{
    recurso(5, 1, QStringLiteral("S"), QStringLiteral("2"));
    const int g = guia(5, QStringLiteral("123"));
    item(g, 2, true, 5);
    TdmRECURSO_GUIA_ITEM medico;
    // The item starts on 2 May 2024, and the dates below are judged against that day.
    medico.OpenByPrimaryKey(scalar(QStringLiteral("SELECT ID_RECURSO_GUIA_ITEM FROM RECURSO_GUIA_ITEM")).toInt());
    medico.DataSet().Edit();
    TField &fim = medico.FieldByName(QStringLiteral("DATA_FIM"));
    fim.Clear();
    EXPECT_EQ(medico.CheckDATA_FIM(), QString());
    // 30 December 1899 is day zero of Delphi's dates. It counts as no end date, like an empty
    // field, and not as an end before the start.
    fim.SetAsDate(QDate(1899, 12, 30));
    EXPECT_EQ(medico.CheckDATA_FIM(), QString());
    // 1 May falls before the start on 2 May and is refused; an end on the same day as the start is
    // a valid period of one day.
    fim.SetAsDate(QDate(2024, 5, 1));
    EXPECT_EQ(medico.CheckDATA_FIM(), QStringLiteral("Período inválido"));
    fim.SetAsDate(QDate(2024, 5, 2));
    EXPECT_EQ(medico.CheckDATA_FIM(), QString());
    medico.FieldByName(QStringLiteral("PROCEDIMENTO_CODIGO")).SetAsString(QStringLiteral("99999999"));
    EXPECT_EQ(medico.CheckPROCEDIMENTO_CODIGO(), QStringLiteral("Procedimento inválido"));
    // A default Currency is zero, which the check treats as not filled in.
    medico.FieldByName(QStringLiteral("VALOR_RECUSADO")).SetAsCurrency(Currency());
    EXPECT_EQ(medico.CheckVALOR_RECUSADO(), QStringLiteral("Valor Recursado é obrigatório"));
    // The unknown procedure and the zero value are dropped here, so the dental model below opens
    // the item as it was stored.
    medico.DataSet().Cancel();

    TdmRECURSO_GUIA_ITEM_ODONTO odonto;
    odonto.OpenByPrimaryKey(scalar(QStringLiteral("SELECT ID_RECURSO_GUIA_ITEM FROM RECURSO_GUIA_ITEM")).toInt());
    odonto.DataSet().Edit();
    TField &face = odonto.FieldByName(QStringLiteral("FACE"));
    // Typed letters are turned into capitals, so "olmvd" is kept as "OLMVD". Five faces together
    // are accepted.
    for (const char *aceita : {"L", "O", "olmvd"}) {
        face.SetText(QString::fromLatin1(aceita));
        EXPECT_EQ(face.AsString(), QString::fromLatin1(aceita).toUpper());
        EXPECT_EQ(odonto.CheckFACE(), QString());
    }
    // Refused input throws and leaves the field alone: it still holds "OLMVD", the last text
    // accepted by the loop above, after each of the three attempts.
    for (const char *recusada : {"X", "C", "OLMVDI"}) {
        SCOPED_TRACE(recusada);
        EXPECT_THROW(face.SetText(QString::fromLatin1(recusada)), EVelmorante);
        EXPECT_EQ(face.AsString(), QStringLiteral("OLMVD"));
    }
    // SetAsString puts in a letter that typing would refuse, as a row stored by other means could
    // hold, and the check has to catch it.
    face.SetAsString(QStringLiteral("C"));
    EXPECT_FALSE(odonto.CheckFACE().isEmpty());
    // The message takes two digits: 99 is the last quantity the field accepts.
    for (const auto &[quantidade, motivo] : std::vector<std::pair<int, QString>>{
             {0, QStringLiteral("Quantidade é obrigatória")},
             {1, QString()},
             {99, QString()},
             {100, QStringLiteral("Quantidade inválida: de 1 a 99")},
             {-1, QStringLiteral("Quantidade inválida: de 1 a 99")}}) {
        // Zero is reported as not filled in, whereas 100 and -1 were filled in and lie outside the
        // range, so they get the other message.
        odonto.FieldByName(QStringLiteral("QUANTIDADE")).SetAsInteger(quantidade);
        EXPECT_EQ(odonto.CheckQUANTIDADE(), motivo) << quantidade;
    }
    odonto.DataSet().Cancel();
}

TEST_F(RecursoGlosaTabelas, ExcluirLevaGuiasItensEDefesas)
{
    recurso(5, 1, QStringLiteral("N"), QStringLiteral("2"));
    recurso(6, 1, QStringLiteral("N"), QStringLiteral("2"));
    defesa(5, QVariant(), QVariant(), QStringLiteral("1001"), QStringLiteral("p"));
    // Appeal 5 ends up with four defences (one of the protocol, one of the guide, two of the
    // items) and appeal 6 with three, as it has none of the protocol. Both have one guide with two
    // items, so what is left after deleting 5 can be told by the counts.
    for (const int r : {5, 6}) {
        const int g = guia(r, QStringLiteral("1"));
        defesa(r, g, QVariant(), QStringLiteral("1301"), QStringLiteral("g"));
        item(g, 1, true, r);
        item(g, 2, true, r);
    }
    TdmRECURSO_GLOSA m;
    m.OpenByPrimaryKey(5);
    // Of the four defences of appeal 5, this dataset shows the whole-guide one alone: those of the
    // protocol and of the items are left out.
    EXPECT_EQ(m.DatasetDefesaGuia().RecordCount(), 1);
    m.Excluir();
    // From 2 appeals, 2 guides, 4 items and 7 defences, the rows of appeal 6 remain: 1, 1, 2 and
    // 3. A higher number would mean rows left behind, a lower one that the delete reached into the
    // other appeal.
    EXPECT_EQ(contar(QStringLiteral("RECURSO_GLOSA")), 1);
    EXPECT_EQ(contar(QStringLiteral("RECURSO_GUIA")), 1);
    EXPECT_EQ(contar(QStringLiteral("RECURSO_GUIA_ITEM")), 2);
    EXPECT_EQ(contar(QStringLiteral("RECURSO_DEFESA")), 3);
    TdmRECURSO_GUIA g;
    g.OpenByPrimaryKey(scalar(QStringLiteral("SELECT ID_RECURSO_GUIA FROM RECURSO_GUIA")).toInt());
    EXPECT_EQ(g.DatasetDefesaGuia().RecordCount(), 1);
    // Seven characters are the four digits of the code and the separator, enough to show that the
    // description was found without fixing its wording.
    EXPECT_EQ(g.DatasetDefesaGuia().FieldByName(QStringLiteral("DESC_GLOSA")).DisplayText().left(7), QStringLiteral("1301 - "));
    // The check is an ASSERT because the field read below needs a row. The description is not
    // stored in the item; it comes from the procedure 22/10101012 registered in SetUp.
    ASSERT_EQ(g.DatasetDefesaItensGuia().RecordCount(), 2);
    EXPECT_EQ(g.DatasetDefesaItensGuia().FieldByName(QStringLiteral("DESC_PROCEDIMENTO")).AsString(), QStringLiteral("CONSULTA EM CONSULTÓRIO"));
    // Deleting a guide goes downwards only: its items and defences go, while the appeal it belongs
    // to stays.
    g.Excluir();
    EXPECT_EQ(contar(QStringLiteral("RECURSO_GLOSA")), 1);
    // Counts cannot be negative, so a sum of 0 means that each of the three tables is empty.
    EXPECT_EQ(contar(QStringLiteral("RECURSO_GUIA")) + contar(QStringLiteral("RECURSO_GUIA_ITEM")) + contar(QStringLiteral("RECURSO_DEFESA")), 0);
}

TEST_F(RecursoGlosaTabelas, CarregaORecursoNoModeloEEscreveValido)
{
    recurso(5, 1, QStringLiteral("N"), QStringLiteral("2"));
    const int g = guia(5, QStringLiteral("123"));
    // The days are stored out of order on purpose, to show that the items are loaded in the order
    // they were stored and not by date.
    for (const int dia : {3, 1, 2}) item(g, dia, true, 5);
    // The second guide has no items but two whole-guide defences, which the medical message may
    // carry.
    const int g2 = guia(5, QStringLiteral("124"));
    defesa(5, g2, QVariant(), QStringLiteral("1301"), QStringLiteral("primeira"));
    defesa(5, g2, QVariant(), QStringLiteral("1302"), QStringLiteral("segunda"));

    TRecursoGlosaXml msg;
    TRecursoGlosaMapper mapper(TDatasetRecursoGlosaFactory::NewDataset(QStringLiteral("RAVENDILO")));
    // The mapper is told which model to fill before Load. That model is the message's own data, so
    // what is loaded is what AsXML writes, with no copying in between.
    mapper.setContext(msg.Dados());
    mapper.Load(5);
    const TRecursoGlosa &r = msg.Dados();
    EXPECT_EQ(r.Protocolo, 5);
    // The registered code is the text 001234 and the model holds a number, so the leading zeros
    // are gone; lot and protocol are turned into numbers likewise.
    EXPECT_EQ(r.Operadora.RegistroANS, 1234);
    // The code is not in the appeal: it comes from the link between contratado 7 and operadora 1
    // stored in SetUp.
    EXPECT_EQ(r.Contratado.CodigoOperadora, QStringLiteral("4068"));
    EXPECT_EQ(r.NumeroLote, 77);
    EXPECT_EQ(r.NumeroProtocolo, 1234);
    ASSERT_EQ(r.Guias.Count(), 2);
    const TGuiaRecursoGlosa &a = *r.Guias.Items(0);
    ASSERT_EQ(a.ItensGuiaRecurso.Count(), 3);
    // Sequencia is numbered from 1 in loading order. The item of day 3 was stored first and so
    // gets number 1.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(a.ItensGuiaRecurso.Items(i)->Sequencia, i + 1);
    EXPECT_EQ(a.ItensGuiaRecurso.Items(0)->DataInicio, QDate(2024, 5, 3));
    EXPECT_EQ(a.ItensGuiaRecurso.Items(0)->Glosa.Justificativa, QStringLiteral("Item & <3>"));
    // The defences of the items hang on the items. Were they also gathered on the guide, this
    // would be 3 and the message would repeat them.
    EXPECT_EQ(a.Glosas.Count(), 0);
    EXPECT_EQ(r.Guias.Items(1)->Glosas.Count(), 2);
    // The loaded appeal is written and valid.
    msg.Context.FVersao = 430;
    // The test only needs the text, so the message is told not to advance the sequence.
    msg.IncrementaSequencial = false;
    msg.Origem.CodigoNaOperadora = QStringLiteral("4068");
    const QString xml = msg.AsXML();
    SalvarMensagemDoTeste(xml);
    // An empty text means that the schema found no error. The message carries "Saúde & Vida",
    // "Maria & João" and "Item & <3>" in its source rows, so texts used by the writer must come
    // out escaped.
    EXPECT_EQ(ErrosXSD(xml, VersaoTISSArquivo(430)), QString());

    // The dental reader takes every defence stored: its message, which carries one, refuses the second.
    TRecursoGlosa d;
    // The dental mapper reads the same appeal although it is stored as medical; the kind is chosen
    // by the caller through the mapper's class.
    TRecursoGlosaOdontoMapper dental(TDatasetRecursoGlosaFactory::NewDataset(QStringLiteral("RAVENDILO")));
    dental.setContext(d);
    dental.Load(5);
    ASSERT_EQ(d.Guias.Count(), 2);
    ASSERT_EQ(d.Guias.Items(1)->Glosas.Count(), 2);
    // The defences keep the order in which they were stored, so "primeira" is the one at the
    // front.
    EXPECT_EQ(d.Guias.Items(1)->Glosas.First()->Justificativa, QStringLiteral("primeira"));
    EXPECT_FALSE(d.Guias.Items(0)->ItensGuiaRecurso.First()->RecursoAcatado);
    EXPECT_EQ(d.Guias.Items(0)->ItensGuiaRecurso.First()->Face, QStringLiteral("OL"));
    // An unknown name gives no dataset and throws nothing, so a caller has to test for null before
    // passing the result on.
    EXPECT_EQ(TDatasetRecursoGlosaFactory::NewDataset(QStringLiteral("OUTRO")), nullptr);
}

TEST_F(RecursoGlosaTabelas, CargasQueFalhamOuFicamVazias)
{
    // A protocol appeal: no guides; without its defence the reason stays empty.
    recurso(5, 1, QStringLiteral("N"), QStringLiteral("1"));
    TRecursoGlosa r;
    TRecursoGlosaMapper m(TDatasetRecursoGlosaFactory::NewDataset(QStringLiteral("RAVENDILO")));
    m.setContext(r);
    // A protocol appeal without a defence loads without an error; finding out that the reason is
    // empty is left to later steps.
    m.Load(5);
    EXPECT_EQ(r.Guias.Count(), 0);
    EXPECT_TRUE(r.GlosaProtocolo.Codigo.isEmpty());
    defesa(5, QVariant(), QVariant(), QStringLiteral("1001"), QStringLiteral("p"));
    // The same mapper loads a second time into the same model and picks up the defence stored
    // meanwhile, so nothing from the first load may be kept.
    m.Load(5);
    EXPECT_EQ(r.GlosaProtocolo.Codigo, QStringLiteral("1001"));

    // Turns the outcome of a load into text: the message of the error, or an empty text when the
    // load succeeds. An exception of another type is not caught and fails the test.
    auto mensagem = [&](int id) {
        try {
            m.Load(id);
        } catch (const EVelmorante &e) {
            return e.message();
        }
        return QString();
    };
    // No appeal has the key 99, and this is reported as an empty file instead of leaving an empty
    // model behind.
    EXPECT_EQ(mensagem(99), QStringLiteral("O arquivo de recurso de glosa está vazio"));
    recurso(6, 1, QStringLiteral("N"), QStringLiteral("2"));
    // The guide and its item exist, but the item has no defence. That is enough for the read of
    // the items to be reported as empty.
    item(guia(6, QStringLiteral("9")), 1, false);
    EXPECT_TRUE(mensagem(6).startsWith(QStringLiteral("O arquivo de recurso dos itens de guia está vazio"))) << mensagem(6).toStdString();
    // The lot is a text column and takes "12a", while the model holds a number. The load stops and
    // quotes the text, so the user can find it; a silent 0 would end up in the message.
    recurso(7, 1, QStringLiteral("N"), QStringLiteral("1"), QStringLiteral("12a"));
    EXPECT_EQ(mensagem(7), QStringLiteral("O número do lote \"12a\" do recurso de glosa não é um número inteiro"));
}

TEST(ListasRecurso, CodigosDeGlosaEObjetos)
{
    TdmInternalTipoGlosa lista;
    Dataset &d = lista.DataSet();
    EXPECT_EQ(d.RecordCount(), 760);
    d.First();
    EXPECT_EQ(d.FieldByName(QStringLiteral("CODIGO")).AsString(), QStringLiteral("1001"));
    EXPECT_EQ(d.FieldByName(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("1001 - NÚMERO DA CARTEIRA INVÁLIDO"));
    // Each code must be greater than the one before, which proves both the order and that no code
    // is repeated. The first is compared with an empty text, and after the loop the variable holds
    // the last code.
    QString anterior;
    int semTexto = 0;
    for (; !d.Eof(); d.Next()) {
        const QString c = d.FieldByName(QStringLiteral("CODIGO")).AsString();
        EXPECT_GT(c, anterior);
        anterior = c;
        const QString t = d.FieldByName(QStringLiteral("DESCRICAO")).AsString();
        EXPECT_LE(t.size(), 200);
        // A code without a text of its own is described by the code alone, as 1003 is below; the
        // others read "code - text". The 298 counted here fixes how many have no text.
        if (t == c) ++semTexto;
        else EXPECT_TRUE(t.startsWith(c + QStringLiteral(" - "))) << t.toStdString();
    }
    EXPECT_EQ(anterior, QStringLiteral("5062"));
    EXPECT_EQ(semTexto, 298);
    // The schema has 1815 but the list does not, and the list is what Contem goes by.
    EXPECT_FALSE(lista.Contem(QStringLiteral("1815")));
    EXPECT_EQ(lista.Descricao(QStringLiteral("1003")), QStringLiteral("1003"));
    // An empty description means that the code is unknown, which sets it apart from a known code
    // without a text, whose description is the code.
    EXPECT_EQ(lista.Descricao(QStringLiteral("5085")), QString());
    EXPECT_FALSE(lista.Contem(QStringLiteral("5063")));
    // Opening by a code outside the list gives a dataset without rows, and no exception.
    lista.OpenByCodigo(QStringLiteral("1815"));
    EXPECT_TRUE(lista.DataSet().Eof());

    TdmInternalObjetoRecurso objetos;
    // Each entry pairs the value stored in OBJETO_RECURSO with the text shown, and the order is
    // part of the comparison.
    EXPECT_EQ(objetos.ItensCombo(), (QList<TItemCombo>{{QStringLiteral("1"), QStringLiteral("1 - Recurso de protocolo")},
                                                      {QStringLiteral("2"), QStringLiteral("2 - Recurso de guia")}}));
}

// A stored appeal whose message would leave out a stored defence or guide, or
// carry what its screens refuse, is refused on the roads of the list (print,
// check, send) before it is numbered: no number drawn, no file written.
TEST_F(RecursoGlosaTabelas, RecursoGravadoQueAMensagemNaoLevaInteiroERecusadoAntesDoNumero)
{
    // One case is one way a stored appeal can be unfit for its message: montar stores it under the
    // id it is given, and motivo is the part of the error that must name the problem.
    struct TCaso {
        const char *caso;
        bool odonto;
        std::function<void(int)> montar;   // the appeal's id
        QString motivo;
    };
    const TCaso casos[] = {
        {"protocol appeal with a stored guide", false,
         [&](int id) {
             // The appeal has the one defence its message needs, so the stored guide is the sole
             // reason for refusing it. The other cases are built likewise, around a single
             // problem.
             recurso(id, 1, QStringLiteral("N"), QStringLiteral("1"));
             defesa(id, QVariant(), QVariant(), QStringLiteral("1001"), QStringLiteral("p"));
             guia(id, QStringLiteral("555"));
         },
         QStringLiteral("o recurso é do protocolo, mas tem 1 guia(s) gravada(s) (a primeira, guia 555), que a mensagem do protocolo não leva")},
        {"protocol appeal with two defences", false,
         [&](int id) {
             recurso(id, 1, QStringLiteral("N"), QStringLiteral("1"));
             defesa(id, QVariant(), QVariant(), QStringLiteral("1001"), QStringLiteral("p"));
             defesa(id, QVariant(), QVariant(), QStringLiteral("1002"), QStringLiteral("q"));
         },
         QStringLiteral("o protocolo tem 2 defesas gravadas, e a mensagem leva uma só (campo \"Cód. Glosa:\")")},
        {"guide appeal with a protocol defence", false,
         [&](int id) {
             recurso(id, 1, QStringLiteral("N"), QStringLiteral("2"));
             defesa(id, QVariant(), QVariant(), QStringLiteral("1001"), QStringLiteral("p"));
             const int g = guia(id, QStringLiteral("555"));
             // The guide gets a defence of its own, so that the error cannot come from a guide
             // without a reason.
             defesa(id, g, QVariant(), QStringLiteral("1301"), QStringLiteral("g"));
         },
         QStringLiteral("o recurso é de guias, mas tem defesa do protocolo gravada (código de glosa \"1001\")")},
        {"dental guide with two whole-guide defences", true,
         [&](int id) {
             recurso(id, 1, QStringLiteral("S"), QStringLiteral("2"));
             const int g = guia(id, QStringLiteral("700"));
             defesa(id, g, QVariant(), QStringLiteral("1301"), QStringLiteral("um"));
             defesa(id, g, QVariant(), QStringLiteral("1302"), QStringLiteral("dois"));
             item(g, 1, true, id);
         },
         QStringLiteral("a guia 700 tem 2 defesas da guia inteira gravadas, e a mensagem odontológica leva uma só")},
        {"item with two defences", false,
         [&](int id) {
             recurso(id, 1, QStringLiteral("N"), QStringLiteral("2"));
             const int g = guia(id, QStringLiteral("555"));
             // The call to item already stores the defence 1801; the 1802 added next makes two for
             // one item.
             const int i = item(g, 1, true, id);
             defesa(id, g, i, QStringLiteral("1802"), QStringLiteral("segunda"));
         },
         QStringLiteral("o item 1 da guia 555 tem 2 defesas gravadas, e a mensagem leva uma por item")},
        {"dental quantity 0", true,
         [&](int id) {
             recurso(id, 1, QStringLiteral("S"), QStringLiteral("2"));
             const int g = guia(id, QStringLiteral("700"));
             defesa(id, g, QVariant(), QStringLiteral("1301"), QStringLiteral("um"));
             // The item is stored by the call inside the argument list, so it exists by the time
             // the UPDATE runs on the key it returned. The screen would refuse a quantity of 0,
             // hence the SQL.
             exec(QStringLiteral("UPDATE RECURSO_GUIA_ITEM SET QUANTIDADE = 0 WHERE ID_RECURSO_GUIA_ITEM = ?"), {item(g, 1, true, id)});
         },
         QStringLiteral("a quantidade 0 do item 1 da guia 700 não é de 1 a 99 (campo \"Quantidade:\")")},
        {"period ending before it starts", false,
         [&](int id) {
             recurso(id, 1, QStringLiteral("N"), QStringLiteral("2"));
             const int g = guia(id, QStringLiteral("555"));
             // The item was stored with day 1, so it starts on 1 May and an end on 30 April comes
             // one day too early. The error writes both dates in the Brazilian form.
             exec(QStringLiteral("UPDATE RECURSO_GUIA_ITEM SET DATA_FIM = '2024-04-30' WHERE ID_RECURSO_GUIA_ITEM = ?"),
                  {item(g, 1, true, id)});
         },
         QStringLiteral("o período do item 1 da guia 555 termina (30/04/2024) antes de começar (01/05/2024)")},
        {"negative value", false,
         [&](int id) {
             recurso(id, 1, QStringLiteral("N"), QStringLiteral("2"));
             const int g = guia(id, QStringLiteral("555"));
             // The helper stores 60.25; the sign is turned afterwards. The error shows the value
             // with a decimal comma.
             exec(QStringLiteral("UPDATE RECURSO_GUIA_ITEM SET VALOR_RECUSADO = -60.25 WHERE ID_RECURSO_GUIA_ITEM = ?"),
                  {item(g, 1, true, id)});
         },
         QStringLiteral("o valor recursado -60,25 do item 1 da guia 555 é negativo (campo \"Valor Recursado:\")")},
    };
    // A known starting value lets the test see at the end whether a number was drawn.
    GetConfig().Conexao().executeImmediate(QStringLiteral("SET GENERATOR GEN_LOTE_SEQUENCIA_TRANSMISSAO TO 300"));
    int id = 20;
    for (const TCaso &c : casos) {
        SCOPED_TRACE(c.caso);
        c.montar(++id);
        // Each stored appeal goes down both roads: first the text for print and check, then the
        // sending. New message and mapper objects are made each time, so the first attempt leaves
        // nothing to the second.
        for (const bool enviar : {false, true}) {
            std::unique_ptr<TCustomRecursoGlosaXml> msg;
            std::unique_ptr<TCustomRecursoGlosaMapper> mapper;
            if (c.odonto) {
                msg = std::make_unique<TRecursoGlosaOdontoXml>();
                mapper = std::make_unique<TRecursoGlosaOdontoMapper>(TDatasetRecursoGlosaFactory::NewDataset(QStringLiteral("RAVENDILO")));
            } else {
                msg = std::make_unique<TRecursoGlosaXml>();
                mapper = std::make_unique<TRecursoGlosaMapper>(TDatasetRecursoGlosaFactory::NewDataset(QStringLiteral("RAVENDILO")));
            }
            mapper->setContext(msg->Dados());
            // Load stands outside the try, so an exception here fails the test: these appeals can
            // be read, and it is the writing that must refuse them.
            mapper->Load(id);
            msg->Context.FVersao = 430;
            // Sending would advance the sequence, which is why the generator is worth checking
            // afterwards.
            msg->IncrementaSequencial = enviar;
            msg->Origem.CodigoNaOperadora = QStringLiteral("4068");
            msg->Destino.RegistroANS = 1234;
            try {
                if (enviar) msg->Enviar();
                else msg->AsXML();   // the print's and the check's text
                // Reached only when no exception was thrown, that is, when the message was written
                // after all.
                ADD_FAILURE() << "written";
            } catch (const EVelmorante &e) {
                // The error begins with the appeal's number as the user sees it: the first case
                // has id 21 and is named 000000021.
                EXPECT_TRUE(e.message().startsWith(QStringLiteral("Não foi possível gerar o recurso de glosa %1: ")
                                                       .arg(QString::number(id).rightJustified(9, u'0'))))
                    << e.message().toStdString();
                EXPECT_TRUE(e.message().contains(c.motivo, Qt::CaseInsensitive)) << e.message().toStdString();
            }
        }
        // GEN_ID with a step of 0 reads the generator without moving it. Firebird does not undo a
        // draw on rollback, so a number taken and then given up would still show here as 301.
        EXPECT_EQ(scalar(QStringLiteral("SELECT GEN_ID(GEN_LOTE_SEQUENCIA_TRANSMISSAO, 0) FROM RDB$DATABASE")).toLongLong(), 300);
        // The folder for the insurer 001234 must not exist either, so the refusal came before
        // anything was put on disk there.
        EXPECT_FALSE(QDir(folder.path()).exists(QStringLiteral("TRANSMISSAO/001234")));
    }
}
