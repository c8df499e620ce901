// The Firebird server process ending while a lot is being written (its
// guides stamped, its message not yet stored).
#include "exchange/GeraLotesServidorFixture.h"
#include "ui/support/NotifyRecorder.h"

#include "exchange/uGeraLotesGuias.h"
#include "exchange/ui/ufrmGerar_Lotes_Guias.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTreeWidget>

namespace {
class QuedaDoServidor : public GeraLotesServidorTest {
protected:
    QuedaDoServidor() : GeraLotesServidorTest(true) {}
};
} // namespace

// The window "Gerar Lotes de Guias" while the server process ends after the
// guides were stamped and before the message is stored: the user is told
// the lot failed, no file is written, and once the server is back the lot is
// absent and its guides are in no lot; generated again, it is complete.
TEST_F(QuedaDoServidor, ServidorCaiEntreOCarimboEAMensagemDoLote)
{
    guiasSP(1, 3, idOperadora);
    NotifyRecorder recorder;
    {
        TFrmGerar_Lotes_Guias janela;
        janela.show();
        janela.edDiretorio->setText(pasta());
        janela.cbVersaoTiss->setCurrentIndex(janela.cbVersaoTiss->findData(430));
        bool parado = false;
        // The window marks the insurer's line when the message is being written.
        QObject::connect(janela.TreViewStatus->model(), &QAbstractItemModel::dataChanged, [&] {
            if (parado) return;
            for (int i = 0; i < janela.TreViewStatus->topLevelItemCount(); ++i)
                if (janela.TreViewStatus->topLevelItem(i)->text(0).contains(QStringLiteral("Gerando XML"))) {
                    parado = true;
                    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA WHERE ID_LOTE > 0")).toInt(), 3)
                        << "stamped in the lot's transaction";
                    ASSERT_TRUE(m_server->kill()) << m_server->error().toStdString();
                }
        });
        janela.btnGerarClick();
        ASSERT_TRUE(parado);
        EXPECT_TRUE(janela.Files().isEmpty());
    }
    QStringList erros;
    for (const auto &m : recorder.Messages())
        if (m.request.icon == NotifyIcon::Error) erros << m.request.text;
    ASSERT_EQ(erros.size(), 1) << recorder.Texts().join(u'\n').toStdString();
    EXPECT_TRUE(erros[0].startsWith(QStringLiteral("Houve falhas na geração destes lotes:"))) << erros[0].toStdString();
    EXPECT_TRUE(erros[0].contains(QStringLiteral("connection"), Qt::CaseInsensitive)) << erros[0].toStdString();
    for (const QString &t : recorder.Texts())
        EXPECT_FALSE(t.contains(QStringLiteral("Salvo(s)"))) << t.toStdString();
    EXPECT_TRUE(QDir(pasta()).entryList(QDir::Files).isEmpty());

    ASSERT_TRUE(m_server->restart()) << m_server->error().toStdString();
    Connection &c = GetConfig().Conexao();
    c.close();
    c.open();
    EXPECT_EQ(lotes(), 0);
    EXPECT_EQ(semLote(), 3);
    EXPECT_EQ(guiasEmLoteSemXml(), 0);

    const QList<TLoteGerado> gerados = gera(TGeraLotesGuias::SelecionaNaoEnviadas(0, {}, 430));
    ASSERT_EQ(gerados.size(), 1);
    EXPECT_EQ(gerados[0].Erro, QString());
    EXPECT_EQ(gerados[0].Guias.size(), 3);
    EXPECT_EQ(semLote(), 0);
    EXPECT_EQ(lotesSemXml(), 0);
    EXPECT_EQ(guiasEmLoteSemXml(), 0);
    EXPECT_TRUE(QFile::exists(gerados[0].Arquivo));
}
