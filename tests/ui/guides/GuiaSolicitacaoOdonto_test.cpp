// The dental treatment request screen: the chart shared with the
// odontologia guide, ShowSI and the checks that differ.
#include "ui/guides/GuiaTelaFixture.h"

#include "models/udmGuiaSolicitacaoOdonto.h"
#include "screens/guides/Boca.h"
#include "screens/guides/PainelDente.h"
#include "screens/guides/uOdontogramaGuia.h"
#include "screens/guides/ufrmGuiaSolicitacaoOdontoCRUDView.h"

#include <QMenu>
#include <QTimer>

namespace {

class GuiaSolicitacaoOdontoTelaTest : public GuiaTelaTest {
protected:
    void GuiaSO(int id, const QString &tipoAtendimento, const QString &dente46)
    {
        Exec(QStringLiteral("INSERT INTO GUIA (ID_GUIA, TIPO_GUIA, ID_OPERADORA, ID_BENEFICIARIO, ID_CONTRATADO_EXEC, "
                            "ID_PROFISSIONAL_EXEC, NRO_GUIA_PRESTADOR, VERSAO_TISS, TIPO_ATENDIMENTO_ODONTO, DENTE46, "
                            "ANEXO_NRO_GUIA, ID_LOTE) VALUES (?, 'SO', ?, ?, 7, 5, ?, 400, ?, ?, 'AX', 0)"),
             {id, idOperadora, idBeneficiario, QStringLiteral("SO%1").arg(id), tipoAtendimento.isEmpty() ? QVariant() : tipoAtendimento,
              dente46});
        Exec(QStringLiteral("INSERT INTO GUIA_ITEM (ID_GUIA_ITEM, ID_GUIA, SEQUENCIA, TIPO_ITEM) VALUES (?, ?, 1, 0)"), {id * 10, id});
    }
};

TEST_F(GuiaSolicitacaoOdontoTelaTest, ShowSIAndTheStatesOfTheRequest)
{
    GuiaSO(950, QStringLiteral("1"), QStringLiteral("E"));
    TfrmGuiaSolicitacaoOdontoCRUDPresenter p;
    NoProximoModal([&](QWidget *w) {
        EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("Cadastro de Guias Solicitação Odontológica")));
        auto *tabs = Filho<QTabWidget>(w, "pgcPrincipal");
        EXPECT_EQ(tabs->currentWidget(), Filho<QWidget>(w, "tbsAnexo"));
        for (int i = 0; i < tabs->count(); ++i) EXPECT_EQ(tabs->isTabVisible(i), tabs->widget(i)->objectName() == u"tbsAnexo");
        TPainelDente *d = p.Odontograma().Boca().Elemento(46);
        EXPECT_EQ(d->Face(5)->Brush().color(), QColor(0xFF, 0, 0));
        static_cast<QDialog *>(w)->reject();
    });
    p.ShowSI(950);
}

TEST_F(GuiaSolicitacaoOdontoTelaTest, MissingCareTypeIsAWarningThatBlocksTheSave)
{
    GuiaSO(951, QString(), QStringLiteral("R"));
    TfrmGuiaSolicitacaoOdontoCRUDPresenter p;
    NoProximoModal([&](QWidget *w) {
        Fotografa(w, QStringLiteral("guia-solicitacao-odonto-alterando"));
        EXPECT_FALSE(p.FieldsOk());
        EXPECT_EQ(Tipo(w, "lblTIPO_ATENDIMENTO_ODONTO"), TMessageKind::mkWarning);
        EXPECT_EQ(TfrmTemplateCRUDView::LabelMessage(w->findChild<QLabel *>(QStringLiteral("lblTIPO_ATENDIMENTO_ODONTO"))),
                  QStringLiteral("Tipo de Atendimento é obrigatório"));
        EXPECT_TRUE(TfrmTemplateCRUDView::IsMandatoryMarked(w->findChild<QLabel *>(QStringLiteral("lblCOD_VALIDACAO"))));
        EXPECT_TRUE(TfrmTemplateCRUDView::LabelMessage(w->findChild<QLabel *>(QStringLiteral("lblCOD_VALIDACAO"))).isEmpty())
            << "the star blocks nothing";
        EscolheCodigo(w, "edTIPO_ATENDIMENTO_ODONTO", QStringLiteral("1"));
        EXPECT_TRUE(p.FieldsOk()) << Tela(w)->GetListErros().join(u'|').toStdString();
        static_cast<QDialog *>(w)->reject();
        QApplication::processEvents();
        if (w->isVisible()) static_cast<QDialog *>(w)->QDialog::done(QDialog::Rejected);
    });
    p.Update(951);
}

} // namespace
