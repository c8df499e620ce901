/*
 * Gives each test a table of four known rows, and lets it open them as one editable record or as
 * the whole ordered list. SetUp creates the program folder, then the table and rows through the
 * connection from GetConfig(). Tests open datasets with OpenRecord and OpenList, which the fixture
 * owns, and read the table back with Stored. TearDown releases the datasets before the folder.
 */
#pragma once
// A fresh database with a small table of its own, the datasets over it and
// a declared edit screen, for the tests of the screen framework.

#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "platform/Dataset.h"
#include "support/TestEnvironment.h"
#include "ui/support/NotifyRecorder.h"
#include "ui/ufrmTemplateCRUDView.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// An edit screen declared as the registry screens are.
class TfrmTesteCRUDView : public TfrmTemplateCRUDView {
public:
    TfrmTesteCRUDView()
    {
        setWindowTitle(QStringLiteral("Cadastro de Teste"));
        // Fields come in two captioned groups and bind by column name to TESTE_CADASTRO. Only
        // dbtxtNOME_CODIGO names a source of its own, dsCodigo. For edTIPO the table keeps the
        // number and the lookup supplies the text, so a stored 2 pairs with "2 - Dependente".
        Declare({
            {.caption = QStringLiteral(" Identificação"),
             .fields = {
                 {.caption = QStringLiteral("Código:"), .control = QStringLiteral("edCODIGO"),
                  .column = QStringLiteral("CODIGO"), .required = true, .finder = true},
                 {.control = QStringLiteral("dbtxtNOME_CODIGO"), .column = QStringLiteral("NOME"),
                  .kind = TFieldKind::fkDisplay, .source = QStringLiteral("dsCodigo"), .beside = true},
                 {.caption = QStringLiteral("Nome:"), .control = QStringLiteral("edNOME"),
                  .column = QStringLiteral("NOME"), .required = true},
                 {.caption = QStringLiteral("Nascimento:"), .control = QStringLiteral("edNASCIMENTO"),
                  .column = QStringLiteral("NASCIMENTO")},
                 {.caption = QStringLiteral("Tipo:"), .control = QStringLiteral("edTIPO"),
                  .column = QStringLiteral("TIPO"), .kind = TFieldKind::fkLookup, .required = true,
                  .lookup = {{1, QStringLiteral("1 - Titular")}, {2, QStringLiteral("2 - Dependente")}}},
             }},
            {.caption = QStringLiteral(" Outros"),
             .fields = {
                 {.caption = QStringLiteral("Ativo"), .control = QStringLiteral("dbchkATIVO"),
                  .column = QStringLiteral("ATIVO"), .kind = TFieldKind::fkCheck},
                 {.caption = QStringLiteral("Observação:"), .control = QStringLiteral("edOBS"),
                  .column = QStringLiteral("OBS"), .kind = TFieldKind::fkMemo},
             }},
        });
    }
};

class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes before the first use of the connection, as the table has to be created in this
        // test's own database.
        folder = std::make_unique<TestEnv::ProgramFolder>();
        Connection &c = GetConfig().Conexao();
        c.executeImmediate(QStringLiteral(
            "CREATE TABLE TESTE_CADASTRO (ID INTEGER NOT NULL PRIMARY KEY, CODIGO VARCHAR(10), NOME VARCHAR(60), "
            "NASCIMENTO DATE, TIPO INTEGER, ATIVO CHAR(1), OBS VARCHAR(200))"),
                           Connection::OwnTransaction);
        // Values follow the column order in Insert. The rows mix accents, upper case, both TIPO
        // values and an ATIVO of "N", and row 4 has no birth date, which covers the null case.
        const QList<QVariantList> rows = {
            {1, QStringLiteral("A01"), QStringLiteral("Maria Silva"), QDate(1980, 5, 1), 1, QStringLiteral("S")},
            {2, QStringLiteral("B02"), QStringLiteral("João Souza"), QDate(1975, 1, 2), 2, QStringLiteral("S")},
            {3, QStringLiteral("C03"), QStringLiteral("JOSÉ PEREIRA"), QDate(1990, 3, 4), 1, QStringLiteral("N")},
            {4, QStringLiteral("D04"), QStringLiteral("Ana Lima"), QVariant(), 2, QStringLiteral("S")},
        };
        for (const QVariantList &r : rows) Insert(r);
    }

    void TearDown() override
    {
        record.reset();
        list.reset();
        folder.reset();
    }

    // Takes exactly six values, in the order of the column list. OBS is not among them, so it
    // starts as NULL in every row inserted here.
    static void Insert(const QVariantList &r)
    {
        SqlQuery q(GetConfig().Conexao());
        q.exec(QStringLiteral("INSERT INTO TESTE_CADASTRO (ID, CODIGO, NOME, NASCIMENTO, TIPO, ATIVO) "
                              "VALUES (?, ?, ?, ?, ?, ?)"),
               r);
    }

    // Queries the table directly instead of a dataset, so it shows what was really written:
    // Stored(2, "NOME") gives "João Souza" after SetUp. A key with no row gives an invalid
    // QVariant. The column name becomes part of the SQL text, since only values can be bound.
    static QVariant Stored(int id, const QString &column)
    {
        SqlQuery q(GetConfig().Conexao());
        q.exec(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM TESTE_CADASTRO WHERE ID = ?"), {id});
        return q.rowCount() ? q.value(0, 0) : QVariant();
    }

    // The record of one key, written back at each post (-1: the empty set of an insert).
    Dataset &OpenRecord(int id)
    {
        // Replacing the pointer destroys the previous dataset, so a reference from an earlier
        // OpenRecord call must not be used afterwards.
        record = std::make_unique<Dataset>(GetConfig().Conexao());
        record->SetCommandText(QStringLiteral("SELECT * FROM TESTE_CADASTRO WHERE ID = :ID"));
        record->SetParamValue(QStringLiteral("ID"), id);
        record->SetApplyOnPost(true);
        record->Open();
        // As the base data module sets it for every date field.
        record->FieldByName(QStringLiteral("NASCIMENTO")).SetEditMask(QStringLiteral("!99/99/9999;1;_"));
        return *record;
    }

    // Every row, in key order.
    Dataset &OpenList()
    {
        // Unlike OpenRecord, this does not turn on apply-on-post. The returned reference lasts
        // until the next OpenList or TearDown.
        list = std::make_unique<Dataset>(GetConfig().Conexao());
        list->SetCommandText(QStringLiteral("SELECT * FROM TESTE_CADASTRO ORDER BY ID"));
        list->Open();
        return *list;
    }

    // Key events need an active window, so this waits for activation and then handles the events
    // still pending. A failed ASSERT_TRUE returns from this helper only; the calling test carries
    // on.
    static void ShowActive(QWidget &w)
    {
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        QApplication::processEvents();
    }

    // Declared first so that it is destroyed last, matching the order in TearDown.
    std::unique_ptr<TestEnv::ProgramFolder> folder;
    std::unique_ptr<Dataset> record;
    std::unique_ptr<Dataset> list;
};
