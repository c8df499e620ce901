// Every guide, request and annex type in three versions: the complete record
// gives a valid message; each value the message requires, taken away in
// turn, stops the guide with its number and the field named, and never
// gives a message.
#include "SolicitacoesFixture.h"

#include <QSet>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs the export over a table of record types, each with a builder for a complete record and a
// list of single removals. For each version and type, limpar resets the database, the builder
// stores a fresh guide, a removal spoils one value, and mensagemDaGuia must then either throw or
// return a message that passes the schema. The table is rebuilt by tipos(), whose closures work on
// the fixture that made them. A second, parameterised test reuses the same builders but finds the
// values to empty by reading the stored rows.
struct Retirada {
    // Label for the failure trace; nothing is looked up by it.
    const char *nome;
    std::function<void(int)> retirar;   // on the guide's id
    // Compared as the start of the text after "falta", so it may stop early where the rest varies,
    // as in "no anexo Q-", which the annex number completes.
    const char *falta;                  // what the stop names
    int desde = 0;                      // versions where the value is required
    // Both limits are inclusive. Of the versions 320, 350 and 430, an upper limit of 330 leaves
    // just 320, and a lower limit of 430 leaves just 430.
    int ate = 999;
};

struct Tipo {
    // A label for traces and saved messages, not always a stored guide type: "A com quimioterapia"
    // is a guide built by guiaA with an annex added.
    const char *tipo;
    std::function<int(int, int)> montar;   // (id, version) -> guide id
    QList<Retirada> retiradas;
};

} // namespace

class DadosObrigatorios : public SolicitacoesTest {
protected:
    // Back to the fixture's registers, with no guide.
    void limpar()
    {
        // The order runs from detail to master: annex items before annexes, teams before items,
        // and guides before the lots they belong to.
        for (const char *t : {"GUIA_I_ANEXO_QUI", "GUIA_ANEXO_QUI", "GUIA_I_ANEXO_RAD", "GUIA_ANEXO_RAD", "GUIA_I_ANEXO_OPME",
                              "GUIA_ANEXO_OPME", "ANEXO_SITUACAO_CLINICA", "GUIA_DECLARACOES", "GUIA_ITEM_EQUIPE", "GUIA_ITEM",
                              "GUIA", "LOTE"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // Some removals change shared registers instead of the guide, and deleting guides does not
        // undo that. These calls put back the CNES, the CPF and the contratado's code at the
        // insurer. A new removal that touches another register has to be undone here too, or it
        // leaks into the cases after it.
        exec(QStringLiteral("UPDATE CONTRATADO SET NUMERO_CNES = '1234567' WHERE ID_CONTRATADO = 7"));
        exec(QStringLiteral("UPDATE PRESTADOR_EXECUTANTE SET CPF = '11122233396' WHERE ID_PRESTADOR_EXECUTANTE = 4"));
        contratadoComCodigo();
    }

    void sql(const QString &texto, int id) { exec(texto, {id}); }
    // Turns a SET clause into a removal to be run later, once the guide exists. The closure keeps
    // the bare pointer, so the argument must outlive it, as a string literal does.
    std::function<void(int)> naGuia(const char *atribuicao)
    {
        // The assignment is pasted into the statement as text, which allows NULL as well as a
        // wrong value such as ACIDENTE = '7'. The guide's id is bound as a parameter.
        return [this, atribuicao](int id) { sql(QStringLiteral("UPDATE GUIA SET %1 WHERE ID_GUIA = ?").arg(QLatin1String(atribuicao)), id); };
    }
    std::function<void(int)> semCNES()
    {
        // The CNES belongs to contratado 7 and not to the guide, so the id is ignored and the
        // change stays until limpar runs.
        return [this](int) { exec(QStringLiteral("UPDATE CONTRATADO SET NUMERO_CNES = NULL WHERE ID_CONTRATADO = 7")); };
    }
    std::function<void(int)> itemForaDaTabela()
    {
        return [this](int id) {
            // The item stays in place with a code the procedure table is expected not to have.
            // Only sequence 1 is changed, which is why the expected texts name item 1.
            sql(QStringLiteral("UPDATE GUIA_ITEM SET PROCEDIMENTO_CODIGO = '99999999' WHERE ID_GUIA = ? AND SEQUENCIA = 1"), id);
        };
    }

    QList<Tipo> tipos()
    {
        // Takes the items away altogether, unlike itemForaDaTabela, which leaves an item whose
        // code cannot be found.
        const auto semItens = [this](int id) { sql(QStringLiteral("DELETE FROM GUIA_ITEM WHERE ID_GUIA = ?"), id); };
        return {
            {"CS", [this](int id, int v) { guiaCS(id, 0, v, QStringLiteral("CS-%1").arg(id)); return id; },
             {{"indicador de acidente", naGuia("ACIDENTE = NULL"), "o indicador de acidente"},
              {"acidente fora do domínio", naGuia("ACIDENTE = '7'"), "o indicador de acidente (\"7\" não é um dos valores 0, 1, 2, 9)"},
              {"procedimento", semItens, "o procedimento da consulta"},
              {"procedimento fora da tabela", itemForaDaTabela(), "a tabela do procedimento do item 1"},
              {"profissional executante", naGuia("ID_PROFISSIONAL_EXEC = NULL"), "o conselho profissional do profissional executante"},
              {"CNES", semCNES(), "o CNES do contratado executante"},
              {"tipo de consulta", naGuia("TIPO_CONSULTA = NULL"), "o tipo de consulta"},
              {"data", naGuia("DATAINI_ATENDIMENTO = NULL"), "a data do atendimento"}}},
            {"SP", [this](int id, int v) { guiaSP(id, 0, v, QStringLiteral("SP-%1").arg(id)); return id; },
             {{"indicador de acidente", naGuia("ACIDENTE = NULL"), "o indicador de acidente"},
              {"caráter", naGuia("CARATER_ATENDIMENTO = NULL"), "o caráter do atendimento"},
              {"caráter fora do domínio", naGuia("CARATER_ATENDIMENTO = 'U'"), "o caráter do atendimento (\"U\" não é"},
              {"profissional solicitante", naGuia("ID_PROFISSIONAL_SOLIC = NULL"), "o conselho profissional do profissional solicitante"},
              {"contratado solicitante", naGuia("ID_CONTRATADO_SOLIC = NULL"),
               "o código na operadora, o CPF ou o CNPJ do contratado solicitante"},
              {"CNES", semCNES(), "o CNES do contratado executante"},
              {"membro sem código nem CPF",
               [this](int) { exec(QStringLiteral("UPDATE PRESTADOR_EXECUTANTE SET CPF = NULL WHERE ID_PRESTADOR_EXECUTANTE = 4")); },
               "o código na operadora ou o CPF de Dr. Caio Pereira, da equipe do item 1"},
              {"tipo de atendimento", naGuia("TIPO_ATENDIMENTO = NULL"), "o tipo de atendimento"},
              {"procedimento fora da tabela", itemForaDaTabela(), "a tabela do procedimento do item 1"}}},
            {"RI", [this](int id, int v) { guiaRI(id, 0, v, QStringLiteral("RI-%1").arg(id)); return id; },
             {{"indicador de acidente", naGuia("ACIDENTE = NULL"), "o indicador de acidente"},
              {"caráter", naGuia("CARATER_ATENDIMENTO = NULL"), "o caráter do atendimento"},
              {"tipo de faturamento", naGuia("TIPO_FATURAMENTO = NULL"), "o tipo de faturamento"},
              {"tipo de internação", naGuia("TIPO_INTERNACAO = NULL"), "o tipo de internação"},
              {"tipo de internação fora do domínio", naGuia("TIPO_INTERNACAO = 7"),
               "o tipo de internação (\"7\" não é um dos valores 1, 2, 3, 4, 5)"},
              {"regime de internação", naGuia("REGIME_INTERNACAO = NULL"), "o regime de internação"},
              {"motivo de encerramento", naGuia("TIPO_SAIDA = NULL"), "o motivo de encerramento"},
              {"CNES", semCNES(), "o CNES do contratado executante"},
              {"senha", naGuia("SENHA_AUTORIZACAO = NULL"), "a senha de autorização"},
              {"membro sem código nem CPF",
               [this](int) { exec(QStringLiteral("UPDATE PRESTADOR_EXECUTANTE SET CPF = NULL WHERE ID_PRESTADOR_EXECUTANTE = 4")); },
               "o código na operadora ou o CPF de Dr. Caio Pereira, da equipe do item 1"}}},
            {"HI", [this](int id, int v) { guiaHI(id, 0, v, QStringLiteral("HI-%1").arg(id)); return id; },
             {{"caráter", naGuia("CARATER_ATENDIMENTO = NULL"), "o caráter do atendimento", 430},
              {"local de atendimento", naGuia("ID_LOCAL_ATEND = NULL"), "o código na operadora ou o CNPJ do local de atendimento"},
              {"código do contratado",
               [this](int) { exec(QStringLiteral("DELETE FROM CONTRATADO_OPERADORA WHERE ID_CONTRATADO = 7")); },
               "o código do contratado executante na operadora"},
              {"data de emissão", naGuia("DATA_EMISSAO = NULL"), "a data de emissão da guia"}}},
            {"OD", [this](int id, int v) { guiaOD(id, 0, v, QStringLiteral("OD-%1").arg(id)); return id; },
             {{"segundo profissional executante", naGuia("ID_PROFISSIONAL_EXEC = NULL"), "o CBO-S do profissional executante"},
              {"CNES", semCNES(), "o CNES do contratado executante"},
              {"tipo de faturamento", naGuia("TIPO_FATURAMENTO = NULL"), "o tipo de faturamento"},
              {"dentes do anexo", [this](int id) { sql(QStringLiteral("DELETE FROM ANEXO_SITUACAO_CLINICA WHERE ID_GUIA = ?"), id); },
               "a situação clínica de um dente no anexo SI-OD-"}}},
            {"A", [this](int id, int v) { return guiaA(id, v, QStringLiteral("A-%1").arg(id)); },
             {{"caráter", naGuia("CARATER_ATENDIMENTO = NULL"), "o caráter do atendimento"},
              {"caráter fora do domínio", naGuia("CARATER_ATENDIMENTO = 'E'"), "o caráter do atendimento (\"E\" não é"},
              {"procedimento fora da tabela", itemForaDaTabela(), "o procedimento do item 1 na tabela de procedimentos"},
              {"profissional solicitante", naGuia("ID_PROFISSIONAL_SOLIC = NULL"),
               "o conselho, a UF e o CBO-S do profissional solicitante"},
              {"data da solicitação", naGuia("DATA_SOLICITACAO = NULL"), "a data da solicitação"}}},
            {"SI", [this](int id, int v) { return guiaSI(id, v, QStringLiteral("SI-%1").arg(id)); },
             {{"caráter", naGuia("CARATER_ATENDIMENTO = NULL"), "o caráter do atendimento"},
              {"tipo de internação fora do domínio", naGuia("TIPO_INTERNACAO = 9"),
               "o tipo de internação (\"9\" não é um dos valores 1, 2, 3, 4, 5)"},
              {"regime de internação", naGuia("REGIME_INTERNACAO = NULL"), "o regime de internação"},
              {"indicador de acidente", naGuia("ACIDENTE = NULL"), "o indicador de acidente"},
              {"procedimento fora da tabela", itemForaDaTabela(), "o procedimento do item 1 na tabela de procedimentos"}}},
            {"SPR", [this](int id, int v) { return guiaSPR(id, v, QStringLiteral("SPR-%1").arg(id), 1); },
             {{"guia de internação", naGuia("NRO_GUIA_ORIGEM = NULL"), "o número da guia de internação"},
              {"procedimento fora da tabela", itemForaDaTabela(), "o procedimento do item 1 na tabela de procedimentos"}}},
            {"SO", [this](int id, int v) { return guiaSO(id, v, QStringLiteral("SO-%1").arg(id)); },
             {{"profissional executante", naGuia("ID_PROFISSIONAL_EXEC = NULL"), "o CBO-S do profissional executante"},
              {"CNES", semCNES(), "o CNES do contratado executante"}}},
            {"A com quimioterapia",
             [this](int id, int v) {
                 guiaA(id, v, QStringLiteral("A-%1").arg(id));
                 // The annex is stored under the guide's own id, so removals that receive that id
                 // can find it through CODIGO.
                 anexoQUI(id, QStringLiteral("Q-%1").arg(id), 2);
                 return id;
             },
             {{"tipo de quimioterapia",
               [this](int id) { sql(QStringLiteral("UPDATE GUIA_ANEXO_QUI SET DIAG_TIPO_QUIMIO = NULL WHERE CODIGO = ?"), id); },
               "o tipo de quimioterapia no anexo Q-"},
              {"droga fora da tabela",
               [this](int id) {
                   // The second item is the one changed, so the stop must name the item at fault
                   // and not simply the first one.
                   sql(QStringLiteral("UPDATE GUIA_I_ANEXO_QUI SET CB_CODIGO = '90199999' WHERE CODIGO = ? AND SEQUENCIA = 2"), id);
               },
               "na tabela de procedimentos o código 90199999 (tabela 20) do item 2 no anexo Q-"}}},
            {"A com radioterapia",
             [this](int id, int v) {
                 guiaA(id, v, QStringLiteral("A-%1").arg(id));
                 anexoRAD(id, QStringLiteral("R-%1").arg(id), 2);
                 return id;
             },
             {{"início previsto",
               [this](int id) { sql(QStringLiteral("UPDATE GUIA_ANEXO_RAD SET RAD_DATA_INICIO = NULL WHERE CODIGO = ?"), id); },
               "a data prevista do início no anexo R-"},
              {"data do procedimento complementar",
               [this](int id) { sql(QStringLiteral("UPDATE GUIA_I_ANEXO_RAD SET DATA = NULL WHERE CODIGO = ? AND SEQUENCIA = 1"), id); },
               "a data do procedimento complementar 1 no anexo R-", 0, 330},
              {"procedimento fora da tabela",
               [this](int id) {
                   // This case ends at version 330. In 350 and 430 the same unknown code must not
                   // stop the guide, and the message still has to be valid.
                   sql(QStringLiteral("UPDATE GUIA_I_ANEXO_RAD SET CB_CODIGO = '41009999' WHERE CODIGO = ? AND SEQUENCIA = 1"), id);
               },
               "na tabela de procedimentos o código 41009999 (tabela 22) do item 1 no anexo R-", 0, 330}}},
            {"SPR com OPME",
             [this](int id, int v) {
                 guiaSPR(id, v, QStringLiteral("SPR-%1").arg(id));
                 // The OPME annex and its items are found by ID_GUIA, where the other two annex
                 // kinds use CODIGO.
                 anexoOPME(id, QStringLiteral("O-%1").arg(id), 2);
                 return id;
             },
             {{"justificativa",
               [this](int id) { sql(QStringLiteral("UPDATE GUIA_ANEXO_OPME SET JUSTIFICATIVA = NULL WHERE ID_GUIA = ?"), id); },
               "a justificativa técnica no anexo O-"},
              {"material fora da tabela",
               [this](int id) {
                   sql(QStringLiteral("UPDATE GUIA_I_ANEXO_OPME SET CB_CODIGO = '70199999' WHERE ID_GUIA = ? AND SEQUENCIA = 1"), id);
               },
               "na tabela de procedimentos o código 70199999 (tabela 19) do item 1 no anexo O-"}}},
        };
    }
};

TEST_F(DadosObrigatorios, RegistroCompletoValidaECadaValorRetiradoParaAGuiaENomeiaOCampo)
{
    // The id grows through all versions and types. For CS in 320 the complete record takes id 1
    // and the first removal id 2, built as CS-2, so a stop that names a guide from an earlier case
    // does not pass.
    int id = 1;
    for (const int versao : {320, 350, 430}) {
        for (const Tipo &t : tipos()) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(t.tipo)).arg(versao).toStdString());
            limpar();
            const int completa = t.montar(id++, versao);
            // The complete record comes first. If it already failed, the stops below could not be
            // put down to the value taken away.
            const QString xml = mensagemDaGuia(completa);
            SalvarMensagemDoTeste(xml, QStringLiteral("%1-%2").arg(QLatin1String(t.tipo)).arg(versao));
            // ErrosXSD gives an empty text for a valid message, so a failure prints the schema
            // errors themselves.
            EXPECT_EQ(ErrosXSD(xml, VersaoTISSArquivo(versao)), QString());

            for (const Retirada &r : t.retiradas) {
                SCOPED_TRACE(r.nome);
                // Each removal starts from a newly built record, so exactly one removal is in
                // effect at a time.
                limpar();
                const int g = t.montar(id++, versao);
                // The number is read back from the database, so the expected text uses what was
                // stored and not the label the builder was given.
                const QString numero = scalar(QStringLiteral("SELECT NRO_GUIA_PRESTADOR FROM GUIA WHERE ID_GUIA = ?"), {g}).toString();
                r.retirar(g);
                // One of the two must stay empty: texto is filled when the guide is stopped,
                // escrita when a message is returned. A throw inside mensagemDaGuia leaves escrita
                // as it was.
                QString texto, escrita;
                try {
                    escrita = mensagemDaGuia(g);
                } catch (const EVelmorante &e) {
                    texto = e.message();
                }
                // The complementary procedure's date, limited to 330, is required in 320 but not
                // in 350. The caráter of an HI guide, required from 430, is not in either of them.
                const bool exigido = versao >= r.desde && versao <= r.ate;
                if (!exigido) {
                    // Not part of this version's message: still a valid one.
                    EXPECT_EQ(texto, QString());
                    EXPECT_EQ(ErrosXSD(escrita, VersaoTISSArquivo(versao)), QString());
                    continue;
                }
                // A case that should stop but returns a message fails here, and fails again below
                // because texto is empty.
                EXPECT_EQ(escrita, QString()) << "a message was written";
                // Both values go into a single arg call, so a percent sign inside one is not taken
                // for a placeholder. The field text holds accented letters and is read as UTF-8.
                const QString esperado = QStringLiteral("A guia %1 não pode ser exportada: falta %2").arg(numero, QString::fromUtf8(r.falta));
                // Only the beginning is compared, so the stop may go on to say more after the
                // first missing field.
                EXPECT_TRUE(texto.startsWith(esperado)) << texto.toStdString() << "\nexpected: " << esperado.toStdString();
            }
        }
    }
}

// The SP/SADT request's executing party is optional: without its code at the
// insurer or its CNES it is left out, and the request is still sent.
TEST_F(DadosObrigatorios, PedidoSemCodigoOuCNESDoExecutanteSaiSemEle)
{
    for (const int versao : {320, 350, 430}) {
        SCOPED_TRACE(versao);
        // Two separate reasons to leave the party out, each tried on its own: the code at the
        // insurer and the CNES.
        for (const char *retirada : {"DELETE FROM CONTRATADO_OPERADORA WHERE ID_CONTRATADO = 7",
                                     "UPDATE CONTRATADO SET NUMERO_CNES = NULL WHERE ID_CONTRATADO = 7"}) {
            SCOPED_TRACE(retirada);
            // Also undoes the previous round's removal in the registers, without which the check
            // before the next removal would fail.
            limpar();
            const int a = guiaA(1, versao, QStringLiteral("A-1"));
            // Shows that the party is written while its data is complete, so its absence below is
            // due to the removal.
            EXPECT_TRUE(mensagemDaGuia(a).contains(QStringLiteral("<ans:dadosExecutante>")));
            exec(QString::fromLatin1(retirada));
            const QString xml = mensagemDaGuia(a);
            // The first six letters of the statement, DELETE or UPDATE, give the two messages of a
            // version different names, such as 320-DELETE.
            SalvarMensagemDoTeste(xml, QStringLiteral("%1-%2").arg(versao).arg(QLatin1String(retirada).left(6)));
            EXPECT_EQ(ErrosXSD(xml, VersaoTISSArquivo(versao)), QString());
            // Searched without prefix or brackets, so neither an opening nor a closing tag may
            // remain.
            EXPECT_FALSE(xml.contains(QStringLiteral("dadosExecutante")));
        }
    }
}

namespace {

// One stored value of a complete record: a column of one row.
struct Valor {
    // The condition names a single key column and not the guide, so it picks out one row only
    // while one guide is stored.
    QString tabela, coluna, onde;   // onde: the row's key condition
    // The value as read, kept so that the column can be restored before the next one is tried.
    QVariant antes;
};

} // namespace

// The property behind the table above, over every value the complete records
// store: with any one of them emptied, the guide either stops, named, or its
// message is valid. Never an invalid message. One test a version, so they run at once.
class DadosObrigatoriosPorVersao : public DadosObrigatorios, public ::testing::WithParamInterface<int> {};

TEST_P(DadosObrigatoriosPorVersao, NenhumValorVazioDaUmaMensagemInvalida)
{
    // These columns are not emptied: they identify rows, link them, or choose the guide's type and
    // version. Without them another record, or none, would be exported. The key columns used in
    // the conditions below are all in the set, so a row can still be found and restored after one
    // of its values was emptied.
    const QSet<QString> chaves{QStringLiteral("ID_GUIA"), QStringLiteral("TIPO_GUIA"), QStringLiteral("VERSAO_TISS"),
                               QStringLiteral("NRO_GUIA_PRESTADOR"), QStringLiteral("ID_OPERADORA"), QStringLiteral("ID_LOTE"),
                               QStringLiteral("ID_GUIA_ITEM"), QStringLiteral("SEQUENCIA"), QStringLiteral("CODIGO"),
                               QStringLiteral("NUMERO"), QStringLiteral("ID_CONTRATADO"), QStringLiteral("ID_BENEFICIARIO"),
                               QStringLiteral("ID_PRESTADOR_EXECUTANTE"), QStringLiteral("ID"), QStringLiteral("ID_PROFISSIONAL")};
    // Lists the filled columns of the rows that meet condicao, one entry for each row and column.
    // The chave column then identifies the row in the later updates.
    auto valores = [&](const QString &tabela, const QString &chave, const QString &condicao) {
        QList<Valor> r;
        SqlQuery q(GetConfig().Conexao());
        q.exec(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(tabela, condicao));
        const int k = q.columnIndex(chave);
        for (int i = 0; i < q.rowCount(); ++i)
            for (int c = 0; c < int(q.columns().size()); ++c) {
                const QString coluna = q.columns()[c].name;
                // A column that is already null is skipped, since emptying it would only test the
                // complete record again.
                if (chaves.contains(coluna) || q.value(i, c).isNull()) continue;
                const QVariant id = q.value(i, k);
                // The key is quoted whatever its type, so SEQUENCIA = '2' and NUMERO = 'Q-1000'
                // are built the same way, and Firebird converts the text when the column is
                // numeric.
                r << Valor{tabela, coluna, QStringLiteral("%1 = '%2'").arg(chave, id.toString()), q.value(i, c)};
            }
        return r;
    };
    // Failures are collected instead of reported one by one, so a single run lists every value
    // that gives a wrong result.
    QStringList falhas;
    int casos = 0;
    const int versao = GetParam();
    {
        for (const Tipo &t : tipos()) {
            limpar();
            // The id can be the same for each type because limpar has just removed the previous
            // guide.
            const int g = t.montar(1000, versao);
            QList<Valor> todos;
            todos += valores(QStringLiteral("GUIA"), QStringLiteral("ID_GUIA"), QStringLiteral("ID_GUIA = %1").arg(g));
            // The rows are chosen by guide here but updated later by SEQUENCIA alone, which relies
            // on this guide's items being the only ones stored.
            todos += valores(QStringLiteral("GUIA_ITEM"), QStringLiteral("SEQUENCIA"), QStringLiteral("ID_GUIA = %1").arg(g));
            todos += valores(QStringLiteral("CONTRATADO"), QStringLiteral("ID_CONTRATADO"), QStringLiteral("ID_CONTRATADO = 7"));
            todos += valores(QStringLiteral("BENEFICIARIO"), QStringLiteral("ID_BENEFICIARIO"),
                             QStringLiteral("ID_BENEFICIARIO = %1").arg(idBeneficiario));
            // All rows of this register are taken, since a team member is a row of its own and not
            // a column of the guide.
            todos += valores(QStringLiteral("PRESTADOR_EXECUTANTE"), QStringLiteral("ID_PRESTADOR_EXECUTANTE"), QStringLiteral("1 = 1"));
            // The annexes and their items: one of each kind per guide.
            for (const auto &[anexo, guiaDoAnexo] : {std::pair{"GUIA_ANEXO_QUI", "CODIGO"}, std::pair{"GUIA_I_ANEXO_QUI", "CODIGO"},
                                                     std::pair{"GUIA_ANEXO_RAD", "CODIGO"}, std::pair{"GUIA_I_ANEXO_RAD", "CODIGO"},
                                                     std::pair{"GUIA_ANEXO_OPME", "ID_GUIA"}, std::pair{"GUIA_I_ANEXO_OPME", "ID_GUIA"}}) {
                const QString tabela = QLatin1String(anexo);
                // Item tables carry _I_ in their names and are keyed by SEQUENCIA; the annex
                // tables are keyed by NUMERO. GUIA_I_ANEXO_RAD is therefore read by sequence and
                // GUIA_ANEXO_RAD by number. A type without that annex adds no entries.
                todos += valores(tabela, tabela.contains(u"_I_") ? QStringLiteral("SEQUENCIA") : QStringLiteral("NUMERO"),
                                 QStringLiteral("%1 = %2").arg(QLatin1String(guiaDoAnexo)).arg(g));
            }
            // Each value emptied in turn and put back, on the one record.
            for (const Valor &v : todos) {
                try {
                    exec(QStringLiteral("UPDATE %1 SET %2 = NULL WHERE %3").arg(v.tabela, v.coluna, v.onde));
                } catch (const std::exception &) {
                    // The update was refused, so nothing changed: there is nothing to restore, and
                    // the value does not count as a case.
                    continue;   // the database itself requires it
                }
                ++casos;
                const QString numero = scalar(QStringLiteral("SELECT NRO_GUIA_PRESTADOR FROM GUIA WHERE ID_GUIA = ?"), {g}).toString();
                // Stays empty for both accepted outcomes, a valid message and a refusal in one of
                // the two known forms.
                QString erro;
                try {
                    const QString xml = mensagemDaGuia(g);
                    // The first line of the schema errors is enough to tell the cases apart in the
                    // final list.
                    erro = ErrosXSD(xml, VersaoTISSArquivo(versao)).section(u'\n', 0, 0);
                } catch (const EVelmorante &e) {
                    // Refused, naming what is missing: a guide by its number, a request by what it lacks.
                    if (!e.message().startsWith(QStringLiteral("A guia %1 não pode ser exportada: ").arg(numero))
                        && !e.message().startsWith(QStringLiteral("Não foi possível gerar a solicitação: falta ")))
                        erro = e.message();
                }
                if (!erro.isEmpty())
                    falhas << QStringLiteral("%1 %2 %3.%4: %5").arg(QLatin1String(t.tipo)).arg(versao).arg(v.tabela, v.coluna, erro);
                // Reached after a refusal as well as after a message, so the record is complete
                // again before the next value is emptied. Without this the gaps would add up, and
                // a guide stopped by an earlier one would hide the result of the later ones.
                exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3").arg(v.tabela, v.coluna, v.onde), {v.antes});
            }
        }
    }
    // With no rows found there would be no failures either. The lower bound keeps the test from
    // passing without having tried anything, and it applies to each version separately.
    EXPECT_GT(casos, 500);
    // The joined list is compared with an empty text, so a failing run prints each type, version,
    // table and column with its error.
    EXPECT_EQ(falhas.join(u'\n'), QString()) << falhas.size() << " of " << casos;
}

// The versions are listed here and in the loops of the two tests above, so a new one has to be
// added in all three places.
INSTANTIATE_TEST_SUITE_P(Versoes, DadosObrigatoriosPorVersao, ::testing::Values(320, 350, 430));
