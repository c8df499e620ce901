// The full check of each new guide screen reports in the screen's own
// order; the labels of the guide's lists come last and count only there.
#include "ui/guides/GuiaInternacaoFixture.h"

#include "models/udmGUIA.h"
#include "screens/guides/ufrmGuiaResumoInternacaoCRUDView.h"
#include "screens/guides/ufrmGuiaSPSADT_ACRUDView.h"
#include "screens/guides/ufrmGuiaSolicitacaoInternacaoCRUDView.h"
#include "screens/guides/ufrmGuiaSolicitacaoProrrogacaoCRUDView.h"

namespace {

// Checks that the full check of four guide screens reports its labels in a fixed order.
// OrdemDoCheckCompleto opens a new guide, makes one change, tries to save and collects the labels
// that reported. MesmaOrdem then compares that sequence with the expected one, ignoring labels
// that appear on one side only, and asks for a minimum number of matches.
class GuiaOrdemChecksTest : public GuiaInternacaoTest {
protected:
    // F5 on an untouched new guide (one change made without leaving the
    // first field): the labels in the order the full check reported them.
    template <class P>
    QStringList OrdemDoCheckCompleto()
    {
        P p;
        QStringList ordem;
        NoProximoModal([&](QWidget *w) {
            p.Model().FieldByName(QStringLiteral("OBSERVACAO")).SetAsString(QStringLiteral("x"));
            // The reply is queued before Grava so that a notice raised by the refused save finds
            // its answer waiting.
            notes->Answer(NotifyButton::Ok);
            Grava(w);
            // The dialog must still be open: the save was refused, and its errors can now be read.
            EXPECT_TRUE(w->isVisible());
            // A label that reports twice keeps its first place, so A, B, A is recorded as A, B.
            for (const QString &l : OrdemDosErros(w))
                if (!ordem.contains(l)) ordem << l;
            Fecha(w);
        });
        p.InsertNew();
        return ordem;
    }
    // The labels of Esperada that reported, in the order they reported, are Esperada's order.
    static void MesmaOrdem(const QStringList &Ordem, const QStringList &Esperada, int Minimo)
    {
        // With Ordem X, B, A and Esperada A, B, C, vistas becomes B, A and esperadas A, B, so the
        // comparison fails. X and C drop out and play no part.
        QStringList vistas;
        for (const QString &l : Ordem)
            if (Esperada.contains(l)) vistas << l;
        QStringList esperadas;
        for (const QString &l : Esperada)
            if (vistas.contains(l)) esperadas << l;
        EXPECT_EQ(vistas.join(u','), esperadas.join(u',')) << Ordem.join(u',').toStdString();
        // Two empty lists would compare as equal, so the minimum keeps a check that reported
        // nothing from passing.
        EXPECT_GE(vistas.size(), Minimo) << Ordem.join(u',').toStdString();
    }
};

QStringList L(std::initializer_list<const char *> nomes)
{
    QStringList r;
    for (const char *n : nomes) r << QString::fromLatin1(n);
    return r;
}

TEST_F(GuiaOrdemChecksTest, EachRequestAndTheResumoReportInTheirOrder)
{
    // Six of the ten labels listed must report; the others may stay quiet.
    MesmaOrdem(OrdemDoCheckCompleto<TfrmGuiaSPSADT_ACRUDPresenter>(),
               L({"lblOPE_CODIGO", "lblTIPO_ETAPA_AUTORIZACAO", "lblNRO_GUIA_PRESTADOR", "lblID_Beneficiario",
                  "lblID_CONTRATADO_EXEC", "lblID_PROFISSIONAL_SOLIC", "lblID_CONTRATADO_SOLIC", "lblDATA_SOLICITACAO",
                  "lblCARATER_ATENDIMENTO", "lblITENS"}),
               6);
    MesmaOrdem(OrdemDoCheckCompleto<TfrmGuiaSolicitacaoInternacaoCRUDPresenter>(),
               L({"lblOPE_CODIGO", "lblTIPO_ETAPA_AUTORIZACAO", "lblNRO_GUIA_PRESTADOR", "lblID_Beneficiario",
                  "lblID_LOCAL_ATEND", "lblID_PROFISSIONAL_SOLIC", "lblID_CONTRATADO_SOLIC", "lblDATA_SOLICITACAO",
                  "lblTIPO_INTERNACAO", "lblDATA_PROVAVEL_INTERNACAO", "lblREGIME_INTERNACAO", "lblACIDENTE",
                  "lblCARATER_ATENDIMENTO", "lblITENS"}),
               9);
    MesmaOrdem(OrdemDoCheckCompleto<TfrmGuiaSolicitacaoProrrogacaoCRUDPresenter>(),
               L({"lblOPE_CODIGO", "lblNRO_GUIA_PRESTADOR", "lblID_Beneficiario", "lblID_PROFISSIONAL_SOLIC",
                  "lblID_CONTRATADO_SOLIC", "lblACOMODACAO", "lblITENS"}),
               5);
    // The order belongs to the screen: the executing contractor comes second here but fifth in the
    // first list, and this list has no lblITENS.
    MesmaOrdem(OrdemDoCheckCompleto<TfrmGuiaResumoInternacaoCRUDPresenter>(),
               L({"lblOPE_CODIGO", "lblID_CONTRATADO_EXEC", "lblNRO_GUIA_PRESTADOR", "lblID_Beneficiario",
                  "lblNRO_GUIA_ORIGEM", "lblDATA_AUTORIZACAO", "lblSENHA_AUTORIZACAO", "lblCARATER_ATENDIMENTO",
                  "lblTIPO_FATURAMENTO", "lblDATAINI_ATENDIMENTO", "lblDATAFIM_ATENDIMENTO", "lblTIPO_INTERNACAO",
                  "lblREGIME_INTERNACAO", "lblACIDENTE", "lblTIPO_SAIDA"}),
               8);
}

} // namespace
