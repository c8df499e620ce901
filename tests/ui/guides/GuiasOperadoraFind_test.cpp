// The guide finder of one insurer: type filter, the sent box and the numbers it gives.
#include "ui/guides/GuiaTelaFixture.h"

#include "models/udsGuiasOperadoras.h"
#include "screens/guides/ufrmGuiasOperadoraFindPresenter.h"
#include "screens/guides/ufrmGuiasOperadoraFindView.h"
#include "ui/uRegistroTelas.h"

#include <QCheckBox>

namespace {

class GuiasOperadoraFindTest : public GuiaTelaTest {
protected:
    void SetUp() override
    {
        GuiaTelaTest::SetUp();
        int id = 500;
        for (const char *tipo : {"CS", "HI", "OD", "SP", "SO", "RI"}) {
            ++id;
            Exec(QStringLiteral("INSERT INTO GUIA (ID_GUIA, TIPO_GUIA, ID_OPERADORA, ID_BENEFICIARIO, ID_LOTE, "
                                "NRO_GUIA_PRESTADOR, NRO_GUIA_OPERADORA) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {id, QString::fromLatin1(tipo), idOperadora, idBeneficiario, id == 502 ? 9 : 0, QStringLiteral("P%1").arg(id),
                  QStringLiteral("O%1").arg(id)});
        }
        Exec(QStringLiteral("INSERT INTO GUIA (ID_GUIA, TIPO_GUIA, ID_OPERADORA, ID_LOTE) VALUES (599, 'HI', ?, 3)"),
             {idOperadora330});
    }
    static QStringList Tipos(TfrmGuiasOperadoraFindPresenter &p)
    {
        QStringList r;
        Dataset &ds = p.Model().DataSet();
        for (int i = 0; i < ds.RecordCount(); ++i) r << ds.RowValue(i, ds.FieldByName(QStringLiteral("TIPO_GUIA")).Index()).toString().trimmed();
        return r;
    }
};

TEST_F(GuiasOperadoraFindTest, TypeFilterAndSentBox)
{
    EXPECT_TRUE(RegistroTelas::Registrado(QStringLiteral("TfrmGuiasOperadoraFindView")));
    TfrmGuiasOperadoraFindPresenter p(QString::number(idOperadora));
    TfrmGuiasOperadoraFindView &v = p.View();
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Consultar Guias Operadora"));
    ASSERT_EQ(v.cbTipoGuias->count(), 5);
    EXPECT_EQ(v.cbTipoGuias->currentText(), QStringLiteral("Todas"));
    EXPECT_FALSE(v.chkEnviadas->isChecked());
    EXPECT_EQ(Tipos(p), (QStringList{"CS", "HI", "OD", "SP", "SO", "RI"})) << "every type of that insurer only";
    v.cbTipoGuias->setCurrentIndex(v.cbTipoGuias->findText(QStringLiteral("Honorário Individual")));
    EXPECT_EQ(Tipos(p), QStringList{QStringLiteral("HI")});
    v.cbTipoGuias->setCurrentIndex(0);
    EXPECT_EQ(Tipos(p).size(), 6);
    v.chkEnviadas->click();
    EXPECT_EQ(Tipos(p), QStringList{QStringLiteral("HI")}) << "ticked: the guides in a batch";
    v.cbTipoGuias->setCurrentIndex(v.cbTipoGuias->findText(QStringLiteral("Consulta")));
    EXPECT_TRUE(Tipos(p).isEmpty());
    v.chkEnviadas->click();
    EXPECT_EQ(Tipos(p), QStringList{QStringLiteral("CS")});
    EXPECT_FALSE(p.Model().SQL().contains(QString::number(idOperadora))) << "the insurer is a parameter";
}

TEST_F(GuiasOperadoraFindTest, ChosenGuideGivesItsNumbersAndCancelGivesNone)
{
    {
        TfrmGuiasOperadoraFindPresenter p(QString::number(idOperadora));
        NoProximoModal([&](QWidget *w) {
            GuiaTelaTest::Fotografa(w, QStringLiteral("consultar-guias-operadora"));
            ASSERT_TRUE(p.Model().DataSet().Locate(QStringLiteral("ID_GUIA"), 503));
            Aperta(p.View().btnSelecionar);
        });
        const TIdentificadorGuia g = p.getIdentificadorGuia();
        EXPECT_EQ(g.NumeroGuiaPrestador, QStringLiteral("P503"));
        EXPECT_EQ(g.NumeroGuiaOperadora, QStringLiteral("O503"));
    }
    TfrmGuiasOperadoraFindPresenter p(QString::number(idOperadora));
    NoProximoModal([](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); });
    const TIdentificadorGuia g = p.getIdentificadorGuia();
    EXPECT_TRUE(g.NumeroGuiaPrestador.isEmpty());
    EXPECT_TRUE(g.NumeroGuiaOperadora.isEmpty());
}

} // namespace
