// The honorário, resumo, request, annex and line screens: registered by
// class name with their captions, the labels a clerk reads, and the code
// list of the authorisation step.
#include "ui/guides/GuiaTelaFixture.h"

#include "models/udmInternalTipoEtapaAutorizacao.h"
#include "screens/guides/ufrmGuiaSolicitacaoInternacaoCRUDView.h"
#include "ui/uRegistroTelas.h"

#include <QLabel>

namespace {

// A plain TEST, not a TEST_F on GuiaTelaTest, so none of that fixture's rows are inserted: each
// screen has to be built and give its caption without them.
TEST(GuiaTelasInternacao, EveryScreenIsRegisteredByItsClassNameWithItsCaption)
{
    // The class names are plain strings looked up at run time, so the compiler can't notice one
    // that no longer matches; the mismatch shows only when this test runs.
    const struct {
        const char *classe, *titulo;
    } telas[] = {
        {"TfrmGuiaHonorarioCRUDView", "Cadastro de Guias Honorário Individual"},
        {"TfrmGuiaResumoInternacaoCRUDView", "Cadastro de Resumo de Internação"},
        {"TfrmGuiaSPSADT_ACRUDView", "Cadastro de Guias SP/SADT - Solicitação"},
        {"TfrmGuiaSolicitacaoInternacaoCRUDView", "Cadastro de Guias Solicitação de Internação"},
        {"TfrmGuiaSolicitacaoProrrogacaoCRUDView", "Cadastro de Guias Solicitação de Prorrogação"},
        {"TfrmItemGuiaProcedimentoOdontoCRUDView", "Cadastro de Itens de Guia: PROCEDIMENTOS"},
        {"TfrmItemGuiaOPMsCRUDView", "Cadastro de Itens de Guia: OPMs"},
        {"TfrmGuiaDeclaracoesCRUDView", "Declarações da Guia de Internação"},
        {"TfrmCID10FindView", "Consultar CID10"},
        {"TfrmAnexoQuiCRUDView", "Cadastro de Anexo Quimioterapia"},
        {"TfrmAnexoRadCRUDView", "Cadastro de Anexo Radioterapia"},
        {"TfrmAnexoOPMECRUDView", "Cadastro de Anexo OPME"},
        {"TfrmItensAnexoQuimioCRUDView", "Cadastro de Itens de Anexo Quimioterapia"},
        {"TfrmItensAnexoRadioCRUDView", "Cadastro de Itens de Anexo Radioterapia"},
        {"TfrmItensAnexoOPMECRUDView", "Cadastro de Itens de Anexo OPME"},
    };
    for (const auto &t : telas) {
        SCOPED_TRACE(t.classe);
        // The pointer owns the screen and ends with each pass, so one screen is destroyed before
        // the next is created.
        std::unique_ptr<QWidget> w = RegistroTelas::Cria(QString::fromLatin1(t.classe));
        // A null screen ends the whole test here, leaving later rows unchecked, while a wrong
        // caption below is reported and the loop goes on.
        ASSERT_TRUE(w);
        // The captions carry accents and need fromUtf8: read as Latin-1, the two bytes of "ã"
        // would become two characters and the comparison would fail.
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(t.titulo));
    }
}

TEST(GuiaTelasInternacao, LabelsAsTheClerkReadsThem)
{
    // Texts are compared whole, so the leading space of " Procedimentos Realizados" and the
    // missing one in "15- Início" count; a label changed on its screen must be changed here too.
    const struct {
        const char *classe, *label, *texto;
    } rotulos[] = {
        {"TfrmGuiaHonorarioCRUDView", "lblITENS", " Procedimentos Realizados"},
        {"TfrmGuiaHonorarioCRUDView", "lblID_LOCAL_ATEND", "9 - Hospital:"},
        {"TfrmGuiaHonorarioCRUDView", "lblDATAINI_ATENDIMENTO", "15- Início Faturamento:"},
        {"TfrmGuiaSPSADT_ACRUDView", "lblITENS", "24 - Procedimentos Solicitados"},
        {"TfrmGuiaSPSADT_ACRUDView", "lblTIPO_ETAPA_AUTORIZACAO", "Etapa autorização (OP-PS):"},
        {"TfrmGuiaSolicitacaoInternacaoCRUDView", "lblITENS", "34 - Procedimentos Solicitados"},
        {"TfrmGuiaSolicitacaoInternacaoCRUDView", "lblCID_2", "30 - CID 2 (Opcional):"},
        {"TfrmGuiaSolicitacaoProrrogacaoCRUDView", "lblITENS", "20 - Procedimentos ou Itens Assistênciais Solicitados"},
        {"TfrmGuiaSolicitacaoProrrogacaoCRUDView", "lblNRO_GUIA_ORIGEM", "3 - Guia Internação:"},
        {"TfrmGuiaResumoInternacaoCRUDView", "lblCID_3", "CID 3 (Opcional):"},
        {"TfrmAnexoQuiCRUDView", "lblITENS", "32 - Medicanentos e Drogas Solicitadas:"},
        {"TfrmAnexoRadCRUDView", "lblITENSANEXO", "29 - Procedimentos Complementares:"},
        {"TfrmAnexoOPMECRUDView", "lblITENSANEXO", "13 - OPME Solicitadas:"},
        {"TfrmAnexoOPMECRUDView", "lblNUMERO", "2 - Nº Guia no Prestador:"},
        {"TfrmItensAnexoQuimioCRUDView", "lblViaAdm", "38 - Via Admin:"},
        {"TfrmItemGuiaProcedimentoOdontoCRUDView", "lblFACE", "Faces:"},
        {"TfrmGuiaDeclaracoesCRUDView", "lblCID10_OBITO", "Diagnóstico Óbito:"},
    };
    for (const auto &r : rotulos) {
        SCOPED_TRACE(std::string(r.classe) + " " + r.label);
        // Built anew for each row, even when the class repeats, so every label is read as
        // construction leaves it.
        std::unique_ptr<QWidget> w = RegistroTelas::Cria(QString::fromLatin1(r.classe));
        ASSERT_TRUE(w);
        // The search goes through all nested children and matches both object name and type; a
        // renamed label gives null and stops at the assertion below.
        auto *l = w->findChild<QLabel *>(QLatin1String(r.label));
        ASSERT_TRUE(l);
        EXPECT_EQ(l->text(), QString::fromUtf8(r.texto));
    }
}

TEST(GuiaTelasInternacao, AuthorisationStepCodeList)
{
    TdmInternalTipoEtapaAutorizacao etapas;
    etapas.OpenComboBox(false);
    Dataset &d = etapas.DataSet();
    QStringList linhas;
    // Rows are kept in dataset order as "code=description", so the checks below also fix the order
    // of the list.
    for (d.First(); !d.Eof(); d.Next())
        linhas << QStringLiteral("%1=%2").arg(d.FieldByName(QStringLiteral("Codigo")).AsInteger())
                      .arg(d.FieldByName(QStringLiteral("Descricao")).AsString());
    // Must stop the test on another count, because indexes 0 to 2 are read next.
    ASSERT_EQ(linhas.size(), 3);
    // Compared whole: code 0 with an empty description gives exactly "0=".
    EXPECT_EQ(linhas[0], QStringLiteral("0="));
    // Only the ending is checked here and below, so the code itself isn't verified: "1=" or "2="
    // before the same text would both pass.
    EXPECT_TRUE(linhas[1].endsWith(QStringLiteral("Solicitação de autorização prévia"))) << linhas[1].toStdString();
    EXPECT_TRUE(linhas[2].endsWith(QStringLiteral("Solicitação de autorização pelo prestador executante")));
}

} // namespace
