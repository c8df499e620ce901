// Every registered screen at its default size fits a 1366 x 768 display, and
// nothing of it lies past its right edge (a form may scroll down, never across).
#include "ui/guides/GuiaTelaFixture.h"

#include "registries/ui/ufrmContratadoCRUDView.h"
#include "ui/uRegistroTelas.h"

#include "ui/uCaixaExibicao.h"
#include "ui/uDBControls.h"
#include "ui/ufrmTemplateCRUDView.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>

namespace {

class TelasCabemTest : public GuiaTelaTest {};

// The widgets of the form whose right edge passes the edge of what holds
// them (the window, or the page of a scroll box).
QStringList ForaDaBorda(QWidget *janela)
{
    QStringList r;
    for (QWidget *w : janela->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(janela) || w->isWindow() || w->objectName().isEmpty()) continue;
        QWidget *limite = janela;
        for (QWidget *p = w->parentWidget(); p && p != janela; p = p->parentWidget())
            if (auto *s = qobject_cast<QAbstractScrollArea *>(p)) {
                limite = s->viewport();
                break;
            }
        if (limite != janela && !limite->isAncestorOf(w)) continue;
        const int direita = w->mapTo(limite == janela ? janela : limite, QPoint(w->width(), 0)).x();
        if (direita > limite->width() + 1) r << QStringLiteral("%1 (%2 > %3)").arg(w->objectName()).arg(direita).arg(limite->width());
    }
    return r;
}

// The inputs of an edit screen that a clerk can type into and that have no
// caption of their own (a check box carries its text).
QStringList SemRotulo(TfrmTemplateCRUDView *tela)
{
    QStringList r;
    for (QWidget *w : tela->findChildren<QWidget *>()) {
        if (w->objectName().isEmpty() || !w->isVisibleTo(tela) || w->focusPolicy() == Qt::NoFocus) continue;
        const auto *e = qobject_cast<QLineEdit *>(w);
        const bool entrada = (e && !e->isReadOnly() && !qobject_cast<QComboBox *>(w->parentWidget()))
            || qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QPlainTextEdit *>(w);
        if (!entrada || !FieldLinkOf(w)) continue;
        QLabel *l = tela->LabelOf(w);
        if (!l || l->text().remove(u'&').trimmed().isEmpty()) r << w->objectName();
    }
    return r;
}

} // namespace

TEST_F(TelasCabemTest, EveryRegisteredScreenFitsAt1366x768WithNothingPastItsRightEdge)
{
    QStringList nomes = RegistroTelas::Nomes();
    nomes.sort();
    ASSERT_FALSE(nomes.isEmpty());
    for (const QString &nome : nomes) {
        SCOPED_TRACE(nome.toStdString());
        std::unique_ptr<QWidget> w = RegistroTelas::Cria(nome);
        ASSERT_TRUE(w) << nome.toStdString();
        w->show();
        QApplication::processEvents();
        EXPECT_LE(w->frameGeometry().width(), 1366) << nome.toStdString();
        EXPECT_LE(w->frameGeometry().height(), 768) << nome.toStdString();
        EXPECT_EQ(ForaDaBorda(w.get()).join(u", ").toStdString(), "") << nome.toStdString();
        if (auto *tela = qobject_cast<TfrmTemplateCRUDView *>(w.get()))
            EXPECT_EQ(SemRotulo(tela).join(u", ").toStdString(), "") << nome.toStdString() << ": inputs without a caption";
        for (QScrollArea *s : w->findChildren<QScrollArea *>())
            if (s->isVisibleTo(w.get()))
                EXPECT_EQ(s->horizontalScrollBar()->maximum(), 0) << nome.toStdString() << " scrolls across: " << s->objectName().toStdString();
        w->hide();
        QApplication::processEvents();
    }
}

TEST_F(TelasCabemTest, ContratadoScreenFitsWithoutScrollingAcrossAndLabelsEveryInput)
{
    TfrmContratadoCRUDView w;
    w.show();
    QApplication::processEvents();
    EXPECT_LE(w.frameGeometry().width(), 1366);
    EXPECT_LE(w.frameGeometry().height(), 768);
    EXPECT_EQ(ForaDaBorda(&w).join(u", ").toStdString(), "");
    for (QScrollArea *s : w.findChildren<QScrollArea *>())
        if (s->isVisibleTo(&w)) EXPECT_EQ(s->horizontalScrollBar()->maximum(), 0) << s->objectName().toStdString();
    // The council's number and state have captions of their own.
    for (const char *campo : {"edNUMERO_CONSELHO", "edUF_CONSELHO"}) {
        QLabel *l = w.LabelOf(QString::fromLatin1(campo));
        ASSERT_TRUE(l) << campo;
        EXPECT_FALSE(l->text().isEmpty()) << campo;
    }
    FotoTela::Fotografa(&w, QStringLiteral("contratado-cabe"));
}

TEST_F(TelasCabemTest, DisplayBoxesShowTheStartOfALongTextAndEndItWithAnEllipsis)
{
    std::unique_ptr<QWidget> w = RegistroTelas::Cria(QStringLiteral("TfrmGuiaConsultaCRUDView"));
    ASSERT_TRUE(w);
    w->show();
    QApplication::processEvents();
    auto *caixa = w->findChild<TCaixaExibicao *>(QStringLiteral("dbtxtNOME_FANTASIA"));
    ASSERT_TRUE(caixa);
    const QString curto = QStringLiteral("Unimed");
    caixa->setText(curto);
    EXPECT_EQ(caixa->TextoVisivel(), curto);
    const QString longo = QString::fromUtf8("João Araújo Gonçalves ").repeated(12).trimmed();
    caixa->setText(longo);
    const QString visivel = caixa->TextoVisivel();
    EXPECT_TRUE(visivel.endsWith(QChar(0x2026))) << visivel.toStdString();
    EXPECT_TRUE(longo.startsWith(visivel.chopped(1))) << visivel.toStdString();
    EXPECT_GT(visivel.size(), 5);
    EXPECT_EQ(caixa->text(), longo);   // the value is the whole text
    EXPECT_EQ(caixa->toolTip(), longo);
    FotoTela::Fotografa(w.get(), QStringLiteral("caixa-exibicao-reticencias"));
}
