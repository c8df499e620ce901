/*
 * Checks the built-in code lists: councils, states, occupations, street types and TISS versions.
 * Each module has its full list as soon as it is constructed, with no database connection set up.
 * Opening by a code or an id narrows the dataset to the matching rows, or to none, and
 * OpenComboBox brings back the full list for a selection box. Record counts and sample rows guard
 * against entries lost or changed when a list is edited.
 */
#include "registries/udmInternalCBOS.h"
#include "registries/udmInternalSiglaConselho.h"
#include "registries/udmInternalTipoLogradouro.h"
#include "registries/udmInternalUF.h"
#include "registries/udmInternalVersaoTiss.h"

#include <gtest/gtest.h>

namespace {
// Returns the codes in dataset order and leaves the cursor after the last row read. The default
// cap of 1000 is well above the longest list checked here, 186 rows, so it cuts none of them.
QStringList Codigos(TdmBaseInternalDataset &l, int max = 1000)
{
    QStringList r;
    for (l.DataSet().First(); !l.DataSet().Eof() && r.size() < max; l.DataSet().Next())
        r << l.FieldByName(QStringLiteral("CODIGO")).AsString();
    return r;
}
} // namespace

TEST(CodeLists, Councils)
{
    TdmInternalSiglaConselho l;
    EXPECT_EQ(l.DataSet().RecordCount(), 11);
    l.OpenByID(QStringLiteral("6"));
    ASSERT_EQ(l.DataSet().RecordCount(), 1);
    EXPECT_EQ(l.FieldByName(QStringLiteral("CODIGO")).AsString(), QStringLiteral("CRM"));
    EXPECT_EQ(l.FieldByName(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("CRM - Conselho Regional de Medicina"));
    // Ids are compared as exact text: "06" does not find "6", and a council's code is not its id.
    // The blank row is not found by an empty id either.
    for (const char *nada : {"06", "", "CRM"}) {
        l.OpenByID(QString::fromLatin1(nada));
        EXPECT_TRUE(l.DataSet().IsEmpty()) << nada;
    }
    l.OpenComboBox();
    EXPECT_EQ(Codigos(l), (QStringList{QString(), "COREN", "CRAS", "CREFITO", "CRF", "CRFA", "CRM", "CRN", "CRO", "CRP", "OUT"}));
    l.DataSet().First();
    // The description is built as code, dash and name, so the blank row, with neither code nor
    // name, shows just the dash.
    EXPECT_EQ(l.FieldByName(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral(" - "));
}

TEST(CodeLists, States)
{
    TdmInternalUF l;
    EXPECT_EQ(l.DataSet().RecordCount(), 29);
    l.OpenByCodigo(QStringLiteral("35"));
    ASSERT_EQ(l.DataSet().RecordCount(), 1);
    EXPECT_EQ(l.FieldByName(QStringLiteral("UF")).AsString(), QStringLiteral("SP"));
    EXPECT_EQ(l.FieldByName(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("35 - São Paulo"));
    // The lookup goes by the numeric code; the two-letter form is in the separate UF field and
    // finds nothing.
    l.OpenByCodigo(QStringLiteral("SP"));
    EXPECT_TRUE(l.DataSet().IsEmpty());
    l.OpenComboBox();
    const QStringList c = Codigos(l);
    EXPECT_EQ(c.first(), QString());
    EXPECT_EQ(c.at(1), QStringLiteral("11"));
    EXPECT_EQ(c.last(), QStringLiteral("98"));
}

TEST(CodeLists, CBOS)
{
    TdmInternalCBOS l;
    EXPECT_EQ(l.DataSet().RecordCount(), 172);
    const QStringList c = Codigos(l);
    EXPECT_EQ(c.first(), QStringLiteral("131220"));
    EXPECT_EQ(c.last(), QStringLiteral("999999"));
    // Two codes occur twice with different rows behind them, so a code is not a unique key in this
    // list. That is why the loop below asks only for a non-empty result and checks the row on
    // which the open lands.
    EXPECT_EQ(c.count(QStringLiteral("225121")), 2);
    EXPECT_EQ(c.count(QStringLiteral("225325")), 2);
    struct Caso {
        const char *codigo, *titulo;
    } casos[] = {{"131220", "Gerontologo"}, {"223208", "Cirurgião dentista clínico geral"}, {"223505", "Enfermeiro"},
                 {"223605", "Fisioterapeuta geral"}, {"223620", "Peripatologista"}, {"225121", "Médico oncologista"},
                 {"225124", "Médico pediatra"}, {"225125", "Médico clínico"}, {"225225", "Médico cirurgião geral"},
                 {"225325", "Médico patologista"}, {"251510", "Psicólogo clínico"}, {"322205", "Técnico de enfermagem"},
                 {"516210", "Cuidador de idosos"}, {"999999", "CBO-S desconhecido ou não informado pelo solicitante"}};
    for (const Caso &k : casos) {
        l.OpenByCodigo(QString::fromLatin1(k.codigo));
        ASSERT_FALSE(l.DataSet().IsEmpty()) << k.codigo;
        EXPECT_EQ(l.FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                  QString::fromLatin1(k.codigo) + QStringLiteral(" - ") + QString::fromUtf8(k.titulo));
    }
    l.OpenByCodigo(QStringLiteral("000000"));
    EXPECT_TRUE(l.DataSet().IsEmpty());
}

TEST(CodeLists, StreetTypes)
{
    TdmInternalTipoLogradouro l;
    EXPECT_EQ(l.DataSet().RecordCount(), 186);
    struct Caso {
        const char *codigo, *nome;
    } casos[] = {{"001", "Acesso"}, {"008", "Avenida"}, {"031", "Estrada"}, {"065", "Praça"}, {"081", "Rua"},
                 {"090", "Rodovia"}, {"100", "Travessa"}, {"653", "Rua de Ligação"}, {"654", "Área Especial"}};
    for (const Caso &k : casos) {
        l.OpenByCodigo(QString::fromLatin1(k.codigo));
        ASSERT_EQ(l.DataSet().RecordCount(), 1) << k.codigo;
        EXPECT_EQ(l.FieldByName(QStringLiteral("DESCRICAO")).AsString(), QString::fromUtf8(k.nome));
    }
    // Leading zeros are part of the code: "081" is found above, while "81" is not.
    for (const char *nada : {"003", "81", ""}) {
        l.OpenByCodigo(QString::fromLatin1(nada));
        EXPECT_TRUE(l.DataSet().IsEmpty()) << nada;
    }
    l.OpenComboBox();
    const QStringList c = Codigos(l);
    QStringList ordenados = c;
    ordenados.sort();
    EXPECT_EQ(c, ordenados);
}

TEST(CodeLists, TissVersions)
{
    TdmInternalVersaoTiss l;
    EXPECT_EQ(l.DataSet().RecordCount(), 14);
    // Read with no call to First(), so a newly built list must already stand on its first version.
    EXPECT_EQ(l.FieldByName(QStringLiteral("CODIGO")).AsInteger(), 320);
    EXPECT_EQ(l.FieldByName(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("320"));
    EXPECT_EQ(l.DescricaoDoCodigo(400), std::optional<QString>(QStringLiteral("400")));
    // An unlisted code gives an empty optional, which a caller can tell apart from a description
    // that is an empty text.
    EXPECT_FALSE(l.DescricaoDoCodigo(330).has_value());
}
