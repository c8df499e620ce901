#pragma once
// Registry screens on a fresh database: the program folder, the password
// key in the test's own folder, messages recorded, and modal screens
// driven from inside their own event loop.

#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "platform/Connection.h"
#include "support/TestEnvironment.h"
#include "ui/support/ModalHelper.h"
#include "ui/support/NotifyRecorder.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

class CadastroTelaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        folder = std::make_unique<TestEnv::ProgramFolder>();
        notes = std::make_unique<NotifyRecorder>();
    }
    void TearDown() override
    {
        notes.reset();
        folder.reset();
    }

    static QVariant Scalar(const QString &sql, const QVariantList &values = {})
    {
        SqlQuery q(GetConfig().Conexao());
        q.exec(sql, values);
        return q.rowCount() ? q.value(0, 0) : QVariant();
    }
    static void Exec(const QString &sql, const QVariantList &values = {})
    {
        SqlQuery q(GetConfig().Conexao());
        q.exec(sql, values);
    }
    static int InsereOperadora(const QString &registro, const QString &cnpj, const QString &nome,
                               const QString &ativo = QStringLiteral("S"))
    {
        SqlQuery q(GetConfig().Conexao());
        q.exec(QStringLiteral("INSERT INTO OPERADORA (ID_OPERADORA, REGISTRO_ANS, CNPJ, NOME_FANTASIA, RAZAO_SOCIAL, ATIVO) "
                              "VALUES (0, ?, ?, ?, ?, ?) RETURNING ID_OPERADORA"),
               {registro, cnpj, nome, nome, ativo});
        return q.value(0, 0).toInt();
    }

public:
    // Runs Action on the next modal window. A window the action leaves open
    // is a failure and is closed, so the caller's exec always returns.
    static void NoProximoModal(std::function<void(QWidget *)> Action)
    {
        ModalHelper::OnNextModal([Action](QWidget *w) {
            QPointer<QWidget> janela = w;
            // Keys go to the active window: wait until the new one is.
            if (!QTest::qWaitForWindowActive(w)) ADD_FAILURE() << "the window " << w->objectName().toStdString() << " is not active";
            QApplication::processEvents();
            Action(w);
            QApplication::processEvents();
            if (janela && janela->isVisible()) {
                ADD_FAILURE() << "the window " << janela->objectName().toStdString() << " was left open";
                if (auto *d = qobject_cast<QDialog *>(janela.data())) d->QDialog::done(QDialog::Rejected);
                else janela->close();
            }
        });
    }

    template <class T>
    static T *Filho(QWidget *w, const char *nome)
    {
        T *c = w->findChild<T *>(QLatin1String(nome));
        EXPECT_NE(c, nullptr) << nome;
        return c;
    }
    // Where a key goes: the control with the focus, else the window.
    static QWidget *Foco(QWidget *janela)
    {
        QWidget *f = QApplication::focusWidget();
        return f && (f == janela || janela->isAncestorOf(f)) ? f : janela;
    }
    // Types the text key by key; letters outside ASCII come as the keyboard gives them (text only).
    static void Tecla(QWidget *w, const QString &texto)
    {
        for (const QChar c : texto) {
            if (c.unicode() < 128) QTest::keyClick(w, char(c.unicode()));
            else QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    // Types into an edit, replacing its text, and leaves it with Enter.
    static void Digita(QWidget *w, const char *nome, const QString &texto)
    {
        auto *e = Filho<QLineEdit>(w, nome);
        if (!e) return;
        e->setFocus();
        e->selectAll();
        if (texto.isEmpty()) QTest::keyClick(e, Qt::Key_Delete);
        else Tecla(e, texto);
        QTest::keyClick(e, Qt::Key_Return);
    }
    // Picks the entry of that text in a combo as the user does (keyboard), and leaves it.
    static void Escolhe(QWidget *w, const char *nome, const QString &texto)
    {
        auto *c = Filho<QComboBox>(w, nome);
        if (!c) return;
        c->setFocus();
        const int alvo = c->findText(texto);
        ASSERT_GE(alvo, 0) << nome << " has no " << texto.toStdString();
        QTest::keyClick(c, Qt::Key_Home);
        for (int i = 0; c->currentIndex() < alvo && i < c->count(); ++i) QTest::keyClick(c, Qt::Key_Down);
        ASSERT_EQ(c->currentIndex(), alvo);
        QTest::keyClick(c, Qt::Key_Return);
    }
    static QString Mensagem(QWidget *w, const char *label);

protected:
    QTemporaryDir config;
    std::unique_ptr<TestEnv::ProgramFolder> folder;
    std::unique_ptr<NotifyRecorder> notes;
};

#include "ui/ufrmTemplateCRUDView.h"

inline QString CadastroTelaTest::Mensagem(QWidget *w, const char *label)
{
    auto *l = w->findChild<QLabel *>(QLatin1String(label));
    EXPECT_NE(l, nullptr) << label;
    return l ? TfrmTemplateCRUDView::LabelMessage(l) : QString();
}
