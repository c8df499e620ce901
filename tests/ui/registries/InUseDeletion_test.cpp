// An insurer or a beneficiary that other rows still name is not deleted:
// the user is told what names it.
#include "FindersFixture.h"

#include "registries/ui/ufrmBeneficiarioCRUDView.h"
#include "registries/ui/ufrmOperadoraCRUDView.h"

#include <QPushButton>

namespace {
using InUseDeletionTest = CadastroTelaTest;

// Queues the F8 answer for the screen that the presenter's Delete is about to open. Delete runs
// that screen modally and returns only once it closes, so this call has to come first; armed
// afterwards, the key press would come too late for the dialog it is meant for.
void ConfirmaExclusao()
{
    CadastroTelaTest::NoProximoModal([](QWidget *w) { QTest::keyClick(CadastroTelaTest::Foco(w), Qt::Key_F8); });
}
} // namespace

TEST_F(InUseDeletionTest, InsurerNamedByGuidesEndpointsOrBeneficiariesIsKeptAndTheUserToldWhy)
{
    const int id = InsereOperadora(QStringLiteral("999871"), QStringLiteral("11222333000181"), QStringLiteral("Em Uso"));
    Exec(QStringLiteral("INSERT INTO OPERADORA_WEBSERVICE (ID_OPERADORA, SERVICO, ENDERECO) VALUES (?, 'Lote Guias', 'x')"), {id});
    Exec(QStringLiteral("INSERT INTO BENEFICIARIO (ID_BENEFICIARIO, ID_OPERADORA, NOME) VALUES (9871, ?, 'Ana')"), {id});
    // This one guide names both the insurer and beneficiary 9871, so it blocks both deletions
    // tried below.
    Exec(QStringLiteral("INSERT INTO GUIA (ID_GUIA, TIPO_GUIA, ID_OPERADORA, ID_BENEFICIARIO) VALUES (9871, 'CS', ?, 9871)"), {id});
    {
        TfrmOperadoraCRUDPresenter p;
        ConfirmaExclusao();
        p.Delete(id);
    }
    // SELECT 1 gives a valid value when the row exists and an invalid one when no row comes back,
    // so isValid() is the test for existence.
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT 1 FROM OPERADORA WHERE ID_OPERADORA = ?"), {id}).isValid());
    EXPECT_TRUE(notes->Texts().contains(
        QStringLiteral("Operadora utilizada em guias, web services e beneficiários, não pode ser excluída")))
        << notes->Texts().join(u'|').toStdString();

    // Emptied so that the texts checked or printed next come from the beneficiary's deletion
    // alone.
    notes->Clear();
    {
        TfrmBeneficiarioCRUDPresenter p;
        ConfirmaExclusao();
        p.Delete(9871);
    }
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT 1 FROM BENEFICIARIO WHERE ID_BENEFICIARIO = 9871")).isValid());
    EXPECT_TRUE(notes->Texts().contains(QStringLiteral("Beneficiário utilizado em guias, não pode ser excluído")))
        << notes->Texts().join(u'|').toStdString();

    // Once nothing names them they go.
    Exec(QStringLiteral("DELETE FROM GUIA WHERE ID_GUIA = 9871"));
    {
        // The insurer and its endpoint are still stored here. The beneficiary names the insurer
        // and not the other way round, so removing the guide was enough.
        TfrmBeneficiarioCRUDPresenter p;
        ConfirmaExclusao();
        p.Delete(9871);
    }
    EXPECT_FALSE(Scalar(QStringLiteral("SELECT 1 FROM BENEFICIARIO WHERE ID_BENEFICIARIO = 9871")).isValid());
}
