// A stored request printed from its screen goes through the viewer: the
// request's form and the forms of the annexes it carries, in their order.
#include "exchange/SolicitacoesFixture.h"
#include "ui/support/ModalHelper.h"

#include "exchange/GuiaUtils.h"
#include "viewer/MensagemPreview.h"
#include "viewer/ufrmPreview.h"

#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

class ImpressaoSolicitacao : public SolicitacoesTest {
protected:
    void SetUp() override
    {
        SolicitacoesTest::SetUp();
        InstalaVisualizadorTISS();
    }
    // The tabs of the viewer the printing opens.
    QStringList AbasAoImprimir(int IdGuia)
    {
        QStringList abas;
        ModalHelper::OnNextModal([&](QWidget *w) {
            if (auto *f = qobject_cast<TfrmPreview *>(w))
                for (int i = 0; i < f->pgcBrowser->count(); ++i)
                    if (f->pgcBrowser->isTabVisible(i)) abas << f->pgcBrowser->tabText(i);
            w->close();
        });
        auto guia = AbreGuiaParaMensagem(IdGuia);
        TGuiaTISSPrinter(guia->DataSet(), nullptr).Imprimir();
        return abas;
    }
};

} // namespace

TEST_F(ImpressaoSolicitacao, PedidoGravadoComAnexoImprimePeloVisualizador)
{
    guiaA(1, 430, QStringLiteral("SPX-1"), 3);
    anexoQUI(1, QStringLiteral("AQX-1"), 12);
    const QStringList abas = AbasAoImprimir(1);
    ASSERT_GE(abas.size(), 2) << abas.join(u'|').toStdString() << sink->texts.join(u'|').toStdString();
    EXPECT_EQ(abas.at(0), QStringLiteral("Solicitação SPSADT"));
    EXPECT_EQ(abas.at(1), QStringLiteral("Anexo Quimioterapia"));
    EXPECT_FALSE(abas.contains(QStringLiteral("Anexo OPME")));
}
