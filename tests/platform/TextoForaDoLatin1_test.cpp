// Text the database cannot hold (its character set is ISO-8859-1) is refused
// by the client layer with the character and the field named, on every
// road to it: a command's parameters, by name or by place, a dataset's
// saved rows, a text blob and the command text itself. Nothing becomes "?".
#include "platform/Dataset.h"
#include "support/BancoVazio.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString S(const char *t) { return QString::fromUtf8(t); }

class TextoForaDoLatin1 : public BancoVazioTest {
protected:
    void SetUp() override
    {
        BancoVazioTest::SetUp();
        if (HasFatalFailure()) return;
        conn.executeImmediate(QStringLiteral("CREATE TABLE LT (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40), TEXTO BLOB SUB_TYPE 1)"));
        SqlQuery q(conn);
        q.exec(QStringLiteral("INSERT INTO LT (ID, NOME) VALUES (1, 'Ação')"));
    }
    QVariant scalar(const QString &sql)
    {
        SqlQuery q(conn);
        q.exec(sql);
        return q.rowCount() ? q.value(0, 0) : QVariant();
    }
    // The message of the refusal, empty when nothing was refused.
    template <class F>
    static QString Recusa(F &&f)
    {
        try {
            f();
        } catch (const EVelmorante &e) {
            return e.message();
        }
        return QString();
    }

};

TEST_F(TextoForaDoLatin1, ParametrosDeComandoRecusadosComCaractereECampo)
{
    struct Caso {
        const char *sql;
        QVariantList valores;
        const char *esperado;   // what the message names
    } casos[] = {
        {"INSERT INTO LT (ID, NOME) VALUES (:ID, :NOME)", {2, S("Œuvre")}, "\"Œ\" (U+0152) do campo NOME"},
        {"INSERT INTO LT (ID, NOME) VALUES (?, ?)", {2, S("a – b")}, "\"–\" (U+2013) do campo NOME"},
        {"UPDATE LT SET NOME = ? WHERE ID = 1", {S("x€")}, "\"€\" (U+20AC) do campo NOME"},
        {"SELECT ID FROM LT WHERE NOME = ?", {S("😀")}, "\"😀\" (U+1F600) do campo NOME"},
        {"INSERT INTO LT (ID, TEXTO) VALUES (?, ?)", {2, S("memo ✓")}, "\"✓\" (U+2713) do campo TEXTO"},
        {"SELECT ID FROM LT WHERE ID = ? OR CAST(? AS VARCHAR(10)) = 'x'", {1, S("ŧ")}, "\"ŧ\" (U+0167) do parâmetro 2"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.sql);
        SqlQuery q(conn);
        const QString m = Recusa([&] { q.exec(QString::fromLatin1(c.sql), c.valores); });
        EXPECT_TRUE(m.contains(S(c.esperado))) << m.toStdString();
        EXPECT_TRUE(m.contains(QStringLiteral("Latin-1"))) << m.toStdString();
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LT")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT NOME FROM LT WHERE ID = 1")).toString(), S("Ação"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LT WHERE NOME CONTAINING '?'")).toInt(), 0);

    // Latin-1 itself goes as it is, accents and all.
    SqlQuery q(conn);
    q.exec(QStringLiteral("INSERT INTO LT (ID, NOME, TEXTO) VALUES (?, ?, ?)"), {3, S("ÇÃÕ ñ ß ÿ ©"), S("é à ü")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT NOME FROM LT WHERE ID = 3")).toString(), S("ÇÃÕ ñ ß ÿ ©"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT TEXTO FROM LT WHERE ID = 3")).toString(), S("é à ü"));
}

// A row saved through a dataset (the road of every data module) is refused
// at its field; the database keeps what it had.
TEST_F(TextoForaDoLatin1, LinhaGravadaPeloDatasetRecusadaNoCampo)
{
    for (const bool nova : {true, false}) {
        SCOPED_TRACE(nova ? "insert" : "update");
        Dataset ds(conn);
        ds.SetCommandText(QStringLiteral("SELECT * FROM LT WHERE ID = :ID"));
        ds.SetParamValue(0, nova ? 9 : 1);
        ds.Open();
        if (nova) {
            ds.Append();
            ds.FieldByName(QStringLiteral("ID")).SetAsInteger(9);
        } else {
            ds.Edit();
        }
        ds.FieldByName(QStringLiteral("NOME")).SetAsString(S("Justificativa – revista"));
        ds.Post();
        const QString m = Recusa([&] { ds.ApplyUpdates(); });
        EXPECT_TRUE(m.contains(S("\"–\" (U+2013) do campo NOME"))) << m.toStdString();
        ds.CancelUpdates();
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LT")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT NOME FROM LT WHERE ID = 1")).toString(), S("Ação"));
}

TEST_F(TextoForaDoLatin1, TextoDoComandoRecusado)
{
    const QString m = Recusa([&] {
        SqlQuery q(conn);
        q.exec(S("UPDATE LT SET NOME = 'Œ' WHERE ID = 1"));
    });
    EXPECT_TRUE(m.contains(S("\"Œ\" (U+0152) do comando SQL"))) << m.toStdString();
    const QString d = Recusa([&] { conn.executeImmediate(S("UPDATE LT SET NOME = '—' WHERE ID = 1")); });
    EXPECT_TRUE(d.contains(S("\"—\" (U+2014) do comando SQL"))) << d.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT NOME FROM LT WHERE ID = 1")).toString(), S("Ação"));
}

} // namespace
