// What only a real X display shows: keys that travel through the window
// system while windows open and take the keyboard, typed while other
// processes load every core. Run by ctest under Xvfb (SobX.ServidorX, alone);
// skipped on the offscreen platform.
#include "registries/ui/ufrmMunicipioFindView.h"
#include "support/TestEnvironment.h"
#include "ui/uDataSource.h"
#include "ui/SearchUtils.h"
#include "exchange/ui/ufrmVerificaElegibilidade.h"
#include "ui/guides/GuiaTelaFixture.h"
#include "ui/support/CargaNaMaquina.h"
#include "ui/support/DigitadorX.h"
#include "ui/support/ModalHelper.h"
#include "ui/ufrmTemplateFindView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <QThread>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

bool SobX() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

} // namespace

// With the program busy as the first keys come, Qt reads the letter that opens
// the finder together with those typed after it, before any of them is handed
// out: the later ones must reach the finder too, not the window it blocks.
TEST(SobX, TeclasDigitadasEnquantoOLocalizadorAbreChegamTodasEmOrdem)
{
    if (!SobX()) GTEST_SKIP() << "needs an X display";
    TestEnv::ProgramFolder folder;
    // Ten walks: a key lost now and then is the fault this catches.
    for (int vez = 0; vez < 10; ++vez) {
        const int ocupadoMs = vez % 2 ? 200 : 0;
        SCOPED_TRACE(QStringLiteral("walk %1, %2").arg(vez + 1).arg(ocupadoMs ? QStringLiteral("busy as the first keys come") : QStringLiteral("under load")).toStdString());
        QWidget janela;
        auto *layout = new QVBoxLayout(&janela);
        auto *codigo = new QLineEdit(&janela);
        layout->addWidget(codigo);
        TSearchUtils busca;
        busca.SetDBEditKey(codigo, 0, [&](QObject *, const QString &Letras) {
            TfrmTBL_MunicipioFindPresenter(QString(), Letras).getCODIGO();
        });
        janela.show();
        janela.activateWindow();
        codigo->setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));

        CargaNaMaquina carga;
        const QString texto = QStringLiteral("Juiz de Fora");
        QString naBusca;
        ModalHelper::OnNextModal([&](QWidget *w) {
            auto *finder = qobject_cast<TfrmTemplateFindView *>(w);
            ASSERT_TRUE(finder);
            QElapsedTimer t;
            t.start();
            while (naBusca != texto && t.elapsed() < 60000) {
                QTest::qWait(50);
                naBusca = finder->edSearchString->text();
            }
            finder->reject();
        });
        DigitadorX digitador(texto, 20);
        if (ocupadoMs) QThread::msleep(ocupadoMs);
        QElapsedTimer t;
        t.start();
        while (!digitador.Terminou() && t.elapsed() < 60000) QTest::qWait(20);
        digitador.Espera();
        ModalHelper::Settle(200);
        EXPECT_EQ(naBusca.toStdString(), texto.toStdString());
        EXPECT_EQ(codigo->text(), QString());   // nothing typed for the finder landed in the code field
    }
}

namespace {
class SobXTela : public GuiaTelaTest {};
} // namespace

// The eligibility screen: the insurer's register, Tab (or Enter) to the card
// number and the card typed at once, while the insurer is looked up on
// leaving its field.
TEST_F(SobXTela, ACardNumberTypedRightAfterTabOrEnterReachesItsField)
{
    if (!SobX()) GTEST_SKIP() << "needs an X display";
    for (const QChar tecla : {QChar(u'\t'), QChar(u'\r')}) {
        SCOPED_TRACE(tecla == u'\t' ? "Tab" : "Enter");
        TfrmVerificaElegibilidadePresenter p;
        TfrmVerificaElegibilidadeView &v = p.View();
        QString registro, carteira;
        int saltos = 0;
        ModalHelper::OnNextModal([&](QWidget *w) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(w, 60000));
            QWidget *ans = v.Control(QStringLiteral("edRegistroANS"));
            auto *edit = qobject_cast<QLineEdit *>(v.Control(QStringLiteral("edNumeroCarteira")));
            ASSERT_TRUE(ans && edit);
            ans->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
            // The fields from the register to the card number, as the clerk passes them.
            for (QWidget *q = ans->nextInFocusChain(); q && q != ans && q != edit; q = q->nextInFocusChain())
                if (q->isVisibleTo(w) && q->isEnabled() && (q->focusPolicy() & Qt::TabFocus)) ++saltos;
            {
                CargaNaMaquina carga;
                DigitadorX digitador(QStringLiteral("123456") + QString(saltos + 1, tecla) + QStringLiteral("98765432"), 20);
                QElapsedTimer t;
                t.start();
                while ((!digitador.Terminou() || edit->text().size() < 8) && t.elapsed() < 60000) QTest::qWait(20);
            }
            ModalHelper::Settle(200);
            registro = qobject_cast<QLineEdit *>(ans)->text();
            carteira = edit->text();
            v.reject();
        });
        p.Show();
        EXPECT_EQ(registro.toStdString(), "123456");
        EXPECT_EQ(carteira.toStdString(), "98765432") << saltos + 1 << " keys";
    }
}
