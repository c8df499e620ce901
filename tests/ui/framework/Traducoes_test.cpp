// Qt's own buttons read in Portuguese once the translations are loaded.
#include "ui/uTraducoes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>

TEST(Traducoes, QtButtonsAreInPortuguese)
{
    ASSERT_TRUE(InstalaTraducoesQt(*qApp)) << "qt6-translations-l10n is not installed";
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirmação"), QStringLiteral("Sair sem gravar?"),
                    QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text().remove(u'&'), QStringLiteral("Cancelar"));
    // The other tests of this program read Qt's own texts untranslated.
    for (QTranslator *t : qApp->findChildren<QTranslator *>(Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
}
