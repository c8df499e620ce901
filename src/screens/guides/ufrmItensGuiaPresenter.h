#pragma once
// The lists of a guide's details (procedures, expenses, team members)
// embedded in a page of the host screen: their buttons open the item
// screen of one operation and the list is reopened on the master's key
// afterwards. The host hooks BeforeInsertNewItem to store its own record
// before the first row is added.

#include "registries/ui/ufrmBaseItensGuia.h"

#include <functional>
#include <memory>

class TdmGUIA;
class TdmGuiaSPSADT;

using TBeforeInsertNewItem = std::function<void()>;
using TAfterInsertNewItem = std::function<void()>;

// The key of the guide's current record; 0 while it has none.
int ChaveGuia(const TdmGUIA &Guia);

// The edit screen of one detail row, one operation per instance.
class TItemCRUDPresenter {
public:
    virtual ~TItemCRUDPresenter() = default;
    virtual void InsertNew() = 0;
    virtual void Update(int Chave) = 0;
    virtual void Delete(int Chave) = 0;
    virtual void Show(int Chave) = 0;
};

// What a list presenter is made of: the detail dataset, the master key
// that opens it, the key of a chosen row and the item screen.
struct TItensDecl {
    Dataset *Detalhe = nullptr;
    std::function<void(int Chave)> Abre;          // opens the detail of a master key
    std::function<int()> ChaveMestre;             // the master's current key
    QString ChaveLinha;                           // the key field of a chosen row
    // The fields ("A;B") that tell a row from the others after a reopen,
    // when ChaveLinha alone does not (annexes share the guide's key).
    QString Identifica = {};
    std::function<std::unique_ptr<TItemCRUDPresenter>()> CriaItem = {};
};

class TfrmItensPresenter {
public:
    // The list belongs to its parent page and is shown at once.
    TfrmItensPresenter(TfrmBaseItensGuia *View, TItensDecl Decl);
    virtual ~TfrmItensPresenter();
    TfrmItensPresenter(const TfrmItensPresenter &) = delete;
    TfrmItensPresenter &operator=(const TfrmItensPresenter &) = delete;

    // Shows or hides the list's buttons (hidden: nothing can be changed).
    void EnableControls(bool Value);
    // The detail reopened on the master's current key.
    void Reabre();
    TfrmBaseItensGuia &View() const { return *FView; }

    TBeforeInsertNewItem BeforeInsertNewItem;
    TAfterInsertNewItem AfterInsertNewItem;

private:
    void Click(const QString &Botao);

    QPointer<TfrmBaseItensGuia> FView;
    TItensDecl FDecl;
};

// The procedures of an SP/SADT guide.
class TfrmItensGuiaProcedimentoSPSADTPresenter : public TfrmItensPresenter {
public:
    TfrmItensGuiaProcedimentoSPSADTPresenter(TdmGuiaSPSADT &Model, QWidget *aParent);
};

// The expenses of an SP/SADT guide.
class TfrmItensGuiaDespesasPresenter : public TfrmItensPresenter {
public:
    TfrmItensGuiaDespesasPresenter(TdmGuiaSPSADT &Model, QWidget *aParent);
};
