// What only a real X display shows: keys that travel through the window
// system while windows open and take the keyboard. Run by ctest under Xvfb
// (SobX.ServidorX); skipped on the offscreen platform.
#include "registries/ui/ufrmMunicipioFindView.h"
#include "support/TestEnvironment.h"
#include "ui/uDataSource.h"
#include "ui/SearchUtils.h"
#include "ui/support/DigitadorX.h"
#include "ui/support/ModalHelper.h"
#include "ui/ufrmTemplateFindView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

bool SobX() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

} // namespace

TEST(SobX, TeclasDigitadasEnquantoOLocalizadorAbreChegamTodasEmOrdem)
{
    if (!SobX()) GTEST_SKIP() << "needs an X display";
    TestEnv::ProgramFolder folder;
    QWidget janela;
    auto *layout = new QVBoxLayout(&janela);
    auto *codigo = new QLineEdit(&janela);
    layout->addWidget(codigo);
    TSearchUtils busca;
    QString escolhido;
    busca.SetDBEditKey(codigo, 0, [&](QObject *, const QString &Letras) {
        escolhido = TfrmTBL_MunicipioFindPresenter(QString(), Letras).getCODIGO();
    });
    janela.show();
    janela.activateWindow();
    codigo->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));

    const QString texto = QStringLiteral("Juiz de Fora");
    QString naBusca;
    ModalHelper::OnNextModal([&](QWidget *w) {
        auto *finder = qobject_cast<TfrmTemplateFindView *>(w);
        ASSERT_TRUE(finder);
        QElapsedTimer t;
        t.start();
        while (naBusca != texto && t.elapsed() < 5000) {
            QTest::qWait(50);
            naBusca = finder->edSearchString->text();
        }
        finder->reject();
    });
    DigitadorX digitador(texto, 20);
    QElapsedTimer t;
    t.start();
    while (!digitador.Terminou() && t.elapsed() < 10000) QTest::qWait(20);
    digitador.Espera();
    ModalHelper::Settle(200);
    EXPECT_EQ(naBusca.toStdString(), texto.toStdString());
    EXPECT_EQ(codigo->text(), QString());   // nothing typed for the finder landed in the code field
}
