#pragma once
// The small lists an appeal screen and an appealed-guide screen embed in
// their tab pages: the protocol defences and the guides of an appeal, the
// whole-guide defences and the appealed items of a guide.

#include "registries/ui/ufrmBaseItensGuia.h"

class TfrmRecursoDefesaListView : public TfrmBaseItensGuia {
    Q_OBJECT
public:
    // Inside aParent, filling it, without border, shown.
    TfrmRecursoDefesaListView(QWidget *aParent, const QString &Caption, const QString &Name);
};

class TfrmRecursoDefesaProtocoloListView : public TfrmRecursoDefesaListView {
    Q_OBJECT
public:
    explicit TfrmRecursoDefesaProtocoloListView(QWidget *aParent);
};

class TfrmRecursoDefesaGuiaListView : public TfrmRecursoDefesaListView {
    Q_OBJECT
public:
    explicit TfrmRecursoDefesaGuiaListView(QWidget *aParent);
};

class TfrmRecursoDefesaGuiaCompletaListView : public TfrmRecursoDefesaListView {
    Q_OBJECT
public:
    explicit TfrmRecursoDefesaGuiaCompletaListView(QWidget *aParent);
};

class TfrmRecursoDefesaItensGuiaListView : public TfrmRecursoDefesaListView {
    Q_OBJECT
public:
    explicit TfrmRecursoDefesaItensGuiaListView(QWidget *aParent);
};
