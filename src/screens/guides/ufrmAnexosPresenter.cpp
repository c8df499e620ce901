/*
 * Builds the three annex lists of a request guide on one shared declaration. Each presenter hands
 * its base a grid view and the declaration, whose functions reopen the details, give the guide's
 * key as master and make the annex screen on demand. The lists differ in the screen type, the key
 * column and, for radiotherapy, a last step that sets the TISS version.
 */
#include "screens/guides/ufrmAnexosPresenter.h"

#include "models/udmGUIA.h"
#include "screens/guides/ufrmAnexoCRUDPresenter.h"

namespace {
QString S(const char *t) { return QString::fromUtf8(t); }

QString NumeroDaLinha(const Dataset &Anexos)
{
    // An unopened or empty list gives an empty number, so no field is read without a row.
    return Anexos.Active() && !Anexos.IsEmpty() ? Anexos.FieldByName(S("NUMERO")).AsString() : QString();
}

// Cria makes the annex screen of the guide's key.
template <class P>
TItensDecl Anexos(TdmGUIA &Model, Dataset &Lista, const QString &ChaveLinha, std::function<void(P &)> Prepara = {})
{
    // The functions keep Model and Lista by reference, so both must outlive the presenter. With
    // ChaveLinha "CODIGO", Identifica becomes "CODIGO;NUMERO".
    return {.Detalhe = &Lista,
            .Abre = [&Model](int) { Model.OpenDetails(); },
            .ChaveMestre = [&Model] { return ChaveGuia(Model); },
            .ChaveLinha = ChaveLinha,
            .Identifica = ChaveLinha + S(";NUMERO"),
            .CriaItem = [&Model, &Lista, Prepara]() -> std::unique_ptr<TItemCRUDPresenter> {
                auto p = std::make_unique<P>(ChaveGuia(Model));
                // The annex screen's Update, Delete and Show get only a key and pair it with this
                // number, so it must be set before they run.
                p->SetNumero(NumeroDaLinha(Lista));
                if (Prepara) Prepara(*p);
                return p;
            }};
}
} // namespace

TfrmBaseAnexos::TfrmBaseAnexos(const QString &Name, QWidget *aParent) : TfrmBaseItensGuia(aParent)
{
    setObjectName(Name);
    AddColumn(S("Número"), S("NUMERO"));
    AddColumn(S("Guia"), S("GUIA"));
    AddColumn(S("Beneficiário"), S("BENEFICIARIO"));
    AddColumn(S("Solicitante"), S("PRESTADOR_SOLIC"));
}

TfrmAnexosQuimioPresenter::TfrmAnexosQuimioPresenter(TdmGUIA &Model, Dataset &Lista, QWidget *aParent)
    : TfrmItensPresenter(new TfrmBaseAnexos(S("frmAnexosQuimio"), aParent),
                         Anexos<TfrmAnexoQuiCRUDPresenter>(Model, Lista, S("CODIGO")))
{
}

TfrmAnexosRadioPresenter::TfrmAnexosRadioPresenter(TdmGUIA &Model, Dataset &Lista, QWidget *aParent, bool PassaVersao)
    : TfrmItensPresenter(new TfrmBaseAnexos(S("frmAnexosRadio"), aParent),
                         Anexos<TfrmAnexoRadCRUDPresenter>(Model, Lista, S("CODIGO"),
                                                           [&Model, PassaVersao](TfrmAnexoRadCRUDPresenter &p) {
                                                               // Read each time a screen is made, so it follows the
                                                               // guide's current version. From 330 on the screen
                                                               // carries no items; left at 0, it does.
                                                               if (PassaVersao)
                                                                   p.Versao_Tiss =
                                                                       Model.FieldByName(S("VERSAO_TISS")).AsInteger();
                                                           }))
{
}

// Rows here are keyed by ID_GUIA instead of CODIGO, so Identifica becomes "ID_GUIA;NUMERO".
TfrmAnexosOPMEPresenter::TfrmAnexosOPMEPresenter(TdmGUIA &Model, Dataset &Lista, QWidget *aParent)
    : TfrmItensPresenter(new TfrmBaseAnexos(S("frmAnexosOPME"), aParent),
                         Anexos<TfrmAnexoOPMECRUDPresenter>(Model, Lista, S("ID_GUIA")))
{
}
