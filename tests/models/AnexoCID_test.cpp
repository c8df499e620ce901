// The diagnosis fields of the chemotherapy and radiotherapy annexes.

#include "AnexoFixture.h"

#include "models/udmAnexoQui.h"
#include "models/udmAnexoRad.h"

namespace {

// Types diagnosis codes into the four CID fields of an annex model and compares both the message
// the check returns and the text left in the field. The record is inserted but not posted, so
// nothing here reaches the annex tables. The template takes the chemotherapy or the radiotherapy
// model, which must therefore share these field and method names; the test runs it on both and
// then looks at the lookup dataset of the first.
template <class A>
void CasosCID(A &dm, int guia)
{
    dm.OpenByPrimaryKey(-1, QStringLiteral("-1"));
    dm.DataSet().Insert();
    dm.FieldByName(QStringLiteral("CODIGO")).SetAsInteger(guia);
    using Check = QString (A::*)();
    const struct {
        const char *campo;
        Check check;
        const char *mensagem;
    } campos[] = {{"DIAG_CID1", &A::CheckCID1ByCodigo, "CID Principal inválido"},
                  {"DIAG_CID2", &A::CheckCID2ByCodigo, "CID 2 inválido"},
                  {"DIAG_CID3", &A::CheckCID3ByCodigo, "CID 3 inválido"},
                  {"DIAG_CID4", &A::CheckCID4ByCodigo, "CID 4 inválido"}};
    const struct {
        const char *digitado;
        const char *guardado;   // the field afterwards
        bool valido;
    } casos[] = {{"A000", "A000", true}, {"a000", "A000", true}, {"C50", "C50", true},
                 {"Z999X", "Z999X", false}, {"", "", true}};
    for (const auto &c : campos)
        for (const auto &k : casos) {
            TField &f = dm.FieldByName(QLatin1String(c.campo));
            f.SetAsString(QString::fromUtf8(k.digitado));
            EXPECT_EQ((dm.*c.check)(), k.valido ? QString() : QString::fromUtf8(c.mensagem)) << c.campo << " " << k.digitado;
            // The check also writes: "a000" must read "A000" afterwards, while the refused "Z999X"
            // stays exactly as typed.
            EXPECT_EQ(f.AsString(), QString::fromUtf8(k.guardado)) << c.campo << " " << k.digitado;
        }
}

} // namespace

TEST_F(AnexoTest, CidFoundTakesTheStoredCodeNotFoundKeepsTheTextEmptyIsValid)
{
    {
        SCOPED_TRACE("chemotherapy");
        TdmAnexoQui qui;
        CasosCID(qui, guia);
        // The lookup beside the field shows the code just checked.
        qui.FieldByName(QStringLiteral("DIAG_CID1")).SetAsString(QStringLiteral("A000"));
        // Called for its effect on the lookup; the field had to be filled again because the last
        // case above left DIAG_CID1 empty.
        qui.CheckCID1ByCodigo();
        ASSERT_EQ(qui.DatasetCID1().RecordCount(), 1);
        EXPECT_FALSE(qui.DatasetCID1().FieldByName(QStringLiteral("DESCRICAO")).AsString().isEmpty());
    }
    {
        SCOPED_TRACE("radiotherapy");
        TdmAnexoRad rad;
        CasosCID(rad, guia);
    }
}
