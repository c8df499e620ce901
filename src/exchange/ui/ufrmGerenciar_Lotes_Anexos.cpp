/*
 * Fills the lot manager's base dialog with annex lots, whose members come from one of four data
 * modules. The TIPO_ANEXO code of the current lot decides which module AbreItens opens and binds
 * to dsItens, and later which screen, message or print is used. The handlers take the current row
 * from dsItens through Anexo, so they need not know which module is behind it.
 */
#include "exchange/ui/ufrmGerenciar_Lotes_Anexos.h"

#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "exchange/AnexoUtilsRavendilo.h"
#include "exchange/uDM_ValidacaoXML_TISS.h"
#include "models/udmAnexoOPME.h"
#include "models/udmAnexoQui.h"
#include "models/udmAnexoRad.h"
#include "models/udmGUIA.h"
#include "models/udmLote.h"
#include "screens/guides/ufrmAnexoCRUDPresenter.h"
#include "screens/guides/ufrmGuiaOdontologicaCRUDView.h"
#include "screens/guides/ufrmGuiaSolicitacaoOdontoCRUDView.h"
#include "ui/uDataSource.h"
#include "ui/uRegistroTelas.h"

static const TRegistroTela<TFrmGerenciar_Lotes_Anexos> registro("TFrmGerenciar_Lotes_Anexos");

TFrmGerenciar_Lotes_Anexos::TFrmGerenciar_Lotes_Anexos(QWidget *parent)
    : TFrmGerenciarLotesBase(QStringLiteral("Gerenciar Lotes XML de Anexos"), QStringLiteral("FrmGerenciar_Lotes_Anexos"),
                             QStringLiteral("dbgAnexos"), QStringLiteral("Anexos"), QStringLiteral("Anexo(s)"), parent),
      FModel_AnexoQUI(std::make_unique<TdmAnexoQui>()), FModel_AnexoRAD(std::make_unique<TdmAnexoRad>()),
      FModel_AnexoOPME(std::make_unique<TdmAnexoOPME>()), FModel_AnexoSID(std::make_unique<TdmGUIA>())
{
    // Comes after the base constructor and the four modules; this window has no header, so the
    // grids fill it.
    Monta();
}

// The four modules are destroyed before the base destructor runs, so dsItens must let go of
// whichever dataset it holds here.
TFrmGerenciar_Lotes_Anexos::~TFrmGerenciar_Lotes_Anexos()
{
    dsItens->disconnect(this);
    dsItens->SetDataSet(nullptr);
}

// The code comes from the lot's row, not from the annex, and is trimmed so that padding does not
// defeat the comparisons. It is empty when no lot is current.
QString TFrmGerenciar_Lotes_Anexos::TipoAnexo() const
{
    if (IdLote() <= 0) return QString();
    return FModel_Lote->DataSet().FieldByName(QStringLiteral("TIPO_ANEXO")).AsString().trimmed();
}

void TFrmGerenciar_Lotes_Anexos::AbreLotes() { FModel_Lote->OpenAllInnerAnexos(); }

QString TFrmGerenciar_Lotes_Anexos::PerguntaExclusao(int IdLote) const
{
    return QStringLiteral("Deseja realmente excluir o Lote (%1)?").arg(IdLote);
}

int TFrmGerenciar_Lotes_Anexos::AbreItens(int IdLote)
{
    // All four sets are reset first, so no annexes of the previous lot stay open when the kind
    // changes.
    FModel_AnexoQUI->DataSet().Close();
    FModel_AnexoRAD->DataSet().Close();
    FModel_AnexoOPME->DataSet().Close();
    // Opened for lot -1 and bound as the fallback: with no lot, or with a kind outside the chain,
    // the grid keeps this set and the count is 0.
    FModel_AnexoSID->OpenAnexoSIByLote(-1);
    dsItens->SetDataSet(&FModel_AnexoSID->DataSet());
    if (IdLote <= 0) return 0;
    const QString tipo = TipoAnexo();
    TdmBaseDataAccess *m = nullptr;
    if (tipo == u"QUI") {
        FModel_AnexoQUI->OpenByLote(IdLote);
        m = FModel_AnexoQUI.get();
    } else if (tipo == u"RAD") {
        FModel_AnexoRAD->OpenByLote(IdLote);
        m = FModel_AnexoRAD.get();
    } else if (tipo == u"OPM") {
        FModel_AnexoOPME->OpenByLote(IdLote);
        m = FModel_AnexoOPME.get();
    } else if (tipo == u"SID") {
        FModel_AnexoSID->OpenAnexoSIByLote(IdLote);
        m = FModel_AnexoSID.get();
    }
    if (!m) return 0;
    // Rebinds to the set just opened. A "RAD" lot with 3 annexes ends with the radiotherapy set in
    // the grid and returns 3.
    dsItens->SetDataSet(&m->DataSet());
    return m->DataSet().RecordCount();
}

// The current annex, whichever module supplies it, or null when nothing is bound, open or listed.
// Callers test for null before reading fields.
Dataset *TFrmGerenciar_Lotes_Anexos::Anexo() const
{
    Dataset *d = dsItens->DataSet();
    return d && d->Active() && !d->IsEmpty() ? d : nullptr;
}

void TFrmGerenciar_Lotes_Anexos::dbgItensDblClick()
{
    Dataset *a = Anexo();
    if (!a) return;
    const int guia = a->FieldByName(QStringLiteral("ID_GUIA")).AsInteger();
    // An annex is addressed by its guide and its own number together; the "SID" branch uses the
    // guide alone.
    const QString numero = a->FieldByName(QStringLiteral("NRO_ANEXO")).AsString();
    const QString tipo = TipoAnexo();
    if (tipo == u"QUI") {
        TfrmAnexoQuiCRUDPresenter(guia).Show(guia, numero);
    } else if (tipo == u"RAD") {
        TfrmAnexoRadCRUDPresenter p(guia);
        // The items of a radiotherapy annex depend on its guide's version.
        SqlQuery q(GetConfig().Conexao());
        q.exec(QStringLiteral("SELECT VERSAO_TISS FROM GUIA WHERE ID_GUIA = ?"), {guia});
        // Set before Show, and 0 when the guide is not found.
        p.Versao_Tiss = q.rowCount() ? q.value(0, 0).toInt() : 0;
        p.Show(guia, numero);
    } else if (tipo == u"OPM") {
        TfrmAnexoOPMECRUDPresenter(guia).Show(guia, numero);
    } else if (tipo == u"SID") {
        // Here the row is a guide, so its type picks the screen: "OD" or "SO"; another type opens
        // nothing.
        const QString tipoGuia = a->FieldByName(QStringLiteral("TIPO_GUIA")).AsString().trimmed();
        if (tipoGuia == u"OD") TfrmGuiaOdontologicaCRUDPresenter().ShowSI(guia);
        else if (tipoGuia == u"SO") TfrmGuiaSolicitacaoOdontoCRUDPresenter().ShowSI(guia);
    }
}

// The annex is written by the annex writer, at the version of its guide, and checked.
void TFrmGerenciar_Lotes_Anexos::ValidarGuiaClick()
{
    Dataset *a = Anexo();
    if (!a) return;
    // The message is built from the annex as it is stored now, not taken from the XML kept with
    // the lot.
    const QString xml = TAnexoPrinter::MensagemDoAnexo(TipoAnexo(), a->FieldByName(QStringLiteral("ID_GUIA")).AsInteger(),
                                                       a->FieldByName(QStringLiteral("NRO_ANEXO")).AsString());
    TDM_ValidacaoXML_TISS validacao;
    validacao.ValidarArquivoTISS(xml);
}

void TFrmGerenciar_Lotes_Anexos::Visualizar1Click()
{
    Dataset *a = Anexo();
    if (!a) return;
    TAnexoPrinter(TipoAnexo()).ImprimirGuia(a->FieldByName(QStringLiteral("ID_GUIA")).AsInteger(),
                                            a->FieldByName(QStringLiteral("NRO_ANEXO")).AsString(), 0);
}
