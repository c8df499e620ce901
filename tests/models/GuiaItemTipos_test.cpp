/*
 * Runs the item modules of a guide (procedure, expense, OPM and dental) and the item's team module
 * against the database. A test creates a guide with guia(), then either appends an item through
 * novo() and reads its starting values and checks, or stores a row with item() and opens it by
 * key. The Check methods return their message as text, and an empty string means the field is
 * accepted, so whole strings are compared. What was posted is read back with scalar(), straight
 * from the table, and not from the dataset that wrote it.
 */
#include "GuiaFixture.h"

#include "models/udmGUIA_ITEM.h"
#include "models/udmGuia_Item_Equipe.h"
#include "platform/Errors.h"

#include <functional>
#include <memory>

namespace {

class GuiaItemTiposTest : public GuiaTest {
protected:
    // Leaves dm on a new item that is not yet posted. The guide's id and type are given to the
    // module before the open and the append, so they are in place for whatever runs on the new
    // record. Key -1 finds no row, so the set holds just the appended one. The caller decides
    // between Post and Cancel.
    void novo(TdmGUIA_ITEM &dm, int idGuia, const QString &tipoGuia)
    {
        dm.SetID_GUIA(idGuia);
        dm.SetTipo_Guia(tipoGuia);
        dm.OpenByPrimaryKey(-1);
        dm.DataSet().Append();
        dm.FieldByName(QStringLiteral("ID_GUIA")).SetAsInteger(idGuia);
    }
    // Draws the key from the generator first and inserts with it, so the id can be returned
    // without a second search. Two calls give two different keys.
    int profissional(const QString &nome)
    {
        const int id = scalar(QStringLiteral("SELECT GEN_ID(GEN_PRESTADOR_EXECUTANTE_ID, 1) FROM RDB$DATABASE")).toInt();
        exec(QStringLiteral("INSERT INTO PRESTADOR_EXECUTANTE (ID_PRESTADOR_EXECUTANTE, NOME) VALUES (?, ?)"), {id, nome});
        return id;
    }
};

// Two passes over the same table of cases. The first posts one item of each kind and looks at the
// codes it was born with; the second depends on those saved rows, because it opens the guide's
// list through each kind and expects its own rows alone.
TEST_F(GuiaItemTiposTest, CadaTipoDeItemNasceComSeusCodigosEListaSoOsSeus)
{
    guia(1, QStringLiteral("SP"));
    // cria makes a new module on each call, so no state passes from one kind to the next. OPM is
    // the one kind that starts with a TIPO_DESPESA other than 0, and dental the one that starts
    // with AUTORIZADO filled.
    const struct {
        const char *nome;
        std::function<std::unique_ptr<TdmGUIA_ITEM>()> cria;
        int tipoItem;
        int despesa;
        const char *autorizado;
    } casos[] = {
        {"procedure", [] { return std::make_unique<TdmGuiaItemProcedimento>(); }, 0, 0, ""},
        {"expense", [] { return std::make_unique<TdmGuiaItemDespesas>(); }, 1, 0, ""},
        {"OPM", [] { return std::make_unique<TdmGuiaItemOPMs>(); }, 2, 10, ""},
        {"dental", [] { return std::make_unique<TdmGuiaItemProcedimentoOdonto>(); }, 0, 0, "N"},
    };
    for (const auto &c : casos) {
        auto dm = c.cria();
        novo(*dm, 1, QStringLiteral("SP"));
        EXPECT_EQ(dm->FieldByName(QStringLiteral("TIPO_ITEM")).AsInteger(), c.tipoItem) << c.nome;
        EXPECT_EQ(dm->FieldByName(QStringLiteral("TIPO_DESPESA")).AsInteger(), c.despesa) << c.nome;
        EXPECT_EQ(dm->FieldByName(QStringLiteral("AUTORIZADO")).AsString(), QLatin1String(c.autorizado)) << c.nome;
        dm->DataSet().Post();
    }
    // The guide now has items of TIPO_ITEM 0, 1, 2 and 0, so the procedure and dental lists show 2
    // rows each, the expense and OPM lists 1 each.
    for (const auto &c : casos) {
        auto dm = c.cria();
        dm->OpenByGuia(1);
        const int esperados = c.tipoItem == 0 ? 2 : 1;   // the procedure kinds share TIPO_ITEM 0
        EXPECT_EQ(dm->DataSet().RecordCount(), esperados) << c.nome;
        // The right count could still hide a row of another kind, so the kind is checked row by
        // row too.
        for (dm->DataSet().First(); !dm->DataSet().Eof(); dm->DataSet().Next())
            EXPECT_EQ(dm->FieldByName(QStringLiteral("TIPO_ITEM")).AsInteger(), c.tipoItem) << c.nome;
    }
}

// After an item is opened by key, each lookup list of its module must hold just the row whose
// Codigo is the value stored in the item.
TEST_F(GuiaItemTiposTest, ListasDoTipoFicamNosCodigosDoItemAberto)
{
    guia(1, QStringLiteral("SP"));
    // One row carries the codes for the three modules, so the same id can be opened by each of
    // them. The 5 passed here comes back as the expense type.
    const int id = item(1, 1, QStringLiteral("22"), 5, QStringLiteral("0"),
                        {{QStringLiteral("VIA_ACESSO"), QStringLiteral("2")}, {QStringLiteral("TECNICA_UTILIZADA"), QStringLiteral("3")},
                         {QStringLiteral("CENTRO_CONSUMO"), 1}, {QStringLiteral("DENTE"), QStringLiteral("12")},
                         {QStringLiteral("REGIAO"), QStringLiteral("AI")}});
    auto codigo = [](Dataset &lista) {
        return lista.RecordCount() == 1 ? lista.FieldByName(QStringLiteral("Codigo")).AsString() : QStringLiteral("<none>");
    };
    TdmGuiaItemProcedimento procedimento;
    TdmGuiaItemDespesas despesa;
    TdmGuiaItemProcedimentoOdonto odonto;
    // lista is a reference, read after abre has run, so it shows the list as the latest open left
    // it. The modules are declared before the table because these references must stay valid
    // through the loop.
    const struct {
        const char *nome;
        std::function<void(int)> abre;
        Dataset &lista;
        const char *esperado;
    } casos[] = {
        {"route", [&](int k) { procedimento.OpenByPrimaryKey(k); }, procedimento.DatasetInternalViaAcesso(), "2"},
        {"technique", [&](int k) { procedimento.OpenByPrimaryKey(k); }, procedimento.DatasetInternalTecnicaUtilizada(), "3"},
        {"expense type", [&](int k) { despesa.OpenByPrimaryKey(k); }, despesa.DatasetInternalTipoDespesa(), "5"},
        {"cost centre", [&](int k) { despesa.OpenByPrimaryKey(k); }, despesa.DatasetInternalCentroConsumo(), "1"},
        {"tooth", [&](int k) { odonto.OpenByPrimaryKey(k); }, odonto.DatasetInternalDente(), "12"},
        {"region", [&](int k) { odonto.OpenByPrimaryKey(k); }, odonto.DatasetInternalRegiao(), "AI"},
    };
    for (const auto &c : casos) {
        c.abre(id);
        EXPECT_EQ(codigo(c.lista), QLatin1String(c.esperado)) << c.nome;
    }
    // The empty set of an insert shows no expense type or cost centre (code -1).
    despesa.OpenByPrimaryKey(-1);
    EXPECT_TRUE(despesa.DatasetInternalTipoDespesa().IsEmpty());
    EXPECT_TRUE(despesa.DatasetInternalCentroConsumo().IsEmpty());
}

// The dental item's quantity is the message's qtdProc: a whole number of two digits.
TEST_F(GuiaItemTiposTest, QuantidadeOdontologicaInteiraAte99)
{
    guia(1, QStringLiteral("OD"));
    TdmGuiaItemProcedimentoOdonto odonto;
    novo(odonto, 1, QStringLiteral("OD"));
    // The same message covers a value that is too large, negative or not whole.
    const QString recusa = QStringLiteral("Quantidade inválida: um número inteiro de 0 a 99");
    // The cases sit on both edges of the range: 0 and 99 pass, -1 and 100 do not, and 1,5 is
    // refused for its fraction.
    const struct {
        const char *texto;
        bool aceita;
    } casos[] = {{"0", true}, {"1", true}, {"99", true}, {"100", false}, {"1,5", false}, {"-1", false}};
    for (const auto &c : casos) {
        // SetText passes the value as text, which is why the fraction is written with a decimal
        // comma. The record stays in insert and each case overwrites the field.
        odonto.FieldByName(QStringLiteral("QUANTIDADE")).SetText(QString::fromLatin1(c.texto));
        EXPECT_EQ(odonto.CheckQUANTIDADE(), c.aceita ? QString() : recusa) << c.texto;
    }
    odonto.DataSet().Cancel();
}

// The guide row is SP in each case, so it is the type handed to novo() that changes the answer: SP
// asks for the date, HI for the date and the degree of participation, CS and OD for neither.
TEST_F(GuiaItemTiposTest, DataEGrauDependemDoTipoDaGuia)
{
    guia(1, QStringLiteral("SP"));
    const struct {
        const char *tipoGuia;
        const char *data;
        const char *grau;
    } casos[] = {
        {"SP", "Data Execução é obrigatório", ""},
        {"HI", "Data Execução é obrigatório", "Grau de Participação é obrigatório"},
        {"CS", "", ""},
        {"OD", "", ""},
    };
    for (const auto &c : casos) {
        TdmGuiaItemProcedimento dm;
        novo(dm, 1, QLatin1String(c.tipoGuia));
        EXPECT_EQ(dm.CheckDATA(), QString::fromUtf8(c.data)) << c.tipoGuia;
        EXPECT_EQ(dm.CheckGRAU_PARTICIPACAO(), QString::fromUtf8(c.grau)) << c.tipoGuia;
        // CheckModel joins the messages without a separator, date first. For HI that gives "Data
        // Execução é obrigatórioGrau de Participação é obrigatório".
        EXPECT_EQ(dm.CheckModel(), QString::fromUtf8(c.data) + QString::fromUtf8(c.grau)) << c.tipoGuia;
        dm.FieldByName(QStringLiteral("DATA")).SetAsDate(QDate(2024, 1, 2));
        dm.FieldByName(QStringLiteral("GRAU_PARTICIPACAO")).SetAsString(QStringLiteral("00"));
        EXPECT_EQ(dm.CheckModel(), QString()) << c.tipoGuia;
        dm.DataSet().Cancel();
    }
    TdmGuiaItemProcedimentoOdonto odonto;
    novo(odonto, 1, QStringLiteral("OD"));
    // The dental module words the date message differently and leaves the date out of CheckModel,
    // which stays empty while CheckDATA complains.
    EXPECT_EQ(odonto.CheckDATA(), QStringLiteral("Data de Realização é obrigatório"));
    EXPECT_EQ(odonto.CheckModel(), QString());
    // The zero date counts as not filled.
    odonto.FieldByName(QStringLiteral("DATA")).SetAsDate(QDate(1899, 12, 30));
    EXPECT_EQ(odonto.CheckDATA(), QStringLiteral("Data de Realização é obrigatório"));
}

TEST_F(GuiaItemTiposTest, DespesaChecagensEItemVinculadoAoProprio)
{
    guia(1, QStringLiteral("SP"));
    item(1, 1);
    item(1, 2);
    TdmGuiaItemDespesas dm;
    novo(dm, 1, QStringLiteral("SP"));
    // Positions 1 and 2 are stored, so the new item is offered 3.
    EXPECT_EQ(dm.FieldByName(QStringLiteral("SEQUENCIA")).AsInteger(), 3);
    EXPECT_EQ(dm.CheckModel(), QStringLiteral("Data Execução é obrigatórioCódigo da Despesa é obrigatório"));
    // The unit of measure is reported by its own check; its message is not part of the CheckModel
    // text above.
    EXPECT_EQ(dm.CheckUNIDADE_MEDIDA(), QStringLiteral("Unidade Medida é obrigatório"));
    EXPECT_EQ(dm.FieldByName(QStringLiteral("ITEM_VINCULADO")).AsInteger(), 3);   // set by CheckITEM_VINCULADO

    // Another screen saves an item first: the expense, linked to itself, follows its own new position.
    item(1, 3);
    // Position 3, offered at the append, now belongs to the other item, so the post stores this
    // one as 4. The link was 3 and has to become 4 as well, or it would point at the other
    // screen's item.
    dm.DataSet().Post();
    EXPECT_EQ(scalar(QStringLiteral("SELECT ITEM_VINCULADO FROM GUIA_ITEM WHERE ID_GUIA = 1 AND SEQUENCIA = 4")).toInt(), 4);

    // A link to another item is kept as typed.
    novo(dm, 1, QStringLiteral("SP"));
    // Positions 1 to 4 are taken, so this expense is saved as 5. Its link is already filled with
    // 1, and neither the check nor the post may replace it.
    dm.FieldByName(QStringLiteral("ITEM_VINCULADO")).SetAsInteger(1);
    dm.CheckITEM_VINCULADO();
    dm.DataSet().Post();
    EXPECT_EQ(scalar(QStringLiteral("SELECT ITEM_VINCULADO FROM GUIA_ITEM WHERE ID_GUIA = 1 AND SEQUENCIA = 5")).toInt(), 1);
}

// The letters are checked when the field is set, so the exception comes from SetAsString and not
// from the post.
TEST_F(GuiaItemTiposTest, FaceDoDenteAceitaSoAsLetrasDasFaces)
{
    guia(1, QStringLiteral("OD"));
    const int id = item(1, 1);
    TdmGuiaItemProcedimentoOdonto dm;
    dm.OpenByPrimaryKey(id);
    dm.DataSet().Edit();
    TField &face = dm.FieldByName(QStringLiteral("FACE"));
    EXPECT_THROW(face.SetAsString(QStringLiteral("X")), EVelmorante);
    // One wrong letter refuses the whole value, even next to O, which is accepted in OV below.
    EXPECT_THROW(face.SetAsString(QStringLiteral("OX")), EVelmorante);
    // The refused writes leave the record in edit, so a valid value can still be set and posted.
    face.SetAsString(QStringLiteral("OV"));
    dm.DataSet().Post();
    EXPECT_EQ(scalar(QStringLiteral("SELECT FACE FROM GUIA_ITEM WHERE ID_GUIA_ITEM = ?"), {id}).toString(), QStringLiteral("OV"));
}

// Positions are kept as text, so 00 and 01 hold their leading zero on the way to the table and
// back.
TEST_F(GuiaItemTiposTest, EquipeDoItemComPosicaoEmTexto)
{
    guia(1, QStringLiteral("HI"));
    const int id = item(1, 1);
    const int ana = profissional(QStringLiteral("Ana"));
    const int bia = profissional(QStringLiteral("Bia"));

    TdmGuiaItemProcedimento procedimento;
    procedimento.OpenByPrimaryKey(id);
    EXPECT_TRUE(procedimento.DatasetGuia_Item_Equipe().IsEmpty());

    TdmGuia_Item_Equipe equipe;
    // One position is in the list of positions and the other is not: 00 gets a description later,
    // while 99 passes CheckModel and is saved without one.
    for (const auto &[prof, posicao] : {std::pair{ana, QStringLiteral("00")}, std::pair{bia, QStringLiteral("99")}}) {
        equipe.OpenByPrimaryKey(id, -1);
        equipe.DataSet().Append();
        equipe.FieldByName(QStringLiteral("ID_GUIA_ITEM")).SetAsInteger(id);
        equipe.FieldByName(QStringLiteral("ID_PROFISSIONAL")).SetAsInteger(prof);
        equipe.FieldByName(QStringLiteral("POSICAO")).SetAsString(posicao);
        EXPECT_EQ(equipe.CheckModel(), QString());
        equipe.DataSet().Post();
    }
    equipe.OpenByGuia_Item(id);
    ASSERT_EQ(equipe.DataSet().RecordCount(), 2);
    // The steps from here rely on the order of the list: Ana first, then Bia after Next().
    EXPECT_EQ(equipe.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("Ana"));
    EXPECT_EQ(equipe.FieldByName(QStringLiteral("DESC_POSICAO")).AsString(), QStringLiteral("00 - Cirurgião"));
    equipe.DataSet().Next();
    EXPECT_EQ(equipe.FieldByName(QStringLiteral("DESC_POSICAO")).AsString(), QString());   // not a position of the list

    // A member edited in the list is written by its key only.
    equipe.DataSet().Edit();
    equipe.FieldByName(QStringLiteral("POSICAO")).SetAsString(QStringLiteral("01"));
    equipe.DataSet().Post();
    EXPECT_EQ(scalar(QStringLiteral("SELECT POSICAO FROM GUIA_ITEM_EQUIPE WHERE ID_PROFISSIONAL = ?"), {bia}).toString(),
              QStringLiteral("01"));
    // Ana belongs to the same item, so an update keyed by the item alone would have changed her
    // position too.
    EXPECT_EQ(scalar(QStringLiteral("SELECT POSICAO FROM GUIA_ITEM_EQUIPE WHERE ID_PROFISSIONAL = ?"), {ana}).toString(),
              QStringLiteral("00"));

    // Opened again so that the team list, empty at the start, shows the two members saved since.
    procedimento.OpenByPrimaryKey(id);
    EXPECT_EQ(procedimento.DatasetGuia_Item_Equipe().RecordCount(), 2);

    equipe.OpenByPrimaryKey(id, -1);
    equipe.DataSet().Append();
    // Bia's key was the last one drawn, so a key 100 higher has no professional yet.
    equipe.FieldByName(QStringLiteral("ID_PROFISSIONAL")).SetAsInteger(bia + 100);
    EXPECT_EQ(equipe.CheckID_PROFISSIONAL(), QStringLiteral("Prestador não Cadastrado"));
    equipe.DataSet().Cancel();
}

} // namespace
