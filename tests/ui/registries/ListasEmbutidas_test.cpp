// The lists embedded in the insurer and provider screens take changes only
// while their record does: shown or being deleted, they offer no buttons.
#include "ui/registries/FindersFixture.h"

#include "registries/ui/ufrmOperadoraCRUDView.h"
#include "registries/ui/ufrmOperadoraWebserviceListView.h"
#include "registries/ui/ufrmPrestadorOperadora.h"
#include "registries/ui/ufrmPrestador_ExecutanteCRUDView.h"

namespace {

class ListasEmbutidasTest : public CadastroTelaTest {};

TEST_F(ListasEmbutidasTest, EndpointsAndProviderCodesAreReadOnlyInShowAndDeleteModes)
{
    // Insurer and provider are stored once and serve all three modes: every screen below is closed
    // as rejected, so even the delete round leaves them in place.
    const int operadora = InsereOperadora(QStringLiteral("123456"), QStringLiteral("99999999123456"), QStringLiteral("Saúde"));
    Exec(QStringLiteral("INSERT INTO PRESTADOR_EXECUTANTE (ID_PRESTADOR_EXECUTANTE, NOME, CONSELHO, NUMERO_CONSELHO, "
                        "UF_CONSELHO, CBOS, CPF, CNPJ) VALUES (5, 'Dr. Ana', '6', '123', '35', '225125', '', '')"));
    enum class Modo { Mostra, Altera, Exclui };
    for (const Modo modo : {Modo::Mostra, Modo::Altera, Modo::Exclui}) {
        // A failure is reported with the mode's number: 0 for Mostra, 1 for Altera, 2 for Exclui.
        SCOPED_TRACE(static_cast<int>(modo));
        const bool editavel = modo == Modo::Altera;
        // One check serves both screens, since it looks for embedded lists by type and not by
        // name. It holds editavel by value and is armed again for each modal.
        auto confere = [editavel](QWidget *w) {
            const auto listas = w->findChildren<TfrmTemplateLista *>();
            // Without this, a screen that had lost its lists would pass, because the loop would
            // have nothing to check.
            ASSERT_FALSE(listas.isEmpty());
            for (TfrmTemplateLista *l : listas)
                EXPECT_EQ(l->pnlActions->isVisibleTo(w), editavel) << l->objectName().toStdString();
            // The qualified call bypasses virtual dispatch: an override of done in the screen's
            // class does not run, and the dialog closes as rejected at once.
            static_cast<QDialog *>(w)->QDialog::done(QDialog::Rejected);
        };
        {
            TfrmOperadoraCRUDPresenter p;
            NoProximoModal(confere);
            if (modo == Modo::Mostra) p.Show(operadora);
            else if (modo == Modo::Altera) p.Update(operadora);
            else p.Delete(operadora);
        }
        {
            TfrmPrestador_ExecutanteCRUDPresenter p;
            NoProximoModal(confere);
            if (modo == Modo::Mostra) p.Show(5);
            else if (modo == Modo::Altera) p.Update(5);
            else p.Delete(5);
        }
    }
}

} // namespace
