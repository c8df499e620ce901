/*
 * Opens the TUSS term tables and the tooth colour table through their data modules and compares
 * the rows with the expected contents of a new database. The modules share one pattern: Open loads
 * the list, OpenByPrimaryKey reloads the same dataset with the row of one key, and a key that
 * matches nothing leaves it empty but ready for Append. What a module writes is read back with
 * separate SQL, so the check doesn't rely on the dataset's own copy.
 */
#include "registries/RegistryFixture.h"

#include "models/udmCor_Estado_Dente.h"
#include "models/udmTabelaTUSS.h"

#include <QRegularExpression>
#include <functional>
#include <memory>

namespace {
class TussTest : public RegistryTest {};

// Lists the open rows as "code=term" in dataset order, so a comparison also checks the sorting. It
// leaves the dataset at its end.
QStringList Termos(Dataset &d)
{
    QStringList out;
    for (d.First(); !d.Eof(); d.Next())
        out << d.FieldByName(QStringLiteral("CODIGO")).AsString() + u'=' + d.FieldByName(QStringLiteral("TERMO")).AsString();
    return out;
}
} // namespace

TEST_F(TussTest, TermTablesOpenWholeAndByCode)
{
    // The terms are compared to the letter, including the trailing space in "Domiciliar ".
    struct Caso {
        std::function<std::unique_ptr<TdmTabelaTUSS>()> cria;
        const char *tabela;
        QStringList termos;
    } casos[] = {
        {[] { return std::make_unique<TdmCoberturaEspecial>(); }, "TUSS_COBERTURA_ESPECIAL",
         {"0=Não se Aplica", "1=Gestante", "2=Pré-operatório", "3=Pós-operatório"}},
        {[] { return std::make_unique<TdmRegimeAtendimento>(); }, "TUSS_REGIME_ATENDIMENTO",
         {"1=Ambulatorial", "2=Domiciliar ", "3=Internação", "4=Pronto-socorro", "5=TELESSAÚDE"}},
        {[] { return std::make_unique<TdmSaudeOcupacional>(); }, "TUSS_SAUDE_OCUPACIONAL",
         {"0=Não se Aplica", "1=Admissional", "2=Demissional", "3=Periódico", "4=Retorno ao trabalho",
          "5=Mudança de função", "6=Promoção à saúde"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tabela);
        auto dm = c.cria();
        EXPECT_EQ(dm->getNomeTabela(), QString::fromLatin1(c.tabela));
        dm->Open();
        EXPECT_EQ(Termos(dm->DataSet()), c.termos);
        dm->OpenByPrimaryKey(1);
        ASSERT_EQ(dm->DataSet().RecordCount(), 1);
        // The anchored pattern keeps just the entry whose code is exactly 1, such as
        // "1=Admissional", as the expected result of the open by key.
        EXPECT_EQ(Termos(dm->DataSet()), c.termos.filter(QRegularExpression(QStringLiteral("^1="))));
        dm->OpenByPrimaryKey(99);
        EXPECT_TRUE(dm->DataSet().IsEmpty());
    }
}

TEST_F(TussTest, UnsetValidityDatesStayNull)
{
    TdmCoberturaEspecial dm;
    // No row has key -1, so this gives an empty dataset with its fields in place for the new
    // record.
    dm.OpenByPrimaryKey(-1);
    dm.DataSet().Append();
    dm.FieldByName(QStringLiteral("CODIGO")).SetAsInteger(42);
    dm.FieldByName(QStringLiteral("TERMO")).SetAsString(QStringLiteral("Teste"));
    dm.DataSet().Post();
    SqlQuery q(GetConfig().Conexao());
    q.exec(QStringLiteral("SELECT TERMO, DATAINI_VIGENCIA, DATAFIM_VIGENCIA, DATAFIM_IMPLANTACAO "
                          "FROM TUSS_COBERTURA_ESPECIAL WHERE CODIGO = 42"));
    ASSERT_EQ(q.rowCount(), 1);
    EXPECT_EQ(q.value(0, 0).toString(), QStringLiteral("Teste"));
    // Columns 1 to 3 are the three dates. A null comes back as an invalid QVariant; a default date
    // written by the module would be valid and fail here.
    for (int col = 1; col <= 3; ++col) EXPECT_FALSE(q.value(0, col).isValid()) << col;
}

TEST_F(TussTest, ToothColoursStoredAndReadBackWithoutTheUnderscoreRow)
{
    // Added beside the standard rows so that there is a '_' row for the module to leave out.
    exec(QStringLiteral("INSERT INTO COR_ESTADO_DENTE (CODIGO, COR) VALUES ('_', 123)"));
    TdmCor_Estado_Dente dm;
    dm.Open();
    QStringList codigos;
    Dataset &d = dm.DataSet();
    for (d.First(); !d.Eof(); d.Next()) codigos << d.FieldByName(QStringLiteral("CODIGO")).AsString();
    EXPECT_EQ(codigos, (QStringList{"A", "C", "E", "H", "R"}));

    ASSERT_TRUE(d.Locate(QStringLiteral("CODIGO"), QStringLiteral("H")));
    d.Edit();
    d.FieldByName(QStringLiteral("COR")).SetAsInteger(0x123456);
    d.Post();
    // d refers to the module's own dataset, so after this call it shows the single reloaded row,
    // and the colour checked below comes from the database.
    dm.OpenByPrimaryKey(QStringLiteral("H"));
    ASSERT_EQ(d.RecordCount(), 1);
    EXPECT_EQ(d.FieldByName(QStringLiteral("COR")).AsInteger(), 0x123456);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COR FROM COR_ESTADO_DENTE WHERE CODIGO = '_'")).toInt(), 123)
        << "the hidden row is left alone";
    dm.OpenByPrimaryKey(QStringLiteral("X"));
    EXPECT_TRUE(d.IsEmpty());
}
