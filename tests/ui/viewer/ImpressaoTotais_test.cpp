// A hospital-stay summary printed from the database goes through the viewer:
// the totals boxes of its form are the sums of the guide's lines, each
// expense counted once, whatever totals the guide row still holds.
#include "exchange/LoteGuiasFixture.h"
#include "ui/support/ModalHelper.h"

#include "exchange/GuiaUtils.h"
#include "models/udmGUIA_ITEM.h"
#include "viewer/MensagemPreview.h"
#include "viewer/ufrmPreview.h"

#include <gtest/gtest.h>

namespace {

class ImpressaoTotais : public LoteGuiasTest {
protected:
    void SetUp() override
    {
        LoteGuiasTest::SetUp();
        InstalaVisualizadorTISS();
    }
    // A line saved through the item module the stay's screens use; TipoDespesa 0 is a procedure.
    void linha(int idGuia, int tipoDespesa, const char *tabela, const char *codigo, const char *qtd, const char *unit,
               const char *total)
    {
        std::unique_ptr<TdmGUIA_ITEM> m;
        if (tipoDespesa) m = std::make_unique<TdmGuiaItemDespesas>();
        else m = std::make_unique<TdmGuiaItemProcedimento>();
        m->SetTipo_Guia(QStringLiteral("RI"));
        m->SetID_GUIA(idGuia);
        m->OpenByPrimaryKey(-1);
        Dataset &d = m->DataSet();
        d.Insert();
        d.FieldByName(QStringLiteral("ID_GUIA")).SetAsInteger(idGuia);
        d.FieldByName(QStringLiteral("PROCEDIMENTO_TABELA")).SetAsString(QLatin1String(tabela));
        d.FieldByName(QStringLiteral("PROCEDIMENTO_CODIGO")).SetAsString(QLatin1String(codigo));
        d.FieldByName(QStringLiteral("DATA")).SetAsDateTime(QDateTime(QDate(2026, 11, 20), QTime()));
        d.FieldByName(QStringLiteral("QUANTIDADE")).SetAsCurrency(moeda(qtd));
        d.FieldByName(QStringLiteral("VALOR_UNITARIO")).SetAsCurrency(moeda(unit));
        d.FieldByName(QStringLiteral("REDUCAO_ACRESCIMO")).SetAsCurrency(moeda("1"));
        d.FieldByName(QStringLiteral("VALOR_TOTAL")).SetAsCurrency(moeda(total));
        if (tipoDespesa) {
            d.FieldByName(QStringLiteral("TIPO_DESPESA")).SetAsInteger(tipoDespesa);
            d.FieldByName(QStringLiteral("UNIDADE_MEDIDA")).SetAsString(QStringLiteral("001"));
        }
        ASSERT_EQ(m->CheckModel(), QString());
        d.Post();
    }
    // The texts of the boxes of the form the printing opens, by box name.
    QMap<QString, QStringList> CaixasAoImprimir(int idGuia, const QStringList &caixas)
    {
        QMap<QString, QStringList> r;
        ModalHelper::OnNextModal([&](QWidget *w) {
            if (auto *f = qobject_cast<TfrmPreview *>(w)) {
                abas.clear();
                for (int i = 0; i < f->pgcBrowser->count(); ++i) abas << f->pgcBrowser->tabText(i);
                f->pgcBrowser->setCurrentIndex(0);
                if (const TqrPreparedReport *p = f->RelatorioAtivo())
                    for (const QString &c : caixas) r.insert(c, p->TextsOf(c));
            }
            w->close();
        });
        auto guia = AbreGuiaParaMensagem(idGuia);
        TGuiaTISSPrinter(guia->DataSet(), nullptr).Imprimir();
        return r;
    }
    QStringList abas;
};

} // namespace

TEST_F(ImpressaoTotais, ResumoDeInternacaoImprimeASomaDasLinhasEmCadaTotal)
{
    cabecalhoRI(1, 0, 430, QStringLiteral("RI-IMP-1"));
    linha(1, 0, "22", "40301630", "2", "17.90", "35.80");
    linha(1, 0, "22", "10101012", "1", "100", "100");
    linha(1, 1, "18", "60023112", "2.5", "10", "25");          // gases
    linha(1, 2, "20", "90000002", "3", "1.1", "3.30");         // medicines
    linha(1, 3, "19", "70000001", "10", "0.5", "5");           // materials
    linha(1, 5, "18", "60023112", "2", "200", "400");          // daily rates
    linha(1, 7, "18", "60023112", "1", "15", "15");            // fees and rents
    linha(1, 8, "19", "70000001", "1", "1234.56", "1234.56");  // OPME
    // Totals left over from before the lines changed: an old Σ that counted the expenses twice.
    exec(QStringLiteral("UPDATE GUIA SET TOTAL_SERVICOS = 2818.46, TOTAL_DIARIAS = 800, TOTAL_TAXAS = 30, "
                        "TOTAL_MATERIAIS = 10, TOTAL_OPME = 2469.12, TOTAL_MEDICAMENTOS = 6.60, TOTAL_GASES = 50, "
                        "TOTAL_GERAL = 3636.84 WHERE ID_GUIA = 1"));

    const struct {
        const char *caixa, *texto;
    } esperados[] = {
        {"Campo54", "135,80"},  {"Campo55", "400,00"}, {"Campo56", "15,00"}, {"Campo57", "5,00"},
        {"Campo58", "1.234,56"}, {"Campo59", "3,30"}, {"Campo60", "25,00"}, {"Campo61", "1.818,66"},
    };
    QStringList caixas;
    for (const auto &e : esperados) caixas << QLatin1String(e.caixa);
    const auto impressas = CaixasAoImprimir(1, caixas);
    ASSERT_FALSE(abas.isEmpty()) << sink->texts.join(u'|').toStdString();
    EXPECT_EQ(abas.at(0), QStringLiteral("Guia Resumo de Internação"));
    for (const auto &e : esperados)
        EXPECT_EQ(impressas.value(QLatin1String(e.caixa)), QStringList{QString::fromLatin1(e.texto)}) << e.caixa;
}
