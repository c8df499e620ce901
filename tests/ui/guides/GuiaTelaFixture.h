#pragma once
// Guide screens on a fresh database: the contratado registered, an insurer
// of TISS 4, a beneficiary, two professionals and a procedure of table 22,
// and the keys a clerk uses on the screens.

#include "ui/registries/FindersFixture.h"

#include "registries/udmContratado.h"
#include "registries/ui/ufrmBaseItensGuia.h"
#include "ui/support/Screenshot.h"
#include "ui/uDataSource.h"
#include "ui/ufrmTemplateCRUDView.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDate>
#include <QDeadlineTimer>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <span>

// A value typed into a field and left, and the message its label then shows
// (none when empty).
struct CasoSaidaCampo {
    const char *control, *valor, *label, *mensagem;
    TMessageKind tipo;
};

class GuiaTelaTest : public CadastroTelaTest {
protected:
    void SetUp() override
    {
        CadastroTelaTest::SetUp();
        LiberaContratado();
        Exec(QStringLiteral("INSERT INTO CONTRATADO (ID_CONTRATADO, NOME, CNPJ, NUMERO_CNES) "
                            "VALUES (7, 'Clínica Teste', '11222333000181', '1234567')"));
        idOperadora = InsereOperadora(QStringLiteral("123456"), QStringLiteral("99999999123456"), QStringLiteral("Saúde Boa"));
        Exec(QStringLiteral("UPDATE OPERADORA SET GUIA_VERSAO_TISS = 400 WHERE ID_OPERADORA = ?"), {idOperadora});
        idOperadora330 = InsereOperadora(QStringLiteral("654321"), QStringLiteral("99999999654321"), QStringLiteral("Antiga"));
        Exec(QStringLiteral("UPDATE OPERADORA SET GUIA_VERSAO_TISS = 330 WHERE ID_OPERADORA = ?"), {idOperadora330});
        Exec(QStringLiteral("INSERT INTO CONTRATADO_OPERADORA (ID_CONTRATADO, ID_OPERADORA, CODIGO, ULTIMO_LOTE) "
                            "VALUES (7, ?, 'C77', 0)"),
             {idOperadora});
        idBeneficiario = Scalar(QStringLiteral("SELECT GEN_ID(GEN_BENEFICIARIO_ID, 1) FROM RDB$DATABASE")).toInt();
        Exec(QStringLiteral("INSERT INTO BENEFICIARIO (ID_BENEFICIARIO, ID_OPERADORA, NUMERO_CARTEIRA, NOME, NUMERO_CNS) "
                            "VALUES (?, ?, '0001', 'Maria da Silva', '700000000000001')"),
             {idBeneficiario, idOperadora});
        for (const auto &[id, nome] : {std::pair{5, "Dr. Ana"}, std::pair{6, "Dr. Bruno"}})
            Exec(QStringLiteral("INSERT INTO PRESTADOR_EXECUTANTE (ID_PRESTADOR_EXECUTANTE, NOME, CONSELHO, NUMERO_CONSELHO, "
                                "UF_CONSELHO, CBOS, CPF, CNPJ) VALUES (?, ?, '6', '123', '35', '225125', '', '')"),
                 {id, QString::fromUtf8(nome)});
        for (const char *codigo : {"10101012", "40301010", "40302016"})
            Exec(QStringLiteral("INSERT INTO PROCEDIMENTO (TABELA, CODIGO, DESCRICAO) VALUES ('22', ?, ?)"),
                 {QString::fromLatin1(codigo), QStringLiteral("Procedimento ") + QString::fromLatin1(codigo)});
        Exec(QStringLiteral("INSERT INTO PROCEDIMENTO (TABELA, CODIGO, DESCRICAO) VALUES ('19', '70000001', 'Seringa')"));
    }
    void TearDown() override
    {
        LiberaContratado();
        CadastroTelaTest::TearDown();
    }

public:
    // Picks the entry of that code in a combo with the keyboard, and leaves it.
    static void EscolheCodigo(QWidget *w, const char *nome, const QVariant &codigo)
    {
        auto *c = Filho<QComboBox>(w, nome);
        if (!c) return;
        c->setFocus();
        int alvo = -1;
        for (int i = 0; i < c->count(); ++i)
            if (c->itemData(i).toString() == codigo.toString()) alvo = i;
        ASSERT_GE(alvo, 0) << nome << " has no code " << codigo.toString().toStdString();
        QTest::keyClick(c, Qt::Key_Home);
        for (int i = 0; c->currentIndex() < alvo && i < c->count(); ++i) QTest::keyClick(c, Qt::Key_Down);
        ASSERT_EQ(c->currentIndex(), alvo);
        QTest::keyClick(c, Qt::Key_Return);
    }
    // Picks the n-th entry of a combo with the keyboard and leaves it; its code.
    static QVariant EscolheIndice(QWidget *w, const char *nome, int indice)
    {
        auto *c = Filho<QComboBox>(w, nome);
        if (!c || indice >= c->count()) {
            ADD_FAILURE() << nome << " has no entry " << indice;
            return {};
        }
        c->setFocus();
        QTest::keyClick(c, Qt::Key_Home);
        for (int i = 0; c->currentIndex() < indice && i < c->count(); ++i) QTest::keyClick(c, Qt::Key_Down);
        QTest::keyClick(c, Qt::Key_Return);
        return c->itemData(indice);
    }
    // Presses a button by the keyboard (focus and space).
    static void Aperta(QAbstractButton *b)
    {
        ASSERT_TRUE(b);
        ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Space);
    }
    // A date typed into its mask, day first; then Enter.
    static void DigitaData(QWidget *w, const char *nome, const QDate &data)
    {
        auto *e = Filho<QLineEdit>(w, nome);
        if (!e) return;
        e->setFocus();
        QTest::keyClick(e, Qt::Key_Home);
        Tecla(e, data.toString(QStringLiteral("ddMMyyyy")));
        QTest::keyClick(e, Qt::Key_Return);
    }
    static void Grava(QWidget *w) { QTest::keyClick(Foco(w), Qt::Key_F5); }
    // The fields every complete consulta has, typed into its screen (the
    // fixture's insurer, card and professional).
    static void DigitaConsultaBasica(QWidget *w, const QString &observacao)
    {
        Digita(w, "edOPE_CODIGO", QStringLiteral("123456"));
        Digita(w, "edNUMERO_CARTEIRA", QStringLiteral("0001"));
        Digita(w, "edID_PROFISSIONAL_EXEC", QStringLiteral("5"));
        EscolheCodigo(w, "edACIDENTE", QStringLiteral("9"));
        DigitaData(w, "edDATAINI_ATENDIMENTO", QDate(2026, 12, 10));
        EscolheCodigo(w, "edTipo_Consulta", 1);
        EscolheCodigo(w, "edPROCEDIMENTO_TABELA", QStringLiteral("22"));
        Digita(w, "edPROC_CODIGO", QStringLiteral("10101012"));
        Digita(w, "edPROCEDIMENTO_VALOR", QStringLiteral("150,25"));
        EscolheCodigo(w, "edREGIME_ATENDIMENTO", 1);
        EscolheCodigo(w, "edCOBERTURA_ESPECIAL", 1);
        EscolheCodigo(w, "edSAUDE_OCUPACIONAL", 2);
        Digita(w, "edOBSERVACAO", observacao);
    }
    static QString Texto(QWidget *w, const char *nome)
    {
        auto *e = Filho<QLineEdit>(w, nome);
        return e ? e->text() : QString();
    }
    // The window in insert mode, saved under screenshots/ in the build folder.
    static void Fotografa(QWidget *w, const QString &nome)
    {
        w->resize(qMax(w->width(), 1280), qMax(w->height(), 960));
        FotoTela::Fotografa(w, nome);
    }
    static QVariantList Linha(const QString &sql, const QVariantList &valores = {})
    {
        SqlQuery q(GetConfig().Conexao());
        q.exec(sql, valores);
        QVariantList r;
        if (q.rowCount())
            for (int c = 0; c < static_cast<int>(q.columns().size()); ++c) r << q.value(0, c);
        return r;
    }

    // A GUIA row of those columns.
    static void InsereGuia(int id, const QMap<QString, QVariant> &colunas)
    {
        QStringList nomes{QStringLiteral("ID_GUIA")}, marcas{QStringLiteral("?")};
        QVariantList valores{id};
        for (auto it = colunas.begin(); it != colunas.end(); ++it) {
            nomes << it.key();
            marcas << QStringLiteral("?");
            valores << it.value();
        }
        Exec(QStringLiteral("INSERT INTO GUIA (%1) VALUES (%2)").arg(nomes.join(u','), marcas.join(u',')), valores);
    }
    // A stored consulta that passes every check, with the given columns changed.
    int GuiaConsultaGravada(int id, const QMap<QString, QVariant> &mudancas = {})
    {
        QMap<QString, QVariant> c{{QStringLiteral("TIPO_GUIA"), QStringLiteral("CS")},
                                  {QStringLiteral("ID_OPERADORA"), idOperadora},
                                  {QStringLiteral("ID_BENEFICIARIO"), idBeneficiario},
                                  {QStringLiteral("ID_CONTRATADO_EXEC"), 7},
                                  {QStringLiteral("ID_PROFISSIONAL_EXEC"), 5},
                                  {QStringLiteral("NRO_GUIA_PRESTADOR"), QStringLiteral("000000%1").arg(id)},
                                  {QStringLiteral("ACIDENTE"), QStringLiteral("9")},
                                  {QStringLiteral("DATAINI_ATENDIMENTO"), QDate(2026, 12, 1)},
                                  {QStringLiteral("DATA_EMISSAO"), QDate(2026, 12, 1)},
                                  {QStringLiteral("TIPO_CONSULTA"), 1},
                                  {QStringLiteral("PROCEDIMENTO_TABELA"), QStringLiteral("22")},
                                  {QStringLiteral("PROCEDIMENTO_CODIGO"), QStringLiteral("10101012")},
                                  {QStringLiteral("PROCEDIMENTO_VALOR"), QVariant::fromValue(Currency::fromUnits(80))},
                                  {QStringLiteral("VERSAO_TISS"), 400},
                                  {QStringLiteral("REGIME_ATENDIMENTO"), 1},
                                  {QStringLiteral("ATENDIMENTORN"), QStringLiteral("N")},
                                  {QStringLiteral("ID_LOTE"), 0}};
        c.insert(mudancas);
        InsereGuia(id, c);
        // Its procedure as an item too, as the consulta's data module stores it.
        Exec(QStringLiteral("INSERT INTO GUIA_ITEM (ID_GUIA_ITEM, ID_GUIA, SEQUENCIA, TIPO_ITEM, PROCEDIMENTO_TABELA, "
                            "PROCEDIMENTO_CODIGO, DATA, QUANTIDADE, VIA_ACESSO, TECNICA_UTILIZADA, REDUCAO_ACRESCIMO, "
                            "VALOR_UNITARIO, VALOR_TOTAL, TIPO_DESPESA) "
                            "VALUES (GEN_ID(GEN_GUIA_ITEM_ID, 1), ?, 1, 0, ?, ?, ?, 1, 'U', 'C', 0, 0, ?, 0)"),
             {id, c.value(QStringLiteral("PROCEDIMENTO_TABELA")), c.value(QStringLiteral("PROCEDIMENTO_CODIGO")),
              c.value(QStringLiteral("DATA_EMISSAO")), c.value(QStringLiteral("PROCEDIMENTO_VALOR"))});
        return id;
    }
    static TfrmTemplateCRUDView *Tela(QWidget *w) { return static_cast<TfrmTemplateCRUDView *>(w); }
    static TMessageKind Tipo(QWidget *w, const char *label)
    {
        return TfrmTemplateCRUDView::LabelKind(w->findChild<QLabel *>(QLatin1String(label)));
    }
    // The labels in the order their messages were first reported.
    static QStringList OrdemDosErros(QWidget *w)
    {
        QStringList r;
        for (const QString &e : Tela(w)->ListErros()) r << e.section(u'=', 0, 0);
        return r;
    }
    // The message at a label starts with the expected one, or there is none
    // when it is empty; and it is of that kind.
    static void ConfereMensagem(QWidget *w, const char *label, const char *mensagem, TMessageKind tipo)
    {
        if (*mensagem)
            EXPECT_TRUE(Mensagem(w, label).startsWith(QString::fromUtf8(mensagem))) << Mensagem(w, label).toStdString();
        else
            EXPECT_TRUE(Mensagem(w, label).isEmpty()) << Mensagem(w, label).toStdString();
        EXPECT_EQ(Tipo(w, label), tipo);
    }
    static void ConfereSaidas(QWidget *w, std::span<const CasoSaidaCampo> casos)
    {
        for (const CasoSaidaCampo &c : casos) {
            SCOPED_TRACE(c.control);
            Digita(w, c.control, QString::fromLatin1(c.valor));
            ConfereMensagem(w, c.label, c.mensagem, c.tipo);
        }
    }

    // Back on the window after a finder closed (keys and focus go to the active window).
    static void Reativa(QWidget *w)
    {
        QApplication::processEvents();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    }
    static QWidget *Pagina(QWidget *w, const char *nome)
    {
        auto *tabs = Filho<QTabWidget>(w, "pgcPrincipal");
        QWidget *p = Filho<QWidget>(w, nome);
        if (tabs && p) tabs->setCurrentWidget(p);
        return p;
    }
    static TfrmBaseItensGuia *Lista(QWidget *w, const char *pagina)
    {
        QWidget *p = w->findChild<QWidget *>(QLatin1String(pagina));
        return p ? p->findChild<TfrmBaseItensGuia *>() : nullptr;
    }
    // The list of that page, looked at on its own page (a list on a page
    // that is not current is hidden whatever its state): shown, and
    // without buttons.
    static void ConfereSomenteLeitura(QWidget *w, const char *pagina)
    {
        SCOPED_TRACE(pagina);
        QWidget *p = w->findChild<QWidget *>(QLatin1String(pagina));
        ASSERT_TRUE(p);
        for (QTabWidget *abas : w->findChildren<QTabWidget *>())
            if (abas->indexOf(p) >= 0) abas->setCurrentWidget(p);
        QApplication::processEvents();
        TfrmBaseItensGuia *l = Lista(w, pagina);
        ASSERT_TRUE(l);
        EXPECT_TRUE(l->isVisible()) << "the list's page is current";
        EXPECT_TRUE(l->dbgLista->isVisible());
        EXPECT_FALSE(l->pnlActions->isVisible());
    }
    static int Linhas(QWidget *w, const char *pagina)
    {
        TfrmBaseItensGuia *l = Lista(w, pagina);
        const Dataset *ds = l ? l->dsLista->DataSet() : nullptr;
        return ds && ds->Active() ? ds->RecordCount() : -1;
    }
    // "&1. Incluir" of the list on that page; Acao runs on the screen it opens.
    static void Inclui(QWidget *w, const char *pagina, std::function<void(QWidget *)> Acao)
    {
        QWidget *p = Pagina(w, pagina);
        if (Acao) NoProximoModal(std::move(Acao));
        Aperta(p->findChild<QAbstractButton *>(QStringLiteral("btnIncluir")));
        Reativa(w);
    }
    // Leaves by Esc from the first field, answering Ok to "Sair sem gravar?".
    void Sai(QWidget *w)
    {
        notes->Answer(NotifyButton::Ok);
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        Tela(w)->FirstControl()->setFocus();
        QTest::keyClick(Foco(w), Qt::Key_Escape);
        QApplication::processEvents();
    }
    static void Fecha(QWidget *w) { static_cast<QDialog *>(w)->QDialog::done(QDialog::Rejected); }
    static QString Erros(QWidget *w) { return Tela(w)->GetListErros().join(u'|'); }

    // Runs Action on the popup menu once it shows. The timer belongs to the
    // application and gives up after 5 s, so a menu that never came cannot
    // run Action after its test has ended.
    static void NoMenu(std::function<void(QMenu *)> Action)
    {
        auto *t = new QTimer(qApp);
        t->setInterval(10);
        const QDeadlineTimer prazo(5000);
        QObject::connect(t, &QTimer::timeout, t, [t, Action, prazo] {
            auto *m = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!m && !prazo.hasExpired()) return;
            t->stop();
            t->deleteLater();
            if (m) Action(m);
        });
        t->start();
    }
    // The entry of a state code, or the "no state" entry.
    static QAction *Item(QMenu *m, const QString &codigo, bool semEstado = false)
    {
        for (QAction *a : m->actions())
            if (!a->isSeparator() && (semEstado ? a->text() == QStringLiteral("Sem estado definido") : a->data().toString() == codigo))
                return a;
        return nullptr;
    }

protected:
    int idOperadora = 0;
    int idOperadora330 = 0;
    int idBeneficiario = 0;
};
