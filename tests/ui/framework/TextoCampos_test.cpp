// What a field keeps of what is typed or pasted, and how its messages read.
#include "FrameworkFixture.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {
QLineEdit *edit(QWidget &w, const char *name) { return w.findChild<QLineEdit *>(QLatin1String(name)); }
QLabel *label(QWidget &w, const char *name) { return w.findChild<QLabel *>(QLatin1String(name)); }

// Types key by key; characters outside ASCII come as text, as a keyboard layout gives them.
void typeText(QWidget *w, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128) QTest::keyClick(w, char(c.unicode()));
        else QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void paste(QWidget *w, const QString &text)
{
    QApplication::clipboard()->setText(text);
    QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
}

// The text a field's line shows below it, empty when the line is hidden.
QString lineText(QWidget &w, const char *labelName)
{
    QLabel *line = TfrmTemplateCRUDView::MessageLine(label(w, labelName));
    EXPECT_NE(line, nullptr) << labelName;
    return line && line->isVisibleTo(&w) ? line->text() : QString();
}
} // namespace

TEST_F(FrameworkTest, TypographicCharactersTypedOrPastedBecomePlainLatin1AndAreStoredSo)
{
    NotifyRecorder notes;
    Dataset &ds = OpenRecord(1);
    ds.Edit();
    TfrmTesteCRUDView view;
    view.dsCadastro->SetDataSet(&ds);
    view.setCRUDOperation(TCRUDOperation::doUpdate);
    ShowActive(view);
    QLineEdit *nome = edit(view, "edNOME");

    struct Case {
        const char *input;
        const char *kept;
        bool pasted;
    };
    const Case cases[] = {
        {"Plano Ouro — Empresarial", "Plano Ouro - Empresarial", true},
        {"Clínica São José – Centro", "Clínica São José - Centro", false},
        {"“Dr.” ‘Zé’ d’Ávila", "\"Dr.\" 'Zé' d'Ávila", true},
        {"Etc…", "Etc...", false},
        {"Ana\u00A0Maria\u202FSousa", "Ana Maria Sousa", true},
        {"Jose\u0301 Conceic\u0327a\u0303o", "José Conceição", true},   // accents pasted decomposed
        {"Zero\u200Bwidth", "Zerowidth", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.input);
        nome->setFocus();
        nome->selectAll();
        const QString input = QString::fromUtf8(c.input);
        if (c.pasted) paste(nome, input);
        else typeText(nome, input);
        EXPECT_EQ(nome->text(), QString::fromUtf8(c.kept));
        EXPECT_EQ(ds.FieldByName(QStringLiteral("NOME")).AsString(), QString::fromUtf8(c.kept));
        // Nothing was refused: no notice.
        EXPECT_EQ(lineText(view, "lblNOME"), QString());
    }
    // Typing goes on where the cursor was, after the replaced characters.
    nome->selectAll();
    paste(nome, QStringLiteral("Ana — "));
    typeText(nome, QStringLiteral("Rosa"));
    EXPECT_EQ(nome->text(), QStringLiteral("Ana - Rosa"));

    auto *obs = view.findChild<QPlainTextEdit *>(QStringLiteral("edOBS"));
    obs->setFocus();
    paste(obs, QStringLiteral("Retorno em 30 dias — “urgente”…"));
    typeText(obs, QStringLiteral("!"));
    EXPECT_EQ(obs->toPlainText(), QStringLiteral("Retorno em 30 dias - \"urgente\"...!"));

    QTest::keyClick(obs, Qt::Key_F5);
    ASSERT_FALSE(view.isVisible()) << notes.Texts().join(u'|').toStdString();
    ds.Post();
    EXPECT_EQ(Stored(1, QStringLiteral("NOME")).toString(), QStringLiteral("Ana - Rosa"));
    EXPECT_EQ(Stored(1, QStringLiteral("OBS")).toString(), QStringLiteral("Retorno em 30 dias - \"urgente\"...!"));
}

TEST_F(FrameworkTest, OtherCharactersOutsideLatin1AreRefusedAtTheFieldWithANotice)
{
    NotifyRecorder notes;
    Dataset &ds = OpenRecord(2);
    ds.Edit();
    TfrmTesteCRUDView view;
    view.dsCadastro->SetDataSet(&ds);
    view.setCRUDOperation(TCRUDOperation::doUpdate);
    ShowActive(view);
    QLineEdit *nome = edit(view, "edNOME");
    nome->setFocus();
    nome->selectAll();
    typeText(nome, QStringLiteral("Dr. Wang 王"));
    EXPECT_EQ(nome->text(), QStringLiteral("Dr. Wang "));
    EXPECT_TRUE(lineText(view, "lblNOME").contains(QStringLiteral("王"))) << lineText(view, "lblNOME").toStdString();
    EXPECT_TRUE(view.lblMessage->text().contains(QStringLiteral("王")));
    // A pasted emoji and a euro sign: the rest of the paste is kept.
    paste(nome, QStringLiteral("Li 😀 €5"));
    EXPECT_EQ(nome->text(), QStringLiteral("Dr. Wang Li  5"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("Dr. Wang Li  5"));
    const QString notice = lineText(view, "lblNOME");
    EXPECT_TRUE(notice.contains(QStringLiteral("😀")) && notice.contains(QStringLiteral("€"))) << notice.toStdString();

    // The notice is for the typing: leaving the field ends it, and it holds no save back.
    QTest::keyClick(nome, Qt::Key_Return);
    EXPECT_EQ(lineText(view, "lblNOME"), QString());
    EXPECT_TRUE(view.ListErros().isEmpty());

    auto *obs = view.findChild<QPlainTextEdit *>(QStringLiteral("edOBS"));
    obs->setFocus();
    paste(obs, QStringLiteral("Alergia: ✓ dipirona"));
    EXPECT_EQ(obs->toPlainText(), QStringLiteral("Alergia:  dipirona"));
    EXPECT_TRUE(lineText(view, "lblOBS").contains(QStringLiteral("✓")));

    QTest::keyClick(obs, Qt::Key_F5);
    ASSERT_FALSE(view.isVisible()) << notes.Texts().join(u'|').toStdString();
    ds.Post();
    EXPECT_EQ(Stored(2, QStringLiteral("NOME")).toString(), QStringLiteral("Dr. Wang Li  5"));
    EXPECT_FALSE(Stored(2, QStringLiteral("OBS")).toString().contains(u'?'));
}

TEST_F(FrameworkTest, AFieldMessageReadsAsTextBelowTheFieldWithoutAnyTag)
{
    NotifyRecorder notes;
    Dataset &ds = OpenRecord(1);
    ds.Edit();
    TfrmTesteCRUDView view;
    view.dsCadastro->SetDataSet(&ds);
    view.setCRUDOperation(TCRUDOperation::doUpdate);
    QString nextMessage;
    view.SetFieldCheck(QStringLiteral("edNOME"), [&] { return nextMessage; });
    ShowActive(view);
    QLineEdit *nome = edit(view, "edNOME");
    auto leave = [&] {
        nome->setFocus();
        QTest::keyClicks(nome, QStringLiteral("x"));
        QTest::keyClick(nome, Qt::Key_Return);
    };

    // Messages joined from several checks carry the tags of each one.
    nextMessage = QStringLiteral("%WTWARNING%Nome curto. %WTINFO%Campo opcional%wtwarning%");
    leave();
    EXPECT_EQ(lineText(view, "lblNOME"), QStringLiteral("Nome curto. Campo opcional"));
    EXPECT_EQ(TfrmTemplateCRUDView::LabelMessage(label(view, "lblNOME")), QStringLiteral("Nome curto. Campo opcional"));
    EXPECT_EQ(view.GetListErros(), QStringList{QStringLiteral("  #Nome curto. Campo opcional")});
    EXPECT_EQ(view.lblMessage->text(), QStringLiteral("Nome curto. Campo opcional"));
    // The line takes the label's colour: blue for the information that decided the kind.
    EXPECT_EQ(TfrmTemplateCRUDView::MessageLine(label(view, "lblNOME"))->palette().color(QPalette::WindowText),
              QColor(Qt::blue));
    // The other fields' lines stay hidden.
    EXPECT_EQ(lineText(view, "lblNASCIMENTO"), QString());

    // A refused save says why: the box, and the text at the field.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    EXPECT_TRUE(view.isVisible());
    ASSERT_FALSE(notes.Messages().empty());
    EXPECT_EQ(notes.Messages().back().request.text, QStringLiteral("Há erros - Verifique os campos destacados em vermelho"));
    EXPECT_FALSE(lineText(view, "lblNOME").isEmpty());

    nextMessage.clear();
    leave();
    EXPECT_EQ(lineText(view, "lblNOME"), QString());

    // The message line of the form drops the tags too.
    view.ReportError(QStringLiteral("%WTERROR%Falha ao gravar"));
    EXPECT_EQ(view.lblMessage->text(), QStringLiteral("Falha ao gravar"));
}

TEST_F(FrameworkTest, ADatasetMessageNamesTheFieldByItsCaptionNotItsColumn)
{
    NotifyRecorder notes;
    Dataset &ds = OpenRecord(1);
    ds.Edit();
    TfrmTesteCRUDView view;
    view.dsCadastro->SetDataSet(&ds);
    view.setCRUDOperation(TCRUDOperation::doUpdate);
    ShowActive(view);
    QLineEdit *nasc = edit(view, "edNASCIMENTO");
    nasc->setFocus();
    nasc->selectAll();
    QTest::keyClicks(nasc, QStringLiteral("31022000"));
    QTest::keyClick(nasc, Qt::Key_Return);
    ASSERT_FALSE(notes.Messages().empty());
    const QString text = notes.Messages().back().request.text;
    EXPECT_TRUE(text.contains(QStringLiteral("Nascimento"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("NASCIMENTO"))) << text.toStdString();
    // The user stays on the field with the text typed.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), nasc);
}
