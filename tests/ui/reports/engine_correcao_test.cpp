// Print correction on a real database: only empty fields are filled, from
// the first guide of the number, with the number passed as a parameter.
#include "ui/support/NotifyRecorder.h"

#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "exchange/uDatasetsRavendilo.h"
#include "platform/Connection.h"
#include "reports/uCorrecaoImpressaoTISS.h"
#include "support/TestEnvironment.h"
#include "tiss/model/uGuiaConsultaList.h"
#include "tiss/model/uGuiaOdontoList.h"
#include "tiss/model/uGuiaSPSADTList.h"
#include "viewer/uLoteGuiasPreview.h"

#include <gtest/gtest.h>

namespace {

// Fills a real database with one insurer, its parties and a few guides, then runs the print
// correction on guides that carry little more than a number. Each test builds a list, calls
// CorrigeGuia or one of the classes beneath it, and looks at which fields were filled and from
// which stored guide. The stored rows differ in beneficiary, so the name that comes back tells
// which guide was chosen. SetUp runs before each test, and some tests add rows of their own on top
// of it.
class CorrecaoImpressao : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The members below are built before SetUp runs, so the program folder already exists when
        // the connection is first asked for.
        SqlQuery q(GetConfig().Conexao());
        q.exec(QStringLiteral("INSERT INTO OPERADORA (ID_OPERADORA, REGISTRO_ANS, CNPJ, NOME_FANTASIA, RAZAO_SOCIAL, ATIVO) "
                              "VALUES (900001, '005711', '99999999005711', 'Op', 'Op', 'S')"));
        // The blanks around this name, and around the beneficiary's, are there to show that stored
        // texts are trimmed before they reach a guide.
        q.exec(QStringLiteral("INSERT INTO CONTRATADO (ID_CONTRATADO, NOME, CNPJ) VALUES (7, '  Clínica Local  ', '11222333000181')"));
        q.exec(QStringLiteral("INSERT INTO BENEFICIARIO (ID_BENEFICIARIO, ID_OPERADORA, NUMERO_CARTEIRA, NOME, NOME_SOCIAL, "
                              "NUMERO_CNS, VALIDADE_CARTEIRA) VALUES (1, 900001, '0012345678', ' Maria Local ', 'Mari', "
                              "'700000000000001', '2027-01-31')"));
        // This beneficiary has a card and a name only. When the wrong guide is taken, 'Outra
        // Pessoa' shows up in place of 'Maria Local'.
        q.exec(QStringLiteral("INSERT INTO BENEFICIARIO (ID_BENEFICIARIO, ID_OPERADORA, NUMERO_CARTEIRA, NOME) VALUES "
                              "(2, 900001, '999', 'Outra Pessoa')"));
        q.exec(QStringLiteral("INSERT INTO PRESTADOR_EXECUTANTE (ID_PRESTADOR_EXECUTANTE, NOME, CPF) VALUES "
                              "(3, 'Dr. Local', '12345678909')"));
        // The id is given by hand because the choice between guides of the same number depends on
        // the order of the keys.
        auto guia = [&](int id, const char *numero, int beneficiario) {
            q.exec(QStringLiteral("INSERT INTO GUIA (ID_GUIA, TIPO_GUIA, VERSAO_TISS, ID_OPERADORA, ID_BENEFICIARIO, "
                                  "ID_CONTRATADO_EXEC, ID_PROFISSIONAL_EXEC, NRO_GUIA_PRESTADOR, ATENDIMENTORN) "
                                  "VALUES (?, 'CS', 430, 900001, ?, 7, 3, ?, 'S')"),
                   {id, beneficiario, QString::fromLatin1(numero)});
        };
        guia(10, "G-2", 1);
        // The same number again, later: the first guide wins.
        guia(11, "G-2", 2);
        // A number that looks like SQL stays a value.
        guia(12, "X' OR '1'='1", 2);
    }
    TestEnv::ProgramFolder folder;
    NotifyRecorder notify;
};

} // namespace

TEST_F(CorrecaoImpressao, OnlyTheGuideFoundAndOnlyItsEmptyFieldsAreFilled)
{
    TGuiaConsultaList guias;
    // Only G-2 is stored. The blanks around it show that the guide's own number is trimmed before
    // the search, while G-1 and G-3 stand on both sides of it to show that nothing spills over to
    // the neighbours.
    for (const char *n : {"G-1", " G-2 ", "G-3"}) guias.Add()->NumeroGuiaPrestador = QString::fromLatin1(n);
    guias[1]->Beneficiario.NumeroCarteira = QStringLiteral("DA-MENSAGEM");
    // Three blanks, not an empty text: this field must be filled, while the card number and the
    // executor's name set here must survive.
    guias[1]->Contratado.Nome = QStringLiteral("   ");
    guias[1]->Executante.Nome = QStringLiteral("Dr. da Mensagem");
    TCorrigeImpressaoService::CorrigeGuia(guias);

    const TGuiaConsulta &g = *guias[1];
    EXPECT_EQ(g.Beneficiario.NumeroCarteira, QStringLiteral("DA-MENSAGEM"));   // present: kept
    EXPECT_EQ(g.Beneficiario.Nome, QStringLiteral("Maria Local"));              // trimmed
    EXPECT_EQ(g.Beneficiario.NomeSocial, QStringLiteral("Mari"));
    EXPECT_EQ(g.Beneficiario.NumeroCNS, QStringLiteral("700000000000001"));
    EXPECT_EQ(g.Beneficiario.AtendimentoRN, QStringLiteral("S"));
    EXPECT_EQ(g.Beneficiario.ValidadeCarteira, QDate(2027, 1, 31));
    EXPECT_EQ(g.Contratado.Nome, QStringLiteral("Clínica Local"));              // blanks count as empty
    EXPECT_EQ(g.Executante.Nome, QStringLiteral("Dr. da Mensagem"));
    for (int i : {0, 2}) {
        EXPECT_TRUE(guias[i]->Beneficiario.Nome.isEmpty());
        EXPECT_TRUE(guias[i]->Contratado.Nome.isEmpty());
    }
    // The number is a parameter: a quote in it finds its own guide only.
    TGuiaSPSADTList sadt;
    // This text belongs to guide 12, of beneficiary 2, hence 'Outra Pessoa' below. Joined into the
    // SQL as text, its condition would be true for any row, and the answer would no longer depend
    // on the number.
    sadt.Add()->NumeroGuiaPrestador = QStringLiteral("X' OR '1'='1");
    sadt.Add()->NumeroGuiaPrestador = QStringLiteral("X");
    // Guide 12 is stored with type CS and is still found for a list of SP/SADT guides: the search
    // goes by number, not by type.
    TCorrigeImpressaoService::CorrigeGuia(sadt);
    EXPECT_EQ(sadt[0]->Beneficiario.Nome, QStringLiteral("Outra Pessoa"));
    EXPECT_TRUE(sadt[1]->Beneficiario.Nome.isEmpty());
}

TEST_F(CorrecaoImpressao, ALotIsReadInGroupsAndTheFirstGuideByKeyWins)
{
    SqlQuery q(GetConfig().Conexao());
    // Guides added here have a beneficiary but no provider, so only the beneficiary's fields can
    // be filled from them.
    auto guia = [&](int id, const QString &numero, int beneficiario) {
        q.exec(QStringLiteral("INSERT INTO GUIA (ID_GUIA, TIPO_GUIA, VERSAO_TISS, ID_OPERADORA, ID_BENEFICIARIO, "
                              "NRO_GUIA_PRESTADOR) VALUES (?, 'SP', 430, 900001, ?, ?)"),
               {id, beneficiario, numero});
    };
    // Stored out of key order: the lower key is the first guide of the number.
    guia(31, QStringLiteral("D-1"), 2);
    // Key 30 belongs to beneficiary 1 and key 31 to beneficiary 2. Taking the first row stored
    // would give 'Outra Pessoa'; taking the lowest key gives 'Maria Local'.
    guia(30, QStringLiteral("D-1"), 1);
    // More guides than one query takes, and lots of each group size: the
    // last guide, found, sits past the first group.
    const int grande = TCorrigeImpressaoGuia::kGuiasPorConsulta * 2 + 3;
    // The sizes are worked out from the class's own constants, so the lots still cross the borders
    // between groups when those constants change.
    const int medio = TCorrigeImpressaoGuia::kAlgumasGuias * 2 + 30;
    const int pequeno = TCorrigeImpressaoGuia::kAlgumasGuias + TCorrigeImpressaoGuia::kPoucasGuias + 3;
    // Runs on through the three lots, two keys for each, so that no key is used twice: 500 and
    // 501, 502 and 503, 504 and 505.
    int id = 500;
    for (const int total : {grande, medio, pequeno}) {
        SCOPED_TRACE(total);
        // The size is part of the number, so a lot cannot find the guides stored for the lot
        // before it.
        const QString prefixo = QStringLiteral("L%1-").arg(total);
        // Only the last number of the lot is stored, and twice: the lower key has beneficiary 1
        // and must win over the next one.
        guia(id++, prefixo + QString::number(total - 1), 1);
        guia(id++, prefixo + QString::number(total - 1), 2);

        TGuiaSPSADTList lote;
        for (int i = 0; i < total; ++i) lote.Add()->NumeroGuiaPrestador = prefixo + QString::number(i);
        // The three guides added after the loop sit at total, total + 1 and total + 2, the
        // positions checked below.
        lote.Add()->NumeroGuiaPrestador = QStringLiteral("D-1");
        lote.Add()->NumeroGuiaPrestador = QStringLiteral(" D-1");   // trimmed: the same guide
        lote.Add()->NumeroGuiaPrestador = QStringLiteral("G-2");
        TCorrigeImpressaoService::CorrigeGuia(lote);
        // ASSERT leaves the test at the first guide wrongly filled and prints its position,
        // instead of reporting hundreds of them.
        for (int i = 0; i < total - 1; ++i) ASSERT_TRUE(lote[i]->Beneficiario.Nome.isEmpty()) << i;
        EXPECT_EQ(lote[total - 1]->Beneficiario.Nome, QStringLiteral("Maria Local"));
        EXPECT_EQ(lote[total]->Beneficiario.Nome, QStringLiteral("Maria Local"));
        EXPECT_EQ(lote[total + 1]->Beneficiario.Nome, QStringLiteral("Maria Local"));
        EXPECT_EQ(lote[total + 2]->Beneficiario.Nome, QStringLiteral("Maria Local"));
        // In an SP/SADT guide the executor's name comes from the contracted party, row 7, and not
        // from the professional, 'Dr. Local', though G-2 has both.
        EXPECT_EQ(lote[total + 2]->Executante.Nome, QStringLiteral("Clínica Local"));
    }

    // One guide looked up alone gives the same first guide.
    TCorrigeImpressaoGuia c;
    ASSERT_TRUE(c.LocalizaGuia(QStringLiteral("D-1")));
    TBeneficiario b;
    c.CorrigeBeneficiario(b);
    EXPECT_EQ(b.NumeroCarteira, QStringLiteral("0012345678"));
    // A search that fails must also drop the guide found before it. Otherwise the fresh
    // beneficiary of the next line would be filled with the data of D-1.
    EXPECT_FALSE(c.LocalizaGuia(QStringLiteral("NAO-HA")));
    c.CorrigeBeneficiario(b = TBeneficiario());
    EXPECT_TRUE(b.Nome.isEmpty());
}

// The correction reads its own narrow statement: each of its columns holds
// what the guide query's column of that alias holds, for a guide with every
// party, one with none and a number two guides share; an annex's, without
// the providers, gives the same rows.
TEST_F(CorrecaoImpressao, ItsStatementGivesTheGuideQuerysValueForEveryColumnItReads)
{
    SqlQuery q(GetConfig().Conexao());
    q.exec(QStringLiteral("INSERT INTO PRESTADOR_EXECUTANTE (ID_PRESTADOR_EXECUTANTE, NOME, CNPJ) VALUES "
                          "(4, ' Hospital Local ', '11222333000181')"));
    q.exec(QStringLiteral("INSERT INTO PRESTADOR_EXECUTANTE (ID_PRESTADOR_EXECUTANTE, NOME, CPF) VALUES "
                          "(5, 'Dra. Solicitante', '98765432100')"));
    // Guide 20 sets every party column that the statement can join, and T-2 below sets none.
    q.exec(QStringLiteral("INSERT INTO GUIA (ID_GUIA, TIPO_GUIA, VERSAO_TISS, ID_OPERADORA, ID_BENEFICIARIO, "
                          "ID_CONTRATADO_EXEC, ID_PROFISSIONAL_EXEC, ID_LOCAL_ATEND, ID_CONTRATADO_SOLIC, "
                          "ID_PROFISSIONAL_SOLIC, NRO_GUIA_PRESTADOR, ATENDIMENTORN) "
                          "VALUES (20, 'SP', 430, 900001, 1, 7, 3, 4, 4, 5, 'T-1', 'N')"));
    // Without a beneficiary or providers this guide must still come back as a row: a join that
    // demanded a match would lose it and fail the row counts.
    q.exec(QStringLiteral("INSERT INTO GUIA (ID_GUIA, TIPO_GUIA, VERSAO_TISS, ID_OPERADORA, NRO_GUIA_PRESTADOR) "
                          "VALUES (21, 'SP', 430, 900001, 'T-2')"));

    // The using declaration makes MontaSQL callable from the test, so its SQL can be run and
    // compared directly rather than through the fields it fills.
    struct Correcao : TCorrigeImpressaoGuia {
        using TCorrigeImpressaoGuia::TCorrigeImpressaoGuia;
        using TCorrigeImpressaoGuia::MontaSQL;
    };
    // What the correction reads, by alias: an annex's, the beneficiary's alone.
    const QStringList doBeneficiario = {QStringLiteral("NumeroGuiaPrestador"), QStringLiteral("NumeroCarteira"),
                                        QStringLiteral("AtendimentoRN"),       QStringLiteral("NomeBeneficiario"),
                                        QStringLiteral("NomeSocialBeneficiario"), QStringLiteral("NumeroCNS"),
                                        QStringLiteral("ValidadeCarteira")};
    const QStringList dosPrestadores = {QStringLiteral("CE_Nome"), QStringLiteral("PE_Nome"), QStringLiteral("CS_Nome"),
                                        QStringLiteral("PS_Nome"), QStringLiteral("LA_Nome")};
    for (const bool soBeneficiario : {false, true}) {
        const Correcao correcao(soBeneficiario);
        // Seven columns for an annex, twelve for a guide with its providers.
        const QStringList lidas = soBeneficiario ? doBeneficiario : doBeneficiario + dosPrestadores;
        for (const QString &numero : {QStringLiteral("T-1"), QStringLiteral("T-2"), QStringLiteral("G-2")}) {
            // The number of parameters changes the SQL text, so both a single number and a full
            // small group are tried.
            for (int numeros : {1, TCorrigeImpressaoGuia::kPoucasGuias}) {
                SqlQuery c(GetConfig().Conexao());
                QVariantList valores;
                // The same number fills every parameter. The repeats must not multiply the rows:
                // G-2 gives two rows whether it is passed once or many times.
                for (int i = 0; i < numeros; ++i) valores << numero;
                c.exec(correcao.MontaSQL(numeros), valores);
                SqlQuery base(GetConfig().Conexao());
                // SQLGuiaBase ends where a condition is expected, so the filter and the order are
                // added here. Ordering by key lets the rows be compared one by one.
                base.exec(SQLGuiaBase() + QStringLiteral("G.NRO_GUIA_PRESTADOR = ? ORDER BY G.ID_GUIA"), {numero});
                ASSERT_GT(base.rowCount(), 0) << qPrintable(numero);
                // ASSERT, because the loop below reads both results by the same row index.
                ASSERT_EQ(c.rowCount(), base.rowCount()) << qPrintable(numero) << " " << numeros;
                for (const QString &nome : lidas) EXPECT_GE(c.columnIndex(nome), 0) << qPrintable(nome);
                if (soBeneficiario) {
                    // A negative index means that the column is not in the result: the annex's
                    // statement must really leave the providers out.
                    for (const QString &nome : dosPrestadores) EXPECT_LT(c.columnIndex(nome), 0) << qPrintable(nome);
                }
                // Walks the columns the statement returns, not the lists above, so that a column
                // added to it later is compared too. Columns are matched by alias since their
                // positions differ.
                for (size_t k = 0; k < c.columns().size(); ++k) {
                    const int b = base.columnIndex(c.columns()[k].name);
                    ASSERT_GE(b, 0) << qPrintable(c.columns()[k].name);
                    for (int r = 0; r < c.rowCount(); ++r)
                        EXPECT_EQ(c.value(r, int(k)), base.value(r, b))
                            << qPrintable(numero) << " " << qPrintable(c.columns()[k].name);
                }
            }
        }
    }
}

TEST_F(CorrecaoImpressao, DentalGuideAndItsAnnexAreLookedUpApart)
{
    TGuiaOdontoList guias;
    TGuiaOdonto *g = guias.Add();
    g->NumeroGuiaPrestador = QStringLiteral("SEM-LOCAL");
    // The annex has a number of its own. Only this one is stored, so the annex is filled while the
    // guide that carries it stays empty.
    g->SituacaoInicial.NumeroGuiaAnexo = QStringLiteral("G-2");
    TCorrigeImpressaoService::CorrigeGuia(guias);
    EXPECT_TRUE(g->BeneficiarioOdonto.Nome.isEmpty());
    EXPECT_EQ(g->SituacaoInicial.Beneficiario.Nome, QStringLiteral("Maria Local"));
}

TEST_F(CorrecaoImpressao, ClientTablesTheSchemaLacksAreSkipped)
{
    EXPECT_FALSE(TCorrigePrestador::TabelasExistem());
    TPrestadorServico p;
    // This CNPJ is stored in CONTRATADO for 'Clínica Local'. The name staying empty shows that the
    // provider search does not fall back to that table.
    p.CNPJ = QStringLiteral("11222333000181");
    TCorrigePrestador c;
    EXPECT_FALSE(c.LocalizaPrestador(p));
    // Called on purpose after a search that found nothing: it must leave the provider as it was.
    c.CorrigePrestador(p);
    EXPECT_TRUE(p.Nome.isEmpty());
}

TEST_F(CorrecaoImpressao, ADatabaseErrorLeavesTheGuidesAndSaysSo)
{
    TGuiaConsultaList guias;
    guias.Add()->NumeroGuiaPrestador = QStringLiteral("G-2");
    // A closed connection makes the search fail. It is opened again before the checks, so that
    // what runs afterwards finds it working.
    GetConfig().Conexao().close();
    CorrigeOuAvisa(guias);
    GetConfig().Conexao().open();
    EXPECT_TRUE(guias[0]->Beneficiario.Nome.isEmpty());
    // ASSERT, since the next line reads the first message. There must be one message for the
    // failure, not one for each field or query.
    ASSERT_EQ(notify.Texts().size(), 1);
    EXPECT_TRUE(notify.Texts()[0].contains(QStringLiteral("como estão no arquivo")));
}
