/*
 * Connects code edits to the find screens and carries the chosen code back. While the program
 * starts, three finders are registered with the base data module, which cannot name the screens
 * itself. A lookup reads the edit through TextoDoEdit, runs its finder and hands the answer to
 * EscreveNoEdit. The insurer lookups open their presenter directly, while the other three go
 * through the base module and so reach the finders registered here.
 */
#include "registries/ui/uFindersCadastro.h"

#include "core/udmBaseDataAccess.h"
#include "platform/Dataset.h"
#include "registries/ui/ufrmCBOSFindView.h"
#include "registries/ui/ufrmMunicipioFindView.h"
#include "registries/ui/ufrmOperadoraFindView.h"
#include "registries/ui/ufrmTipoLogradouroFindView.h"
#include "registries/udmOperadora.h"
#include "ui/uDBControls.h"
#include "ui/uDataSource.h"

#include <QLineEdit>

namespace {
// Installed when the program starts: the screens layer owns the find screens.
[[maybe_unused]] const bool g_finders = [] {
    using K = TdmBaseDataAccess::TFinderKind;
    // The presenter is a temporary: it lives until getCODIGO has returned the text, then its
    // screen goes with it.
    TdmBaseDataAccess::SetFinder(K::fkMunicipio, [](const QString &Texto, const QString &Default) {
        return TfrmTBL_MunicipioFindPresenter(Texto, Default).getCODIGO();
    });
    TdmBaseDataAccess::SetFinder(K::fkTipoLogradouro, [](const QString &Texto, const QString &Default) {
        return TfrmTBL_Tipo_LogradouroFindPresenter(Texto, Default).getCODIGO();
    });
    TdmBaseDataAccess::SetFinder(K::fkCBOS, [](const QString &Texto, const QString &Default) {
        return TfrmTabelaCBOSFindPresenter(Texto, Default).getCODIGO();
    });
    return true;
}();
// The insurer finder starts on ID_OPERADORA; an edit holds the insurer code.
QString IdDoCodigo(const QString &Codigo)
{
    // A blank code needs no query, and an unknown one also gives empty text, so the finder then
    // starts without a key. Spaces around the code are dropped before the search.
    if (Codigo.trimmed().isEmpty()) return QString();
    TdmOperadora dm;
    dm.OpenByCodigo(Codigo.trimmed());
    return dm.DataSet().IsEmpty() ? QString() : dm.FieldByName(QStringLiteral("ID_OPERADORA")).AsString();
}
} // namespace

QString TextoDoEdit(const QObject *Sender)
{
    // A bound edit answers with its field's value, which can differ from text still being typed.
    // The edit's own text is used when there is no link or the link has no field.
    const auto *w = qobject_cast<const QWidget *>(Sender);
    if (TDBFieldLink *link = FieldLinkOf(w))
        if (TField *f = link->Field()) return f->AsString();
    if (const auto *e = qobject_cast<const QLineEdit *>(Sender)) return e->text();
    return QString();
}

void EscreveNoEdit(QObject *Sender, const QString &Texto)
{
    // For a bound edit the text goes to the field, not to the widget. A dataset that is not being
    // edited is first put into edit mode if its source has AutoEdit; without AutoEdit nothing is
    // written. An edit with no field or no dataset is written directly.
    auto *w = qobject_cast<QWidget *>(Sender);
    if (TDBFieldLink *link = FieldLinkOf(w)) {
        TField *f = link->Field();
        TDataSource *source = link->Source();
        Dataset *ds = source ? source->DataSet() : nullptr;
        if (f && ds) {
            // A browsed record is not changed behind the user's back.
            if (!source->Editing()) {
                if (!source->AutoEdit()) return;
                ds->Edit();
            }
            f->SetAsString(Texto);
            return;
        }
    }
    if (auto *e = qobject_cast<QLineEdit *>(Sender)) e->setText(Texto);
}

void ChamaFindOperadora(QObject *Sender, const QString &Default)
{
    // The edit holds a code but the finder starts on a key, so IdDoCodigo translates first. The
    // inner block destroys the finder before the edit is written. An ID_OPERADORA of zero or less
    // counts as no choice and writes Default.
    TCodigoOperadora codigo;
    {
        TfrmOperadoraFindPresenter finder(IdDoCodigo(TextoDoEdit(Sender)), Default);
        finder.getCodigoOperadora(codigo);
    }
    EscreveNoEdit(Sender, codigo.ID_OPERADORA > 0 ? codigo.getCodigoAjustado() : Default);
}

void ChamaFindOperadoraID(QObject *Sender, const QString &Default)
{
    // Here the edit's text is already the key. An id of 7 is written as "7", while -1 writes
    // Default.
    int id = -1;
    {
        TfrmOperadoraFindPresenter finder(TextoDoEdit(Sender), Default);
        id = finder.getID_OPERADORA();
    }
    EscreveNoEdit(Sender, id > 0 ? QString::number(id) : Default);
}

void ChamaFindMunicipio(QObject *Sender, const QString &Default)
{
    EscreveNoEdit(Sender, TdmBaseDataAccess::ChamaFindMunicipio(TextoDoEdit(Sender), Default));
}

void ChamaFindTipoLogradouro(QObject *Sender, const QString &Default)
{
    EscreveNoEdit(Sender, TdmBaseDataAccess::ChamaFindTipoLogradouro(TextoDoEdit(Sender), Default));
}

void ChamaFindCBOS(QObject *Sender, const QString &Default)
{
    EscreveNoEdit(Sender, TdmBaseDataAccess::ChamaFindCBOS(TextoDoEdit(Sender), Default));
}
