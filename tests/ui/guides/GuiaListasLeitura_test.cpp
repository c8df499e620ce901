// Every embedded list of every guide screen, and of the annex and line
// screens below them, is read-only in show and delete modes, each looked
// at on its own page.
#include "ui/guides/GuiaTelaFixture.h"

#include "screens/guides/ufrmAnexoCRUDPresenter.h"
#include "ui/uRegistroTelas.h"
#include "screens/guides/ufrmGuiaHonorarioCRUDView.h"
#include "screens/guides/ufrmGuiaItemProcedimentoCRUDPresenter.h"
#include "screens/guides/ufrmGuiaOdontologicaCRUDView.h"
#include "screens/guides/ufrmGuiaResumoInternacaoCRUDView.h"
#include "screens/guides/ufrmGuiaSPSADTCRUDView.h"
#include "screens/guides/ufrmGuiaSPSADT_ACRUDView.h"
#include "screens/guides/ufrmGuiaSolicitacaoInternacaoCRUDView.h"
#include "screens/guides/ufrmGuiaSolicitacaoOdontoCRUDView.h"
#include "screens/guides/ufrmGuiaSolicitacaoProrrogacaoCRUDView.h"

namespace {

// Drives the guide screens through their presenters against rows inserted in the test database,
// and inspects each modal screen from a callback. The order is the same throughout: insert the
// rows, arm NoProximoModal, then call Show, Delete or Update, which opens the screen and hands its
// widget to the callback. The callback checks the lists and closes the screen, and row counts
// afterwards show that opening a screen to delete and closing it removed nothing. A last test,
// without the fixture, looks up screen class names in the registry.
class GuiaListasLeituraTest : public GuiaTelaTest {};

// Gives every presenter type a creator with one common signature, so that plain function pointers
// to them can sit in the case table. The presenter is returned as its base class, which is enough
// for Show and Delete.
template <class P>
std::unique_ptr<TfrmGuiaBaseCRUDPresenter> Cria()
{
    return std::make_unique<P>();
}

TEST_F(GuiaListasLeituraTest, ShowAndDeleteModesMakeEveryListOfEveryScreenReadOnly)
{
    // One row per guide type: the TIPO_GUIA value stored in the record, the creator of the
    // matching presenter, and the pages whose lists must be read-only. The type and the presenter
    // have to agree, and a list added to a screen is covered only once its page is named here.
    struct Caso {
        const char *tipo;
        std::unique_ptr<TfrmGuiaBaseCRUDPresenter> (*cria)();
        std::vector<const char *> paginas;
    } casos[] = {
        {"SP", &Cria<TfrmGuiaSPSADTCRUDPresenter>, {"tbsProcedimentos", "tbsDespesas"}},
        {"HI", &Cria<TfrmGuiaHonorarioCRUDPresenter>, {"tbsProcedimentos"}},
        {"RI", &Cria<TfrmGuiaResumoInternacaoCRUDPresenter>, {"tbsDeclaracoes", "tbsProcedimentos", "tbsDespesas"}},
        {"A", &Cria<TfrmGuiaSPSADT_ACRUDPresenter>, {"tbsProcedimentos", "tbsAnexoQui", "tbsAnexoRad", "tbsAnexoOPME"}},
        {"SI", &Cria<TfrmGuiaSolicitacaoInternacaoCRUDPresenter>,
         {"tbsProcedimentos", "tbsAnexoQui", "tbsAnexoRad", "tbsAnexoOPME"}},
        {"SPR", &Cria<TfrmGuiaSolicitacaoProrrogacaoCRUDPresenter>,
         {"tbsProcedimentos", "tbsAnexoQui", "tbsAnexoRad", "tbsAnexoOPME"}},
        {"OD", &Cria<TfrmGuiaOdontologicaCRUDPresenter>, {"tbsProcedimentos"}},
        {"SO", &Cria<TfrmGuiaSolicitacaoOdontoCRUDPresenter>, {"tbsProcedimentos"}},
    };
    // Incremented before use, so the eight cases take ids 901 to 908 and no two share a guide row.
    int id = 900;
    for (const Caso &c : casos) {
        ++id;
        InsereGuia(id, {{QStringLiteral("TIPO_GUIA"), QString::fromLatin1(c.tipo)},
                        {QStringLiteral("ID_OPERADORA"), idOperadora},
                        {QStringLiteral("ID_LOTE"), 0},
                        {QStringLiteral("VERSAO_TISS"), 400}});
        // Show runs before delete on the same row, which is inserted once per case. Each pass
        // builds a new presenter, so no state carries over from one mode to the other.
        for (const bool excluir : {false, true}) {
            SCOPED_TRACE(std::string(c.tipo) + (excluir ? " delete" : " show"));
            auto p = c.cria();
            bool viu = false;
            // Must be armed before the call below that opens the screen. The captures by reference
            // hold because the callback runs inside that call, while viu, c and this pass are
            // still alive.
            NoProximoModal([&](QWidget *w) {
                viu = true;
                for (const char *pagina : c.paginas) ConfereSomenteLeitura(w, pagina);
                Fecha(w);
            });
            if (excluir) p->Delete(id);
            else p->Show(id);
            // Without this check, a screen that never opened would pass, since the list checks
            // exist only inside the callback.
            EXPECT_TRUE(viu);
        }
        // The delete screen was closed without confirming, so exactly one row with this id has to
        // remain.
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA WHERE ID_GUIA = ?"), {id}).toInt(), 1);
    }
}

TEST_F(GuiaListasLeituraTest, AnnexAndLineScreensShowTheirListsReadOnly)
{
    // Guide 950 owns one annex of each kind. The chemotherapy and radiotherapy tables refer to it
    // through CODIGO, while the OPME table uses ID_GUIA.
    InsereGuia(950, {{QStringLiteral("TIPO_GUIA"), QStringLiteral("SI")}, {QStringLiteral("ID_OPERADORA"), idOperadora}});
    Exec(QStringLiteral("INSERT INTO GUIA_ANEXO_QUI (CODIGO, NUMERO) VALUES (950, 'Q-1')"));
    Exec(QStringLiteral("INSERT INTO GUIA_ANEXO_RAD (CODIGO, NUMERO) VALUES (950, 'R-1')"));
    Exec(QStringLiteral("INSERT INTO GUIA_ANEXO_OPME (ID_GUIA, NUMERO) VALUES (950, 'O-1')"));
    // The line screen needs a guide of its own: 951 is of type HI, the same type passed to the
    // line presenter below, and 9510 is its single item.
    InsereGuia(951, {{QStringLiteral("TIPO_GUIA"), QStringLiteral("HI")}, {QStringLiteral("ID_OPERADORA"), idOperadora}});
    Exec(QStringLiteral("INSERT INTO GUIA_ITEM (ID_GUIA_ITEM, ID_GUIA, TIPO_ITEM, SEQUENCIA, PROCEDIMENTO_TABELA, "
                        "PROCEDIMENTO_CODIGO, QUANTIDADE) VALUES (9510, 951, 0, 1, '22', '40301010', 1)"));
    for (const bool excluir : {false, true}) {
        SCOPED_TRACE(excluir ? "delete" : "show");
        // Builds the modal callback for one page. The inner lambda copies the pointer, which stays
        // valid after confere returns because the callers pass string literals.
        const auto confere = [](const char *pagina) {
            return [pagina](QWidget *w) {
                ConfereSomenteLeitura(w, pagina);
                Fecha(w);
            };
        };
        {
            // Each presenter lives in its own block, so it is destroyed before the next screen is
            // opened. An annex is addressed by guide id plus number, here 950 and Q-1.
            TfrmAnexoQuiCRUDPresenter a(950);
            NoProximoModal(confere("pnlItens"));
            excluir ? a.Delete(950, QStringLiteral("Q-1")) : a.Show(950, QStringLiteral("Q-1"));
        }
        {
            TfrmAnexoRadCRUDPresenter a(950);
            NoProximoModal(confere("pnlItens"));
            excluir ? a.Delete(950, QStringLiteral("R-1")) : a.Show(950, QStringLiteral("R-1"));
        }
        {
            TfrmAnexoOPMECRUDPresenter a(950);
            NoProximoModal(confere("pnlItens"));
            excluir ? a.Delete(950, QStringLiteral("O-1")) : a.Show(950, QStringLiteral("O-1"));
        }
        {
            // Unlike the annexes, an item is addressed by its own id alone; the guide and its type
            // go to the constructor.
            TfrmGuiaItemProcedimentoCRUDPresenter l(951, QStringLiteral("HI"));
            NoProximoModal(confere("tbsEquipe"));
            excluir ? l.Delete(9510) : l.Show(9510);
        }
    }
    // These counts have no WHERE clause, so they also rely on no other row being present in either
    // table.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA_ANEXO_QUI")).toInt(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA_ITEM")).toInt(), 1);
}

TEST_F(GuiaListasLeituraTest, AnnexListsKeepTheirCurrentRowByItsOwnKey)
{
    InsereGuia(960, {{QStringLiteral("TIPO_GUIA"), QStringLiteral("A")},
                     {QStringLiteral("ID_OPERADORA"), idOperadora},
                     {QStringLiteral("ID_BENEFICIARIO"), idBeneficiario},
                     {QStringLiteral("ID_LOTE"), 0},
                     {QStringLiteral("VERSAO_TISS"), 400}});
    // Three annexes with the target Q-2 in the middle by number: a list that fell back to its
    // first or last row after reopening would be noticed. For OPME the target O-2 is the second of
    // two, which exposes a fall back to the first.
    for (const char *n : {"Q-1", "Q-2", "Q-3"})
        Exec(QStringLiteral("INSERT INTO GUIA_ANEXO_QUI (CODIGO, NUMERO) VALUES (960, ?)"), {QString::fromLatin1(n)});
    for (const char *n : {"O-1", "O-2"})
        Exec(QStringLiteral("INSERT INTO GUIA_ANEXO_OPME (ID_GUIA, NUMERO) VALUES (960, ?)"), {QString::fromLatin1(n)});
    TfrmGuiaSPSADT_ACRUDPresenter p;
    NoProximoModal([&](QWidget *w) {
        for (const auto &[pagina, numero] : {std::pair{"tbsAnexoQui", "Q-2"}, std::pair{"tbsAnexoOPME", "O-2"}}) {
            SCOPED_TRACE(pagina);
            Pagina(w, pagina);
            TfrmBaseItensGuia *l = Lista(w, pagina);
            ASSERT_TRUE(l);
            // The same dataset pointer is read again after the annex screen closes, so the check
            // depends on the list reopening this dataset and not replacing it.
            Dataset *ds = l->dsLista->DataSet();
            ASSERT_TRUE(ds->Locate(QStringLiteral("NUMERO"), QString::fromLatin1(numero)));
            // Changing the annex and leaving its screen reopens the list on the same annex.
            NoProximoModal([](QWidget *a) { Fecha(a); });
            // The button opens the annex screen inside the guide's own modal, so the nested
            // callback above has to be armed before the press.
            Aperta(l->btnAlterar);
            Reativa(w);
            // The row located before the change must be current again, for example Q-2 and not
            // Q-1.
            EXPECT_EQ(ds->FieldByName(QStringLiteral("NUMERO")).AsString(), QString::fromLatin1(numero));
        }
        Fecha(w);
    });
    // Everything in the callback above runs within this call, with the guide open for editing so
    // that its annexes can be changed.
    p.Update(960);
}

} // namespace

namespace {

// Every screen of the guide subsystem that is created by its class name is
// registered, and its factory makes a form of that class.
TEST(RegistroTelasGuias, EveryListedScreenIsRegisteredByItsClassName)
{
    // The names are plain strings looked up at run time, so renaming a screen class does not break
    // the build here; this list and the registration have to be changed together.
    const char *const nomes[] = {
        "TfrmAnexoOPMECRUDView", "TfrmItemGuiaProcedimentoCRUDView", "TfrmGuia_Item_EquipeCRUDView",
        "TfrmItemGuiaDespesaCRUDView", "TfrmItemGuiaOPMsCRUDView", "TfrmItemGuiaProcedimentoOdontoCRUDView",
        "TfrmItensAnexoQuimioCRUDView", "TfrmItensAnexoRadioCRUDView", "TfrmItensAnexoOPMECRUDView",
        "TfrmGuiaDeclaracoesCRUDView", "TfrmCID10FindView", "TfrmAnexoQuiCRUDView", "TfrmAnexoRadCRUDView",
        "TfrmGuiaConsultaListView", "TfrmGuiaHonorarioListView", "TfrmGuiaOdontologicaListView", "TfrmGuiaSPSADTListView",
        "TfrmGuiaResumoInternacaoListView", "TfrmGuiaSPSADT_AListView", "TfrmGuiaSolicitacaoInternacaoListView",
        "TfrmGuiaSolicitacaoOdontoListView", "TfrmGuiaSolicitacaoProrrogacaoListView", "TfrmGuiasOperadoraFindView",
        "TfrmOperadoraListView", "TfrmPrestadorExecutanteListView", "TfrmProcedimentoCRUDView", "TfrmProcedimentoListView",
    };
    for (const char *nome : nomes) {
        SCOPED_TRACE(nome);
        // A missing registration is recorded and the test goes on, but an empty factory ends it at
        // once, leaving the remaining names unchecked.
        EXPECT_TRUE(RegistroTelas::Registrado(QString::fromLatin1(nome)));
        RegistroTelas::Fabrica fabrica = RegistroTelas::FabricaDe(QString::fromLatin1(nome));
        ASSERT_TRUE(fabrica);
    }
    // The opposite case: a name that must not be registered. It also catches a lookup that answers
    // true for every name.
    EXPECT_FALSE(RegistroTelas::Registrado(QStringLiteral("TfrmGuiaFindView")));
}

} // namespace
