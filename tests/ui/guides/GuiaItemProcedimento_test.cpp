// The procedure line screen and its team, opened on a stored guide.
#include "ui/guides/GuiaTelaFixture.h"

#include "exchange/WriterGuiasZvq.h"
#include "exchange/uDatasetGuiasRavendilo.h"
#include "models/udmGUIA_ITEM.h"
#include "models/udmGuia_Item_Equipe.h"
#include "screens/guides/ufrmGuiaItemDespesaCRUDPresenter.h"
#include "screens/guides/ufrmGuiaItemProcedimentoOdontoCRUDPresenter.h"
#include "screens/guides/ufrmGuiaItemProcedimentoCRUDPresenter.h"
#include "screens/guides/ufrmGuia_Item_EquipePresenter.h"

#include <QLabel>

#include "ui/uCursorMascara.h"

#include "ui/SoftDBGrid.h"

namespace {

class GuiaItemTelaTest : public GuiaTelaTest {
protected:
    void SetUp() override
    {
        GuiaTelaTest::SetUp();
        // One guide for each type the line screen tells apart. They have no VERSAO_TISS, and the
        // screen then applies the limits of 4.03.00.
        for (const auto &[id, tipo] : {std::pair{40, "SP"}, std::pair{41, "HI"}, std::pair{42, "A"}, std::pair{43, "SI"}})
            Exec(QStringLiteral("INSERT INTO GUIA (ID_GUIA, TIPO_GUIA, ID_OPERADORA) VALUES (?, ?, ?)"),
                 {id, QString::fromLatin1(tipo), idOperadora});
    }
    // A valid line typed on the open screen.
    static void DigitaLinha(QWidget *w, const char *codigo = "40301010")
    {
        // The table comes before the code because the two together identify the procedure. The
        // values give a line of 1 x 10, which the tests of single fields rely on when they work
        // out the total.
        EscolheCodigo(w, "edPROCEDIMENTO_TABELA", QStringLiteral("22"));
        Digita(w, "edPROCEDIMENTO_CODIGO", QString::fromLatin1(codigo));
        Digita(w, "edQUANTIDADE", QStringLiteral("1"));
        DigitaData(w, "edDATA", QDate(2026, 12, 2));
        Digita(w, "edVALOR_UNITARIO", QStringLiteral("10"));
        Digita(w, "edREDUCAO_ACRESCIMO", QStringLiteral("1"));
    }
    static QAbstractButton *IncluiMembro(QWidget *w)
    {
        // Returns the button without pressing it. A test that expects the member screen must queue
        // its action before the press.
        return Filho<QWidget>(w, "tbsEquipe")->findChild<QAbstractButton *>(QStringLiteral("btnIncluir"));
    }
};

// The line total is one rule, whichever field changes it.
TEST_F(GuiaItemTelaTest, LineTotalIsExactFromEitherField)
{
    // Some totals traced: 3 x 12,5 is 37,5, raw 375000. 0,3333 x 3 is 0,9999 and becomes 1,00, raw
    // 10000. 3 x 0,005 is 0,015 and becomes 0,02, raw 200. 0,3333 x 0,015 is 0,0049995 and becomes
    // 0; rounding it to four decimals first would give 0,0050 and then 0,01, so this case catches
    // a double rounding.
    const struct {
        const char *quantidade;
        const char *unitario;
        const char *sai;      // the field left last
        int64_t total;        // ten-thousandths
    } casos[] = {
        {"3", "12,5", "edQUANTIDADE", 375000},
        {"3", "12,5", "edVALOR_UNITARIO", 375000},
        {"", "12,5", "edQUANTIDADE", 0},
        {"", "12,5", "edVALOR_UNITARIO", 0},
        // Rounded half up to the two decimals of valorTotal, once, from the exact product.
        {"0,3333", "3", "edQUANTIDADE", 10000},
        {"0,3333", "0,015", "edVALOR_UNITARIO", 0},
        {"3", "0,005", "edVALOR_UNITARIO", 200},
        {"1000000", "0,0001", "edVALOR_UNITARIO", 1000000},
        {"7", "0,1", "edQUANTIDADE", 7000},
    };
    TfrmGuiaItemProcedimentoCRUDPresenter p(40, QStringLiteral("SP"));
    NoProximoModal([&](QWidget *w) {
        for (const auto &c : casos) {
            SCOPED_TRACE(std::string(c.quantidade) + " x " + c.unitario + " leaving " + c.sai);
            Digita(w, "edREDUCAO_ACRESCIMO", QStringLiteral("50"));   // takes no part in the total
            // The field named in sai is typed last, so that leaving it is what works out the final
            // total. Both factors are typed again in each round, because the screen stays open and
            // would otherwise keep those of the previous case.
            const bool quantidadeUltima = QLatin1String(c.sai) == QLatin1String("edQUANTIDADE");
            if (quantidadeUltima) {
                Digita(w, "edVALOR_UNITARIO", QString::fromUtf8(c.unitario));
                Digita(w, "edQUANTIDADE", QString::fromUtf8(c.quantidade));
            } else {
                Digita(w, "edQUANTIDADE", QString::fromUtf8(c.quantidade));
                Digita(w, "edVALOR_UNITARIO", QString::fromUtf8(c.unitario));
            }
            // The model is compared and not the displayed text, so formatting cannot hide a
            // difference in the last decimals.
            EXPECT_EQ(p.Model().FieldByName(QStringLiteral("VALOR_TOTAL")).AsCurrency(), Currency::fromRaw(c.total));
        }
        notes->Answer(NotifyButton::Ok);
        // The qualified call runs QDialog's own done and bypasses an override in the screen, so
        // the dialog ends without saving the last case.
        static_cast<QDialog *>(w)->QDialog::done(QDialog::Rejected);
    });
    p.InsertNew();
}

// A click in the middle of a date or time that is not filled puts the cursor
// at its first gap; the digits then typed make the value. A filled field
// keeps the click's position. "hh:mm" is a whole time.
TEST_F(GuiaItemTelaTest, DateAndTimeFieldsKeepWhatIsTypedAfterAClickInTheMiddle)
{
    // What is typed before and after the click must join into one value: 02 and then 122026 make 2
    // December 2026, and 09 and then 30 make 09:30:00. The field and its column are both listed,
    // because typing goes to the first and the check reads the second.
    const struct {
        const char *campo;
        const char *antes;    // typed from the start before the click
        const char *depois;   // typed after the click
        const char *coluna;
        QVariant valor;
    } casos[] = {
        {"edDATA", "", "02122026", "DATA", QDate(2026, 12, 2)},
        {"edDATA", "02", "122026", "DATA", QDate(2026, 12, 2)},
        {"edDATA", "0212", "2026", "DATA", QDate(2026, 12, 2)},
        {"edHORA_INI", "", "0800", "HORA_INI", QTime(8, 0, 0)},
        {"edHORA_INI", "09", "30", "HORA_INI", QTime(9, 30, 0)},
        {"edHORA_FIM", "", "173045", "HORA_FIM", QTime(17, 30, 45)},
    };
    TfrmGuiaItemProcedimentoCRUDPresenter p(40, QStringLiteral("SP"));
    NoProximoModal([&](QWidget *w) {
        for (const auto &c : casos) {
            SCOPED_TRACE(std::string(c.campo) + " '" + c.antes + "' then '" + c.depois + "'");
            auto *e = Filho<QLineEdit>(w, c.campo);
            ASSERT_TRUE(e);
            e->setFocus();
            e->selectAll();
            // Clears what the previous case left in the same field. Home then puts the cursor at
            // the start of the mask, so the digits typed before the click fill it from the left.
            QTest::keyClick(e, Qt::Key_Delete);
            QTest::keyClick(e, Qt::Key_Home);
            Tecla(e, QString::fromLatin1(c.antes));
            QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() / 2, e->height() / 2));
            // The click falls in the middle of the field, but the cursor has to stand at the first
            // gap. From the middle, the next digits would go to the wrong places of the mask.
            EXPECT_EQ(e->cursorPosition(), PrimeiraPosicaoVazia(e)) << e->displayText().toStdString();
            Tecla(e, QString::fromLatin1(c.depois));
            // Return leaves the field, which hands the value to the model that the next line
            // reads.
            QTest::keyClick(e, Qt::Key_Return);
            EXPECT_EQ(p.Model().FieldByName(QString::fromLatin1(c.coluna)).Value(), c.valor) << e->displayText().toStdString();
        }
        // No case may have raised a notification on the way, not even one whose final value came
        // out right.
        EXPECT_TRUE(notes->Texts().isEmpty()) << notes->Texts().join(u'|').toStdString();
        // Filled: the click stays where it fell.
        auto *data = Filho<QLineEdit>(w, "edDATA");
        data->setFocus();
        // The date is still filled from the last edDATA case, since the later cases typed into the
        // hours. The point lies at three quarters of the width, away from the start.
        const QPoint ponto(data->width() * 3 / 4, data->height() / 2);
        QTest::mouseClick(data, Qt::LeftButton, {}, ponto);
        // The expected position comes from the line edit itself, so the check does not depend on
        // font or width. The next check rules out that both positions are simply the start.
        EXPECT_EQ(data->cursorPosition(), data->cursorPositionAt(ponto));
        EXPECT_GT(data->cursorPosition(), 0);
        notes->Answer(NotifyButton::Ok);
        Fecha(w);
    });
    p.InsertNew();
}

// What the clerk types into a quantity or an amount is stored as typed, or
// refused at the field by its caption and not stored at all: the limits are
// those of the message of the guide's TISS version.
struct CasoValorDigitado {
    // The same value can be accepted on one guide and refused on the other: 99.999.999,99 fits the
    // unit value on guide 40 but not on guide 44.
    int guia;             // 40: no version yet (4.03.00), 44: 4.00.00
    const char *campo;
    const char *valor;
    const char *label;
    const char *coluna;
    // Acceptance is read from this pointer alone. A case with an aviso is refused as well, so its
    // recusa must not be null.
    const char *recusa;   // nullptr: accepted
    int64_t guardado;     // ten-thousandths
    const char *aviso = nullptr;   // a text no column keeps exactly: refused before it reaches the field
};

TEST_F(GuiaItemTelaTest, ProcedureQuantityAndUnitValueTypedAreStoredExactlyOrRefusedAtTheirField)
{
    Exec(QStringLiteral("INSERT INTO GUIA (ID_GUIA, TIPO_GUIA, ID_OPERADORA, VERSAO_TISS) VALUES (44, 'SP', ?, 400)"), {idOperadora});
    // The limits count digits including the two decimals: eight digits end at 999.999,99 and ten
    // at 99.999.999,99. Accepted amounts are given raw in ten-thousandths, so 99.999.999,99 is
    // 999999999900.
    const CasoValorDigitado casos[] = {
        {40, "edQUANTIDADE", "2,9", "lblQUANTIDADE", "QUANTIDADE", "Quantidade deve ser um número inteiro na versão 4.03.00 da TISS", 0},
        {40, "edQUANTIDADE", "0,5", "lblQUANTIDADE", "QUANTIDADE", "Quantidade deve ser um número inteiro na versão 4.03.00 da TISS", 0},
        {44, "edQUANTIDADE", "0,3333", "lblQUANTIDADE", "QUANTIDADE", "Quantidade deve ser um número inteiro na versão 4.00.00 da TISS", 0},
        {40, "edQUANTIDADE", "3", "lblQUANTIDADE", "QUANTIDADE", nullptr, 30000},
        {40, "edVALOR_UNITARIO", "10,005", "lblVALOR_UNITARIO", "VALOR_UNITARIO",
         "Valor Unitário tem mais de 2 casas decimais na versão 4.03.00 da TISS", 0},
        {40, "edVALOR_UNITARIO", "-10", "lblVALOR_UNITARIO", "VALOR_UNITARIO", "Valor Unitário não pode ser negativo", 0},
        // Ten digits from 4.02.00, eight before.
        {44, "edVALOR_UNITARIO", "99.999.999,99", "lblVALOR_UNITARIO", "VALOR_UNITARIO",
         "Valor Unitário acima do máximo de 999.999,99 na versão 4.00.00 da TISS", 0},
        {40, "edVALOR_UNITARIO", "99.999.999,99", "lblVALOR_UNITARIO", "VALOR_UNITARIO", nullptr, 999999999900},
        // Past the four decimals a value is kept with: refused, never rounded to 10.
        {40, "edVALOR_UNITARIO", "10,00004", "lblVALOR_UNITARIO", "VALOR_UNITARIO", "", 0, "Valor: 10,00004 tem mais de 4 casas decimais"},
    };
    for (const CasoValorDigitado &c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " = " + c.valor + " on guide " + std::to_string(c.guia));
        // Emptied for each case, so that the query at the end reads the line of this case or finds
        // none.
        Exec(QStringLiteral("DELETE FROM GUIA_ITEM"));
        TfrmGuiaItemProcedimentoCRUDPresenter p(c.guia, QStringLiteral("SP"));
        // Kept outside the lambda because the screen is gone when the result is compared with the
        // expected one.
        bool fechou = false;
        NoProximoModal([&](QWidget *w) {
            DigitaLinha(w);
            notes->Clear();
            // A valid line was typed first and the value under test replaces one of its fields, so
            // a refusal can be due to that field alone.
            Digita(w, c.campo, QString::fromUtf8(c.valor));
            EXPECT_EQ(Mensagem(w, c.label), c.recusa ? QString::fromUtf8(c.recusa) : QString());
            if (c.aviso) {
                EXPECT_EQ(notes->Texts(), QStringList{QString::fromUtf8(c.aviso)});
                EXPECT_EQ(Texto(w, c.campo), QString::fromUtf8(c.valor)) << "the text stays to be mended";
            }
            notes->Clear();
            Grava(w);
            fechou = !w->isVisible();
            // What follows concerns a screen that refused to save. If it was expected to accept,
            // the next check fails and prints the messages that explain why.
            if (fechou) return;
            EXPECT_TRUE(c.recusa) << notes->Texts().join(u'|').toStdString() << " / " << Erros(w).toStdString();
            EXPECT_EQ(Mensagem(w, c.label), QString::fromUtf8(c.recusa)) << "still at the field after F5";
            // A text that could not become a value gets its own message again on F5, while a value
            // that breaks a rule gets the general message about the fields marked in red.
            EXPECT_EQ(notes->Texts(), QStringList{c.aviso ? QString::fromUtf8(c.aviso)
                                                          : QStringLiteral("Há erros - Verifique os campos destacados em vermelho")});
            notes->Answer(NotifyButton::Ok);
            Fecha(w);
        });
        p.InsertNew();
        EXPECT_EQ(fechou, !c.recusa);
        // The column name is put into the text of the query because a bound parameter can stand
        // for a value but not for a column.
        const QVariantList l = Linha(QStringLiteral("SELECT %1, VALOR_TOTAL FROM GUIA_ITEM").arg(QLatin1String(c.coluna)));
        if (c.recusa) {
            EXPECT_TRUE(l.isEmpty()) << "nothing stored";
            continue;
        }
        ASSERT_EQ(l.size(), 2);
        EXPECT_EQ(l[0].value<Currency>(), Currency::fromRaw(c.guardado));
        // The other factor is the line's 1 or 10,00.
        EXPECT_EQ(l[1].value<Currency>(), Currency::fromRaw(c.coluna == QLatin1String("QUANTIDADE") ? c.guardado * 10 : c.guardado));
    }
}

// An expense takes a quantity of four decimals; its amounts the procedure's rules.
TEST_F(GuiaItemTelaTest, ExpenseQuantityAndUnitValueTypedAreStoredAndWrittenExactlyOrRefusedAtTheirField)
{
    // The first case is the one where expenses differ from procedures: 0,3333 is refused as a
    // procedure quantity but accepted here.
    const CasoValorDigitado casos[] = {
        {40, "edQUANTIDADE_EXECUTADA", "0,3333", "lblQUANTIDADE_EXECUTADA", "QUANTIDADE", nullptr, 3333},
        {40, "edVALOR_UNITARIO", "-10", "lblVALOR_UNITARIO", "VALOR_UNITARIO", "Valor Unitário não pode ser negativo", 0},
        {40, "edVALOR_UNITARIO", "10,005", "lblVALOR_UNITARIO", "VALOR_UNITARIO",
         "Valor Unitário tem mais de 2 casas decimais na versão 4.03.00 da TISS", 0},
        {40, "edQUANTIDADE_EXECUTADA", "0,33335", "lblQUANTIDADE_EXECUTADA", "QUANTIDADE", "", 0,
         "12 - Quantidade: 0,33335 tem mais de 4 casas decimais"},
    };
    for (const CasoValorDigitado &c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " = " + c.valor);
        Exec(QStringLiteral("DELETE FROM GUIA_ITEM"));
        TfrmGuiaItemDespesaCRUDPresenter p(c.guia);
        bool fechou = false;
        NoProximoModal([&](QWidget *w) {
            EscolheCodigo(w, "edTIPO_DESPESA", 3);
            EscolheCodigo(w, "edPROCEDIMENTO_TABELA", QStringLiteral("19"));
            Digita(w, "edPROCEDIMENTO_CODIGO", QStringLiteral("70000001"));
            DigitaData(w, "edDATA", QDate(2026, 12, 3));
            // Quantity 2 and unit value 3 make the line valid before the tested value replaces one
            // of them. The accepted case changes the quantity, so its total is 0,3333 x 3.
            Digita(w, "edQUANTIDADE_EXECUTADA", QStringLiteral("2"));
            EscolheIndice(w, "edUNIDADE_MEDIDA", 1);
            Digita(w, "edREDUCAO_ACRESCIMO", QStringLiteral("1,00"));
            Digita(w, "edVALOR_UNITARIO", QStringLiteral("3"));
            notes->Clear();
            Digita(w, c.campo, QString::fromUtf8(c.valor));
            EXPECT_EQ(Mensagem(w, c.label), c.recusa ? QString::fromUtf8(c.recusa) : QString());
            if (c.aviso) {
                EXPECT_EQ(notes->Texts(), QStringList{QString::fromUtf8(c.aviso)});
                EXPECT_EQ(Texto(w, c.campo), QString::fromUtf8(c.valor)) << "the text stays to be mended";
            }
            notes->Clear();
            Grava(w);
            fechou = !w->isVisible();
            if (fechou) return;
            EXPECT_TRUE(c.recusa) << notes->Texts().join(u'|').toStdString() << " / " << Erros(w).toStdString();
            EXPECT_EQ(Mensagem(w, c.label), QString::fromUtf8(c.recusa)) << "still at the field after F5";
            // The text that could not be converted is still in the field, so F5 repeats its
            // message instead of reporting the general one.
            if (c.aviso) {
                EXPECT_EQ(notes->Texts(), QStringList{QString::fromUtf8(c.aviso)}) << "F5 refused while the text stays";
            }
            notes->Answer(NotifyButton::Ok);
            Fecha(w);
        });
        p.InsertNew();
        EXPECT_EQ(fechou, !c.recusa);
        const QVariantList l = Linha(QStringLiteral("SELECT %1, VALOR_TOTAL FROM GUIA_ITEM").arg(QLatin1String(c.coluna)));
        // Refused cases end here. The rest runs for the single accepted case; a second accepted
        // one would insert lot 1 again, and its total would have to match the fixed 1,00.
        if (c.recusa) {
            EXPECT_TRUE(l.isEmpty()) << "nothing stored";
            continue;
        }
        ASSERT_EQ(l.size(), 2);
        EXPECT_EQ(l[0].value<Currency>(), Currency::fromRaw(c.guardado));
        EXPECT_EQ(l[1].value<Currency>(), Currency::fromScaled(100, 2)) << "0,3333 x 3 rounded once";
        // And so in the message of the guide's lot.
        Exec(QStringLiteral("INSERT INTO LOTE (ID_LOTE, ID_OPERADORA, DATA_GERACAO, VERSAO_TISS) VALUES (1, ?, ?, 430)"),
             {idOperadora, QDate(2026, 12, 4)});
        Exec(QStringLiteral("UPDATE PRESTADOR_EXECUTANTE SET CPF = '12345678909' WHERE ID_PRESTADOR_EXECUTANTE = 5"));
        // The guide joins lot 1 and gets the header data its message needs. Provider 5, whose CPF
        // was just set, is both the requesting contractor and the requesting professional.
        Exec(QStringLiteral("UPDATE GUIA SET ID_LOTE = 1, VERSAO_TISS = 430, NRO_GUIA_PRESTADOR = 'SP-1', ID_BENEFICIARIO = ?, "
                            "ID_CONTRATADO_EXEC = 7, ID_CONTRATADO_SOLIC = 5, ID_PROFISSIONAL_SOLIC = 5, ATENDIMENTORN = 'N', "
                            "ACIDENTE = '9', DATAINI_ATENDIMENTO = '2026-12-03', REGIME_ATENDIMENTO = 1, "
                            "DATA_SOLICITACAO = '2026-12-01', CARATER_ATENDIMENTO = 'N', TIPO_ATENDIMENTO = 8 WHERE ID_GUIA = 40"),
             {idBeneficiario});
        auto writer = TWriterGuiasFactory::NewLoteGuias(QStringLiteral("SP"));
        auto broker = std::make_shared<TDSEnvioFaturamentoLote>(QStringLiteral("SP"));
        // The broker is opened on the lot's id before the writer gets it, and IncrementaSequencial
        // is set before GetXML builds the message.
        broker->Open(QStringLiteral("1"));
        writer->setDataBroker(broker);
        writer->IncrementaSequencial = false;
        const QString xml = writer->GetXML();
        // The message uses a decimal point where the screen uses a comma. The quantity keeps its
        // four decimals and the total has two, so 0,9999 must not appear in place of 1.00.
        EXPECT_TRUE(xml.contains(QStringLiteral("<ans:quantidadeExecutada>0.3333</ans:quantidadeExecutada>"))) << xml.toStdString();
        EXPECT_TRUE(xml.contains(QStringLiteral("<ans:valorTotal>1.00</ans:valorTotal>"))) << xml.toStdString();
    }
}

// The honorário, hospital-stay, dental and dental-request line screens hold
// their amounts and quantities to their guide type's elements in the guide's
// version: a negative amount, more digits than the element takes and a
// fractional procedure quantity are each refused at their field, naming it,
// and nothing is stored.
TEST_F(GuiaItemTelaTest, EachLineScreenRefusesWhatItsElementCannotCarryAtTheField)
{
    // These guides carry versions of their own: 320 is 3.02.00, 430 is 4.03.00 and 350 is 3.05.00.
    // The same kind of amount therefore meets different limits in the cases below.
    Exec(QStringLiteral("INSERT INTO GUIA (ID_GUIA, TIPO_GUIA, ID_OPERADORA, VERSAO_TISS) VALUES (45, 'RI', ?, 320)"), {idOperadora});
    Exec(QStringLiteral("INSERT INTO GUIA (ID_GUIA, TIPO_GUIA, ID_OPERADORA, VERSAO_TISS) VALUES (51, 'OD', ?, 430)"), {idOperadora});
    Exec(QStringLiteral("INSERT INTO GUIA (ID_GUIA, TIPO_GUIA, ID_OPERADORA, VERSAO_TISS) VALUES (52, 'SO', ?, 350)"), {idOperadora});
    Exec(QStringLiteral("INSERT INTO PROCEDIMENTO (TABELA, CODIGO, DESCRICAO) VALUES ('22', '81000065', 'Consulta odontológica')"));
    // The amounts lie past the limit of their guide's version: 1.000.000,00 is one cent over
    // 999.999,99 for 3.02.00 and 3.05.00, while 4.03.00 is tested with 123.456.789,00 against
    // 99.999.999,99. The dental screens word the quantity rule differently, as a whole number from
    // 0 to 99 and without naming the version.
    const struct {
        int guia;
        const char *tipo, *campo, *valor, *label, *recusa;
    } casos[] = {
        // The honorário guide has no version yet: 4.03.00.
        {41, "HI", "edVALOR_UNITARIO", "-10", "lblVALOR_UNITARIO", "Valor Unitário não pode ser negativo"},
        {41, "HI", "edVALOR_UNITARIO", "123.456.789,00", "lblVALOR_UNITARIO",
         "Valor Unitário acima do máximo de 99.999.999,99 na versão 4.03.00 da TISS"},
        {41, "HI", "edQUANTIDADE", "2,5", "lblQUANTIDADE", "Quantidade deve ser um número inteiro na versão 4.03.00 da TISS"},
        {45, "RI", "edVALOR_UNITARIO", "-0,01", "lblVALOR_UNITARIO", "Valor Unitário não pode ser negativo"},
        {45, "RI", "edVALOR_UNITARIO", "1.000.000,00", "lblVALOR_UNITARIO",
         "Valor Unitário acima do máximo de 999.999,99 na versão 3.02.00 da TISS"},
        {45, "RI", "edQUANTIDADE", "0,3333", "lblQUANTIDADE", "Quantidade deve ser um número inteiro na versão 3.02.00 da TISS"},
        {51, "OD", "edVALOR_TOTAL", "-10", "lblVALOR_TOTAL", "Valor não pode ser negativo"},
        {51, "OD", "edVALOR_TOTAL", "123.456.789,00", "lblVALOR_TOTAL", "Valor acima do máximo de 99.999.999,99 na versão 4.03.00 da TISS"},
        {51, "OD", "edQUANTIDADE", "2,9", "lblQUANTIDADE", "Quantidade inválida: um número inteiro de 0 a 99"},
        {52, "SO", "edFRANQUIA_COPARTICIPACAO", "-10", "lblFRANQUIA_COPARTICIPACAO",
         "Franquia/Coparticipação não pode ser negativo"},
        {52, "SO", "edVALOR_TOTAL", "1.000.000,00", "lblVALOR_TOTAL", "Valor acima do máximo de 999.999,99 na versão 3.05.00 da TISS"},
        {52, "SO", "edQUANTIDADE", "0,5", "lblQUANTIDADE", "Quantidade inválida: um número inteiro de 0 a 99"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.campo + " = " + c.valor);
        Exec(QStringLiteral("DELETE FROM GUIA_ITEM"));
        const QString tipo = QString::fromLatin1(c.tipo);
        const bool odonto = tipo == u"OD" || tipo == u"SO";
        // One of the two pointers is set for each case. The code below chooses by odonto again,
        // both for the typing and for InsertNew, so the three places must agree.
        std::unique_ptr<TfrmGuiaItemProcedimentoCRUDPresenter> procedimento;
        std::unique_ptr<TfrmGuiaItemProcedimentoOdontoCRUDPresenter> dental;
        if (odonto) dental = std::make_unique<TfrmGuiaItemProcedimentoOdontoCRUDPresenter>(c.guia, tipo);
        else procedimento = std::make_unique<TfrmGuiaItemProcedimentoCRUDPresenter>(c.guia, tipo);
        NoProximoModal([&](QWidget *w) {
            if (odonto) {
                EscolheCodigo(w, "edPROCEDIMENTO_TABELA", QStringLiteral("22"));
                Digita(w, "edPROCEDIMENTO_CODIGO", QStringLiteral("81000065"));
                Digita(w, "edQUANTIDADE", QStringLiteral("1"));
                // The dental request needs no date, so it is typed for the dental guide alone.
                if (tipo == u"OD") DigitaData(w, "edDATA", QDate(2026, 12, 9));
                Digita(w, "edVALOR_TOTAL", QStringLiteral("55"));
            } else {
                DigitaLinha(w);
            }
            Digita(w, c.campo, QString::fromUtf8(c.valor));
            EXPECT_EQ(Mensagem(w, c.label), QString::fromUtf8(c.recusa));
            notes->Clear();
            notes->Answer(NotifyButton::Ok);
            Grava(w);
            // The label message alone would not be enough: the screen must also stay open, and the
            // count at the end shows that no line was stored.
            EXPECT_TRUE(w->isVisible()) << "refused";
            EXPECT_EQ(Mensagem(w, c.label), QString::fromUtf8(c.recusa)) << "still at the field after F5";
            notes->Answer(NotifyButton::Ok);
            Fecha(w);
        });
        if (odonto) dental->InsertNew();
        else procedimento->InsertNew();
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA_ITEM")).toInt(), 0) << "nothing stored";
    }
}

TEST_F(GuiaItemTelaTest, TypeOfTheGuideShapesTheLine)
{
    // Requests carry no execution data and no values, nor a team.
    for (const int guia : {42, 43}) {
        // Guide 42 is of type A and 43 of type SI, and both must give the same reduced screen.
        TfrmGuiaItemProcedimentoCRUDPresenter p(guia, guia == 42 ? QStringLiteral("A") : QStringLiteral("SI"));
        NoProximoModal([&](QWidget *w) {
            for (const char *c : {"edDATA", "edHORA_INI", "edHORA_FIM", "edVIA_ACESSO", "edTECNICA_UTILIZADA",
                                  "edVALOR_UNITARIO", "edVALOR_TOTAL", "edREDUCAO_ACRESCIMO"})
                EXPECT_FALSE(Filho<QWidget>(w, c)->isEnabled()) << c;
            EXPECT_FALSE(Filho<QWidget>(w, "pnlEquipe")->isVisible());
            EXPECT_FALSE(Filho<QWidget>(w, "PageControlEquipe")->isVisible());
            // Ends the dialog through QDialog's own done, because the line is incomplete and
            // saving is not what is tested here.
            static_cast<QDialog *>(w)->QDialog::done(QDialog::Rejected);
        });
        p.InsertNew();
    }
    // SP: the end hour takes the start hour.
    {
        TfrmGuiaItemProcedimentoCRUDPresenter p(40, QStringLiteral("SP"));
        NoProximoModal([&](QWidget *w) {
            EXPECT_TRUE(Filho<QWidget>(w, "PageControlEquipe")->isVisible());
            auto *ini = Filho<QLineEdit>(w, "edHORA_INI");
            ini->setFocus();
            QTest::keyClick(ini, Qt::Key_Home);
            Tecla(ini, QStringLiteral("083000"));
            QTest::keyClick(ini, Qt::Key_Return);
            // The copy is made when the start hour is left: 08:30 typed there appears as the end
            // hour, although that field was not touched.
            EXPECT_EQ(p.Model().FieldByName(QStringLiteral("HORA_FIM")).AsTime(), QTime(8, 30));
            static_cast<QDialog *>(w)->QDialog::done(QDialog::Rejected);
        });
        p.InsertNew();
    }
    // HI: no copy, and a line without team is refused at "Equipe".
    {
        TfrmGuiaItemProcedimentoCRUDPresenter p(41, QStringLiteral("HI"));
        NoProximoModal([&](QWidget *w) {
            auto *ini = Filho<QLineEdit>(w, "edHORA_INI");
            ini->setFocus();
            QTest::keyClick(ini, Qt::Key_Home);
            Tecla(ini, QStringLiteral("083000"));
            QTest::keyClick(ini, Qt::Key_Return);
            // The same keys as for SP, but the end hour must stay null on a honorário guide.
            EXPECT_TRUE(p.Model().FieldByName(QStringLiteral("HORA_FIM")).IsNull());
            // Fills in what a valid line needs apart from a team, so the refusal below can be due
            // to the missing team alone.
            DigitaLinha(w);
            notes->Clear();
            Grava(w);
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(Mensagem(w, "lblITENS"), QStringLiteral("É necessário cadastrar pelo menos um Profissional"));
            EXPECT_EQ(notes->Texts(), QStringList{QStringLiteral("Há erros - Verifique os campos destacados em vermelho")});
            notes->Answer(NotifyButton::Ok);
            static_cast<QDialog *>(w)->QDialog::done(QDialog::Rejected);
        });
        p.InsertNew();
    }
}

TEST_F(GuiaItemTelaTest, TeamOfANewLineStoresTheLineFirst)
{
    TfrmGuiaItemProcedimentoCRUDPresenter p(40, QStringLiteral("SP"));
    NoProximoModal([&](QWidget *w) {
        // Still invalid: the message with its list, and no member screen.
        notes->Clear();
        // Pressed without a queued action, because an invalid line must not open the member
        // screen.
        Aperta(IncluiMembro(w));
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activeModalWidget(), w);
        ASSERT_EQ(notes->Texts().size(), 1);
        const QStringList linhas = notes->Texts().constFirst().split(u'\n');
        EXPECT_EQ(linhas.value(0), QStringLiteral("Por favor corriga as informações do item de guia, antes de incluir a equipe:"));
        EXPECT_TRUE(linhas.contains(QStringLiteral("Procedimento inválido"))) << linhas.join(u'|').toStdString();
        // The refusal comes before the line is stored, so no half-filled line is left behind.
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA_ITEM")).toInt(), 0);

        DigitaLinha(w);
        NoProximoModal([&](QWidget *m) {
            // The member screen opens with a professional already filled in; the test types 6 over
            // it, so the stored row can be told apart.
            EXPECT_GT(Texto(m, "edID_PROFISSIONAL").size(), 0);
            Digita(m, "edID_PROFISSIONAL", QStringLiteral("6"));
            EscolheIndice(m, "edPOSICAO_PROFISSIONAL", 2);
            Grava(m);
        });
        Aperta(IncluiMembro(w));
        // The line has its id while its own screen is still open, because the team row needs it.
        // The next check finds that same id on the member's row.
        const int idItem = p.Model().FieldByName(QStringLiteral("ID_GUIA_ITEM")).AsInteger();
        EXPECT_GT(idItem, 0);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT ID_GUIA_ITEM FROM GUIA_ITEM_EQUIPE WHERE ID_PROFISSIONAL = 6")).toInt(), idItem);
        Grava(w);
        EXPECT_FALSE(w->isVisible());
    });
    p.InsertNew();
    // The save with F5 must update the line stored for the team; two rows here would mean it had
    // been inserted again.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA_ITEM")).toInt(), 1);
}

TEST_F(GuiaItemTelaTest, NewLineStoredForItsTeamAndLeftUnsavedIsRemovedWithTheTeam)
{
    TfrmGuiaItemProcedimentoCRUDPresenter p(40, QStringLiteral("SP"));
    NoProximoModal([&](QWidget *w) {
        DigitaLinha(w);
        NoProximoModal([&](QWidget *m) {
            Digita(m, "edID_PROFISSIONAL", QStringLiteral("5"));
            EscolheIndice(m, "edPOSICAO_PROFISSIONAL", 1);
            Grava(m);
        });
        Aperta(IncluiMembro(w));
        // Shows that the member, and so its line, really was stored. Without it the zero counts at
        // the end would prove nothing.
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA_ITEM_EQUIPE")).toInt(), 1);
        notes->Answer(NotifyButton::Ok);
        // Cancelling has to undo what was stored early for the team: the line goes, and its team
        // row with it.
        Aperta(Filho<QPushButton>(w, "btnCancelar"));
        EXPECT_FALSE(w->isVisible());
    });
    p.InsertNew();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA_ITEM")).toInt(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA_ITEM_EQUIPE")).toInt(), 0);
}

TEST_F(GuiaItemTelaTest, SameProfessionalTwiceGetsAMessageAtTheField)
{
    Exec(QStringLiteral("INSERT INTO GUIA_ITEM (ID_GUIA_ITEM, ID_GUIA, SEQUENCIA, TIPO_ITEM) VALUES (500, 40, 1, 0)"));
    // Professional 5 is put into the team by SQL, so that typing 5 on a new member is a
    // repetition.
    Exec(QStringLiteral("INSERT INTO GUIA_ITEM_EQUIPE (ID_GUIA_ITEM, ID_PROFISSIONAL, POSICAO) VALUES (500, 5, '00')"));
    {
        TfrmGuia_Item_EquipeCRUDPresenter p(500);
        NoProximoModal([&](QWidget *w) {
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Cadastro de Prestador na Equipe de Procedimento [Inserindo]"));
            Fotografa(w, QStringLiteral("equipe-repetida"));
            Digita(w, "edID_PROFISSIONAL", QStringLiteral("5"));
            // The message goes on with a hint that begins with " (aperte"; the part before it is
            // compared, so the hint's wording can change.
            EXPECT_EQ(Mensagem(w, "lblOperadora").section(QStringLiteral(" (aperte"), 0, 0),
                      QStringLiteral("Profissional já faz parte da equipe deste procedimento"));
            Digita(w, "edID_PROFISSIONAL", QStringLiteral("77"));
            EXPECT_TRUE(Mensagem(w, "lblOperadora").startsWith(QStringLiteral("Prestador não Cadastrado")));
            // Typed again so that the save below is tried with the repeated professional. The
            // check for a repetition must also come back after another error was shown at the same
            // label.
            Digita(w, "edID_PROFISSIONAL", QStringLiteral("5"));
            notes->Clear();
            Grava(w);
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(notes->Texts(), QStringList{QStringLiteral("Há erros - Verifique os campos destacados em vermelho")});
            Digita(w, "edID_PROFISSIONAL", QStringLiteral("6"));
            EXPECT_TRUE(Mensagem(w, "lblOperadora").isEmpty());
            Grava(w);
            EXPECT_FALSE(w->isVisible());
        });
        p.InsertNew();
    }
    // Changing the member's professional changes the row's key; to a member already there is refused.
    {
        TfrmGuia_Item_EquipeCRUDPresenter p(500);
        NoProximoModal([&](QWidget *w) {
            Digita(w, "edID_PROFISSIONAL", QStringLiteral("5"));
            EXPECT_FALSE(Mensagem(w, "lblOperadora").isEmpty());
            // Going back to 6 must be accepted: the row being edited has that professional itself
            // and must not count as a repetition.
            Digita(w, "edID_PROFISSIONAL", QStringLiteral("6"));
            EXPECT_TRUE(Mensagem(w, "lblOperadora").isEmpty()) << "its own row";
            Grava(w);
            EXPECT_FALSE(w->isVisible());
        });
        p.Update(6);
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA_ITEM_EQUIPE WHERE ID_GUIA_ITEM = 500")).toInt(), 2);
    // PRIMARY would come from the database's own error about a repeated key. Its absence shows
    // that the repetition was caught at the field and did not get as far as the insert.
    EXPECT_FALSE(notes->Texts().join(u'|').contains(QStringLiteral("PRIMARY")));
}

TEST_F(GuiaItemTelaTest, UnitValueEnteredAtZeroTakesTheLastValueUsed)
{
    // The earlier value is on guide 41, of another type than guide 40 on which the new line is
    // typed, so the last value is looked up by procedure and not within one guide.
    Exec(QStringLiteral("INSERT INTO GUIA_ITEM (ID_GUIA_ITEM, ID_GUIA, SEQUENCIA, TIPO_ITEM, PROCEDIMENTO_TABELA, "
                        "PROCEDIMENTO_CODIGO, VALOR_UNITARIO, VALOR_TOTAL) VALUES (600, 41, 1, 0, '22', '40301010', 33.25, 33.25)"));
    TfrmGuiaItemProcedimentoCRUDPresenter p(40, QStringLiteral("SP"));
    NoProximoModal([&](QWidget *w) {
        EscolheCodigo(w, "edPROCEDIMENTO_TABELA", QStringLiteral("22"));
        Digita(w, "edPROCEDIMENTO_CODIGO", QStringLiteral("40301010"));
        auto *valor = Filho<QLineEdit>(w, "edVALOR_UNITARIO");
        valor->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(p.Model().FieldByName(QStringLiteral("VALOR_UNITARIO")).AsCurrency(), Currency::fromScaled(3325, 2));
        // The suggested value is selected as a whole, so that typing replaces it and is not added
        // to it.
        EXPECT_EQ(valor->selectedText(), valor->text());
        Digita(w, "edVALOR_UNITARIO", QStringLiteral("40"));
        valor->setFocus();
        // Entering the field again must not bring 33,25 back, because the amount is no longer
        // zero.
        EXPECT_EQ(p.Model().FieldByName(QStringLiteral("VALOR_UNITARIO")).AsCurrency(), Currency::fromUnits(40));
        notes->Answer(NotifyButton::Ok);
        static_cast<QDialog *>(w)->QDialog::done(QDialog::Rejected);
    });
    p.InsertNew();
}

} // namespace

namespace {

// Answers the next finder: checks the row it starts on and presses the key.
void NoFinder(const char *linhaAtual, Qt::Key tecla, bool *aberto)
{
    // Queues the action and returns; the finder opens later, on F4. The flag is set through the
    // pointer, so the caller's variable must live until the finder has closed, and it stays false
    // if no finder opened.
    CadastroTelaTest::NoProximoModal([=](QWidget *f) {
        *aberto = true;
        auto *grid = f->findChild<TSoftDBGrid *>(QStringLiteral("dbgLista"));
        ASSERT_TRUE(grid);
        // A null linhaAtual skips the check of the starting row, for tests where it does not
        // matter.
        if (linhaAtual) {
            Dataset *ds = grid->DataSet();
            // The helper serves two finders: a list with a DESCRICAO column is read by that,
            // otherwise by NOME.
            TField *d = ds->FindField(QStringLiteral("DESCRICAO"));
            TField *n = ds->FindField(QStringLiteral("NOME"));
            EXPECT_EQ((d ? d : n)->AsString(), QString::fromUtf8(linhaAtual));
        }
        // The key goes to the search box, as when a clerk uses the finder: Return takes the
        // current row and Escape gives up.
        QTest::keyClick(f->findChild<QLineEdit *>(QStringLiteral("edSearchString")), tecla);
    });
}

TEST_F(GuiaItemTelaTest, ProcedureFinderOpensOnlyOnF4AtTheTypedCode)
{
    TfrmGuiaItemProcedimentoCRUDPresenter p(40, QStringLiteral("SP"));
    NoProximoModal([&](QWidget *w) {
        EscolheCodigo(w, "edPROCEDIMENTO_TABELA", QStringLiteral("22"));
        auto *codigo = Filho<QLineEdit>(w, "edPROCEDIMENTO_CODIGO");
        codigo->setFocus();
        // A letter is typed, never a search.
        Tecla(codigo, QStringLiteral("A"));
        // Gives a finder opened by the letter the chance to appear, so that the next check would
        // see it.
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activeModalWidget(), w);
        EXPECT_EQ(codigo->text(), QStringLiteral("A"));
        codigo->selectAll();
        Tecla(codigo, QStringLiteral("40302016"));
        bool aberto = false;
        // The finder has to start on the row of the code just typed; Return then takes that same
        // row, which is why the code is expected unchanged below.
        NoFinder("Procedimento 40302016", Qt::Key_Return, &aberto);
        QTest::keyClick(codigo, Qt::Key_F4);
        EXPECT_TRUE(aberto);
        EXPECT_EQ(p.Model().FieldByName(QStringLiteral("PROCEDIMENTO_TABELA")).AsString(), QStringLiteral("22"));
        EXPECT_EQ(p.Model().FieldByName(QStringLiteral("PROCEDIMENTO_CODIGO")).AsString(), QStringLiteral("40302016"));
        // Choosing a row counts as finishing the field, so the clerk goes on with the next one
        // without pressing Return again.
        EXPECT_NE(QApplication::focusWidget(), codigo) << "the focus moved on";
        EXPECT_TRUE(Mensagem(w, "lblPROCEDIMENTO_CODIGO").isEmpty());
        notes->Answer(NotifyButton::Ok);
        static_cast<QDialog *>(w)->QDialog::done(QDialog::Rejected);
    });
    p.InsertNew();
}

TEST_F(GuiaItemTelaTest, ProfessionalFinderCancelledLeavesTheFieldAsItWas)
{
    Exec(QStringLiteral("INSERT INTO GUIA_ITEM (ID_GUIA_ITEM, ID_GUIA, SEQUENCIA, TIPO_ITEM) VALUES (501, 40, 1, 0)"));
    TfrmGuia_Item_EquipeCRUDPresenter p(501);
    NoProximoModal([&](QWidget *w) {
        auto *e = Filho<QLineEdit>(w, "edID_PROFISSIONAL");
        e->setFocus();
        e->selectAll();
        Tecla(e, QStringLiteral("6"));
        bool aberto = false;
        NoFinder(nullptr, Qt::Key_Escape, &aberto);
        QTest::keyClick(e, Qt::Key_F4);
        EXPECT_TRUE(aberto);
        // The 6 typed before F4 is still the value after Escape; cancelling neither clears nor
        // replaces it.
        EXPECT_EQ(p.Model().FieldByName(QStringLiteral("ID_PROFISSIONAL")).AsInteger(), 6);
        // Chosen: the professional goes in and is checked.
        aberto = false;
        e->setFocus();
        NoFinder(nullptr, Qt::Key_Return, &aberto);
        QTest::keyClick(e, Qt::Key_F4);
        EXPECT_TRUE(aberto);
        // Which row the finder starts on is not fixed here, so the test asks for some professional
        // and not for a certain one.
        EXPECT_GT(p.Model().FieldByName(QStringLiteral("ID_PROFISSIONAL")).AsInteger(), 0);
        notes->Answer(NotifyButton::Ok);
        static_cast<QDialog *>(w)->QDialog::done(QDialog::Rejected);
    });
    p.InsertNew();
}

} // namespace
