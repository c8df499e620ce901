/*
 * Checks how an operadora is found, validated, listed and saved, together with its logo file. Rows
 * are prepared either by inserir, which writes plain SQL and so can store values the checks would
 * refuse, or through the dataset's Insert, Edit and Post when the class's own behaviour is under
 * test. The checks return their message, empty when the value is accepted, and the check of the
 * register goes with a field that ends up in its stored form. The logo follows the row: a chosen
 * or removed picture stays pending until Post and is dropped by Cancel.
 */
#include "RegistryFixture.h"

#include "platform/Shell.h"
#include "registries/udmOperadora.h"
#include "registries/udmOperadoraWebservice.h"

#include <QDir>
#include <QFile>

namespace {

class OperadoraTest : public RegistryTest {
protected:
    // Goes round the class on purpose, which allows a 7-digit CNPJ or a repeated register. The one
    // name fills both NOME_FANTASIA and RAZAO_SOCIAL, and the id comes from the database.
    int inserir(const QString &registro, const QString &cnpj, const QString &nome, const QString &ativo = QStringLiteral("S"))
    {
        SqlQuery q(GetConfig().Conexao());
        q.exec(QStringLiteral("INSERT INTO OPERADORA (ID_OPERADORA, REGISTRO_ANS, CNPJ, NOME_FANTASIA, RAZAO_SOCIAL, ATIVO) "
                              "VALUES (0, ?, ?, ?, ?, ?) RETURNING ID_OPERADORA"),
               {registro, cnpj, nome, nome, ativo});
        return q.value(0, 0).toInt();
    }
    TdmOperadora dm;
};

} // namespace

TEST_F(OperadoraTest, OpenByCodigo)
{
    // Rows already in the database with these codes could be found instead of the ones inserted
    // below.
    exec(QStringLiteral("DELETE FROM OPERADORA WHERE REGISTRO_ANS IN ('005711', '000000') OR CNPJ = '1234567'"));
    const int cnpjCurto = inserir(QStringLiteral("999901"), QStringLiteral("1234567"), QStringLiteral("Curto"));
    const int bradesco = inserir(QStringLiteral("005711"), QStringLiteral("92693118000160"), QStringLiteral("Bradesco"));
    const int semRegistro1 = inserir(QStringLiteral("000000"), QStringLiteral("11222333000181"), QStringLiteral("Sem ANS 1"));
    inserir(QStringLiteral("000000"), QStringLiteral("12345678000195"), QStringLiteral("Sem ANS 2"));

    // Up to six digits are read as a register and padded, so "5711" finds 005711; the seven digits
    // of "1234567" find the CNPJ. "0" becomes 000000, which two rows share, and the one inserted
    // first is expected. Letters or an empty code leave the dataset empty.
    struct Caso {
        const char *codigo;
        int esperado;   // 0: nothing found
    } casos[] = {{"1234567", cnpjCurto}, {"5711", bradesco}, {"005711", bradesco}, {"ABC", 0},
                 {"0", semRegistro1}, {"000000", semRegistro1}, {"", 0}};
    for (const Caso &c : casos) {
        dm.OpenByCodigo(QString::fromLatin1(c.codigo));
        if (c.esperado == 0) {
            EXPECT_TRUE(dm.DataSet().IsEmpty()) << c.codigo;
            continue;
        }
        ASSERT_FALSE(dm.DataSet().IsEmpty()) << c.codigo;
        EXPECT_EQ(dm.FieldByName(QStringLiteral("ID_OPERADORA")).AsInteger(), c.esperado) << c.codigo;
        // Finding the operadora also opens the list of its web services.
        EXPECT_TRUE(dm.DatasetWebservices().Active());
    }
}

TEST_F(OperadoraTest, CodigoAjustado)
{
    // With a register the code is that number padded to six digits; with 0 it falls back to the
    // CNPJ. The extra parentheses are needed because braces do not protect commas from the macro.
    EXPECT_EQ((TCodigoOperadora{7, 5711, QStringLiteral("92693118000160")}.getCodigoAjustado()), QStringLiteral("005711"));
    EXPECT_EQ((TCodigoOperadora{7, 0, QStringLiteral("92693118000160")}.getCodigoAjustado()), QStringLiteral("92693118000160"));
}

TEST_F(OperadoraTest, ChecksAndTheirMessages)
{
    dm.OpenByPrimaryKey(-1);
    dm.DataSet().Insert();
    // A new record starts as active without anyone setting the field.
    EXPECT_EQ(dm.FieldByName(QStringLiteral("ATIVO")).AsString(), QStringLiteral("S"));
    // Length is tested before the check digits: the second text has 13 digits. Fourteen zeros
    // would satisfy the arithmetic, so they need a refusal of their own. For 123456780001 the
    // weighted sums are 222 and 237, with remainders 2 and 6 by 11, which give the digits 9 and 5:
    // 95 passes and 00 does not.
    struct Caso {
        const char *cnpj;
        const char *mensagem;
    } casos[] = {{"", "CNPJ não pode ser vazio."},
                 {"1234567800019", "CNPJ deve ter 14 dígitos. (Apenas números)"},
                 {"00000000000000", "CNPJ inválido."},
                 {"12345678000100", "CNPJ inválido."},
                 {"12345678000195", ""}};
    for (const Caso &c : casos) {
        dm.FieldByName(QStringLiteral("CNPJ")).SetAsString(QString::fromUtf8(c.cnpj));
        EXPECT_EQ(dm.CheckCNPJ(), QString::fromUtf8(c.mensagem)) << c.cnpj;
    }
    // Punctuation is refused by the field itself, at the assignment. The last valid CNPJ stays in
    // place, which is why CheckRecord below has no complaint about it.
    EXPECT_THROW(dm.FieldByName(QStringLiteral("CNPJ")).SetAsString(QStringLiteral("12.345.678")), EVelmorante);
    EXPECT_EQ(dm.CheckRecord(), QStringLiteral("O Nome de Fantasia é obrigatórioA Razão Social é obrigatória"));
    // A name made of blanks counts as empty.
    dm.FieldByName(QStringLiteral("NOME_FANTASIA")).SetAsString(QStringLiteral("  "));
    dm.FieldByName(QStringLiteral("RAZAO_SOCIAL")).SetAsString(QStringLiteral("Razão"));
    EXPECT_EQ(dm.CheckRecord(), QStringLiteral("O Nome de Fantasia é obrigatório"));
    dm.FieldByName(QStringLiteral("NOME_FANTASIA")).SetAsString(QStringLiteral("Nome"));
    EXPECT_EQ(dm.CheckRecord(), QString());
    // The mask exists only in the displayed text; the field keeps the bare digits.
    EXPECT_EQ(dm.FieldByName(QStringLiteral("CNPJ")).DisplayText(), QStringLiteral("12.345.678/0001-95"));
    dm.FieldByName(QStringLiteral("REGISTRO_ANS")).SetAsString(QStringLiteral("999902"));
    dm.DataSet().Post();
    // After Post the field carries the id given by the database.
    const int id = dm.FieldByName(QStringLiteral("ID_OPERADORA")).AsInteger();
    EXPECT_GT(id, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT NOME_FANTASIA FROM OPERADORA WHERE ID_OPERADORA = ?"), {id}).toString(),
              QStringLiteral("Nome"));
}

// Every lookup reads the register as six digits: what the field keeps is
// that form, or nothing is kept.
TEST_F(OperadoraTest, RegisterIsKeptAsSixDigits)
{
    const QString kRecusa = QStringLiteral("O Registro ANS tem 6 dígitos (apenas números; vazio ou 0 quando a operadora não tem)");
    dm.OpenByPrimaryKey(-1);
    dm.DataSet().Insert();
    // Padding applies up to six digits. "0005711" has seven and is refused although its leading
    // zeros add nothing to the number.
    struct Caso {
        const char *digitado;
        const char *guardado;   // nullptr: refused, the typing kept as it is
    } casos[] = {{"5711", "005711"}, {"0", "000000"},     {"", "000000"},      {"42", "000042"},
                 {"005711", "005711"}, {"999902", "999902"}, {"1234567", nullptr}, {"0005711", nullptr}};
    for (const Caso &c : casos) {
        dm.FieldByName(QStringLiteral("REGISTRO_ANS")).SetAsString(QString::fromLatin1(c.digitado));
        // The check comes before the reading below because the padded form is only expected once
        // it has run.
        EXPECT_EQ(dm.CheckRegistroANS(), c.guardado ? QString() : kRecusa) << c.digitado;
        EXPECT_EQ(dm.FieldByName(QStringLiteral("REGISTRO_ANS")).AsString(),
                  QString::fromLatin1(c.guardado ? c.guardado : c.digitado))
            << c.digitado;
    }
    // The loop ended on a refused value, so a good one is typed before saving.
    dm.FieldByName(QStringLiteral("REGISTRO_ANS")).SetAsString(QStringLiteral("5711"));
    dm.FieldByName(QStringLiteral("CNPJ")).SetAsString(QStringLiteral("12345678000195"));
    dm.FieldByName(QStringLiteral("NOME_FANTASIA")).SetAsString(QStringLiteral("Seis"));
    dm.FieldByName(QStringLiteral("RAZAO_SOCIAL")).SetAsString(QStringLiteral("Seis"));
    ASSERT_EQ(dm.CheckRecord(), QString());
    dm.DataSet().Post();
    const int id = dm.FieldByName(QStringLiteral("ID_OPERADORA")).AsInteger();
    EXPECT_EQ(scalar(QStringLiteral("SELECT REGISTRO_ANS FROM OPERADORA WHERE ID_OPERADORA = ?"), {id}).toString(),
              QStringLiteral("005711"));

    // A register stored before by another road is shown as it is and refused.
    exec(QStringLiteral("UPDATE OPERADORA SET REGISTRO_ANS = 'AB12' WHERE ID_OPERADORA = ?"), {id});
    // AB12 is short enough to be padded but is not a number; the check must leave it visible as
    // stored.
    dm.OpenByPrimaryKey(id);
    dm.DataSet().Edit();
    EXPECT_EQ(dm.CheckRegistroANS(), kRecusa);
    EXPECT_EQ(dm.FieldByName(QStringLiteral("REGISTRO_ANS")).AsString(), QStringLiteral("AB12"));
    // Only the start is compared, since CheckRecord may append the messages of other fields.
    EXPECT_EQ(dm.CheckRecord().left(kRecusa.size()), kRecusa);
    dm.DataSet().Cancel();
}

TEST_F(OperadoraTest, CnpjEditTextHasFourteenDigits)
{
    // Twelve digits are stored; the text for editing gets two zeros in front, without the mask
    // that DisplayText adds.
    const int id = inserir(QStringLiteral("999903"), QStringLiteral("345678000195"), QStringLiteral("X"));
    dm.OpenByPrimaryKey(id);
    EXPECT_EQ(dm.FieldByName(QStringLiteral("CNPJ")).Text(), QStringLiteral("00345678000195"));
}

TEST_F(OperadoraTest, ComboLists)
{
    const int ativa = inserir(QStringLiteral("999904"), QStringLiteral("12345678000195"), QStringLiteral("Ativa"));
    const int inativa = inserir(QStringLiteral("999905"), QStringLiteral("11222333000181"), QStringLiteral("Inativa"), QStringLiteral("N"));
    const int semLote = inserir(QStringLiteral("999906"), QStringLiteral("11222333000181"), QStringLiteral("Guia sem lote"));

    // No guide exists yet, so the extra row for all operadoras stands alone. It has id 0, and its
    // name keeps a leading space that REG_NOME does not show.
    dm.OpenComboBox(true, TTipoSelectOperadoras::slEmGuiasNaoEnviadas);
    ASSERT_EQ(dm.DataSet().RecordCount(), 1);
    EXPECT_EQ(dm.FieldByName(QStringLiteral("NOME_FANTASIA")).AsString(), QStringLiteral(" TODAS"));
    EXPECT_EQ(dm.FieldByName(QStringLiteral("REG_NOME")).AsString(), QStringLiteral("0 - TODAS"));
    EXPECT_EQ(dm.FieldByName(QStringLiteral("ID_OPERADORA")).AsInteger(), 0);

    // The three guides cover the ways to be in a batch or not: 901 is in batch 900, 902 has a null
    // batch and 903 has batch 0. Null and 0 both count as not sent.
    exec(QStringLiteral("INSERT INTO LOTE (ID_LOTE, ID_OPERADORA) VALUES (900, ?)"), {ativa});
    exec(QStringLiteral("INSERT INTO GUIA (ID_GUIA, ID_OPERADORA, ID_LOTE) VALUES (901, ?, 900)"), {ativa});
    exec(QStringLiteral("INSERT INTO GUIA (ID_GUIA, ID_OPERADORA, ID_LOTE) VALUES (902, ?, NULL)"), {semLote});
    exec(QStringLiteral("INSERT INTO GUIA (ID_GUIA, ID_OPERADORA, ID_LOTE) VALUES (903, ?, 0)"), {inativa});

    // Sorted so that the order of the query does not matter; the expected lists are written in the
    // order of insertion, with growing ids.
    auto ids = [this]() {
        QList<int> r;
        for (dm.DataSet().First(); !dm.DataSet().Eof(); dm.DataSet().Next())
            r << dm.FieldByName(QStringLiteral("ID_OPERADORA")).AsInteger();
        std::sort(r.begin(), r.end());
        return r;
    };
    dm.OpenComboBox(false, TTipoSelectOperadoras::slEmGuiasNaoEnviadas);
    // The inactive operadora is listed too, because here its guides decide and not ATIVO.
    EXPECT_EQ(ids(), (QList<int>{inativa, semLote}));
    dm.OpenComboBox(false, TTipoSelectOperadoras::slEmGuias);
    EXPECT_EQ(ids(), (QList<int>{ativa, inativa, semLote}));
    dm.OpenComboBox(false, TTipoSelectOperadoras::slEmLote);
    EXPECT_EQ(ids(), (QList<int>{ativa}));
    // ids() has walked to the end of the dataset, and its only row is still the one being read.
    EXPECT_EQ(dm.FieldByName(QStringLiteral("REG_NOME")).AsString(), QStringLiteral("999904 - Ativa"));
    EXPECT_TRUE(dm.FieldByName(QStringLiteral("REG_NOME")).ReadOnly());

    dm.OpenComboBox(true, TTipoSelectOperadoras::slTodos);
    dm.DataSet().First();
    EXPECT_EQ(dm.FieldByName(QStringLiteral("NOME_FANTASIA")).AsString(), QStringLiteral(" TODAS"));
    EXPECT_TRUE(dm.DataSet().Locate(QStringLiteral("ID_OPERADORA"), inativa));
    // False leaves inactive operadoras out, true brings them in.
    dm.OpenAll(false);
    EXPECT_FALSE(dm.DataSet().Locate(QStringLiteral("ID_OPERADORA"), inativa));
    dm.OpenAll(true);
    EXPECT_TRUE(dm.DataSet().Locate(QStringLiteral("ID_OPERADORA"), inativa));
}

TEST_F(OperadoraTest, LogoNamedOnlyByTheRegisterAndWrittenOnSave)
{
    EXPECT_EQ(TdmOperadora::ArquivoLogomarca(QStringLiteral("000000")),
              QDir(Shell::programFolder()).filePath(QStringLiteral("logomarcas/000000.png")));
    // Only exactly six digits make a file name. "12/456" has six characters, but the slash would
    // turn it into another folder, so the answer is an empty path.
    for (const char *mau : {"../../x", "12345", "1234567", "12/456", ""})
        EXPECT_TRUE(TdmOperadora::ArquivoLogomarca(QString::fromLatin1(mau)).isEmpty()) << mau;

    const QString png = folder.path() + QStringLiteral("/escolhida.png");
    {
        QFile f(png);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The hexadecimal escape ends at the P, which is no hexadecimal digit, so nine bytes are
        // written. Saving copies them as they are.
        f.write("\x89PNG fake");
    }
    const int id = inserir(QStringLiteral("999907"), QStringLiteral("12345678000195"), QStringLiteral("Logo"));
    dm.OpenByPrimaryKey(id);
    const QString destino = dm.ArquivoLogomarca();
    // The logo's folder lies under the program's and not in the test's folder, so a file left
    // there would spoil the checks of existence.
    QFile::remove(destino);
    dm.DataSet().Edit();
    dm.SetLogomarcaPendente(png);
    // Choosing a picture copies nothing yet, and Cancel below forgets the choice.
    EXPECT_FALSE(QFile::exists(destino));
    dm.DataSet().Cancel();
    EXPECT_FALSE(dm.LogomarcaPendente());

    dm.DataSet().Edit();
    dm.SetLogomarcaPendente(png);
    dm.DataSet().Post();
    EXPECT_TRUE(QFile::exists(destino));

    // A new picture that cannot be read any more when the row is saved:
    // the old logo stays whole and the user is told.
    const QString sumida = folder.path() + QStringLiteral("/sumida.png");
    // The picture exists when it is chosen and is gone before Post, so the failure can only show
    // up while saving.
    QFile::copy(png, sumida);
    dm.DataSet().Edit();
    dm.SetLogomarcaPendente(sumida);
    QFile::remove(sumida);
    sink->texts.clear();
    dm.DataSet().Post();
    ASSERT_EQ(sink->texts.size(), 1);
    EXPECT_TRUE(sink->texts.first().startsWith(QStringLiteral("Não foi possível ler a logomarca ") + QDir::toNativeSeparators(sumida)))
        << sink->texts.first().toStdString();
    {
        QFile f(destino);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The same nine bytes are still there: the old file must not be emptied before the new one
        // has been read.
        EXPECT_EQ(f.readAll(), QByteArray("\x89PNG fake"));
    }

    dm.DataSet().Edit();
    dm.ExcluirLogomarcaPendente();
    // Removal waits for Post just as a new picture does.
    EXPECT_TRUE(QFile::exists(destino));
    dm.DataSet().Post();
    EXPECT_FALSE(QFile::exists(destino));
}
