// The annex lists of the three kinds: the annexes of one guide for its
// screen, the annexes of one annex batch, and the annex opened without a
// number.

#include "AnexoFixture.h"

#include "models/udmAnexoOPME.h"
#include "models/udmAnexoQui.h"
#include "models/udmAnexoRad.h"

#include <functional>
#include <memory>

namespace {

// Opens the annexes of the three kinds by guide, by batch and by key, and compares the rows with
// annexes inserted by plain SQL. An entry carries the annex table, its guide column and the
// functions that create and open the model, so one test body serves the three kinds. The modules
// are held through the base class and cast back inside those functions. The guides are shared by
// the kinds, while the annexes go into a table per kind.
struct Lista {
    const char *nome;
    QString tabela, chave;
    std::function<std::unique_ptr<TdmBaseDataAccess>()> cria;
    std::function<void(TdmBaseDataAccess &, int)> porGuia;
    std::function<void(TdmBaseDataAccess &, int)> porLote;
    std::function<void(TdmBaseDataAccess &, int, const QString &)> porChave;
};

// The functions cast to A, so a module may be passed only to the entry whose cria made it.
template <class A>
Lista lista(const char *nome, const char *tabela, const char *chave)
{
    return {nome,
            QString::fromLatin1(tabela),
            QString::fromLatin1(chave),
            [] { return std::make_unique<A>(); },
            [](TdmBaseDataAccess &m, int g) { static_cast<A &>(m).OpenByGuia(g); },
            [](TdmBaseDataAccess &m, int l) { static_cast<A &>(m).OpenByLote(l); },
            [](TdmBaseDataAccess &m, int g, const QString &n) { static_cast<A &>(m).OpenByPrimaryKey(g, n); }};
}

// The guide column is ID_GUIA in the OPME table and CODIGO in the other two, which is why the
// entry carries its name.
std::vector<Lista> Listas()
{
    return {lista<TdmAnexoOPME>("OPME", "GUIA_ANEXO_OPME", "ID_GUIA"), lista<TdmAnexoQui>("QUI", "GUIA_ANEXO_QUI", "CODIGO"),
            lista<TdmAnexoRad>("RAD", "GUIA_ANEXO_RAD", "CODIGO")};
}

// Sorts as text, so the result does not depend on the order of the query, but "10" would come
// before "2". The walk ends at Eof, and the test reads more fields right after it, so a current
// row must remain there.
QStringList Numeros(TdmBaseDataAccess &dm, const QString &campo)
{
    QStringList n;
    Dataset &d = dm.DataSet();
    for (d.First(); !d.Eof(); d.Next()) n << d.FieldByName(campo).AsString();
    n.sort();
    return n;
}

} // namespace

TEST_F(AnexoTest, AnnexesOfAGuideAndOfABatchForEachKind)
{
    // No batch row is created: the number is just a value in ID_LOTE that the list filters by.
    const int lote = 70;
    const int semBeneficiario = novaGuia(QStringLiteral("A"), false);
    const int semProfissional = novaGuia(QStringLiteral("SO"));
    // novaGuia links a professional to the guide it makes, so the link is removed afterwards.
    exec(QStringLiteral("UPDATE GUIA SET ID_PROFISSIONAL_SOLIC = NULL WHERE ID_GUIA = ?"), {semProfissional});
    const int outra = novaGuia(QStringLiteral("SPR"));

    for (const Lista &l : Listas()) {
        SCOPED_TRACE(l.nome);
        novoAnexo(l.tabela, l.chave, guia, QStringLiteral("1"));
        novoAnexo(l.tabela, l.chave, guia, QStringLiteral("2"), lote);
        novoAnexo(l.tabela, l.chave, outra, QStringLiteral("1"), lote);
        // The neighbouring batch, 71, must stay out of the list of batch 70.
        novoAnexo(l.tabela, l.chave, outra, QStringLiteral("2"), lote + 1);
        novoAnexo(l.tabela, l.chave, semBeneficiario, QStringLiteral("1"), lote);
        novoAnexo(l.tabela, l.chave, semProfissional, QStringLiteral("1"), lote);

        auto dm = l.cria();
        l.porGuia(*dm, guia);
        // The guide's list takes its annexes whatever their batch: "1" is in batch 0 and "2" in
        // batch 70.
        EXPECT_EQ(Numeros(*dm, QStringLiteral("NUMERO")), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
        EXPECT_EQ(dm->FieldByName(QStringLiteral("BENEFICIARIO")).AsString(), QStringLiteral("Maria da Silva"));
        EXPECT_EQ(dm->FieldByName(QStringLiteral("PRESTADOR_SOLIC")).AsString(), QStringLiteral("Dr. João"));
        EXPECT_EQ(dm->FieldByName(QStringLiteral("GUIA")).AsString(), QStringLiteral("%1").arg(guia, 9, 10, QChar(u'0')));
        // A guide without beneficiary shows no annex; one without requesting
        // professional shows its annexes (they are sent all the same).
        l.porGuia(*dm, semBeneficiario);
        EXPECT_TRUE(dm->DataSet().IsEmpty());
        l.porGuia(*dm, semProfissional);
        ASSERT_EQ(dm->DataSet().RecordCount(), 1);
        EXPECT_TRUE(dm->FieldByName(QStringLiteral("PRESTADOR_SOLIC")).AsString().isEmpty());

        l.porLote(*dm, lote);
        // Four annexes carry batch 70; the one whose guide has no beneficiary drops out, which
        // leaves three.
        ASSERT_EQ(dm->DataSet().RecordCount(), 3);
        QStringList linhas;
        Dataset &d = dm->DataSet();
        for (d.First(); !d.Eof(); d.Next())
            linhas << QStringLiteral("%1/%2/%3/%4/%5")
                          .arg(d.FieldByName(QStringLiteral("ID_GUIA")).AsInteger())
                          .arg(d.FieldByName(QStringLiteral("NRO_ANEXO")).AsString(),
                               d.FieldByName(QStringLiteral("TIPO_GUIA")).AsString().trimmed(),
                               d.FieldByName(QStringLiteral("BENEFICIARIO")).AsString(),
                               d.FieldByName(QStringLiteral("PRESTADOR")).AsString());
        // Both lists are sorted as text, so the order of the rows is not part of what is compared.
        linhas.sort();
        // The third line ends in a slash because its guide has no professional: the name comes
        // back empty and the row stays.
        QStringList esperadas{QStringLiteral("%1/2/SI/Maria da Silva/Dr. João").arg(guia),
                              QStringLiteral("%1/1/SPR/Maria da Silva/Dr. João").arg(outra),
                              QStringLiteral("%1/1/SO/Maria da Silva/").arg(semProfissional)};
        esperadas.sort();
        EXPECT_EQ(linhas, esperadas);
        EXPECT_EQ(dm->FieldByName(QStringLiteral("NRO_GUIA_PRESTADOR")).AsString().size(), 9);
    }
}

TEST_F(AnexoTest, AnnexOpenedWithoutANumberForEachKind)
{
    for (const Lista &l : Listas()) {
        SCOPED_TRACE(l.nome);
        const int g = novaGuia(QStringLiteral("A"));
        auto dm = l.cria();
        l.porChave(*dm, g, QString());
        // A guide without annexes gives an empty set, not an error.
        EXPECT_TRUE(dm->DataSet().IsEmpty());
        // An annex without a number is never the one opened.
        novoAnexo(l.tabela, l.chave, g, QString());
        l.porChave(*dm, g, QString());
        EXPECT_TRUE(dm->DataSet().IsEmpty());
        novoAnexo(l.tabela, l.chave, g, QStringLiteral("9"));
        l.porChave(*dm, g, QString());
        ASSERT_EQ(dm->DataSet().RecordCount(), 1);
        EXPECT_EQ(dm->FieldByName(QStringLiteral("NUMERO")).AsString(), QStringLiteral("9"));
        // The empty set of an insert.
        l.porChave(*dm, -1, QStringLiteral("-1"));
        EXPECT_TRUE(dm->DataSet().IsEmpty());
    }

    // Radiotherapy, like chemotherapy, opens the latest diagnosis.
    const int g = novaGuia(QStringLiteral("A"));
    // The undated annex is the last inserted and also the last by name, so neither order could
    // yield "recente"; a missing date has to lose against a given one. The dates are wrapped in
    // QVariant because the elements of the braced list must have one common type.
    for (const auto &[numero, data] : {std::pair{"antigo", QVariant(QDate(2024, 1, 10))},
                                       std::pair{"recente", QVariant(QDate(2025, 6, 1))}, std::pair{"sem data", QVariant()}})
        exec(QStringLiteral("INSERT INTO GUIA_ANEXO_RAD (CODIGO, NUMERO, DIAG_DATA) VALUES (?, ?, ?)"),
             {g, QLatin1String(numero), data});
    TdmAnexoRad rad;
    rad.OpenByPrimaryKey(g, QString());
    ASSERT_EQ(rad.DataSet().RecordCount(), 1);
    EXPECT_EQ(rad.FieldByName(QStringLiteral("NUMERO")).AsString(), QStringLiteral("recente"));
}
