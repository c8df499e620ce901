#pragma once
// The endpoints of an insurer, embedded in the insurer's edit screen on
// the tab "WebServices", and the presenter that opens the endpoint screen.

#include "ui/ufrmTemplateLista.h"

#include <functional>
#include <memory>

class TdmOperadora;

class TfrmOperadoraWebserviceListView : public TfrmTemplateLista {
    Q_OBJECT
public:
    // A child of aParent, filling it, without border.
    TfrmOperadoraWebserviceListView(QObject *aOwner, QWidget *aParent);
    void UpdateButtons() override;
    // An insurer not stored yet has no key: its endpoints wait until it is saved.
    std::function<bool()> PodeIncluir;
};

class TfrmOperadoraWebserviceListViewPresenter {
public:
    TfrmOperadoraWebserviceListViewPresenter(QObject *aOwner, TdmOperadora &Model, QWidget *aParent);
    ~TfrmOperadoraWebserviceListViewPresenter();

    TfrmOperadoraWebserviceListView &View() const { return *FView; }
    std::function<void()> FBeforeInsertNewItem;
    std::function<void()> FAfterInsertNewItem;

private:
    void Click(const QString &Botao);
    static int IdOperadora(const TdmOperadora &Model);   // 0 for an insurer not stored yet
    TdmOperadora &FModel;
    TfrmOperadoraWebserviceListView *FView;   // owned by its parent widget
};
