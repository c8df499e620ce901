// The lots report's statement against one that counts and sums each guide's
// items in subqueries of their own: the same rows, values and types, in the
// same order, for every order and filter, on lots of every guide type.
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

// The report's statement with its items counted and summed per guide in a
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
    const QString vazia = QString::fromUtf16(kDataVazia);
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
        TFiltroLotes f;
        f.DataGeracaoIni = c.ini ? QString::fromLatin1(c.ini) : vazia;
        f.DataGeracaoFim = c.fim ? QString::fromLatin1(c.fim) : vazia;
        f.IdOperadora = c.operadora ? idOperadora : 0;
        f.Ordem = c.ordem;
        QVariantList parametros;
        const QString sql = RelatorioLotes::Sql(f, parametros);
        QStringList colunas, colunasAntes;
        const QStringList linhas = LinhasDe(sql, parametros, &colunas);
        QVariantList parametrosAntes = parametros;
        const QString sqlAntes = PorSubconsultas(sql, parametrosAntes);
        const QStringList antes = LinhasDe(sqlAntes, parametrosAntes, &colunasAntes);
        const std::string caso = std::string(c.ini ? c.ini : "-") + " " + (c.fim ? c.fim : "-") + " op "
                                 + std::to_string(c.operadora) + " ordem " + std::to_string(c.ordem);
        EXPECT_EQ(colunas, colunasAntes) << caso;
        EXPECT_EQ(linhas.size(), c.linhas) << caso;
        EXPECT_EQ(linhas, antes) << caso << "\n" << linhas.join(u'\n').toStdString();
    }
}

} // namespace
