// Every window the program opens, at its default size, lies inside a
// 1366 x 768 screen's available area, and nothing of it lies past its right
// edge (a form may scroll down, never across); what the clerk reads on the
// forms (names, filters, required marks, messages) is shown whole.
#include "ui/guides/GuiaTelaFixture.h"

#include "platform/Dataset.h"
#include "registries/ui/ufrmContratadoCRUDView.h"
#include "screens/guides/ufrmGuiaItemDespesaCRUDPresenter.h"
#include "ui/uAplicacao.h"
#include "ui/uPresenter.h"
#include "ui/uRegistroTelas.h"
#include "ui/ufrmTemplateLista.h"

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
#include <QDir>
#include <QGuiApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QTimer>
#include <functional>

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

// The labels of the window whose text does not show whole at their size: a
// line wider than the label, or wrapped lines taller than it.
QStringList Cortados(QWidget *janela)
{
    QStringList r;
    for (QLabel *l : janela->findChildren<QLabel *>()) {
        if (!l->isVisibleTo(janela) || l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text())))
            continue;
        const QString texto = l->text().remove(u'&');
        if (texto.trimmed().isEmpty()) continue;
        const QRect c = l->contentsRect();
        const int margem = 2 * l->margin() + 2 * l->indent();
        const QFontMetrics fm = l->fontMetrics();
        if (l->wordWrap()) {
            const int altura = l->heightForWidth(l->width());
            if (altura > l->height() + 1) r << QStringLiteral("%1 \"%2\" (%3 px high, needs %4)").arg(l->objectName(), texto).arg(l->height()).arg(altura);
            continue;
        }
        int largura = 0;
        for (const QString &linha : texto.split(u'\n')) largura = qMax(largura, fm.horizontalAdvance(linha));
        if (largura + margem > c.width() + 1)
            r << QStringLiteral("%1 \"%2\" (%3 px, needs %4)").arg(l->objectName(), texto).arg(c.width()).arg(largura + margem);
    }
    return r;
}

// Each field message of an edit screen, of a length messages have, shown
// alone at its field: the labels that then do not show whole.
QStringList MensagensCortadas(TfrmTemplateCRUDView *tela)
{
    QStringList r;
    const QString texto = QStringLiteral("PRESTADOR não cadastrado nesta operadora: informe o código do prestador executante");
    for (QLabel *l : tela->findChildren<QLabel *>()) {
        QLabel *linha = TfrmTemplateCRUDView::MessageLine(l);
        if (!linha || !l->isVisibleTo(tela) || !TfrmTemplateCRUDView::LabelMessage(l).isEmpty()) continue;
        tela->ReportError(l, texto);
        QApplication::processEvents();
        if (linha->isVisibleTo(tela))
            for (const QString &c : Cortados(linha->parentWidget()))
                if (c.startsWith(linha->objectName() + u' ')) r << c;
        tela->ReportError(l, QString());
    }
    QApplication::processEvents();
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
        if (auto *tela = qobject_cast<TfrmTemplateCRUDView *>(w.get())) {
            EXPECT_EQ(SemRotulo(tela).join(u", ").toStdString(), "") << nome.toStdString() << ": inputs without a caption";
        }
        for (QScrollArea *s : w->findChildren<QScrollArea *>()) {
            if (s->isVisibleTo(w.get())) {
                EXPECT_EQ(s->horizontalScrollBar()->maximum(), 0) << nome.toStdString() << " scrolls across: " << s->objectName().toStdString();
            }
        }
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
    for (QScrollArea *s : w.findChildren<QScrollArea *>()) {
        if (s->isVisibleTo(&w)) {
            EXPECT_EQ(s->horizontalScrollBar()->maximum(), 0) << s->objectName().toStdString();
        }
    }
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

// ---------------------------------------------------------------- every window

namespace {

// Every window a clerk can open, reached from the program's own registries:
// each registered screen, the form its list opens for a new or a stored
// record (the presenter's form), the item and team forms that form's lists
// open, and each registered dialog presenter. Each is checked as it shows, at
// its default size, and its picture saved as
// screenshots/telas-1366x768/<class name>.png.
class TelasNaTela : public GuiaTelaTest {
protected:
    void SetUp() override
    {
        GuiaTelaTest::SetUp();
        // A stored guide of each type, so each list opens one (its item lists too).
        int id = 900;
        for (const char *tipo : {"CS", "SP", "A", "RI", "HI", "OD", "SI", "SO", "SPR"})
            Exec(QStringLiteral("INSERT INTO GUIA (ID_GUIA, TIPO_GUIA, ID_OPERADORA, ID_BENEFICIARIO, NRO_GUIA_PRESTADOR, "
                                "DATA_EMISSAO, ID_CONTRATADO_EXEC, ID_PROFISSIONAL_EXEC, ID_PROFISSIONAL_SOLIC, "
                                "ID_LOCAL_ATEND, VERSAO_TISS) VALUES (?, ?, ?, ?, ?, ?, 7, 5, 5, 6, 400)"),
                 {++id, QString::fromLatin1(tipo), idOperadora, idBeneficiario, QStringLiteral("N%1").arg(id),
                  QDate(2026, 12, 1)});
        pasta = TestEnv::BinaryDir() + QStringLiteral("/screenshots/telas-1366x768");
        QDir().mkpath(pasta);
    }

    // Checks a window that shows now; Caminho tells how it was reached.
    void Confere(QWidget *w, const QString &caminho)
    {
        QApplication::processEvents();
        const QString classe = QString::fromLatin1(w->metaObject()->className());
        vistas.insert(classe);
        QScreen *tela = w->screen();
        ASSERT_TRUE(tela);
        const QRect area = tela->availableGeometry();
        const QRect moldura = w->frameGeometry();
        if (!area.contains(moldura))
            falhas << QStringLiteral("%1 (%2): frame %3,%4 %5x%6 outside %7x%8")
                          .arg(classe, caminho)
                          .arg(moldura.x()).arg(moldura.y()).arg(moldura.width()).arg(moldura.height())
                          .arg(area.width()).arg(area.height());
        if (qobject_cast<TfrmTemplateCRUDView *>(w)) {
            for (QScrollArea *s : w->findChildren<QScrollArea *>())
                if (s->isVisibleTo(w) && s->horizontalScrollBar()->maximum() > 0)
                    falhas << QStringLiteral("%1 (%2): %3 scrolls across").arg(classe, caminho, s->objectName());
            const QStringList fora = ForaDaBorda(w);
            if (!fora.isEmpty()) falhas << QStringLiteral("%1 (%2): past its edge: %3").arg(classe, caminho, fora.join(u", "));
            // A display box of no declared width holds a 30-character name as laid out.
            for (TCaixaExibicao *c : w->findChildren<TCaixaExibicao *>())
                if (c->isVisibleTo(w) && c->width() < c->minimumSizeHint().width())
                    falhas << QStringLiteral("%1 (%2): %3 is %4 px, narrower than %5").arg(classe, caminho, c->objectName())
                                  .arg(c->width()).arg(c->minimumSizeHint().width());
            const QStringList mensagens = MensagensCortadas(qobject_cast<TfrmTemplateCRUDView *>(w));
            if (!mensagens.isEmpty()) falhas << QStringLiteral("%1 (%2): messages cut: %3").arg(classe, caminho, mensagens.join(u"; "));
        }
        // Every label of the window shows its text whole.
        const QStringList cortados = Cortados(w);
        if (!cortados.isEmpty()) falhas << QStringLiteral("%1 (%2): labels cut: %3").arg(classe, caminho, cortados.join(u"; "));
        if (!fotografadas.contains(classe)) {
            fotografadas.insert(classe);
            const QImage img = w->grab().toImage();
            EXPECT_TRUE(img.save(pasta + u'/' + classe + QStringLiteral(".png"))) << classe.toStdString();
        }
    }

    // Runs Abrir; a modal window it opens is checked, followed down to
    // Profundidade, and closed without saving.
    void NoModal(const std::function<void()> &Abrir, int profundidade, const QString &caminho)
    {
        QPointer<QWidget> antes = QApplication::activeModalWidget();
        QTimer espera;
        espera.setInterval(20);
        QObject::connect(&espera, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || modal == antes.data()) return;
            espera.stop();
            abertas.insert(QString::fromLatin1(modal->metaObject()->className()));
            Percorre(modal, profundidade, caminho + QStringLiteral(" > ") + QString::fromLatin1(modal->metaObject()->className()));
            notes->Answer(NotifyButton::Ok);
            if (auto *d = qobject_cast<QDialog *>(modal)) d->QDialog::done(QDialog::Rejected);
            else modal->hide();
        });
        espera.start();
        Abrir();
        espera.stop();
        QApplication::processEvents();
    }

    // Checks the window and opens what its lists open: a stored record (else a
    // new one) from a list window, a new item from a list inside a form.
    void Percorre(QWidget *w, int profundidade, const QString &caminho)
    {
        Confere(w, caminho);
        if (profundidade <= 0) return;
        QList<TfrmTemplateLista *> listas = w->findChildren<TfrmTemplateLista *>();
        if (auto *l = qobject_cast<TfrmTemplateLista *>(w)) listas.prepend(l);
        for (TfrmTemplateLista *l : std::as_const(listas)) {
            Dataset *ds = l->dsLista->DataSet();
            if (!ds || !ds->Active()) continue;
            // An item list lives on a tab: it is brought forward first, as the clerk does.
            for (QWidget *p = l; p && p != w; p = p->parentWidget())
                if (auto *abas = qobject_cast<QTabWidget *>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr))
                    if (abas->indexOf(p) >= 0 && abas->isTabVisible(abas->indexOf(p))) abas->setCurrentWidget(p);
            QApplication::processEvents();
            if (!l->isVisibleTo(w)) continue;
            const bool janela = l == w;
            QList<QPushButton *> botoes;
            if (janela && l->btnAlterar->isEnabled() && l->btnAlterar->isVisible()) botoes << l->btnAlterar;
            if (l->btnIncluir->isEnabled() && l->btnIncluir->isVisible() && (botoes.isEmpty() || !janela)) botoes << l->btnIncluir;
            for (QPushButton *b : std::as_const(botoes)) {
                NoModal([b] { b->click(); }, profundidade - 1, caminho + QStringLiteral(" / ") + l->objectName() + u'.' + b->objectName());
            }
        }
    }

    // A registered screen, shown.
    static std::unique_ptr<QWidget> Mostra(const char *classe)
    {
        std::unique_ptr<QWidget> w = RegistroTelas::Cria(QString::fromLatin1(classe));
        if (!w) return w;
        w->show();
        QApplication::processEvents();
        return w;
    }

    QString pasta;
    QSet<QString> vistas, fotografadas;
    QSet<QString> abertas;   // opened as modal windows (by a list's button or a presenter)
    QStringList falhas;
};

} // namespace

TEST_F(TelasNaTela, EveryWindowOpensInsideTheScreensAvailableArea)
{
    QScreen *tela = QGuiApplication::primaryScreen();
    ASSERT_TRUE(tela);
    // The screen the program is made for, offscreen and under Xvfb alike.
    ASSERT_EQ(tela->geometry().size(), QSize(1366, 768)) << QGuiApplication::platformName().toStdString();
    QStringList nomes = RegistroTelas::Nomes();
    nomes.sort();
    for (const QString &nome : std::as_const(nomes)) {
        SCOPED_TRACE(nome.toStdString());
        std::unique_ptr<QWidget> w = RegistroTelas::Cria(nome);
        ASSERT_TRUE(w);
        w->show();
        Percorre(w.get(), 3, nome);
        w->hide();
        QApplication::processEvents();
    }
    for (const QString &nome : RegisteredPresenters()) {
        SCOPED_TRACE(nome.toStdString());
        std::unique_ptr<TPresenter> p;
        ExecutaProtegido([&] { p = CreatePresenter(nome); });
        if (!p) continue;
        NoModal([&] { ExecutaProtegido([&] { p->Show(); }); }, 1, nome);
    }
    EXPECT_EQ(falhas.join(u'\n').toStdString(), "");
    // The forms presenters make were reached through the lists that open them.
    for (const char *classe : {"TfrmGuiaConsultaCRUDView", "TfrmItemGuiaDespesaCRUDView", "TfrmItemGuiaProcedimentoOdontoCRUDView"})
        EXPECT_TRUE(abertas.contains(QString::fromLatin1(classe))) << classe << "; opened: "
                                                                   << QStringList(abertas.values()).join(u' ').toStdString();
}

// ---------------------------------------------------------------- what a clerk reads

TEST_F(TelasNaTela, DisplayBoxesHoldAThirtyCharacterNameAndListFiltersThirtyCharacters)
{
    std::unique_ptr<QWidget> guia = Mostra("TfrmGuiaConsultaCRUDView");
    ASSERT_TRUE(guia);
    const QString nome = QString::fromUtf8("Clínica São Lucas Odontológica");
    ASSERT_EQ(nome.size(), 30);
    int caixas = 0, elididas = 0;
    for (QLineEdit *e : guia->findChildren<QLineEdit *>()) {
        auto *caixa = dynamic_cast<TCaixaExibicao *>(e);
        if (!caixa || !caixa->isVisibleTo(guia.get())) continue;
        ++caixas;
        caixa->setText(nome);
        QApplication::processEvents();
        // The box as laid out holds the name whole; a longer text shows its start and "…".
        EXPECT_EQ(caixa->TextoVisivel(), nome) << caixa->objectName().toStdString() << " is " << caixa->width() << " px";
        const QString longo = nome + u' ' + nome + u' ' + nome;
        caixa->setText(longo);
        QApplication::processEvents();
        const QString visivel = caixa->TextoVisivel();
        EXPECT_TRUE(visivel == longo || (visivel.endsWith(QChar(0x2026)) && longo.startsWith(visivel.chopped(1))))
            << caixa->objectName().toStdString();
        elididas += visivel != longo;
    }
    EXPECT_GT(caixas, 3);
    EXPECT_GT(elididas, 0) << "a 92-character text fits every box";
    for (const char *classe : {"TfrmBeneficiarioListView", "TfrmGuiaConsultaListView"}) {
        std::unique_ptr<QWidget> lista = Mostra(classe);
        ASSERT_TRUE(lista) << classe;
        auto *filtro = lista->findChild<QLineEdit *>(QStringLiteral("edNome"));
        ASSERT_TRUE(filtro) << classe;
        EXPECT_GE(filtro->width(), 30 * filtro->fontMetrics().averageCharWidth()) << classe;
        lista->hide();
    }
}

TEST_F(TelasNaTela, RequiredMarksSitBesideTheirLabelsAndFieldMessagesShowWhole)
{
    TfrmGuiaItemDespesaCRUDPresenter p(902);   // the stored SP/SADT
    NoProximoModal([&](QWidget *w) {
        auto *tela = qobject_cast<TfrmTemplateCRUDView *>(w);
        ASSERT_TRUE(tela);
        QApplication::processEvents();
        int marcas = 0;
        for (QLabel *l : tela->findChildren<QLabel *>()) {
            if (!TfrmTemplateCRUDView::IsMandatoryMarked(l) || !l->isVisibleTo(tela)) continue;
            auto *marca = l->parentWidget()->findChild<QLabel *>(l->objectName() + QStringLiteral("_Obrigatorio"));
            ASSERT_TRUE(marca) << l->objectName().toStdString();
            ++marcas;
            // The caption, in the label's own (bold) font, right-aligned in its contents.
            const int largura = l->fontMetrics().horizontalAdvance(l->text().remove(u'&'));
            const QRect c = l->contentsRect();
            const int inicio = l->x() + qMax(c.left(), c.right() + 1 - largura);
            EXPECT_LE(marca->geometry().right(), inicio - 1) << l->objectName().toStdString();
            EXPECT_GE(marca->x(), l->x()) << l->objectName().toStdString();   // within the label's room
        }
        EXPECT_GT(marcas, 3);
        // The expense types: each code once.
        auto *tipos = Filho<QComboBox>(w, "edTIPO_DESPESA");
        ASSERT_TRUE(tipos);
        QStringList itens;
        for (int i = 0; i < tipos->count(); ++i) itens << tipos->itemText(i);
        EXPECT_TRUE(itens.contains(QStringLiteral("3 - Materiais"))) << itens.join(u'|').toStdString();
        for (const QString &t : std::as_const(itens)) EXPECT_FALSE(t.contains(QRegularExpression(QStringLiteral("^(\\d+) - \\1 - ")))) << t.toStdString();
        // A long message at a narrow field takes the rest of its row, read whole.
        QLabel *rotulo = tela->LabelOf(QStringLiteral("edDATA"));
        ASSERT_TRUE(rotulo);
        const QString texto = QString::fromUtf8("Data Execução é obrigatória para a despesa desta guia de SP/SADT");
        tela->ReportError(rotulo, texto);
        QApplication::processEvents();
        QLabel *linha = TfrmTemplateCRUDView::MessageLine(rotulo);
        ASSERT_TRUE(linha);
        EXPECT_EQ(linha->text(), texto);
        EXPECT_GE(linha->width(), linha->fontMetrics().horizontalAdvance(texto)) << linha->width() << " px wide";
        FotoTela::Fotografa(w, QStringLiteral("mensagem-inteira-e-marcas"));
        tela->ReportError(rotulo, QString());
        notes->Answer(NotifyButton::Ok);
        Fecha(w);
    });
    p.InsertNew();
}

TEST_F(TelasNaTela, EndpointHeadersFieldSaysHowToWriteThem)
{
    std::unique_ptr<QWidget> w = Mostra("TfrmOperadoraWebserviceCRUDView");
    ASSERT_TRUE(w);
    auto *nota = w->findChild<QLabel *>(QStringLiteral("lblOBSERVACAO_Nota"));
    ASSERT_TRUE(nota);
    EXPECT_EQ(nota->text(), QStringLiteral("Um cabeçalho HTTP por linha: Nome=valor"));
    EXPECT_TRUE(nota->isVisible());
    auto *memo = w->findChild<QWidget *>(QStringLiteral("edOBSERVACAO"));
    ASSERT_TRUE(memo);
    EXPECT_GE(nota->x(), memo->geometry().right()) << "beside the field";
}
