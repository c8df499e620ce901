// The beneficiary screens: edit, list and finder on a fresh database.
#include "FindersFixture.h"

#include "registries/ui/ufrmBeneficiarioCRUDView.h"
#include "registries/ui/ufrmBeneficiarioFindView.h"
#include "registries/ui/ufrmBeneficiarioListView.h"
#include "registries/udmBeneficiario.h"
#include "ui/SoftDBGrid.h"
#include "ui/uRegistroTelas.h"

#include <QPushButton>

namespace {
using BeneficiarioTelaTest = CadastroTelaTest;

// Stores a row by SQL, past the checks of the edit screen, and returns the id that RETURNING hands
// back from the generator. The sex is fixed to 'M'; columns not named here keep their defaults.
int InsereBeneficiario(int idOperadora, const QString &nome, const QString &carteira, const QString &plano)
{
    SqlQuery q(GetConfig().Conexao());
    q.exec(QStringLiteral("INSERT INTO BENEFICIARIO (ID_BENEFICIARIO, ID_OPERADORA, NOME, NUMERO_CARTEIRA, PLANO, SEXO) "
                          "VALUES (GEN_ID(GEN_BENEFICIARIO_ID, 1), ?, ?, ?, ?, 'M') RETURNING ID_BENEFICIARIO"),
           {idOperadora, nome, carteira, plano});
    return q.value(0, 0).toInt();
}

// Reads one column by row number, in the order of the dataset. It covers the rows RecordCount
// reports, which in a paged dataset are those read so far.
QStringList Coluna(TSoftDBGrid *grid, const QString &campo)
{
    QStringList r;
    Dataset *ds = grid->DataSet();
    const int i = ds->FieldByName(campo).Index();
    for (int row = 0; row < ds->RecordCount(); ++row) r << ds->RowValue(row, i).toString();
    return r;
}

// Types a plan into the editable combo and leaves it.
void DigitaPlano(QWidget *w, const QString &plano)
{
    auto *c = CadastroTelaTest::Filho<QComboBox>(w, "cbPLANO");
    c->setFocus();
    // Selected first so that the typed plan replaces what the combo holds instead of being added
    // to it.
    c->lineEdit()->selectAll();
    CadastroTelaTest::Tecla(c->lineEdit(), plano);
    QTest::keyClick(c->lineEdit(), Qt::Key_Return);
}
} // namespace

// Follows one beneficiary through three screens: typed in the edit screen, found in the list by
// name, then picked in the finder. The stored row is also read by SQL, so a screen that only
// echoes what was typed would not pass.
TEST_F(BeneficiarioTelaTest, BeneficiaryTypedInItsScreenIsStoredAndFoundByListAndFinder)
{
    const int op = InsereOperadora(QStringLiteral("998101"), QStringLiteral("11222333000181"), QStringLiteral("Velmo Saúde"));
    {
        TfrmBeneficiarioCRUDPresenter p;
        // The handler has to be set before InsertNew, which opens the screen and returns once it
        // has closed.
        NoProximoModal([](QWidget *w) {
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Cadastro de Beneficiario [Inserindo]"));
            EXPECT_EQ(QApplication::focusWidget(), w->findChild<QWidget *>(QStringLiteral("edOPE_CODIGO")));
            Digita(w, "edOPE_CODIGO", QStringLiteral("998101"));
            EXPECT_EQ(Mensagem(w, "lblOPE_CODIGO"), QString());
            // Only the code was typed; the name comes from the insurer row inserted at the start
            // of the test.
            EXPECT_EQ(Filho<QLineEdit>(w, "edDescOperadora")->text(), QStringLiteral("Velmo Saúde"));
            // The leading zeros count: the card is text, and the query below looks for '00012345'
            // exactly.
            Digita(w, "edNUMERO_CARTEIRA", QStringLiteral("00012345"));
            Digita(w, "edNOME", QStringLiteral("Maria da Silva"));
            DigitaPlano(w, QStringLiteral("Executivo"));
            Escolhe(w, "cbSEXO", QStringLiteral("F"));
            Digita(w, "edTELEFONE", QStringLiteral("11987654321"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        });
        p.InsertNew();
    }
    SqlQuery q(GetConfig().Conexao());
    q.exec(QStringLiteral("SELECT ID_BENEFICIARIO, ID_OPERADORA, NOME, PLANO, SEXO, TELEFONE FROM BENEFICIARIO "
                          "WHERE NUMERO_CARTEIRA = '00012345'"));
    // A refused save leaves no row, so the notices are printed with the failure to show the
    // reason.
    ASSERT_EQ(q.rowCount(), 1) << notes->Texts().join(u'|').toStdString();
    const int id = q.value(0, 0).toInt();
    EXPECT_GT(id, 0);
    EXPECT_EQ(q.value(0, 1).toInt(), op);
    EXPECT_EQ(q.value(0, 2).toString(), QStringLiteral("Maria da Silva"));
    EXPECT_EQ(q.value(0, 3).toString(), QStringLiteral("Executivo"));
    EXPECT_EQ(q.value(0, 4).toString(), QStringLiteral("F"));
    EXPECT_EQ(q.value(0, 5).toString(), QStringLiteral("11987654321"));
    // Shares "Mari" with Maria da Silva, so the searches below have to tell the two apart by the
    // fifth letter.
    InsereBeneficiario(op, QStringLiteral("Mario Souza"), QStringLiteral("777"), QStringLiteral("Basico"));

    // The list, by the start of the name.
    auto lista = RegistroTelas::Cria(QStringLiteral("TfrmBeneficiarioListView"));
    ASSERT_NE(lista, nullptr);
    lista->show();
    auto *grid = Filho<TSoftDBGrid>(lista.get(), "dbgLista");
    EXPECT_EQ(Coluna(grid, QStringLiteral("NOME")), (QStringList{QStringLiteral("Maria da Silva"), QStringLiteral("Mario Souza")}));
    auto *planos = Filho<QComboBox>(lista.get(), "cbPlanos");
    // The leading blank is part of the item's text, so code that compares with this entry must
    // keep it.
    EXPECT_EQ(planos->itemText(0), QStringLiteral(" TODOS"));
    auto *nome = Filho<QLineEdit>(lista.get(), "edNome");
    nome->setFocus();
    Tecla(nome, QStringLiteral("Maria"));
    QTest::keyClick(nome, Qt::Key_Return);
    EXPECT_EQ(Coluna(grid, QStringLiteral("NOME")), QStringList{QStringLiteral("Maria da Silva")});
    // The grid shows the insurer as code and name in one text, joined by " - ".
    EXPECT_EQ(Coluna(grid, QStringLiteral("OPERADORA")), QStringList{QStringLiteral("998101 - Velmo Saúde")});
    EXPECT_TRUE(Filho<QPushButton>(lista.get(), "btnAlterar")->isEnabled());
    lista->close();

    // The finder of the insurer's cards, from a guide's card field.
    NoProximoModal([id](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Consulta Beneficiários da Operadora 998101"));
        auto *g = Filho<TSoftDBGrid>(w, "dbgLista");
        // Opened on the guide's beneficiary; the typed letters narrow the rows.
        EXPECT_EQ(g->DataSet()->FieldByName(QStringLiteral("ID_BENEFICIARIO")).AsInteger(), id);
        auto *busca = Filho<QLineEdit>(w, "edSearchString");
        // The finder starts with the letter given to the presenter. Adding "aria" makes "maria",
        // which leaves out Mario Souza and brings the count down to one row.
        EXPECT_EQ(busca->text(), QStringLiteral("m"));
        Tecla(busca, QStringLiteral("aria"));
        EXPECT_EQ(g->DataSet()->RecordCount(), 1);
        QTest::keyClick(busca, Qt::Key_Return);
    });
    // The three arguments are the start row, the first search text and the insurer's code. The
    // handler above must already be set when the finder opens.
    TfrmBeneficiarioFindPresenter finder(id, QStringLiteral("m"), QStringLiteral("998101"));
    // Return accepted the current row, so the card is that of Maria and not the 777 of Mario.
    EXPECT_EQ(finder.getNUMERO_CARTEIRA(), QStringLiteral("00012345"));
}

// Walks through the checks of single fields and then the one made on saving. A bad insurer code
// and a date too far ahead are each refused and then corrected, so at F5 only the card and the sex
// are still wrong.
TEST_F(BeneficiarioTelaTest, OkWithErrorsWarnsAndKeepsTheScreenOpen)
{
    InsereOperadora(QStringLiteral("998102"), QStringLiteral("11222333000181"), QStringLiteral("Op"));
    TfrmBeneficiarioCRUDPresenter p;
    // Set inside the handler and checked after InsertNew, so the test also fails if the screen
    // never opened.
    bool avisou = false;
    NoProximoModal([&](QWidget *w) {
        // A letter typed here opens the insurer finder: the code comes in as text.
        p.Model().FieldByName(QStringLiteral("OPE_CODIGO")).SetAsString(QStringLiteral("ABC"));
        Filho<QLineEdit>(w, "edOPE_CODIGO")->setFocus();
        QTest::keyClick(Filho<QLineEdit>(w, "edOPE_CODIGO"), Qt::Key_Return);
        // The label adds the F4 hint to the check's message.
        EXPECT_TRUE(Mensagem(w, "lblOPE_CODIGO").startsWith(QStringLiteral("OPERADORA inválida")))
            << Mensagem(w, "lblOPE_CODIGO").toStdString();
        // A valid code must also take the earlier message off the label, not just avoid a new one.
        Digita(w, "edOPE_CODIGO", QStringLiteral("998102"));
        EXPECT_EQ(Mensagem(w, "lblOPE_CODIGO"), QString());
        // The card is visited and left empty on purpose; the save further down has to report it.
        Digita(w, "edNUMERO_CARTEIRA", QString());
        Digita(w, "edNOME", QStringLiteral("Ana"));
        DigitaPlano(w, QStringLiteral("Ouro"));
        auto *validade = Filho<QLineEdit>(w, "edVALIDADE_CARTEIRA");
        validade->setFocus();
        // Home takes the cursor to the start of the date field, so the eight digits fill it from
        // the day on.
        QTest::keyClick(validade, Qt::Key_Home);
        // One day past the limit. The pair 3601 refused and 3600 accepted fixes the boundary to
        // the day, counted from the current date.
        Tecla(validade, QDate::currentDate().addDays(3601).toString(QStringLiteral("ddMMyyyy")));
        QTest::keyClick(validade, Qt::Key_Return);
        EXPECT_EQ(Mensagem(w, "lblVALIDADE_CARTEIRA"), QStringLiteral("Data de validade inválida, período maximo de 10 anos"))
            << validade->text().toStdString() << " | " << notes->Texts().join(u'|').toStdString();
        validade->setFocus();
        QTest::keyClick(validade, Qt::Key_Home);
        Tecla(validade, QDate::currentDate().addDays(3600).toString(QStringLiteral("ddMMyyyy")));
        QTest::keyClick(validade, Qt::Key_Return);
        EXPECT_EQ(Mensagem(w, "lblVALIDADE_CARTEIRA"), QString());

        // Drops the notices of the date checks, so the warning looked for below can only come from
        // F5.
        notes->Clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        // Card and sex were never given: both refuse the save.
        EXPECT_TRUE(w->isVisible());
        avisou = notes->Texts().contains(QStringLiteral("Há erros - Verifique os campos destacados em vermelho"));
        EXPECT_EQ(Mensagem(w, "lblNUMERO_CARTEIRA"), QStringLiteral("O Número da Carteirinha é obrigatório"));
        EXPECT_EQ(Mensagem(w, "lblSEXO"), QStringLiteral("Sexo é obrigatório"));
        static_cast<QDialog *>(w)->reject();   // "Sair sem gravar?" is answered with OK
    });
    p.InsertNew();
    // False here means either that the warning was not given or that the handler did not run.
    EXPECT_TRUE(avisou);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM BENEFICIARIO")).toInt(), 0);
}

// Covers two rules on typed text: long dashes become plain hyphens, and the message for an
// impossible date uses the caption of the field, not its column name. Both are followed until the
// corrected row is stored.
TEST_F(BeneficiarioTelaTest, DashesTypedInNameAndPlanAreStoredAsHyphensAndADateMessageNamesItsField)
{
    InsereOperadora(QStringLiteral("998103"), QStringLiteral("11222333000181"), QStringLiteral("Op"));
    TfrmBeneficiarioCRUDPresenter p;
    NoProximoModal([&](QWidget *w) {
        Digita(w, "edOPE_CODIGO", QStringLiteral("998103"));
        Digita(w, "edNUMERO_CARTEIRA", QStringLiteral("4455"));
        Digita(w, "edNOME", QStringLiteral("Maria — Silva"));
        DigitaPlano(w, QStringLiteral("Ouro – Empresarial"));
        // The plan already shows the hyphen once the field is left; the name is checked in the
        // stored row after saving.
        EXPECT_EQ(Filho<QComboBox>(w, "cbPLANO")->currentText(), QStringLiteral("Ouro - Empresarial"));
        Escolhe(w, "cbSEXO", QStringLiteral("F"));
        // A date that does not exist: the message names the field as the screen does.
        notes->Clear();
        auto *nascimento = Filho<QLineEdit>(w, "edDATA_NASCIMENTO");
        nascimento->setFocus();
        QTest::keyClick(nascimento, Qt::Key_Home);
        // Day, month, year: 31 February 2000. Each part is within its own range, so only a check
        // of the whole date can refuse it. The later 28022000 does exist and is stored as
        // 2000-02-28.
        Tecla(nascimento, QStringLiteral("31022000"));
        QTest::keyClick(nascimento, Qt::Key_Return);
        const QString texto = notes->Texts().join(u'|');
        EXPECT_TRUE(texto.contains(QStringLiteral("Data de Nascimento"))) << texto.toStdString();
        // The column name must not appear anywhere in the notices, even beside the caption.
        EXPECT_FALSE(texto.contains(QStringLiteral("DATA_NASCIMENTO"))) << texto.toStdString();
        // The user is kept on the field to correct it.
        QApplication::processEvents();
        // Read after the pending events have run, so a focus change that was only queued is
        // counted as well.
        EXPECT_EQ(QApplication::focusWidget(), nascimento);
        QTest::keyClick(nascimento, Qt::Key_Home);
        Tecla(nascimento, QStringLiteral("28022000"));
        QTest::keyClick(nascimento, Qt::Key_Return);
        QTest::keyClick(Foco(w), Qt::Key_F5);
    });
    p.InsertNew();
    SqlQuery q(GetConfig().Conexao());
    q.exec(QStringLiteral("SELECT NOME, PLANO, DATA_NASCIMENTO FROM BENEFICIARIO WHERE NUMERO_CARTEIRA = '4455'"));
    ASSERT_EQ(q.rowCount(), 1) << notes->Texts().join(u'|').toStdString();
    EXPECT_EQ(q.value(0, 0).toString(), QStringLiteral("Maria - Silva"));
    EXPECT_EQ(q.value(0, 1).toString(), QStringLiteral("Ouro - Empresarial"));
    EXPECT_EQ(q.value(0, 2).toDate(), QDate(2000, 2, 28));
}

// InsertNewParameter opens the edit screen with the card and the insurer's code already filled in.
// It returns 0 when the screen is left without saving and the new id when the row is stored; the
// two halves of the test cover one result each.
TEST_F(BeneficiarioTelaTest, CardTypedOnAGuideOpensTheScreenFilledIn)
{
    const int op = InsereOperadora(QStringLiteral("998103"), QStringLiteral("11222333000181"), QStringLiteral("Op"));
    {
        TfrmBeneficiarioCRUDPresenter p;
        NoProximoModal([](QWidget *w) {
            // With both values given the cursor starts at the plan. In the second half the card is
            // empty and the cursor starts at the card instead.
            EXPECT_EQ(QApplication::focusWidget(), w->findChild<QComboBox *>(QStringLiteral("cbPLANO")));
            EXPECT_EQ(Filho<QLineEdit>(w, "edNUMERO_CARTEIRA")->text(), QStringLiteral("C-55"));
            EXPECT_EQ(Filho<QLineEdit>(w, "edOPE_CODIGO")->text(), QStringLiteral("998103"));
            static_cast<QDialog *>(w)->reject();
        });
        EXPECT_EQ(p.InsertNewParameter(QStringLiteral("C-55"), QStringLiteral("998103")), 0);
    }
    // The prefilled values belong to the screen alone: leaving it must not leave a row behind.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM BENEFICIARIO")).toInt(), 0);

    TfrmBeneficiarioCRUDPresenter p;
    NoProximoModal([](QWidget *w) {
        EXPECT_EQ(QApplication::focusWidget(), w->findChild<QWidget *>(QStringLiteral("edNUMERO_CARTEIRA")));
        Digita(w, "edNUMERO_CARTEIRA", QStringLiteral("C-56"));
        Digita(w, "edNOME", QStringLiteral("Rui"));
        DigitaPlano(w, QStringLiteral("Prata"));
        Escolhe(w, "cbSEXO", QStringLiteral("M"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    });
    const int id = p.InsertNewParameter(QString(), QStringLiteral("998103"));
    EXPECT_GT(id, 0) << notes->Texts().join(u'|').toStdString();
    // The call was given only the insurer's code, so the row must hold the id that belongs to it.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ID_OPERADORA FROM BENEFICIARIO WHERE ID_BENEFICIARIO = ?"), {id}).toInt(), op);
}

// Changes and then deletes the same row through the list's buttons, checking after each step that
// the grid shows the new state without being opened again.
TEST_F(BeneficiarioTelaTest, ListChangesAndDeletesTheCurrentRow)
{
    const int op = InsereOperadora(QStringLiteral("998104"), QStringLiteral("11222333000181"), QStringLiteral("Op"));
    InsereBeneficiario(op, QStringLiteral("Ana"), QStringLiteral("1"), QStringLiteral("Ouro"));
    const int bia = InsereBeneficiario(op, QStringLiteral("Bia"), QStringLiteral("2"), QStringLiteral("Ouro"));
    auto lista = RegistroTelas::Cria(QStringLiteral("TfrmBeneficiarioListView"));
    lista->show();
    auto *grid = Filho<TSoftDBGrid>(lista.get(), "dbgLista");
    // The buttons act on the current row, so Bia has to be made current before the click.
    // Otherwise the screen could open on Ana.
    ASSERT_TRUE(grid->DataSet()->Locate(QStringLiteral("ID_BENEFICIARIO"), bia));

    NoProximoModal([](QWidget *w) {
        EXPECT_EQ(Filho<QLineEdit>(w, "edNOME")->text(), QStringLiteral("Bia"));
        Digita(w, "edNOME", QStringLiteral("Beatriz"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    });
    // The click opens the edit screen and returns after it has closed, so the grid can be read
    // right away.
    Filho<QPushButton>(lista.get(), "btnAlterar")->click();
    EXPECT_EQ(Coluna(grid, QStringLiteral("NOME")), (QStringList{QStringLiteral("Ana"), QStringLiteral("Beatriz")}));

    // Located again by id, since the position after the change is not relied on. The name would no
    // longer do: it is now Beatriz.
    ASSERT_TRUE(grid->DataSet()->Locate(QStringLiteral("ID_BENEFICIARIO"), bia));
    NoProximoModal([](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Cadastro de Beneficiario [Excluindo]"));
        Filho<QPushButton>(w, "btnAcao")->click();
    });
    Filho<QPushButton>(lista.get(), "btnExcluir")->click();   // "Apagar este registro?" answered with OK
    EXPECT_EQ(Coluna(grid, QStringLiteral("NOME")), QStringList{QStringLiteral("Ana")});
    // The grid could merely have dropped the line, so the table is asked as well.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM BENEFICIARIO WHERE ID_BENEFICIARIO = ?"), {bia}).toInt(), 0);
    lista->close();
}

// A control character pasted into a field that goes into the messages is
// refused at that field by its caption; saving is refused and the stored row
// keeps its value. (The phone's mask takes digits only.)
TEST_F(BeneficiarioTelaTest, AControlCharacterPastedIsRefusedAtItsFieldAndNothingIsStored)
{
    const int op = InsereOperadora(QStringLiteral("998104"), QStringLiteral("11222333000181"), QStringLiteral("Op"));
    const int id = InsereBeneficiario(op, QStringLiteral("Maria da Silva"), QStringLiteral("00012345"), QStringLiteral("Ouro"));
    // The edit control, its column and the caption that its message must begin with.
    const struct {
        const char *control, *coluna, *legenda;
    } cases[] = {
        {"edNUMERO_CARTEIRA", "NUMERO_CARTEIRA", "Número Carteira"},
        {"edNOME", "NOME", "Nome"},
        {"edNOME_SOCIAL", "NOME_SOCIAL", "Nome Social"},
        {"edNOME_TITULAR", "NOME_TITULAR", "Nome do Titular"},
        {"edNOME_EMPRESA", "NOME_EMPRESA", "Nome da Empresa"},
    };
    // The character with code 1 sits between ordinary digits, so neither trimming the ends nor
    // looking at the first character would find it.
    const QString pasted = QStringLiteral("00") + QChar(0x01) + QStringLiteral("99");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.control);
        const QString sql = QStringLiteral("SELECT %1 FROM BENEFICIARIO WHERE ID_BENEFICIARIO = ?").arg(QLatin1String(c.coluna));
        // Read from the table for each field. The social name, the holder and the company were not
        // set by InsereBeneficiario, so for them this is the column's default.
        const QVariant before = Scalar(sql, {id});
        TfrmBeneficiarioCRUDPresenter p;
        NoProximoModal([&](QWidget *w) {
            auto *e = Filho<QLineEdit>(w, c.control);
            ASSERT_TRUE(e);
            e->setFocus();
            e->selectAll();
            // insert replaces the selected text in one step, as a paste does, without key events.
            e->insert(pasted);
            QTest::keyClick(e, Qt::Key_Return);
            EXPECT_EQ(e->text(), pasted) << "kept as pasted";
            auto *tela = static_cast<TfrmTemplateCRUDView *>(w);
            const QString m = TfrmTemplateCRUDView::LabelMessage(tela->LabelOf(QLatin1String(c.control)));
            // fromUtf8 is needed because "Número Carteira" has an accent. startsWith leaves room
            // for a hint after the message.
            EXPECT_TRUE(m.startsWith(QString::fromUtf8(c.legenda)
                                     + QStringLiteral(": tem um caractere de controle (U+0001) que a mensagem TISS não aceita")))
                << m.toStdString();
            notes->Answer(NotifyButton::Ok);
            QTest::keyClick(Foco(w), Qt::Key_F5);
            EXPECT_TRUE(w->isVisible()) << "refused";
            // The qualified call goes straight to QDialog::done and skips any override in the
            // screen's class. The dialog closes with the invalid text still in it, which lets
            // Update return.
            static_cast<QDialog *>(w)->QDialog::done(QDialog::Rejected);
        });
        p.Update(id);
        EXPECT_EQ(Scalar(sql, {id}), before);
    }
}

namespace {
// The rows a finder dataset holds, shown or not.
int Buscadas(Dataset &ds)
{
    // Counts with the filter off and then puts it back as it was. Compared with Mostradas, this
    // tells whether the engine did the narrowing or rows were fetched and then hidden.
    const bool filtrado = ds.Filtered();
    ds.SetFiltered(false);
    const int n = ds.RecordCount();
    ds.SetFiltered(filtrado);
    return n;
}

// The ids of the rows the finder shows, in their order, with its filter left as it is.
QList<int> Mostradas(Dataset &ds)
{
    QList<int> ids;
    const int i = ds.FieldByName(QStringLiteral("ID_BENEFICIARIO")).Index();
    for (int row = 0; row < ds.RecordCount(); ++row) ids << ds.RowValue(row, i).toInt();
    return ids;
}

// What the finder showed when it filtered every row of the insurer in memory.
QList<int> RegraEmMemoria(TfrmTemplateFindView &view, const QString &registro)
{
    // Opens every row of the insurer in a dataset of its own, so the finder's rows and position
    // stay untouched, and asks the view's AcceptRow about each. The view must already hold the
    // search text; a blank one accepts all rows. The result is the yardstick for the searches run
    // by the engine.
    TdmBeneficiario todos;
    todos.OpenByCODIGO_OPERADORA(registro);
    Dataset &ds = todos.DataSet();
    const bool filtra = !view.edSearchString->text().trimmed().isEmpty();
    QList<int> ids;
    for (ds.First(); !ds.Eof(); ds.Next())
        if (!filtra || view.AcceptRow(ds)) ids << ds.FieldByName(QStringLiteral("ID_BENEFICIARIO")).AsInteger();
    return ids;
}
} // namespace

// For each text the finder must show the same ids in the same order as RegraEmMemoria finds over
// all rows of the insurer. The fixed counts guard against both sides being wrong in the same way.
TEST_F(BeneficiarioTelaTest, ConsultarBeneficiarioFiltersInTheEngineWithTheRowsAndOrderOfItsOwnRule)
{
    const int op = InsereOperadora(QStringLiteral("998110"), QStringLiteral("11222333000181"), QStringLiteral("Op"));
    const int outra = InsereOperadora(QStringLiteral("998111"), QStringLiteral("11222333000262"), QStringLiteral("Outra"));
    InsereBeneficiario(op, QStringLiteral("JOSÉ DA SILVA"), QStringLiteral("00012345"), QStringLiteral("Ouro"));
    InsereBeneficiario(op, QStringLiteral("José Silva"), QStringLiteral("99887766"), QStringLiteral("Prata"));
    InsereBeneficiario(op, QStringLiteral("Joao Sílvio"), QStringLiteral("12300"), QStringLiteral("ÓURO plus"));
    InsereBeneficiario(op, QStringLiteral("José Silva"), QStringLiteral("55"), QStringLiteral("Básico"));
    InsereBeneficiario(op, QStringLiteral("Conceição Araújo"), QStringLiteral("45612"), QStringLiteral("Ouro"));
    InsereBeneficiario(op, QStringLiteral("Hans Großmann"), QStringLiteral("777"), QStringLiteral("Executivo"));
    InsereBeneficiario(op, QStringLiteral("Ýara Müller"), QStringLiteral("888"), QStringLiteral("Plano_1 100%"));
    InsereBeneficiario(op, QStringLiteral("ana bueno"), QString(), QString());
    // Same name and card as rows of the first insurer. It would make "jose" give 4 and "123" give
    // 3 if the search left the insurer out.
    InsereBeneficiario(outra, QStringLiteral("José da Outra"), QStringLiteral("00012345"), QStringLiteral("Ouro"));

    // exato: the engine brings back only the rows shown.
    struct Caso { const char *texto; int mostradas; bool exato; };
    // Accents and case are folded: "ü" finds the six rows with a u in name or plan, from Ouro to
    // Müller. "ss" finds Großmann. "%" and "_" are plain characters, so each finds only "Plano_1
    // 100%"; as wildcards they would match far more. Blank texts give all eight rows of the
    // insurer. Where exato is false only the rows shown are compared, not how many were fetched.
    const Caso casos[] = {
        {"jose", 3, true},      {"JOSÉ", 3, true},    {"silv", 4, true},     {"SÍLV", 4, true},
        {"ouro", 3, true},      {"123", 2, true},     {"55", 1, true},       {"", 8, true},
        {"   ", 8, true},       {" si", 4, true},     {"çao", 1, true},      {"CAO ARA", 1, true},
        {"muller", 1, true},    {"ü", 6, true},       {"ss", 1, true},       {"gross", 1, true},
        {"ß", 1, false},        {"y", 0, false},      {"ý", 1, true},        {"%", 1, true},
        {"_", 1, true},         {"o_1", 1, true},     {"zzz", 0, true},      {"μ", 0, false},
    };
    for (const Caso &c : casos) {
        const QString texto = QString::fromUtf8(c.texto);
        SCOPED_TRACE(texto.toStdString());
        // A new finder for each text, with -1 for no start row, so no case depends on the search
        // before it.
        TfrmBeneficiarioFindPresenter finder(-1, QString(), QStringLiteral("998110"));
        finder.View().SetSearchText(texto);
        Dataset &ds = finder.Model().DataSet();
        // Worked out after SetSearchText, because the rule reads the text from the view.
        const QList<int> esperadas = RegraEmMemoria(finder.View(), QStringLiteral("998110"));
        EXPECT_EQ(Mostradas(ds), esperadas);
        EXPECT_EQ(esperadas.size(), c.mostradas);
        if (c.exato) {
            EXPECT_EQ(Buscadas(ds), c.mostradas);
        }
    }
}

// Compares the engine's search with the in-memory rule for each printable Latin-1 character, so a
// character that the two fold differently shows up by itself. No fixed counts here: only the
// agreement matters.
TEST_F(BeneficiarioTelaTest, ConsultarBeneficiarioGivesTheRowsOfItsOwnRuleForEveryLatin1Character)
{
    const int op = InsereOperadora(QStringLiteral("998112"), QStringLiteral("11222333000181"), QStringLiteral("Op"));
    QString letras;
    // Codes 0x21 to 0xFF without 0x7F to 0xA0, which leaves out the controls and both kinds of
    // space. That is 94 + 95 = 189 characters.
    for (char16_t u = 0x21; u <= 0xFF; ++u)
        if (u < 0x7F || u > 0xA0) letras += QChar(u);
    // Each character alone, and beside another, in name, plan or card.
    for (qsizetype i = 0; i < letras.size(); ++i) {
        const QString c = letras.mid(i, 1);
        // A second character picked by stepping seven places at a time. For i = 1 the character is
        // the double quote and the neighbour is number 7, the opening parenthesis.
        const QString vizinho = letras.mid((i * 7) % letras.size(), 1);
        // The turn goes by i: name alone, plan with the neighbour before, card with the neighbour
        // after. The "-" fills the name in the rows where another column is tested.
        if (i % 3 == 0) InsereBeneficiario(op, c, QString(), QString());
        else if (i % 3 == 1) InsereBeneficiario(op, QStringLiteral("-"), vizinho + c, QString());
        else InsereBeneficiario(op, QStringLiteral("-"), QString(), c + vizinho);
    }
    InsereBeneficiario(op, QStringLiteral("Straße"), QString(), QString());
    TfrmBeneficiarioFindPresenter finder(-1, QString(), QStringLiteral("998112"));
    QStringList buscas;
    for (const QChar c : letras) buscas << QString(c);
    // Texts of two and three letters reach across a character that folds to two: "as" and "SSE"
    // fit Straße only if ß counts as ss. The last one is a backslash followed by a percent sign,
    // both to be taken literally.
    buscas << QStringLiteral("ss") << QStringLiteral("as") << QStringLiteral("SSE") << QStringLiteral("ae")
           << QStringLiteral("\\%");
    for (const QString &b : buscas) {
        SCOPED_TRACE(b.toStdString());
        finder.View().SetSearchText(b);
        EXPECT_EQ(Mostradas(finder.Model().DataSet()), RegraEmMemoria(finder.View(), QStringLiteral("998112")));
    }
}

TEST_F(BeneficiarioTelaTest, ConsultarBeneficiarioTypedKeyByKeyFetchesOnlyTheMatchingRows)
{
    const int op = InsereOperadora(QStringLiteral("998113"), QStringLiteral("11222333000181"), QStringLiteral("Op"));
    // None of these 300 rows has an s in name, card or plan, so the search "s" must leave all of
    // them out.
    for (int i = 0; i < 300; ++i)
        InsereBeneficiario(op, QStringLiteral("Ana Bueno %1").arg(i), QString::number(i), QStringLiteral("Ouro"));
    const int maria = InsereBeneficiario(op, QStringLiteral("Maria Silva"), QStringLiteral("1"), QStringLiteral("Ouro"));
    const int silvia = InsereBeneficiario(op, QStringLiteral("SÍLVIA Costa"), QStringLiteral("2"), QStringLiteral("Ouro"));
    const int joao = InsereBeneficiario(op, QStringLiteral("João da Silva"), QStringLiteral("3"), QStringLiteral("Ouro"));

    // Opened from a typed "s": the insurer's other rows are never read.
    TfrmBeneficiarioFindPresenter finder(-1, QStringLiteral("s"), QStringLiteral("998113"));
    Dataset &ds = finder.Model().DataSet();
    // Three rows out of 303, counted with the filter off: the others were not merely hidden.
    EXPECT_EQ(Buscadas(ds), 3);
    finder.View().show();
    QLineEdit *busca = finder.View().edSearchString;
    ASSERT_EQ(busca->text(), QStringLiteral("s"));
    for (const char *tecla : {"i", "l", "v"}) {
        QTest::keyClicks(busca, QString::fromLatin1(tecla));
        EXPECT_EQ(Buscadas(ds), 3) << busca->text().toStdString();
        // "si", "sil" and "silv" fit all three names, SÍLVIA included, so neither the rows nor
        // their order by name may change between keys.
        EXPECT_EQ(Mostradas(ds), (QList<int>{joao, maria, silvia})) << busca->text().toStdString();
    }
    QTest::keyClicks(busca, QStringLiteral("a"));
    // The text is now "silva", which is not contained in "silvia", so SÍLVIA Costa drops out.
    EXPECT_EQ(Buscadas(ds), 2);
    EXPECT_EQ(Mostradas(ds), (QList<int>{joao, maria}));
    // Erased, the list is whole again: a page first, the rest as it is read.
    busca->clear();
    // RecordCount gives only the rows read so far. FetchAll brings in the rest, and 300 + 3 makes
    // the 303 expected next.
    EXPECT_EQ(ds.RecordCount(), TfrmTemplateFindView::kLinhasPorPagina);
    ds.FetchAll();
    EXPECT_EQ(Buscadas(ds), 303);
    EXPECT_EQ(ds.RecordCount(), 303);
    finder.View().close();
}

// An insurer with more beneficiaries than a page: the F4 finder shows a page,
// opens on the guide's beneficiary beyond it having read on only to it, and
// each search gives the rows the rule gives over every row of the insurer.
TEST_F(BeneficiarioTelaTest, ConsultarBeneficiarioWithMoreRowsThanAPageOpensOnItsStartRowAndSearchesEveryRow)
{
    const int op = InsereOperadora(QStringLiteral("998114"), QStringLiteral("11222333000181"), QStringLiteral("Op"));
    // The page size is taken from the view, but the 351 rows are fixed. The checks need more than
    // 30 rows to a page and three full pages to exist, so a page may hold at most 117.
    const int pagina = TfrmTemplateFindView::kLinhasPorPagina;
    QList<int> ids;
    // The number is padded to three digits so that order by name equals order of insertion, and
    // ids[n] is row n of the list. Cards run from 7000 to 7349, and each seventh row, 0 to 343,
    // has the plan Básico, 50 in all.
    for (int i = 0; i < 350; ++i)
        ids << InsereBeneficiario(op, QStringLiteral("Benef %1").arg(i, 3, 10, QChar(u'0')), QString::number(7000 + i),
                                  i % 7 ? QStringLiteral("Ouro") : QStringLiteral("Básico"));
    const int joao = InsereBeneficiario(op, QStringLiteral("Zé João da Silva"), QStringLiteral("1"), QStringLiteral("Prata"));
    const int total = int(ids.size()) + 1;
    // Row 30 of the third page, counting from 0. RecNo counts from 1, hence the 2 * pagina + 31
    // checked below.
    const int inicio = ids[2 * pagina + 30];

    TfrmBeneficiarioFindPresenter finder(inicio, QString(), QStringLiteral("998114"));
    Dataset &ds = finder.Model().DataSet();
    EXPECT_EQ(ds.RecordCount(), pagina) << "only the first page is read before the finder shows";
    finder.View().show();
    // Checked after show: the constructor read one page, so reaching this row took two more.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("ID_BENEFICIARIO")).AsInteger(), inicio);
    EXPECT_EQ(ds.RecNo(), 2 * pagina + 31);
    EXPECT_EQ(ds.RecordCount(), 3 * pagina) << "read on to the start row, not to the end";

    struct Caso { const char *texto; int mostradas; };
    // "benef 34" fits 340 to 349. "73" fits the 50 cards 7300 to 7349 plus 7073, 7173 and 7273,
    // which makes 53. Blank texts give all 351 rows.
    const Caso casos[] = {
        {"benef 34", 10}, {"BENEF 349", 1}, {"basico", 50}, {"BÁSICO", 50}, {"joao", 1}, {"ze jo", 1},
        {"73", 53},       {"zzz", 0},       {"", total},    {"  ", total},
    };
    for (const Caso &c : casos) {
        const QString texto = QString::fromUtf8(c.texto);
        SCOPED_TRACE(texto.toStdString());
        finder.View().SetSearchText(texto);
        if (!texto.trimmed().isEmpty()) {
            // A search that looked only through the page already read would miss rows here, since
            // the rule runs over every row of the insurer.
            const QList<int> esperadas = RegraEmMemoria(finder.View(), QStringLiteral("998114"));
            EXPECT_EQ(Mostradas(ds), esperadas);
            EXPECT_EQ(esperadas.size(), c.mostradas);
        } else {
            // A blank text starts the paged reading over, even after a search, so the total can be
            // compared only after FetchAll.
            EXPECT_EQ(ds.RecordCount(), pagina) << "the whole list is a page again";
            ds.FetchAll();
            EXPECT_EQ(ds.RecordCount(), c.mostradas);
        }
    }
    // Follows a blank search whose rows were all fetched: the list has to narrow again, and the
    // accented text finds the same row as "joao".
    finder.View().SetSearchText(QStringLiteral("joão"));
    EXPECT_EQ(Mostradas(ds), QList<int>{joao});
    finder.View().close();
}
