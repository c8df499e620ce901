// Pictures of the main window and of an open menu, kept under
// build/screenshots/ for a person to look at (the test script also takes
// them on a real X server).
#include "ui/support/NotifyRecorder.h"

#include "shell/ufrmMenuPrincipal.h"
#include "support/TestEnvironment.h"

#include <QAbstractButton>
#include <QDir>
#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

TEST(Screenshots, MainWindowAndOpenMenu)
{
    TestEnv::ProgramFolder folder;
    NotifyRecorder notify;
    TfrmMenuPrincipal main;
    main.show();
    QTRY_COMPARE(main.Opacidade(), 255);
    const QString dir = TestEnv::BinaryDir() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    const QString platform = QGuiApplication::platformName();
    const QImage window = main.grab().toImage();
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window.save(dir + QStringLiteral("/main-window-%1.png").arg(platform)));

    auto *cadastros = main.findChild<QAbstractButton *>(QStringLiteral("ImageButton4"));
    ASSERT_TRUE(cadastros);
    QTest::mouseClick(cadastros, Qt::LeftButton);
    QTRY_VERIFY(main.frmSubMenu() && main.frmSubMenu()->isVisible());
    QTest::qWait(200);
    const QImage menu = main.grab().toImage();
    EXPECT_TRUE(menu.save(dir + QStringLiteral("/menu-cadastros-%1.png").arg(platform)));
}
