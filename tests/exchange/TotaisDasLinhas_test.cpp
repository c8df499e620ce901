// The bill is what its lines say: for every guide type that goes into a lot,
// and the dental treatment request, in four versions, Σ, then an item added,
// changed and deleted through the item modules, then the lot or the request
// written. Each total of the message is the sum
// of the lines it carries, the stored totals followed the items, and the
// message is valid against its version's schema.
#include "SolicitacoesFixture.h"

#include "models/udmGUIA_ITEM.h"

#include <pugixml.hpp>

#include <gtest/gtest.h>

namespace {

// Drops the namespace prefix, so "ans:valorTotal" and "valorTotal" both give "valorTotal" and the
// searches below work whichever prefix the message uses. A name without a colon comes back whole.
QString local(const pugi::xml_node &n)
{
    const char *nome = n.name();
    const char *dois = std::strchr(nome, ':');
    return QString::fromUtf8(dois ? dois + 1 : nome);
}

// Every element below n with that local name, in document order.
void todos(const pugi::xml_node &n, const QString &nome, QList<pugi::xml_node> &r)
{
    // Depth first: a match is taken before its own children are walked, and the walk goes on
    // inside it, so an element of the same name nested in a match is listed too.
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        if (local(c) == nome) r << c;
        todos(c, nome, r);
    }
}

// Looks at direct children and not deeper. When there is none it returns a null node, which tests
// as false and whose child_value() is an empty string, so calls can be chained without a check.
pugi::xml_node filho(const pugi::xml_node &n, const char *nome)
{
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && local(c) == QLatin1String(nome)) return c;
    return {};
}

// Text that Currency::parse turns down counts as a default Currency, the same value soma starts
// from.
Currency valor(const pugi::xml_node &n) { return Currency::parse(QString::fromUtf8(n.child_value())).value_or(Currency()); }

// The sum of one child of every element of that name (the expense code, when given, picks the expenses).
Currency soma(const pugi::xml_node &guia, const char *linha, const char *campo, const char *codigoDespesa = nullptr)
{
    QList<pugi::xml_node> linhas;
    todos(guia, QString::fromLatin1(linha), linhas);
    Currency total;
    for (const pugi::xml_node &l : linhas) {
        // An expense keeps its code in the line itself but its amounts one level down, in
        // servicosExecutados. That is why the code is read from l, and the amount from l or from
        // that child, depending on whether a code was given.
        if (codigoDespesa && QString::fromUtf8(filho(l, "codigoDespesa").child_value()) != QLatin1String(codigoDespesa))
            continue;
        const pugi::xml_node valores = codigoDespesa ? filho(l, "servicosExecutados") : l;
        total += valor(filho(valores, campo));
    }
    return total;
}

struct CasoTotais {
    const char *tipo;
    const char *guia;   // the guide's element in the lot
};

// Each helper opens a module of its own and lets it go before returning, so one step hands its
// result to the next through the database alone. No module still open can hide a total that was
// never stored.
class TotaisDasLinhasTest : public SolicitacoesTest {
protected:
    // The two types whose lines go through the dental item module and carry the extra dental
    // columns. The other types use the general procedure module.
    static bool odonto(const QString &tipo) { return tipo == u"OD" || tipo == u"SO"; }
    // A procedure line saved through the item module of the guide's type.
    int novoItem(int idGuia, const QString &tipo, const char *total)
    {
        std::unique_ptr<TdmGUIA_ITEM> m;
        if (odonto(tipo)) m = std::make_unique<TdmGuiaItemProcedimentoOdonto>();
        else m = std::make_unique<TdmGuiaItemProcedimento>();
        m->SetTipo_Guia(tipo);
        // Opening on -1 is there to get the dataset open with the guide type already set; the row
        // itself comes from the Insert below.
        m->OpenByPrimaryKey(-1);
        m->SetID_GUIA(idGuia);
        // A reference into the module, valid while m lives.
        Dataset &d = m->DataSet();
        d.Insert();
        d.FieldByName(QStringLiteral("ID_GUIA")).SetAsInteger(idGuia);
        d.FieldByName(QStringLiteral("PROCEDIMENTO_TABELA")).SetAsString(QStringLiteral("22"));
        d.FieldByName(QStringLiteral("PROCEDIMENTO_CODIGO")).SetAsString(QStringLiteral("10101012"));
        d.FieldByName(QStringLiteral("DATA")).SetAsDateTime(QDateTime(QDate(2026, 11, 21), QTime()));
        d.FieldByName(QStringLiteral("QUANTIDADE")).SetAsCurrency(moeda("1"));
        d.FieldByName(QStringLiteral("VALOR_UNITARIO")).SetAsCurrency(moeda(total));
        d.FieldByName(QStringLiteral("REDUCAO_ACRESCIMO")).SetAsCurrency(moeda("1"));
        // The line agrees with itself: quantity 1 × unit value 50.00 × factor 1 = 50.00. The total
        // is set here as a value of its own, which mudaValor later changes alone.
        d.FieldByName(QStringLiteral("VALOR_TOTAL")).SetAsCurrency(moeda(total));
        if (odonto(tipo)) {
            d.FieldByName(QStringLiteral("QUANTIDADE_US")).SetAsCurrency(moeda("4"));
            d.FieldByName(QStringLiteral("FRANQUIA_COPARTICIPACAO")).SetAsCurrency(moeda("2.50"));
            d.FieldByName(QStringLiteral("AUTORIZADO")).SetAsString(QStringLiteral("S"));
        }
        d.Post();
        // The id is read after Post, once the row is saved. The equipe call for HI needs it, and
        // so do the later change and deletion of the line.
        const int id = d.FieldByName(QStringLiteral("ID_GUIA_ITEM")).AsInteger();
        if (tipo == u"HI") equipe(id, 3, QStringLiteral("00"));
        return id;
    }
    void mudaValor(const QString &tipo, int idItem, const char *total)
    {
        std::unique_ptr<TdmGUIA_ITEM> m;
        if (odonto(tipo)) m = std::make_unique<TdmGuiaItemProcedimentoOdonto>();
        else m = std::make_unique<TdmGuiaItemProcedimento>();
        m->SetTipo_Guia(tipo);
        m->OpenByPrimaryKey(idItem);
        m->DataSet().Edit();
        // Quantity and unit value stay as they were, so after 50.00 becomes 60.25 the guide's
        // total must follow the line's VALOR_TOTAL and not 1 × 50.00.
        m->DataSet().FieldByName(QStringLiteral("VALOR_TOTAL")).SetAsCurrency(moeda(total));
        m->DataSet().Post();
    }
    void exclui(const QString &tipo, int idItem)
    {
        TdmGUIA_ITEM m;
        m.SetTipo_Guia(tipo);
        m.OpenByPrimaryKey(idItem);
        // Makes sure there is a row before Delete. A fatal assertion leaves this helper and not
        // the test that called it, so the test runs on after a failure here.
        ASSERT_FALSE(m.DataSet().IsEmpty());
        m.DataSet().Delete();
    }
    void sigma(int idGuia)
    {
        TdmGUIA dm;
        dm.OpenByPrimaryKey(idGuia);
        dm.DataSet().Edit();
        // Runs between Edit and Post, so that what it sets on the guide's row is stored.
        dm.CalculaProcedimentos();
        dm.DataSet().Post();
    }
    Currency guardado(int idGuia, const char *coluna)
    {
        // A column name cannot be a bound parameter, so it is put into the text; the callers pass
        // literals. The id is bound.
        return scalar(QStringLiteral("SELECT %1 FROM GUIA WHERE ID_GUIA = ?").arg(QLatin1String(coluna)), {idGuia})
            .value<Currency>();
    }
};

TEST_F(TotaisDasLinhasTest, CadaTotalEASomaDasLinhasDepoisDeSomarIncluirMudarEExcluir)
{
    const CasoTotais casos[] = {{"SP", "guiaSP-SADT"}, {"RI", "guiaResumoInternacao"}, {"HI", "guiaHonorarios"},
                                {"OD", "guiaOdonto"}, {"CS", "guiaConsulta"}, {"SO", "solicitacaoOdontologia"}};
    // Raised before each use: six types in four versions give the guides 101 to 124, so no two
    // cases of this test share a guide.
    int id = 100;
    for (const int versao : {320, 350, 410, 430}) {
        for (const CasoTotais &c : casos) {
            const QString tipo = QString::fromLatin1(c.tipo);
            SCOPED_TRACE(tipo.toStdString() + " " + std::to_string(versao));
            const int idGuia = ++id;
            const int idLote = lote(idGuia, versao);
            const QString numero = QStringLiteral("%1-%2").arg(tipo).arg(versao);
            if (tipo == u"SP") guiaSP(idGuia, idLote, versao, numero);
            if (tipo == u"RI") guiaRI(idGuia, idLote, versao, numero);
            if (tipo == u"HI") guiaHI(idGuia, idLote, versao, numero);
            if (tipo == u"OD") guiaOD(idGuia, idLote, versao, numero);
            if (tipo == u"CS") guiaCS(idGuia, idLote, versao, numero);
            if (tipo == u"SO") guiaSO(idGuia, versao, numero);

            // Σ first: the lines changed after it are what the message must say.
            sigma(idGuia);
            // A consulta takes no item lines here. For the others one line goes from 50.00 to
            // 60.25 and the other, of 70.00, is deleted, so the guide gains 60.25. A missed change
            // would leave the total 10.25 short, a missed deletion 70.00 over.
            if (tipo != u"CS") {
                const int novo = novoItem(idGuia, tipo, "50.00");
                const int outro = novoItem(idGuia, tipo, "70.00");
                mudaValor(tipo, novo, "60.25");
                exclui(tipo, outro);
            }

            // A request goes on its own, never in a lot.
            const QString xml = tipo == u"SO" ? mensagemDaGuia(idGuia) : escreveLote(tipo, idLote);
            // Compared with an empty string and not tested as a flag, so that a failure prints the
            // schema's errors.
            EXPECT_EQ(ErrosXSD(xml, VersaoTISSArquivo(versao)), QString());
            pugi::xml_document doc;
            const QByteArray bytes = xml.toUtf8();
            ASSERT_TRUE(doc.load_buffer(bytes.constData(), size_t(bytes.size())));
            QList<pugi::xml_node> guias;
            todos(doc.document_element(), QString::fromLatin1(c.guia), guias);
            // With exactly one guide in the message, the sums below cannot mix in the lines of
            // another.
            ASSERT_EQ(guias.size(), 1);
            const pugi::xml_node g = guias[0];

            if (tipo == u"SP" || tipo == u"RI") {
                // The block of totals is a direct child of the guide. The lines use the name
                // valorTotal for their own amount, so a search in depth would find those as well.
                const pugi::xml_node t = filho(g, "valorTotal");
                const Currency procedimentos = soma(g, "procedimentoExecutado", "valorTotal");
                // Pairs each element of the totals block with the code its expense lines carry.
                // The general total is built from the procedures and these six sums.
                const struct { const char *elemento, *codigo; } despesas[] = {
                    {"valorGasesMedicinais", "01"}, {"valorMedicamentos", "02"}, {"valorMateriais", "03"},
                    {"valorDiarias", "05"}, {"valorTaxasAlugueis", "07"}, {"valorOPME", "08"}};
                Currency geral = procedimentos;
                EXPECT_EQ(valor(filho(t, "valorProcedimentos")), procedimentos);
                for (const auto &d : despesas) {
                    const Currency linhas = soma(g, "despesa", "valorTotal", d.codigo);
                    EXPECT_EQ(valor(filho(t, d.elemento)), linhas) << d.elemento;
                    geral += linhas;
                }
                EXPECT_EQ(valor(filho(t, "valorTotalGeral")), geral);
                // The stay of the fixture: 1,384.10 plus the line added and changed; OPME once.
                EXPECT_EQ(geral, moeda("1444.35"));
                EXPECT_EQ(valor(filho(t, "valorOPME")), moeda("1000"));
                // Read again from GUIA: sigma ran before the lines were changed, so the item
                // modules must have brought the stored total up to date.
                EXPECT_EQ(guardado(idGuia, "TOTAL_GERAL"), geral);
                EXPECT_EQ(guardado(idGuia, "TOTAL_OPME"), moeda("1000"));
            } else if (tipo == u"HI") {
                const Currency linhas = soma(g, "procedimentoRealizado", "valorTotal");
                EXPECT_EQ(valor(filho(g, "valorTotalHonorarios")), linhas);
                // 430.50 from the fixture's lines plus 60.25. The fixed figure is needed because
                // the comparison above would also hold if a line were missing from both sides.
                EXPECT_EQ(linhas, moeda("490.75"));
                EXPECT_EQ(guardado(idGuia, "TOTAL_GERAL"), linhas);
            } else if (tipo == u"OD") {
                const Currency linhas = soma(g, "procedimentosExecutados", "valorProc");
                EXPECT_EQ(valor(filho(g, "valorTotalProc")), linhas);
                EXPECT_EQ(linhas, moeda("300.25"));
                EXPECT_EQ(guardado(idGuia, "TOTAL_SERVICOS"), linhas);
                // 15.00 from the fixture plus 2.50 from the line that stayed; the deleted line's
                // 2.50 must be gone again. In the same way the US quantity is 37.5 + 4 = 41.5.
                EXPECT_EQ(guardado(idGuia, "TOTAL_FRANQUIA"), moeda("17.50"));
                EXPECT_EQ(guardado(idGuia, "QUANTIDADE_TOTAL_US"), moeda("41.5"));
                // Compared when the message carries the element; a null node tests as false.
                if (filho(g, "qtdTotalUS")) {
                    EXPECT_EQ(valor(filho(g, "qtdTotalUS")), soma(g, "procedimentosExecutados", "qtdUS"));
                }
                if (filho(g, "valorTotalFranquia")) {
                    EXPECT_EQ(valor(filho(g, "valorTotalFranquia")), soma(g, "procedimentosExecutados", "valorFranquia"));
                }
            } else if (tipo == u"SO") {
                const Currency linhas = soma(g, "procedimentosSolicitados", "valorProc");
                EXPECT_EQ(valor(filho(g, "valorTotalProc")), linhas);
                // The request of the fixture: 150.00 plus the line added and changed.
                EXPECT_EQ(linhas, moeda("210.25"));
                EXPECT_EQ(guardado(idGuia, "TOTAL_SERVICOS"), linhas);
                EXPECT_EQ(valor(filho(g, "qtdTotalUS")), soma(g, "procedimentosSolicitados", "qtdUS"));
                // The added line brings 4 of these 6; the deleted one had brought 4 more.
                EXPECT_EQ(valor(filho(g, "qtdTotalUS")), moeda("6"));
                if (filho(g, "valorTotalFranquia")) {
                    EXPECT_EQ(valor(filho(g, "valorTotalFranquia")), soma(g, "procedimentosSolicitados", "valorFranquia"));
                }
            } else {
                // A consulta has no lines for its value: its single value goes out.
                QList<pugi::xml_node> v;
                todos(g, QStringLiteral("valorProcedimento"), v);
                ASSERT_EQ(v.size(), 1);
                EXPECT_EQ(valor(v[0]), moeda("150"));
            }
        }
    }
}

// A total stored by an earlier Σ or typed by hand never stands in for its
// lines, and an item deleted lowers the stored totals the lists show.
TEST_F(TotaisDasLinhasTest, TotalGuardadoAntigoNaoSubstituiAsLinhas)
{
    for (const char *t : {"RI", "HI", "OD"}) {
        const QString tipo = QString::fromLatin1(t);
        SCOPED_TRACE(t);
        const int idGuia = tipo == u"RI" ? 10 : tipo == u"HI" ? 11 : 12;
        const int idLote = lote(idGuia, 430);
        if (tipo == u"RI") guiaRI(idGuia, idLote, 430);
        if (tipo == u"HI") guiaHI(idGuia, idLote, 430);
        if (tipo == u"OD") guiaOD(idGuia, idLote, 430);
        // Written straight to the table, past the modules, with small figures that match none of
        // the totals expected below. If one of them turns up in the message, a stored total was
        // used in place of the lines.
        exec(QStringLiteral("UPDATE GUIA SET TOTAL_SERVICOS = 1, TOTAL_GERAL = 2, TOTAL_OPME = 3, TOTAL_DIARIAS = 4, "
                            "TOTAL_FRANQUIA = 5, QUANTIDADE_TOTAL_US = 6 WHERE ID_GUIA = ?"),
             {idGuia});
        const QString xml = escreveLote(tipo, idLote);
        if (tipo == u"RI") {
            // Compared as text, which also fixes the form of the amount: a point and two decimals.
            EXPECT_EQ(entre(xml, QStringLiteral("valorTotalGeral")), QStringLiteral("1384.10"));
            EXPECT_EQ(entre(xml, QStringLiteral("valorOPME")), QStringLiteral("1000.00"));
            EXPECT_EQ(entre(xml, QStringLiteral("valorDiarias")), QStringLiteral("200.00"));
        }
        if (tipo == u"HI") {
            EXPECT_EQ(entre(xml, QStringLiteral("valorTotalHonorarios")), QStringLiteral("430.50"));
        }
        if (tipo == u"OD") {
            EXPECT_EQ(entre(xml, QStringLiteral("valorTotalProc")), QStringLiteral("240.00"));
            EXPECT_EQ(entre(xml, QStringLiteral("valorTotalFranquia")), QStringLiteral("15.00"));
        }
        // The last line deleted through the module: the stored totals follow.
        const int ultimo = scalar(QStringLiteral("SELECT MAX(ID_GUIA_ITEM) FROM GUIA_ITEM WHERE ID_GUIA = ?"), {idGuia}).toInt();
        // The line's value and the sum must be read before the deletion. The expected total comes
        // from the lines, so a stored total that merely went down from the planted figure would
        // not pass.
        const Currency valorUltimo =
            scalar(QStringLiteral("SELECT VALOR_TOTAL FROM GUIA_ITEM WHERE ID_GUIA_ITEM = ?"), {ultimo}).value<Currency>();
        const Currency antes =
            scalar(QStringLiteral("SELECT SUM(VALOR_TOTAL) FROM GUIA_ITEM WHERE ID_GUIA = ?"), {idGuia}).value<Currency>();
        exclui(tipo, ultimo);
        // The dental guide keeps the sum of its lines in TOTAL_SERVICOS, the other two in
        // TOTAL_GERAL.
        EXPECT_EQ(guardado(idGuia, tipo == u"OD" ? "TOTAL_SERVICOS" : "TOTAL_GERAL"), antes - valorUltimo);
    }
}

} // namespace
