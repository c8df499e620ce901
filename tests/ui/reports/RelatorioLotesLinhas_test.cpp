// The lots report's statement against the one it replaced and one that
// counts and sums each guide's items in subqueries of their own: the same
// rows, values and types, in the same order, for every order and filter, on
// lots of every guide type in two months; and the report read a lot at a
// time against the whole read.
#include "ui/guides/GuiaTelaFixture.h"

#include "platform/Connection.h"
#include "reports/relatorios/uRelatorioLotes.h"

#include <gtest/gtest.h>

namespace {

// A value as a text that tells its type and, for money, every decimal.
QString Valor(const QVariant &v)
{
    if (v.isNull()) return QStringLiteral("<null>");
    const QString tipo = QString::fromLatin1(v.metaType().name()) + u':';
    if (v.userType() == qMetaTypeId<Currency>()) return tipo + QString::number(v.value<Currency>().raw());
    return tipo + v.toString();
}

QStringList LinhasDe(const QString &Sql, const QVariantList &Parametros, QStringList *Colunas)
{
    SqlQuery q(GetConfig().Conexao());
    q.exec(Sql, Parametros);
    Colunas->clear();
    for (const ColumnInfo &c : q.columns()) *Colunas << c.name;
    QStringList linhas;
    for (const auto &row : q.rows()) {
        QStringList l;
        for (const QVariant &v : row) l << Valor(v);
        linhas << l.join(u'|');
    }
    return linhas;
}

// The report's statement as it was before the month was taken first: every
// row's lot joined, then its items grouped per guide beside it.
QString SqlAnterior(const TFiltroLotes &Filtro, QVariantList &Parametros)
{
    Parametros.clear();
    const QDate ini = RelatorioLotes::LeData(Filtro.DataGeracaoIni, nullptr);
    const QDate fim = RelatorioLotes::LeData(Filtro.DataGeracaoFim, nullptr);
    QStringList s;
    s << QStringLiteral("SELECT LT.ID_LOTE, OP.REGISTRO_ANS, B.NOME, G.DATA_EMISSAO,")
      << QStringLiteral("  CAST(COALESCE(B.NUMERO_CARTEIRA, '') || ' - ' || COALESCE(SUBSTRING(B.NOME FROM 1 FOR 25), '') AS VARCHAR(60)) AS BENEFICIARIO,")
      << QStringLiteral("  G.ID_GUIA, LT.DATA_GERACAO,")
      << QStringLiteral("  CAST(COALESCE(OP.REGISTRO_ANS, '') || ' - ' || COALESCE(OP.NOME_FANTASIA, '') AS VARCHAR(120)) AS OPERADORA,")
      << QStringLiteral("  CAST(CASE G.TIPO_GUIA")
      << QStringLiteral("    WHEN 'A' THEN 'Solicitação SP/SADT' WHEN 'SP' THEN 'Faturamento SP/SADT'")
      << QStringLiteral("    WHEN 'SPR' THEN 'Solicitação Prorrogação' WHEN 'SI' THEN 'Solicitação Internação'")
      << QStringLiteral("    WHEN 'RI' THEN 'Faturamento Resumo de Internação' WHEN 'SO' THEN 'Solicitação Odontologia'")
      << QStringLiteral("    WHEN 'OD' THEN 'Faturamento Odontológica' WHEN 'HI' THEN 'Faturamento Honorário Individual'")
      << QStringLiteral("    WHEN 'CS' THEN 'Faturamento Consulta' ELSE G.TIPO_GUIA END AS VARCHAR(40)) AS TIPO_GUIA,")
      << QStringLiteral("  G.NRO_GUIA_PRESTADOR,")
      << QStringLiteral("  CAST(CASE")
      << QStringLiteral("    WHEN G.TIPO_GUIA IN ('A', 'SP', 'SI') THEN '(CS) ' || COALESCE(CS.NOME, '')")
      << QStringLiteral("    WHEN G.TIPO_GUIA IN ('SPR', 'SO') THEN '(PS) ' || COALESCE(PS.NOME, '')")
      << QStringLiteral("    WHEN G.TIPO_GUIA IN ('RI', 'OD', 'CS') THEN '(PE) ' || COALESCE(PE.NOME, '')")
      << QStringLiteral("    WHEN G.TIPO_GUIA = 'HI' THEN '(LA) ' || COALESCE(LA.NOME, '')")
      << QStringLiteral("    ELSE '(CE) ' || COALESCE(CE.NOME, '') END AS VARCHAR(120)) AS PRESTADOR,")
      << QStringLiteral("  COALESCE(I.QTD_DESPESAS, 0) AS QTD_DESPESAS, I.TOTAL_DESPESAS,")
      << QStringLiteral("  COALESCE(I.QTD_PROCEDIMENTOS, 0) AS QTD_PROCEDIMENTOS, I.TOTAL_PROCEDIMENTOS")
      << QStringLiteral("FROM LOTE LT")
      << QStringLiteral("INNER JOIN OPERADORA OP ON OP.ID_OPERADORA = LT.ID_OPERADORA")
      << QStringLiteral("INNER JOIN GUIA G ON G.ID_LOTE = LT.ID_LOTE");
    // The lots the filter takes: the listed guides and the items counted.
    QStringList lotes{QStringLiteral("LT.ID_LOTE > 0")};
    QVariantList valores;
    if (ini.isValid()) {
        lotes << QStringLiteral("LT.DATA_GERACAO >= ?");
        valores << ini;
    }
    if (fim.isValid()) {
        lotes << QStringLiteral("LT.DATA_GERACAO <= ?");
        valores << fim;
    }
    if (Filtro.IdOperadora > 0) {
        lotes << QStringLiteral("LT.ID_OPERADORA = ?");
        valores << Filtro.IdOperadora;
    }
    const QString condicao = lotes.join(QStringLiteral(" AND "));
    // The items of those lots' guides grouped once by guide: one pass over
    // them gives both counts and totals (no items: 0 and null).
    s << QStringLiteral("LEFT JOIN (SELECT GI.ID_GUIA,")
      << QStringLiteral("    COUNT(CASE WHEN GI.TIPO_ITEM = 1 THEN 1 END) AS QTD_DESPESAS,")
      << QStringLiteral("    SUM(CASE WHEN GI.TIPO_ITEM = 1 THEN GI.VALOR_TOTAL END) AS TOTAL_DESPESAS,")
      << QStringLiteral("    COUNT(CASE WHEN GI.TIPO_ITEM = 0 THEN 1 END) AS QTD_PROCEDIMENTOS,")
      << QStringLiteral("    SUM(CASE WHEN GI.TIPO_ITEM = 0 THEN GI.VALOR_TOTAL END) AS TOTAL_PROCEDIMENTOS")
      << QStringLiteral("  FROM LOTE LT INNER JOIN GUIA G ON G.ID_LOTE = LT.ID_LOTE")
      << QStringLiteral("  INNER JOIN GUIA_ITEM GI ON GI.ID_GUIA = G.ID_GUIA AND GI.TIPO_ITEM IN (0, 1)")
      << QStringLiteral("  WHERE ") + condicao
      << QStringLiteral("  GROUP BY GI.ID_GUIA) I ON I.ID_GUIA = G.ID_GUIA")
      << QStringLiteral("INNER JOIN BENEFICIARIO B ON B.ID_BENEFICIARIO = G.ID_BENEFICIARIO")
      << QStringLiteral("LEFT JOIN PRESTADOR_EXECUTANTE PE ON PE.ID_PRESTADOR_EXECUTANTE = G.ID_PROFISSIONAL_EXEC")
      << QStringLiteral("LEFT JOIN PRESTADOR_EXECUTANTE PS ON PS.ID_PRESTADOR_EXECUTANTE = G.ID_PROFISSIONAL_SOLIC")
      << QStringLiteral("LEFT JOIN CONTRATADO CE ON CE.ID_CONTRATADO = G.ID_CONTRATADO_EXEC")
      << QStringLiteral("LEFT JOIN PRESTADOR_EXECUTANTE CS ON CS.ID_PRESTADOR_EXECUTANTE = G.ID_CONTRATADO_SOLIC")
      << QStringLiteral("LEFT JOIN PRESTADOR_EXECUTANTE LA ON LA.ID_PRESTADOR_EXECUTANTE = G.ID_LOCAL_ATEND")
      << QStringLiteral("WHERE ") + condicao;
    // The grouped items' conditions come first in the text.
    Parametros << valores << valores;
    // A lot's rows stay together in every order, so its header and
    // subtotal print once; the guide key makes the order total.
    switch (Filtro.Ordem) {
    case 1: s << QStringLiteral("ORDER BY 2, 1, 3, 4, 6"); break;
    case 2: s << QStringLiteral("ORDER BY 9, 2, 1, 3, 4, 6"); break;
    default: s << QStringLiteral("ORDER BY 1, 2, 3, 4, 6"); break;
    }
    return s.join(u'\n');
}

// The statement above with its items counted and summed per guide in a
// subquery each, as it was written before the one grouped join; the
// parameters of the grouped items go with it.
QString PorSubconsultas(QString sql, QVariantList &parametros)
{
    const struct {
        const char *de, *para;
    } trocas[] = {
        {"COALESCE(I.QTD_DESPESAS, 0) AS QTD_DESPESAS, I.TOTAL_DESPESAS,",
         "(SELECT COUNT(*) FROM GUIA_ITEM D WHERE D.ID_GUIA = G.ID_GUIA AND D.TIPO_ITEM = 1) AS QTD_DESPESAS, "
         "(SELECT SUM(D.VALOR_TOTAL) FROM GUIA_ITEM D WHERE D.ID_GUIA = G.ID_GUIA AND D.TIPO_ITEM = 1) AS TOTAL_DESPESAS,"},
        {"COALESCE(I.QTD_PROCEDIMENTOS, 0) AS QTD_PROCEDIMENTOS, I.TOTAL_PROCEDIMENTOS",
         "(SELECT COUNT(*) FROM GUIA_ITEM P WHERE P.ID_GUIA = G.ID_GUIA AND P.TIPO_ITEM = 0) AS QTD_PROCEDIMENTOS, "
         "(SELECT SUM(P.VALOR_TOTAL) FROM GUIA_ITEM P WHERE P.ID_GUIA = G.ID_GUIA AND P.TIPO_ITEM = 0) AS TOTAL_PROCEDIMENTOS"},
    };
    for (const auto &t : trocas) {
        const QString de = QString::fromLatin1(t.de);
        EXPECT_EQ(sql.count(de), 1) << t.de;
        sql.replace(de, QString::fromLatin1(t.para));
    }
    const QString fim = QStringLiteral("GROUP BY GI.ID_GUIA) I ON I.ID_GUIA = G.ID_GUIA\n");
    const qsizetype inicio = sql.indexOf(QStringLiteral("LEFT JOIN (SELECT GI.ID_GUIA,")), ate = sql.indexOf(fim);
    EXPECT_TRUE(inicio > 0 && ate > inicio) << sql.toStdString();
    if (inicio > 0 && ate > inicio) sql.remove(inicio, ate + fim.size() - inicio);
    parametros = parametros.mid(parametros.size() / 2);
    return sql;
}

class RelatorioLotesLinhasTest : public GuiaTelaTest {
protected:
    // A case's filter: a missing date is the empty date mask; with operadora, the fixture's insurer.
    TFiltroLotes Filtro(const char *Ini, const char *Fim, bool Operadora, int Ordem) const
    {
        const QString vazia = QString::fromUtf16(kDataVazia);
        TFiltroLotes f;
        f.DataGeracaoIni = Ini ? QString::fromLatin1(Ini) : vazia;
        f.DataGeracaoFim = Fim ? QString::fromLatin1(Fim) : vazia;
        f.IdOperadora = Operadora ? idOperadora : 0;
        f.Ordem = Ordem;
        return f;
    }
    void SetUp() override
    {
        GuiaTelaTest::SetUp();
        const int outro = Scalar(QStringLiteral("SELECT GEN_ID(GEN_BENEFICIARIO_ID, 1) FROM RDB$DATABASE")).toInt();
        Exec(QStringLiteral("INSERT INTO BENEFICIARIO (ID_BENEFICIARIO, ID_OPERADORA, NUMERO_CARTEIRA, NOME) "
                            "VALUES (?, ?, NULL, 'Beneficiário com um nome de mais de vinte e cinco letras')"),
             {outro, idOperadora330});
        auto lote = [](int id, int operadora, QDate data) {
            Exec(QStringLiteral("INSERT INTO LOTE (ID_LOTE, ID_OPERADORA, SEQUENCIA, DATA_GERACAO) VALUES (?, ?, ?, ?)"),
                 {id, operadora, id, data});
        };
        lote(0, idOperadora, QDate(2026, 10, 1));     // the "no lot" lot: never listed
        lote(201, idOperadora, QDate(2026, 10, 5));
        lote(202, idOperadora330, QDate(2026, 10, 20));
        lote(203, idOperadora, QDate(2026, 11, 2));
        lote(204, idOperadora330, QDate(2026, 11, 30));   // no guides
        int guia = 3000, item = 9000;
        auto novaGuia = [&](const char *tipo, const QVariant &lote, int beneficiario, const QVariant &prestador,
                            const QVariant &emissao) {
            Exec(QStringLiteral("INSERT INTO GUIA (ID_GUIA, TIPO_GUIA, ID_OPERADORA, ID_BENEFICIARIO, ID_LOTE, "
                                "NRO_GUIA_PRESTADOR, DATA_EMISSAO, ID_CONTRATADO_EXEC, ID_PROFISSIONAL_EXEC, "
                                "ID_PROFISSIONAL_SOLIC, ID_CONTRATADO_SOLIC, ID_LOCAL_ATEND, VERSAO_TISS) "
                                "VALUES (?, ?, ?, ?, ?, 'G-1', ?, 7, ?, ?, ?, ?, 400)"),
                 {++guia, QString::fromLatin1(tipo), idOperadora, beneficiario, lote, emissao, prestador, prestador,
                  prestador, prestador});
            return guia;
        };
        auto novoItem = [&](int g, const QVariant &tipo, const QVariant &valor) {
            Exec(QStringLiteral("INSERT INTO GUIA_ITEM (ID_GUIA_ITEM, ID_GUIA, TIPO_ITEM, VALOR_TOTAL) VALUES (?, ?, ?, ?)"),
                 {++item, g, tipo, valor});
        };
        auto dinheiro = [](const char *t) { return QVariant::fromValue(*Currency::parse(QString::fromLatin1(t))); };
        // Every guide type and one the report does not know, across three lots.
        const char *const tipos[] = {"A", "SP", "SPR", "SI", "RI", "SO", "OD", "HI", "CS", "XX"};
        int n = 0;
        for (const char *tipo : tipos) {
            const int lotes[] = {201, 202, 203};
            const int g = novaGuia(tipo, lotes[n % 3], n % 2 ? outro : idBeneficiario, n % 4 ? QVariant(5 + n % 2) : QVariant(),
                                   n % 5 ? QVariant(QDate(2026, 9, 1 + n)) : QVariant());
            // Items: none, procedures only, expenses only, both, and kinds the report leaves out.
            switch (n % 5) {
            case 0: break;
            case 1: novoItem(g, 0, dinheiro("10.25")); novoItem(g, 0, dinheiro("0.0001")); break;
            case 2: novoItem(g, 1, dinheiro("3.50")); novoItem(g, 1, QVariant()); break;
            case 3: novoItem(g, 0, dinheiro("1234567.89")); novoItem(g, 1, dinheiro("0")); novoItem(g, 2, dinheiro("99")); break;
            case 4: novoItem(g, QVariant(), dinheiro("7")); novoItem(g, 0, QVariant()); break;
            }
            ++n;
        }
        // Two guides alike in every listed column but their key stay two rows.
        for (int i = 0; i < 2; ++i) {
            const int g = novaGuia("SP", 201, idBeneficiario, 5, QDate(2026, 9, 30));
            novoItem(g, 0, dinheiro("1.10"));
        }
        // Guides in no lot: null and 0.
        novoItem(novaGuia("SP", QVariant(), idBeneficiario, 5, QDate(2026, 9, 1)), 0, dinheiro("5"));
        novoItem(novaGuia("CS", 0, idBeneficiario, 5, QDate(2026, 9, 1)), 1, dinheiro("5"));
    }
};

TEST_F(RelatorioLotesLinhasTest, OneGroupedJoinGivesTheRowsOfTheSubqueries)
{
    const struct {
        const char *ini, *fim;
        bool operadora;
        int ordem;
        int linhas;
    } casos[] = {
        {nullptr, nullptr, false, 0, 12}, {nullptr, nullptr, false, 1, 12}, {nullptr, nullptr, false, 2, 12},
        {"05/10/2026", "20/10/2026", false, 0, 9}, {nullptr, "04/10/2026", false, 1, 0},
        {nullptr, nullptr, true, 2, 9},   {"01/11/2026", nullptr, true, 0, 3},
    };
    for (const auto &c : casos) {
        const TFiltroLotes f = Filtro(c.ini, c.fim, c.operadora, c.ordem);
        QVariantList parametros;
        const QString sql = RelatorioLotes::Sql(f, parametros);
        QStringList colunas, colunasAntes;
        const QStringList linhas = LinhasDe(sql, parametros, &colunas);
        QVariantList parametrosAntes;
        const QString sqlAntes = PorSubconsultas(SqlAnterior(f, parametrosAntes), parametrosAntes);
        const QStringList antes = LinhasDe(sqlAntes, parametrosAntes, &colunasAntes);
        const std::string caso = std::string(c.ini ? c.ini : "-") + " " + (c.fim ? c.fim : "-") + " op "
                                 + std::to_string(c.operadora) + " ordem " + std::to_string(c.ordem);
        EXPECT_EQ(colunas, colunasAntes) << caso;
        EXPECT_EQ(linhas.size(), c.linhas) << caso;
        EXPECT_EQ(linhas, antes) << caso << "\n" << linhas.join(u'\n').toStdString();
        // Read a lot at a time: the same rows, columns and types.
        QStringList colunasPorLote;
        EXPECT_EQ(LinhasDe(RelatorioLotes::SqlPorLote(f, parametros), parametros, &colunasPorLote), linhas) << caso;
        EXPECT_EQ(colunasPorLote, colunas) << caso;
    }
}

TEST_F(RelatorioLotesLinhasTest, OneMonthGivesTheRowsAndTotalsOfTheStatementThatGroupedBesideEveryLot)
{
    const struct {
        const char *ini, *fim;
        bool operadora;
        int ordem;
        int linhas;
    } casos[] = {
        {"01/10/2026", "31/10/2026", false, 0, 9}, {"01/10/2026", "31/10/2026", true, 1, 6},
        {"01/11/2026", "30/11/2026", false, 2, 3}, {"01/09/2026", "30/09/2026", false, 0, 0},
        {"05/10/2026", "05/10/2026", false, 1, 6}, {"06/10/2026", nullptr, false, 2, 6},
    };
    for (const auto &c : casos) {
        const TFiltroLotes f = Filtro(c.ini, c.fim, c.operadora, c.ordem);
        const std::string caso = std::string(c.ini) + " " + (c.fim ? c.fim : "-") + " op " + std::to_string(c.operadora);
        QVariantList parametros, parametrosAntes;
        QStringList colunas, colunasAntes;
        const QStringList linhas = LinhasDe(RelatorioLotes::Sql(f, parametros), parametros, &colunas);
        const QString sqlAntes = SqlAnterior(f, parametrosAntes);
        EXPECT_EQ(linhas, LinhasDe(sqlAntes, parametrosAntes, &colunasAntes)) << caso;
        EXPECT_EQ(colunas, colunasAntes) << caso;
        EXPECT_EQ(linhas.size(), c.linhas) << caso;

        // The report's lots and their subtotals.
        Dataset dados, antes(GetConfig().Conexao());
        RelatorioLotes::Abre(dados, f);
        antes.SetCommandText(sqlAntes);
        for (int i = 0; i < parametrosAntes.size(); ++i) antes.SetParamValue(i, parametrosAntes[i]);
        antes.Open();
        const auto grupos = TqrRelatorioLotes::Agrupa(dados), gruposAntes = TqrRelatorioLotes::Agrupa(antes);
        ASSERT_EQ(grupos.size(), gruposAntes.size()) << caso;
        for (size_t g = 0; g < grupos.size(); ++g) {
            EXPECT_EQ(grupos[g].Linhas.front().IdLote, gruposAntes[g].Linhas.front().IdLote) << caso;
            EXPECT_EQ(grupos[g].QtdProcedimentos, gruposAntes[g].QtdProcedimentos) << caso;
            EXPECT_EQ(grupos[g].TotalProcedimentos, gruposAntes[g].TotalProcedimentos) << caso;
            EXPECT_EQ(grupos[g].QtdDespesas, gruposAntes[g].QtdDespesas) << caso;
            EXPECT_EQ(grupos[g].TotalDespesas, gruposAntes[g].TotalDespesas) << caso;
        }
    }
}

// The report read a lot at a time, as the preview reads it, against every
// row read first by the statement of the whole: the same rows, lots,
// subtotals, totals and pages, in every order; the first page laid out
// having read only a few pages of rows.
TEST_F(RelatorioLotesLinhasTest, ReadALotAtATimeTheReportHasThePagesOfTheWholeRead)
{
    {
        // Lots enough for several pages, several reads of the dataset and
        // every size of the block's runs: with the four above, the whole
        // walk ends where its first full-sized run does. Guides of two
        // types in some, of beneficiaries out of order, and none in the
        // first lots and every seventh (whole runs without a guide).
        Transaction tr(GetConfig().Conexao());
        const QVariant outro = Scalar(QStringLiteral("SELECT MAX(ID_BENEFICIARIO) FROM BENEFICIARIO"));
        int item = 20000;
        int runs = 0;
        for (int tamanho = 1; tamanho <= RelatorioLotes::kLotesPorLeitura; tamanho *= 2) runs += tamanho;
        for (int l = 0; l < runs - 4; ++l) {
            const int lote = 300 + l;
            Exec(QStringLiteral("INSERT INTO LOTE (ID_LOTE, ID_OPERADORA, SEQUENCIA, DATA_GERACAO) VALUES (?, ?, ?, ?)"),
                 {lote, l % 3 ? idOperadora : idOperadora330, lote, QDate(2026, 12, 1 + l % 20)});
            const int guias = l < 3 || l % 7 == 3 ? 0 : 3 + l % 4;
            for (int g = 0; g < guias; ++g) {
                const int guia = 10000 + l * 10 + g;
                Exec(QStringLiteral("INSERT INTO GUIA (ID_GUIA, TIPO_GUIA, ID_OPERADORA, ID_BENEFICIARIO, ID_LOTE, "
                                    "NRO_GUIA_PRESTADOR, DATA_EMISSAO, ID_CONTRATADO_EXEC, VERSAO_TISS) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, 7, 400)"),
                     {guia, QString::fromLatin1(l % 5 == 0 && g == 1 ? "SP" : "CS"), idOperadora,
                      g % 2 ? QVariant(idBeneficiario) : outro,
                      lote, QStringLiteral("N%1").arg(guia), QDate(2026, 11, 1 + g)});
                Exec(QStringLiteral("INSERT INTO GUIA_ITEM (ID_GUIA_ITEM, ID_GUIA, TIPO_ITEM, VALOR_TOTAL) VALUES (?, ?, ?, ?)"),
                     {++item, guia, g % 2, QVariant::fromValue(Currency::fromRaw(qint64(l) * 10007 + g))});
            }
        }
        tr.commit();
    }
    const QDateTime impresso(QDate(2026, 12, 16), QTime(10, 0));
    const struct {
        const char *ini, *fim;
        bool operadora;
        int ordem;
    } casos[] = {{nullptr, nullptr, false, 0}, {nullptr, nullptr, false, 1}, {nullptr, nullptr, false, 2},
                 {"05/12/2026", "15/12/2026", true, 0},   {"05/12/2026", "15/12/2026", false, 1},
                 {"01/10/2026", "31/10/2026", false, 2},  {"01/11/2026", "30/11/2026", false, 0},
                 {"30/11/2026", "01/12/2026", true, 1}};
    for (const auto &c : casos) {
        const TFiltroLotes f = Filtro(c.ini, c.fim, c.operadora, c.ordem);
        const std::string caso = std::string(c.ini ? c.ini : "-") + " op " + std::to_string(c.operadora) + " ordem "
                                 + std::to_string(c.ordem);
        QVariantList parametros, parametrosTodas;
        QStringList colunas, colunasTodas;
        const QString sqlTodas = RelatorioLotes::Sql(f, parametrosTodas);
        const QStringList todas = LinhasDe(sqlTodas, parametrosTodas, &colunasTodas);
        EXPECT_EQ(LinhasDe(RelatorioLotes::SqlPorLote(f, parametros), parametros, &colunas), todas) << caso;
        EXPECT_EQ(colunas, colunasTodas) << caso;

        Dataset inteiro(GetConfig().Conexao());
        inteiro.SetCommandText(sqlTodas);
        for (int i = 0; i < parametrosTodas.size(); ++i) inteiro.SetParamValue(i, parametrosTodas[i]);
        inteiro.Open();
        TqrRelatorioLotes deTodas(inteiro, QStringLiteral("Lotes"));
        deTodas.SetPrintDateTime(impresso);
        const TqrPreparedReport esperado = deTodas.Prepare();

        Dataset dados;
        RelatorioLotes::Abre(dados, f);
        TqrRelatorioLotes layout(dados, QStringLiteral("Lotes"));
        layout.SetPrintDateTime(impresso);
        TqrPaginacao paginacao(layout);
        paginacao.Garante(1);
        if (todas.size() > 2 * RelatorioLotes::kLinhasPorLeitura) {
            EXPECT_LE(dados.RecordCount(), 2 * RelatorioLotes::kLinhasPorLeitura) << caso;
            EXPECT_FALSE(paginacao.Terminada()) << caso;
        }
        paginacao.Termina();
        const TqrPreparedReport &paginas = paginacao.Report();
        EXPECT_EQ(dados.RecordCount(), todas.size()) << caso;
        ASSERT_EQ(paginas.PageCount(), esperado.PageCount()) << caso;
        for (int p = 0; p < paginas.PageCount(); ++p)
            EXPECT_EQ(paginas.Pages[size_t(p)].Texts(), esperado.Pages[size_t(p)].Texts()) << caso << " page " << p + 1;
        const QStringList totais = paginas.TextsOf(QStringLiteral("qrbnd2_2"));
        EXPECT_EQ(totais, todas.isEmpty() ? QStringList() : QStringList{QStringLiteral("TOTAL:")}) << caso;
    }
}

} // namespace
