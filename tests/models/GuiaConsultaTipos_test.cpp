// What the consulta, SP/SADT, SP/SADT request and honorário modules share:
// the type and number of a new guide, a refused save, checks on no row.

#include "TiposFixture.h"

#include "models/udmGuiaConsulta.h"
#include "models/udmGuiaHonorario.h"
#include "models/udmGuiaSPSADT.h"
#include "models/udmGuiaSPSADT_A.h"
#include "models/uRegrasGuia.h"
#include "registries/udmPrestador_Executante.h"

#include <functional>
#include <memory>

namespace {

// One guide module under test. The tests loop over these and reach each module through the base
// class.
struct Tipo {
    const char *codigo;
    std::function<std::unique_ptr<TdmGUIA>()> cria;
    // The type's own check of TIPO_GUIA (hidden from the base on purpose).
    std::function<QString(TdmGUIA &)> checkTipo;
};

template <class M>
Tipo tipo(const char *codigo)
{
    // The cast holds only for a module made by the same entry's cria, so checkTipo must never be
    // given a module of another type.
    return {codigo, [] { return std::unique_ptr<TdmGUIA>(new M); },
            [](TdmGUIA &dm) { return static_cast<M &>(dm).CheckTIPO_GUIA(); }};
}

const std::vector<Tipo> &tipos()
{
    static const std::vector<Tipo> t{tipo<TdmGuiaConsulta>("CS"), tipo<TdmGuiaSPSADT>("SP"), tipo<TdmGuiaSPSADT_A>("A"),
                                     tipo<TdmGuiaHonorario>("HI")};
    return t;
}

} // namespace

class GuiaConsultaTiposTest : public TiposTest {};

// Each type numbers its guides on its own: all four are stored for one insurer, and still each
// gets number 1.
TEST_F(GuiaConsultaTiposTest, GuiaNovaDoTipoRecebeONumeroDaSuaSerie)
{
    const int op = operadora(QStringLiteral("000410"));
    for (const Tipo &t : tipos()) {
        SCOPED_TRACE(t.codigo);
        auto dm = t.cria();
        // No guide has key -1, so the module is open but empty and the appended row is the only
        // one.
        dm->OpenByPrimaryKey(-1);
        dm->DataSet().Append();
        // The type is already filled in by Append, before the test sets any field.
        EXPECT_EQ(dm->FieldByName(QStringLiteral("TIPO_GUIA")).AsString(), QLatin1String(t.codigo));
        EXPECT_EQ(t.checkTipo(*dm), QString());
        dm->FieldByName(QStringLiteral("ID_OPERADORA")).SetAsInteger(op);
        // The number is left empty so that Post has to supply it: the type's code and eight
        // digits, such as "CS00000001".
        dm->FieldByName(QStringLiteral("NRO_GUIA_PRESTADOR")).SetAsString(QString());
        dm->DataSet().Post();
        const int id = dm->NewId();
        EXPECT_EQ(scalar(QStringLiteral("SELECT TIPO_GUIA FROM GUIA WHERE ID_GUIA = ?"), {id}).toString(), QLatin1String(t.codigo));
        EXPECT_EQ(scalar(QStringLiteral("SELECT NRO_GUIA_PRESTADOR FROM GUIA WHERE ID_GUIA = ?"), {id}).toString(),
                  QLatin1String(t.codigo) + QStringLiteral("00000001"));
        // Nothing may be left pending after a successful Post.
        EXPECT_EQ(dm->DataSet().ChangeCount(), 0);
    }
}

TEST_F(GuiaConsultaTiposTest, GravacaoRecusadaLevantaOTextoDoServidorEFicaPendente)
{
    // Occupies key 57, which the new guides below will run into.
    guia(57, QStringLiteral("CS"));
    for (const Tipo &t : tipos()) {
        SCOPED_TRACE(t.codigo);
        // Set back for each type, so the next key drawn is 57 every time and the insert always
        // collides.
        gerador("GEN_GUIA_ID", 56);
        auto dm = t.cria();
        dm->OpenByPrimaryKey(-1);
        dm->DataSet().Append();
        try {
            dm->DataSet().Post();
            // Records the failure without leaving the loop, so the checks below still run.
            ADD_FAILURE() << "the duplicate key was accepted";
        } catch (const EDatabaseError &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("PRIMARY or UNIQUE KEY"), Qt::CaseInsensitive))
                << e.message().toStdString();
        }
        // The refused row stays in the dataset as one pending change with its fields intact, so
        // the entry is not lost.
        EXPECT_EQ(dm->DataSet().ChangeCount(), 1);
        EXPECT_EQ(dm->FieldByName(QStringLiteral("TIPO_GUIA")).AsString(), QLatin1String(t.codigo));
    }
    // The stored guide keeps its type, no items were written, and no message went to the sink: the
    // exception alone carries the error.
    EXPECT_EQ(scalar(QStringLiteral("SELECT TIPO_GUIA FROM GUIA WHERE ID_GUIA = 57")).toString(), QStringLiteral("CS"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA_ITEM")).toInt(), 0);
    EXPECT_TRUE(sink->texts.isEmpty()) << sink->texts.join(u'|').toStdString();
}

// A module that is closed or has no row must answer its checks with a message and not with an
// exception.
TEST_F(GuiaConsultaTiposTest, ChecagensSemLinhaNaoLevantam)
{
    for (const Tipo &t : tipos()) {
        SCOPED_TRACE(t.codigo);
        auto dm = t.cria();
        // Closed, then open on no row.
        EXPECT_NO_THROW(dm->CheckModel());
        EXPECT_FALSE(t.checkTipo(*dm).isEmpty());
        dm->OpenByPrimaryKey(-1);
        EXPECT_NO_THROW(dm->CheckModel());
        EXPECT_FALSE(t.checkTipo(*dm).isEmpty());
    }
    TdmGuiaConsulta cs;
    // With nothing to read every rule fails, and the texts are joined in the order of the checks.
    // The marker stands directly before each message it applies to, here Acidente, Data do
    // Atendimento and Tipo Consulta; the other three have none.
    EXPECT_EQ(cs.CheckModel(),
              QStringLiteral("Esta guia deveria ser de consultaPRESTADOR inválido%WTWARNING%Acidente é obrigatório"
                             "%WTWARNING%Data do Atendimento é obrigatórioProcedimento inválido"
                             "%WTWARNING%Tipo Consulta é obrigatório"));
}

TEST_F(GuiaConsultaTiposTest, PrestadorOpcionalEChaveDosLookups)
{
    const int prof = prestador(10, QStringLiteral("Dra. Ana"));
    TdmGuiaConsulta dm;
    TdmPrestador_Executante lookup;
    const QString campo = QStringLiteral("ID_PROFISSIONAL_EXEC");
    // No row: the lookups go to key -1, and the rules read nothing.
    EXPECT_FALSE(RegrasGuia::TemLinha(dm));
    EXPECT_EQ(RegrasGuia::Chave(dm, campo), -1);
    EXPECT_EQ(RegrasGuia::PrestadorOpcional(lookup, dm, campo, QStringLiteral("x")), QString());
    dm.OpenByPrimaryKey(-1);
    EXPECT_EQ(RegrasGuia::Chave(dm, campo), -1);
    // An appended row counts as a row before it is posted.
    dm.DataSet().Append();
    EXPECT_TRUE(RegrasGuia::TemLinha(dm));

    // Zero and null both mean that no provider was chosen, which passes as optional and fails as
    // required. A key that is filled in must exist in either case, so 4711 fails both.
    const struct {
        QVariant valor;
        const char *opcional;
        const char *obrigatorio;
        int linhas;   // rows of the lookup afterwards
    } casos[] = {{0, "", "x", 0}, {QVariant(), "", "x", 0}, {prof, "", "", 1}, {4711, "x", "x", 0}};
    for (const auto &c : casos) {
        dm.FieldByName(campo).SetValue(c.valor);
        EXPECT_EQ(RegrasGuia::PrestadorOpcional(lookup, dm, campo, QStringLiteral("x")), QLatin1String(c.opcional))
            << c.valor.toString().toStdString();
        // The check leaves the lookup on the provider it searched for. After the found one gives 1
        // row, 4711 must bring it back to 0, so no earlier provider stays behind.
        EXPECT_EQ(lookup.DataSet().RecordCount(), c.linhas);
        EXPECT_EQ(RegrasGuia::Prestador(lookup, dm, campo, QStringLiteral("x")), QLatin1String(c.obrigatorio))
            << c.valor.toString().toStdString();
    }
}
