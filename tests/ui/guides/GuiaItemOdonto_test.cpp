// The dental procedure line screen and the OPM line view.
#include "ui/guides/GuiaTelaFixture.h"

#include "models/udmGUIA_ITEM.h"
#include "screens/guides/ufrmGuiaItemProcedimentoOdontoCRUDPresenter.h"
#include "screens/guides/ufrmItemGuiaOPMsCRUDView.h"
#include "ui/uRegistroTelas.h"

namespace {

class GuiaItemOdontoTest : public GuiaTelaTest {
protected:
    void SetUp() override
    {
        // The base setup runs first because the inserts below need its database and idOperadora.
        GuiaTelaTest::SetUp();
        // Guide 51 is a dental guide and 52 a dental request. The line screen treats them
        // differently, above all in whether a line needs a date.
        for (const auto &[id, tipo] : {std::pair{51, "OD"}, std::pair{52, "SO"}})
            Exec(QStringLiteral("INSERT INTO GUIA (ID_GUIA, TIPO_GUIA, ID_OPERADORA, ID_LOTE) VALUES (?, ?, ?, 0)"),
                 {id, QString::fromLatin1(tipo), idOperadora});
        Exec(QStringLiteral("INSERT INTO PROCEDIMENTO (TABELA, CODIGO, DESCRICAO) VALUES ('22', '81000065', 'Consulta odontológica')"));
    }
    static void DigitaLinha(QWidget *item)
    {
        // No date and no total are typed here. The test of the required date depends on that, so a
        // test that needs them types them itself.
        EscolheCodigo(item, "edPROCEDIMENTO_TABELA", QStringLiteral("22"));
        Digita(item, "edPROCEDIMENTO_CODIGO", QStringLiteral("81000065"));
        Digita(item, "edQUANTIDADE", QStringLiteral("1"));
        EscolheIndice(item, "edDENTE", 1);
        Digita(item, "edFACE", QStringLiteral("OV"));
    }
};

TEST_F(GuiaItemOdontoTest, DentalLineTypedByKeyboardIsStoredWithToothFacesAndTotal)
{
    // This earlier line of the same procedure is where the new line's total of 55 comes from. It
    // also takes sequence 1, so the new line must get 2.
    Exec(QStringLiteral("INSERT INTO GUIA_ITEM (ID_GUIA_ITEM, ID_GUIA, TIPO_ITEM, SEQUENCIA, PROCEDIMENTO_TABELA, "
                        "PROCEDIMENTO_CODIGO, QUANTIDADE, VALOR_TOTAL) VALUES (900, 51, 0, 1, '22', '81000065', 1, 55)"));
    TfrmGuiaItemProcedimentoOdontoCRUDPresenter p(51, QStringLiteral("OD"));
    NoProximoModal([&](QWidget *item) {
        EXPECT_EQ(item->windowTitle(), QStringLiteral("Cadastro de Itens de Guia: PROCEDIMENTOS [Inserindo]"));
        DigitaLinha(item);
        DigitaData(item, "edDATA", QDate(2026, 12, 9));
        // Entering the total of a new line fills the last total of the procedure.
        auto *total = Filho<QLineEdit>(item, "edVALOR_TOTAL");
        total->setFocus();
        // The total is filled in when the field receives the focus, so pending events are
        // processed before the model is read.
        QApplication::processEvents();
        EXPECT_EQ(p.Model().FieldByName(QStringLiteral("VALOR_TOTAL")).AsCurrency(), Currency::fromUnits(55));
        QTest::keyClick(total, Qt::Key_Return);
        Fotografa(item, QStringLiteral("item-odonto-inserindo"));
        Grava(item);
        EXPECT_FALSE(item->isVisible()) << Erros(item).toStdString();
    });
    p.InsertNew();
    const QVariantList r = Linha(QStringLiteral("SELECT SEQUENCIA, FACE, DENTE, DATA, VALOR_TOTAL, TIPO_ITEM FROM GUIA_ITEM "
                                                "WHERE ID_GUIA = 51 AND ID_GUIA_ITEM <> 900"));
    ASSERT_EQ(r.size(), 6);
    EXPECT_EQ(r[0].toInt(), 2);
    EXPECT_EQ(r[1].toString(), QStringLiteral("OV"));
    // The tooth was chosen by its position in the list, so the test asks for some stored value and
    // not for a certain tooth.
    EXPECT_FALSE(r[2].toString().isEmpty());
    EXPECT_EQ(r[3].toDate(), QDate(2026, 12, 9));
    EXPECT_EQ(r[4].value<Currency>(), Currency::fromUnits(55));
    EXPECT_EQ(r[5].toInt(), 0);
}

TEST_F(GuiaItemOdontoTest, DateIsRequiredOnADentalGuideOnlyAndFacesAreCheckedOnLeavingAndSaving)
{
    // A line stored with a letter that is no face (from before the rule).
    Exec(QStringLiteral("INSERT INTO GUIA_ITEM (ID_GUIA_ITEM, ID_GUIA, TIPO_ITEM, SEQUENCIA, PROCEDIMENTO_TABELA, "
                        "PROCEDIMENTO_CODIGO, QUANTIDADE, FACE) VALUES (901, 52, 0, 1, '22', '81000065', 1, 'OX')"));
    // salva tells whether a line without a date may be stored: refused on the dental guide 51,
    // accepted on the request 52.
    const struct {
        const char *tipo;
        int guia;
        bool salva;
    } casos[] = {{"OD", 51, false}, {"SO", 52, true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        TfrmGuiaItemProcedimentoOdontoCRUDPresenter p(c.guia, QString::fromLatin1(c.tipo));
        NoProximoModal([&](QWidget *item) {
            DigitaLinha(item);
            notes->Clear();
            notes->Answer(NotifyButton::Ok);
            Grava(item);
            // A closed screen means the line was stored, so the window's state is compared with
            // salva directly.
            EXPECT_EQ(!item->isVisible(), c.salva) << Erros(item).toStdString();
            if (!c.salva) {
                EXPECT_EQ(Mensagem(item, "lblDATA"), QStringLiteral("Data de Realização é obrigatório"));
                Fecha(item);
            }
        });
        p.InsertNew();
    }
    // Typing a letter that is no face is refused when the field is left.
    {
        TfrmGuiaItemProcedimentoOdontoCRUDPresenter p(51, QStringLiteral("OD"));
        NoProximoModal([&](QWidget *item) {
            notes->Clear();
            Digita(item, "edFACE", QStringLiteral("OX"));
            QApplication::processEvents();
            EXPECT_TRUE(notes->Texts().contains(QStringLiteral("Face inválida: X"))) << notes->Texts().join(u'|').toStdString();
            // The wrong letter must not reach the model either, or a later save could store it.
            EXPECT_FALSE(p.Model().FieldByName(QStringLiteral("FACE")).AsString().contains(u'X'));
            Fecha(item);
        });
        p.InsertNew();
    }
    // The stored bad face is named at its label and blocks the save.
    {
        TfrmGuiaItemProcedimentoOdontoCRUDPresenter p(52, QStringLiteral("SO"));
        NoProximoModal([&](QWidget *item) {
            // The message is there as soon as the line opens, before any field has been left.
            EXPECT_EQ(Mensagem(item, "lblFACE"), QStringLiteral("Face inválida: X"));
            notes->Answer(NotifyButton::Ok);
            // Changes another field, so that there is something to save while the face is still
            // wrong. The save has to be refused because of a value the clerk did not touch.
            Digita(item, "edQUANTIDADE", QStringLiteral("2"));
            Grava(item);
            EXPECT_TRUE(item->isVisible());
            // Of the stored OX, O is a face and X is not. Typing O alone clears the message and
            // lets the same screen save.
            Digita(item, "edFACE", QStringLiteral("O"));
            EXPECT_EQ(Mensagem(item, "lblFACE"), QString());
            Grava(item);
            EXPECT_FALSE(item->isVisible()) << Erros(item).toStdString();
        });
        p.Update(901);
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT FACE FROM GUIA_ITEM WHERE ID_GUIA_ITEM = 901")).toString(), QStringLiteral("O"));
}

TEST_F(GuiaItemOdontoTest, OpmLineViewIsRegisteredByItsClassName)
{
    // The view is created from its class name alone, without a presenter, so this covers the
    // registration and the fields on the form but no behaviour.
    std::unique_ptr<QWidget> w = RegistroTelas::Cria(QStringLiteral("TfrmItemGuiaOPMsCRUDView"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Cadastro de Itens de Guia: OPMs"));
    // The fields are looked up by object name, so renaming one on the form fails here with its
    // name printed.
    for (const char *c : {"edID_GUIA_ITEM", "edID_GUIA", "edSEQUENCIA", "edPROCEDIMENTO_CODIGO", "edQUANTIDADE",
                          "edCODIGO_BARRA_OPM", "edVALOR_UNITARIO", "edVALOR_TOTAL"})
        EXPECT_TRUE(w->findChild<QWidget *>(QLatin1String(c))) << c;
    Fotografa(w.get(), QStringLiteral("item-opm"));
}

} // namespace
