/*
 * Drives a record-editing dialog with key events and checks what reaches the dataset, the field
 * labels and the messages to the user. The usual path is to open a record, put the dataset in edit
 * or append state, attach it to the view, set the operation, show the window and type. F5 or F8
 * only closes the dialog as accepted; the test itself then calls Post or Delete before it reads
 * the stored row. Questions and warnings go to a notification sink that records them and gives the
 * answer, so no message box stops a test.
 */
#include "FrameworkFixture.h"

#include "ui/support/ModalHelper.h"
#include "ui/uDataSource.h"
#include "ui/ufrmTemplateFindView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include "ui/TaskBarIcon.h"

namespace {
// Finds a field by its Qt object name and gives null when no QLineEdit child has it, so the names
// used in the tests must match those of the test view.
QLineEdit *edit(QWidget &w, const char *name) { return w.findChild<QLineEdit *>(QLatin1String(name)); }
QLabel *label(QWidget &w, const char *name) { return w.findChild<QLabel *>(QLatin1String(name)); }
QColor colour(const QLabel *l) { return l->palette().color(QPalette::WindowText); }
} // namespace

TEST_F(FrameworkTest, EachModeSetsCaptionActionButtonAndEditability)
{
    struct Case {
        TCRUDOperation mode;
        const char *caption;
        const char *button;
        bool enabled;
        bool readOnly;
    };
    // The save button starts disabled while inserting or updating, since nothing has changed yet;
    // show and delete have their action ready at once, with the fields read-only.
    const Case cases[] = {
        {TCRUDOperation::doShow, "Cadastro de Teste", "&Ok", true, true},
        {TCRUDOperation::doInsert, "Cadastro de Teste [Inserindo]", "(F5)  &Gravar", false, false},
        {TCRUDOperation::doUpdate, "Cadastro de Teste [Alterando]", "(F5)  &Gravar", false, false},
        {TCRUDOperation::doDelete, "Cadastro de Teste [Excluindo]", "(F8)  &Excluir", true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        // Insert passes -1 instead of a record id and gets its row from Append. Show and delete
        // leave the dataset as opened, so the key typed further down has no edit to go into.
        Dataset &ds = OpenRecord(c.mode == TCRUDOperation::doInsert ? -1 : 2);
        if (c.mode == TCRUDOperation::doInsert) ds.Append();
        if (c.mode == TCRUDOperation::doUpdate) ds.Edit();
        TfrmTesteCRUDView view;
        view.dsCadastro->SetDataSet(&ds);
        view.setCRUDOperation(c.mode);
        ShowActive(view);
        EXPECT_EQ(view.windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(view.btnAcao->text(), QString::fromUtf8(c.button));
        EXPECT_EQ(view.btnAcao->isEnabled(), c.enabled);
        EXPECT_EQ(edit(view, "edNOME")->isReadOnly(), c.readOnly);
        // The trailing space is part of the caption and is compared too.
        EXPECT_EQ(view.btnCancelar->text(), QStringLiteral("&Sair "));
        // Required fields carry the star only while inserting or editing.
        const bool editing = c.mode == TCRUDOperation::doInsert || c.mode == TCRUDOperation::doUpdate;
        EXPECT_EQ(TfrmTemplateCRUDView::IsMandatoryMarked(label(view, "lblNOME")), editing);
        EXPECT_EQ(TfrmTemplateCRUDView::IsMandatoryMarked(label(view, "lblTIPO")), editing);
        EXPECT_FALSE(TfrmTemplateCRUDView::IsMandatoryMarked(label(view, "lblNASCIMENTO")));
        if (c.mode != TCRUDOperation::doInsert) {
            EXPECT_EQ(edit(view, "edNOME")->text(), QStringLiteral("João Souza"));
            EXPECT_EQ(view.findChild<QComboBox *>(QStringLiteral("edTIPO"))->currentText(), QStringLiteral("2 - Dependente"));
            EXPECT_TRUE(view.findChild<QCheckBox *>(QStringLiteral("dbchkATIVO"))->isChecked());
            EXPECT_EQ(edit(view, "edNASCIMENTO")->text(), QStringLiteral("02/01/1975"));
        }
        // Typing in show and delete modes never changes the record.
        QTest::keyClicks(edit(view, "edNOME"), QStringLiteral("X"));
        // The flag doubles as the expected result: updating record 2 turns the name into "João
        // SouzaX", while the read-only modes must leave it without the X.
        EXPECT_EQ(ds.FieldByName(QStringLiteral("NOME")).AsString().endsWith(u'X'), editing) << int(c.mode);
        // Drops the pending insert or edit, so nothing typed in this pass is stored or carried
        // into the next mode.
        if (editing) ds.Cancel();
        view.hide();
    }
}

// Follows one update from both sides: values set in the dataset must appear in the view, and typed
// values must reach the dataset, at a moment that depends on the kind of field. Only then may F5
// close the dialog.
TEST_F(FrameworkTest, BindingRunsBothWaysAndF5SavesOnlyAfterAChange)
{
    NotifyRecorder notes;
    Dataset &ds = OpenRecord(1);
    ds.Edit();
    TfrmTesteCRUDView view;
    view.dsCadastro->SetDataSet(&ds);
    view.setCRUDOperation(TCRUDOperation::doUpdate);
    ShowActive(view);

    // Nothing changed: F5 does nothing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    EXPECT_TRUE(view.isVisible());
    EXPECT_FALSE(view.btnAcao->isEnabled());

    // A field set in code shows at once, and counts as a change.
    ds.FieldByName(QStringLiteral("CODIGO")).SetAsString(QStringLiteral("Z99"));
    EXPECT_EQ(edit(view, "edCODIGO")->text(), QStringLiteral("Z99"));
    EXPECT_TRUE(view.btnAcao->isEnabled());
    EXPECT_TRUE(view.Modified());

    // Typing reaches the field; a date reaches it when the field is left.
    QLineEdit *nome = edit(view, "edNOME");
    nome->setFocus();
    nome->selectAll();
    QTest::keyClicks(nome, QStringLiteral("Maria Souza"));
    // Read before the focus moves, so the name must have been written while typing and not on
    // leaving the field.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("Maria Souza"));
    QLineEdit *nasc = edit(view, "edNASCIMENTO");
    nasc->setFocus();
    nasc->selectAll();
    // Only digits are typed. They are read as day, month and year, so 15081981 becomes 15 August
    // 1981 once Enter leaves the field.
    QTest::keyClicks(nasc, QStringLiteral("15081981"));
    QTest::keyClick(nasc, Qt::Key_Enter);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("NASCIMENTO")).AsDate(), QDate(1981, 8, 15));
    auto *tipo = view.findChild<QComboBox *>(QStringLiteral("edTIPO"));
    // Enter also moves the focus on, and the type list is the next stop after the date.
    EXPECT_EQ(QApplication::focusWidget(), tipo);
    QTest::keyClick(tipo, Qt::Key_Down);
    // The field holds the code of the chosen entry, here 2, and not the text shown in the list,
    // such as "2 - Dependente".
    EXPECT_EQ(ds.FieldByName(QStringLiteral("TIPO")).AsInteger(), 2);

    QTest::keyClick(tipo, Qt::Key_F5);
    EXPECT_FALSE(view.isVisible());
    EXPECT_EQ(view.result(), QDialog::Accepted);
    ds.Post();
    EXPECT_EQ(Stored(1, QStringLiteral("NOME")).toString(), QStringLiteral("Maria Souza"));
    EXPECT_EQ(Stored(1, QStringLiteral("CODIGO")).toString(), QStringLiteral("Z99"));
    EXPECT_EQ(Stored(1, QStringLiteral("NASCIMENTO")).toDate(), QDate(1981, 8, 15));
    EXPECT_TRUE(notes.Messages().empty());
}

TEST_F(FrameworkTest, AWholeNewRecordIsTypedWithoutTheMouse)
{
    NotifyRecorder notes;
    Dataset &ds = OpenRecord(-1);
    ds.Append();
    // The id is set in code, not typed; the row is read back by this number at the end.
    ds.FieldByName(QStringLiteral("ID")).SetAsInteger(10);
    TfrmTesteCRUDView view;
    view.dsCadastro->SetDataSet(&ds);
    view.setCRUDOperation(TCRUDOperation::doInsert);
    ShowActive(view);

    // Types into whatever has the focus, then Return hands the focus to the next field. The calls
    // below must therefore follow the tab order: code, name, birth date, type, check box, memo. A
    // field added to the form in between would shift every later value.
    auto type = [](const QString &text) {
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    ASSERT_EQ(QApplication::focusWidget(), edit(view, "edCODIGO"));
    type(QStringLiteral("123"));                 // digits do not open the finder
    type(QStringLiteral("Pedro Alves"));
    // Day, month, year again: 2 March 1999.
    type(QStringLiteral("02031999"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);   // the first code of the list
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);  // the check box
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Checked before typing because Return no longer moves on from here; in another field the two
    // lines would end up as separate values.
    ASSERT_EQ(QApplication::focusWidget(), view.findChild<QPlainTextEdit *>(QStringLiteral("edOBS")));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("linha 1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);   // a memo takes the line break
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("linha 2"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    // When the dialog refuses to close, the recorded messages are printed with the failure, as
    // they tell why the save was held back.
    ASSERT_FALSE(view.isVisible()) << notes.Texts().join(u'|').toStdString();
    ds.Post();

    EXPECT_EQ(Stored(10, QStringLiteral("CODIGO")).toString(), QStringLiteral("123"));
    EXPECT_EQ(Stored(10, QStringLiteral("NOME")).toString(), QStringLiteral("Pedro Alves"));
    EXPECT_EQ(Stored(10, QStringLiteral("NASCIMENTO")).toDate(), QDate(1999, 3, 2));
    EXPECT_EQ(Stored(10, QStringLiteral("TIPO")).toInt(), 1);
    // The ticked box is stored as the letter S, not as a number or a boolean.
    EXPECT_EQ(Stored(10, QStringLiteral("ATIVO")).toString(), QStringLiteral("S"));
    EXPECT_EQ(Stored(10, QStringLiteral("OBS")).toString(), QStringLiteral("linha 1\nlinha 2"));
}

TEST_F(FrameworkTest, LeaveCheckShowsItsMessageAtTheLabelAndBlocksOk)
{
    NotifyRecorder notes;
    Dataset &ds = OpenRecord(1);
    ds.Edit();
    TfrmTesteCRUDView view;
    view.dsCadastro->SetDataSet(&ds);
    view.setCRUDOperation(TCRUDOperation::doUpdate);
    QString nextMessage;
    // The check reads nextMessage by reference, so assigning the string decides what the next
    // departure from the field reports. An empty string means the field is valid.
    view.SetFieldCheck(QStringLiteral("edNOME"), [&] { return nextMessage; });
    ShowActive(view);
    QLabel *lbl = label(view, "lblNOME");
    QLineEdit *nome = edit(view, "edNOME");

    struct Case {
        const char *message;
        const char *shown;
        TMessageKind kind;
        QColor colour;
    };
    // A marker such as %WTINFO% sets the kind of message and is cut from the text shown. It may be
    // in either case and at any position: "Erro %WTERROR%explícito" becomes "Erro explícito".
    // Without a marker the message counts as an error. Only information is blue; warnings share
    // the red of errors.
    const Case cases[] = {
        {"%wtinfo%Nome é obrigatório", "Nome é obrigatório", TMessageKind::mkInfo, Qt::blue},
        {"%WTWARNING%Nome curto", "Nome curto", TMessageKind::mkWarning, Qt::red},
        {"Nome inválido", "Nome inválido", TMessageKind::mkError, Qt::red},
        {"Erro %WTERROR%explícito", "Erro explícito", TMessageKind::mkError, Qt::red},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        nextMessage = QString::fromUtf8(c.message);
        nome->setFocus();
        // The extra letter makes a change in the record, without which F5 would do nothing and the
        // blocked save could not be seen.
        QTest::keyClicks(nome, QStringLiteral("x"));
        QTest::keyClick(nome, Qt::Key_Return);   // leaves the field: the check runs
        EXPECT_EQ(TfrmTemplateCRUDView::LabelKind(lbl), c.kind);
        EXPECT_EQ(TfrmTemplateCRUDView::LabelMessage(lbl), QString::fromUtf8(c.shown));
        EXPECT_EQ(colour(lbl), c.colour);
        // The same text must also stand in the message line of the window, without its marker.
        EXPECT_EQ(view.lblMessage->text(), QString::fromUtf8(c.shown));
        // One entry per label, the last message.
        EXPECT_EQ(view.ListErros(), QStringList{QStringLiteral("lblNOME=  #") + QString::fromUtf8(c.shown)});
        EXPECT_TRUE(view.FimgErros->isVisible());
        // Any kind of message keeps the record from being saved.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        EXPECT_TRUE(view.isVisible());
        ASSERT_FALSE(notes.Messages().empty());
        // The messages add up over the passes, so the last one is the one raised by this F5.
        EXPECT_EQ(notes.Messages().back().request.text,
                  QStringLiteral("Há erros - Verifique os campos destacados em vermelho"));
        EXPECT_EQ(notes.Messages().back().request.title, QStringLiteral("Dados"));
        // The focus went to the field in error.
        EXPECT_EQ(QApplication::focusWidget(), nome);
    }

    nextMessage.clear();
    // The refused save left the focus in the name field, so Return leaves it again and reruns the
    // check, now with nothing to report.
    QTest::keyClick(nome, Qt::Key_Return);
    EXPECT_EQ(TfrmTemplateCRUDView::LabelKind(lbl), TMessageKind::mkNone);
    EXPECT_TRUE(view.ListErros().isEmpty());
    EXPECT_FALSE(view.FimgErros->isVisible());
    // Forgets the refusals of the loop, so that the final check for no messages speaks of this
    // save alone.
    notes.Clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    EXPECT_FALSE(view.isVisible());
    EXPECT_TRUE(notes.Messages().empty());
}

// Saving with the only error scrolled out of sight: the field in error comes
// into view with the focus, and while the box is open the status bar shows
// the error state with "Há erros", back to normal once it is closed.
TEST_F(FrameworkTest, F5WithTheOnlyErrorOutOfViewBringsItIntoViewAndTheStatusBarSaysSo)
{
    QStatusBar barra;
    TStatusBarTaskbarDisplay display(&barra);
    // A child widget does not count as visible while its window is hidden, so the status bar has
    // to be shown for the visibility checks to mean anything.
    barra.show();
    // Samples the screen from inside message(), the moment at which a real box would be open. By
    // the time the key event returns, the display is back to normal, so these values could not be
    // read afterwards. Returning the default button lets the save attempt go on without waiting
    // for anyone.
    struct Sonda : INotifySink {
        TStatusBarTaskbarDisplay *d = nullptr;
        QScrollArea *area = nullptr;
        QWidget *campo = nullptr;
        QStringList textos;
        bool visivel = false, emErro = false, campoAVista = false, comFoco = false;
        QString texto;
        NotifyButton message(const NotifyRequest &r) override
        {
            textos << r.text;
            visivel = d->bar()->isVisible();
            emErro = d->state() == ITaskbarDisplay::State::Error;
            // The text counts only if the bar is set to draw it; otherwise an empty string is
            // recorded and the comparison fails.
            texto = d->bar()->isTextVisible() ? d->bar()->text() : QString();
            // The field's corner is translated into viewport coordinates so that both rectangles
            // share one origin. contains() wants the whole field inside, so a field only partly
            // scrolled in does not pass.
            const QRect noVisor(campo->mapTo(area->viewport(), QPoint()), campo->size());
            campoAVista = area->viewport()->rect().contains(noVisor);
            comFoco = QApplication::focusWidget() == campo;
            return r.defaultButton;
        }
        void status(const QString &) override {}
    };
    auto sonda = std::make_shared<Sonda>();
    // install() hands back the sink that was in place, which is put back after the key press so
    // that later tests do not report to this one.
    auto anterior = Notify::install(sonda);

    Dataset &ds = OpenRecord(1);
    ds.Edit();
    TfrmTesteCRUDView view;
    view.dsCadastro->SetDataSet(&ds);
    view.setCRUDOperation(TCRUDOperation::doUpdate);
    // The test never enters edOBS, so its error cannot come from leaving the field; the save
    // attempt has to bring it up.
    view.SetFieldCheck(QStringLiteral("edOBS"), [] { return QStringLiteral("Observação inválida"); });
    ShowActive(view);
    // These pointers must be set before F5, because message() uses them without a null check.
    sonda->d = &display;
    sonda->area = view.findChild<QScrollArea *>(QStringLiteral("ScrollBox1"));
    sonda->campo = view.findChild<QWidget *>(QStringLiteral("edOBS"));
    ASSERT_TRUE(sonda->area && sonda->campo);

    QLineEdit *nome = edit(view, "edNOME");
    nome->setFocus();
    QTest::keyClicks(nome, QStringLiteral("x"));
    // A short window: the last field lies below what shows.
    view.resize(view.width(), view.minimumSizeHint().height());
    // Lets the new height pass through the layout before scrolling, so that the scroll range and
    // the positions measured next are the current ones.
    QApplication::processEvents();
    sonda->area->verticalScrollBar()->setValue(0);
    QApplication::processEvents();
    const QRect antes(sonda->campo->mapTo(sonda->area->viewport(), QPoint()), sonda->campo->size());
    // Without this the test would prove nothing: a field that is visible from the start needs no
    // scrolling.
    ASSERT_FALSE(sonda->area->viewport()->rect().contains(antes)) << "the field must start out of view";

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    Notify::install(anterior);
    EXPECT_TRUE(view.isVisible());
    ASSERT_EQ(sonda->textos, QStringList{QStringLiteral("Há erros - Verifique os campos destacados em vermelho")});
    EXPECT_TRUE(sonda->campoAVista);
    EXPECT_TRUE(sonda->comFoco);
    EXPECT_TRUE(sonda->visivel);
    EXPECT_TRUE(sonda->emErro);
    EXPECT_EQ(sonda->texto, QStringLiteral("Há erros"));
    EXPECT_FALSE(display.bar()->isVisible());
    EXPECT_EQ(display.state(), ITaskbarDisplay::State::Normal);
    ds.Cancel();
}

// Reports messages straight to the labels, without field checks, to see how the list of errors is
// kept: one entry for a label, replaced or removed without touching the others.
TEST_F(FrameworkTest, MessagesOfLabelsAreKeptApartAndFinderFieldsSayF4)
{
    Dataset &ds = OpenRecord(1);
    ds.Edit();
    TfrmTesteCRUDView view;
    view.dsCadastro->SetDataSet(&ds);
    view.setCRUDOperation(TCRUDOperation::doUpdate);
    ShowActive(view);
    QLabel *codigo = label(view, "lblCODIGO");
    QLabel *nome = label(view, "lblNOME");
    view.ReportError(codigo, QStringLiteral("Código inválido"));
    view.ReportError(nome, QStringLiteral("%WTINFO%Confira o nome"));
    // The code field has a finder, so its label adds the F4 hint to the message. The name field
    // has none and keeps its text as given.
    EXPECT_EQ(TfrmTemplateCRUDView::LabelMessage(codigo), QStringLiteral("Código inválido (aperte F4 para procurar)"));
    // This list leaves out both the label name, which ListErros() puts before the equals sign, and
    // the F4 hint. The code message still ends in a space, and the comparison includes it.
    EXPECT_EQ(view.GetListErros(), (QStringList{QStringLiteral("  #Código inválido "), QStringLiteral("  #Confira o nome")}));
    // An empty text withdraws the message of this label only; the entry for the name stays.
    view.ReportError(codigo, QString());
    EXPECT_EQ(view.ListErros(), QStringList{QStringLiteral("lblNOME=  #Confira o nome")});
    EXPECT_TRUE(view.FimgErros->isVisible());
    // An information still keeps the record from being saved.
    EXPECT_FALSE(view.FieldsOk(true));
    view.ReportError(nome, QString());
    EXPECT_FALSE(view.FimgErros->isVisible());
    EXPECT_TRUE(view.FieldsOk(true));
}

TEST_F(FrameworkTest, FieldsOkFocusesTheSmallestTagAndMayLeaveItemListsOut)
{
    Dataset &ds = OpenRecord(1);
    ds.Edit();
    TfrmTesteCRUDView view;
    view.dsCadastro->SetDataSet(&ds);
    view.setCRUDOperation(TCRUDOperation::doUpdate);
    QWidget *page = view.TabSheet(QStringLiteral("Itens"));
    view.TabSheet(QStringLiteral("Outra"));
    auto *lblItens = new QLabel(QStringLiteral("Itens"), page);
    lblItens->setObjectName(QStringLiteral("lblItensProcedimentos"));
    // The buddy is what ties a label to its target. Here that is a whole tab page instead of an
    // input field.
    lblItens->setBuddy(page);
    ShowActive(view);
    view.PageControl1->setCurrentIndex(1);

    view.ReportError(lblItens, QStringLiteral("Inclua um item"));
    // With false, the message about the item list does not count in the result, yet its page is
    // expected in front afterwards. With true, the same message makes the check fail.
    EXPECT_TRUE(view.FieldsOk(false));      // the record's own fields are fine
    EXPECT_EQ(view.PageControl1->currentWidget(), page);
    EXPECT_FALSE(view.FieldsOk(true));
    view.ReportError(lblItens, QString());

    // Tags rank the labels in error: type has 1, birth date 2, and the name is given none. The
    // focus must go to type, so a missing tag does not rank before 1, although the name was
    // reported first.
    label(view, "lblNASCIMENTO")->setProperty("tag", 2);
    label(view, "lblTIPO")->setProperty("tag", 1);
    view.ReportError(label(view, "lblNOME"), QStringLiteral("a"));
    view.ReportError(label(view, "lblNASCIMENTO"), QStringLiteral("b"));
    view.ReportError(label(view, "lblTIPO"), QStringLiteral("c"));
    EXPECT_FALSE(view.FieldsOk(true));
    EXPECT_EQ(QApplication::focusWidget(), view.findChild<QComboBox *>(QStringLiteral("edTIPO")));
    // Zero is the same as having no tag. With no ranking left, the focus falls to the name, which
    // comes before the other two in the form.
    label(view, "lblNASCIMENTO")->setProperty("tag", 0);
    label(view, "lblTIPO")->setProperty("tag", 0);
    EXPECT_FALSE(view.FieldsOk(true));
    EXPECT_EQ(QApplication::focusWidget(), edit(view, "edNOME"));
}

TEST_F(FrameworkTest, TheLabelOfADisabledFieldShowsNothingAndBlocksNothing)
{
    Dataset &ds = OpenRecord(1);
    ds.Edit();
    TfrmTesteCRUDView view;
    view.dsCadastro->SetDataSet(&ds);
    view.setCRUDOperation(TCRUDOperation::doUpdate);
    // Disabled before the message is reported, since the state of the field decides whether its
    // label shows anything.
    edit(view, "edNASCIMENTO")->setEnabled(false);
    ShowActive(view);
    QLabel *lbl = label(view, "lblNASCIMENTO");
    view.ReportError(lbl, QStringLiteral("Data inválida"));
    EXPECT_TRUE(TfrmTemplateCRUDView::LabelMessage(lbl).isEmpty());
    // The message is still listed, though the label stays blank and FieldsOk() passes. An entry in
    // this list is therefore no proof that saving is blocked.
    EXPECT_EQ(view.GetListErros(), QStringList{QStringLiteral("  #Data inválida")});
    EXPECT_TRUE(view.FieldsOk(true));
}

TEST_F(FrameworkTest, EscGoesBackAndLeavesFromTheFirstFieldAskingWhenChanged)
{
    NotifyRecorder notes;
    Dataset &ds = OpenRecord(1);
    ds.Edit();
    TfrmTesteCRUDView view;
    view.dsCadastro->SetDataSet(&ds);
    view.setCRUDOperation(TCRUDOperation::doUpdate);
    ShowActive(view);
    // Esc depends on this control: from a later field it steps back, and from the first one it
    // leaves the dialog.
    ASSERT_EQ(view.FirstControl(), edit(view, "edCODIGO"));

    QLineEdit *nome = edit(view, "edNOME");
    nome->setFocus();
    // Makes a change, so that leaving has something to ask about.
    QTest::keyClicks(nome, QStringLiteral(" Filho"));
    QTest::keyClick(nome, Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), edit(view, "edCODIGO"));
    EXPECT_TRUE(view.isVisible());

    notes.Answer(NotifyButton::Cancel);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // Has to stop the test on failure, because the next line reads the first message by index.
    ASSERT_EQ(notes.Texts(), QStringList{QStringLiteral("Sair sem gravar?")});
    // The buttons offered are bit flags joined in one integer, so the comparison also fails if a
    // further button is offered.
    EXPECT_EQ(notes.Messages()[0].request.buttons, int(NotifyButton::Ok) | int(NotifyButton::Cancel));
    EXPECT_TRUE(view.isVisible());

    // Ok confirms leaving without saving, so the dialog closes as rejected and the edit is never
    // posted.
    notes.Answer(NotifyButton::Ok);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(view.isVisible());
    EXPECT_EQ(view.result(), QDialog::Rejected);
}

TEST_F(FrameworkTest, LeavingWithoutChangesAsksNothingAndDeleteModeAsksBeforeDeleting)
{
    NotifyRecorder notes;
    {
        Dataset &ds = OpenRecord(1);
        ds.Edit();
        TfrmTesteCRUDView view;
        view.dsCadastro->SetDataSet(&ds);
        view.setCRUDOperation(TCRUDOperation::doUpdate);
        ShowActive(view);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(view.isVisible());
        EXPECT_TRUE(notes.Messages().empty());
        ds.Cancel();
    }
    // The first view is gone and its edit cancelled by the end of the block above, so the delete
    // case starts from a fresh record.
    Dataset &ds = OpenRecord(3);
    TfrmTesteCRUDView view;
    view.dsCadastro->SetDataSet(&ds);
    view.setCRUDOperation(TCRUDOperation::doDelete);
    ShowActive(view);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);   // F5 saves; there is nothing to save here
    EXPECT_TRUE(view.isVisible());
    // The answer serves one question. The second F8 is given no new answer and is expected to go
    // through.
    notes.Answer(NotifyButton::Cancel);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
    EXPECT_EQ(notes.Texts(), QStringList{QStringLiteral("Apagar este registro?")});
    EXPECT_TRUE(view.isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
    EXPECT_FALSE(view.isVisible());
    EXPECT_EQ(view.result(), QDialog::Accepted);
    ds.Delete();
    // An invalid value means that no row with this id was found, so the deletion reached the
    // table.
    EXPECT_FALSE(Stored(3, QStringLiteral("ID")).isValid());
}

// Takes a finder through its whole round: the key opens it, the search text goes in, the row
// picked puts its code in the dataset, and the bound field shows it. The finder callback records
// each search text it gets, so the number of entries is also the number of times it was opened.
TEST_F(FrameworkTest, F4AndATypedLetterOpenTheFinderAndTheChosenCodeIsWrittenBack)
{
    NotifyRecorder notes;
    Dataset &ds = OpenRecord(4);
    ds.Edit();
    Dataset &rows = OpenList();
    TfrmTesteCRUDView view;
    view.dsCadastro->SetDataSet(&ds);
    view.setCRUDOperation(TCRUDOperation::doUpdate);
    QStringList defaults;
    view.SetFinder(QStringLiteral("edCODIGO"), [&](QObject *, const QString &Default) {
        defaults << Default;
        TfrmTemplateFindView find(&view);
        find.setWindowTitle(QStringLiteral("Consultar Teste"));
        find.dsLista->SetDataSet(&rows);
        find.AddColumn(QStringLiteral("Código"), QStringLiteral("CODIGO"));
        find.AddColumn(QStringLiteral("Nome"), QStringLiteral("NOME"));
        find.SetSearchText(Default);
        // exec() returns only when the finder closes. The chosen row is then the current row of
        // the list dataset, and its code goes through the edited record instead of straight into
        // the line edit.
        if (find.exec() == QDialog::Accepted)
            ds.FieldByName(QStringLiteral("CODIGO")).SetAsString(rows.FieldByName(QStringLiteral("CODIGO")).AsString());
    });
    // Looks at the dataset and not at the text on screen, so it passes only once a code starting
    // with B has been written back.
    view.SetFieldCheck(QStringLiteral("edCODIGO"), [&] {
        return ds.FieldByName(QStringLiteral("CODIGO")).AsString().startsWith(u'B') ? QString()
                                                                                     : QStringLiteral("Código inválido");
    });
    ShowActive(view);
    QLineEdit *codigo = edit(view, "edCODIGO");
    ASSERT_EQ(QApplication::focusWidget(), codigo);
    EXPECT_EQ(codigo->toolTip(), QStringLiteral("[F4] Consultar"));

    // A typed letter: the finder opens with it; more letters narrow the list, Enter picks.
    QString searchSeen;
    // Has to be set up before the key press: the press does not return until the finder closes, so
    // the typing inside it must come from this callback.
    ModalHelper::OnNextModal([&](QWidget *w) {
        auto *find = qobject_cast<TfrmTemplateFindView *>(w);
        ASSERT_TRUE(find);
        searchSeen = find->edSearchString->text();
        // The finder already holds the j, so the search becomes "joao", and Return accepts the row
        // whose code is B02.
        QTest::keyClicks(find->edSearchString, QStringLiteral("oao"));
        QTest::keyClick(find->edSearchString, Qt::Key_Return);
    });
    QTest::keyClick(codigo, Qt::Key_J);
    EXPECT_EQ(searchSeen, QStringLiteral("j"));
    EXPECT_EQ(codigo->text(), QStringLiteral("B02"));   // the letter itself does not land in the code
    EXPECT_EQ(ds.FieldByName(QStringLiteral("CODIGO")).AsString(), QStringLiteral("B02"));

    // F4: the finder opens with an empty search; Esc leaves it without a choice.
    ModalHelper::OnNextModal([](QWidget *w) { QTest::keyClick(w->focusWidget(), Qt::Key_Escape); });
    QTest::keyClick(codigo, Qt::Key_F4);
    // The typed letter arrives as the search text, while F4 passes an empty one. Two entries also
    // show that each key opened the finder once.
    EXPECT_EQ(defaults, (QStringList{QStringLiteral("j"), QString()}));
    EXPECT_EQ(codigo->text(), QStringLiteral("B02"));

    // Leaving the field runs its check (valid now).
    QTest::keyClick(codigo, Qt::Key_Return);
    EXPECT_EQ(TfrmTemplateCRUDView::LabelKind(label(view, "lblCODIGO")), TMessageKind::mkNone);

    // In show mode the presenter unbinds: F4 opens nothing and leaving checks nothing.
    view.ClearHandlers();
    codigo->setFocus();
    QTest::keyClick(codigo, Qt::Key_F4);
    // Still two entries, so the last F4 did not reach the callback.
    EXPECT_EQ(defaults.size(), 2);
}

// A masked edit whose mask keeps no literals stores the digits alone, and
// shows a stored value through its mask.
TEST_F(FrameworkTest, MaskedEditStoresTheValueWithoutTheMaskLiterals)
{
    NotifyRecorder notes;
    Dataset &ds = OpenRecord(1);
    // The mask is set before the view is bound to the field. In the string itself a single
    // backslash makes the hyphen a literal, and the 0 after the first semicolon keeps literals out
    // of the stored value: 01310-100 is kept as 01310100.
    ds.FieldByName(QStringLiteral("CODIGO")).SetEditMask(QStringLiteral("!00000\\-000;0;_"));
    ds.Edit();
    TfrmTesteCRUDView view;
    view.dsCadastro->SetDataSet(&ds);
    view.setCRUDOperation(TCRUDOperation::doUpdate);
    ShowActive(view);

    QLineEdit *codigo = edit(view, "edCODIGO");
    codigo->setFocus();
    codigo->selectAll();
    // Eight digits without the hyphen; the mask puts it in after the fifth.
    QTest::keyClicks(codigo, QStringLiteral("01310100"));
    EXPECT_EQ(codigo->text(), QStringLiteral("01310-100"));
    QTest::keyClick(codigo, Qt::Key_Enter);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("CODIGO")).AsString(), QStringLiteral("01310100"));

    // The other direction: a value set in code has no hyphen, and the bound edit must add it for
    // display.
    ds.FieldByName(QStringLiteral("CODIGO")).SetAsString(QStringLiteral("04538132"));
    EXPECT_EQ(codigo->text(), QStringLiteral("04538-132"));
    EXPECT_TRUE(notes.Messages().empty());
}
