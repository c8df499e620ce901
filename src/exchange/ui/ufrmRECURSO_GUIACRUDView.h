#pragma once
// The screens of an appealed guide, medical and dental: the guide's numbers
// and, on two tab pages, its whole-guide defences or its appealed items.

#include "exchange/ui/ufrmRecursoCRUDBase.h"

class TfrmRECURSO_GUIACRUDView : public TfrmRecursoCRUDView {
    Q_OBJECT
public:
    explicit TfrmRECURSO_GUIACRUDView(QWidget *parent = nullptr);
    QWidget *tbsGuiaCompleta = nullptr;
    QWidget *tbsGuiaItens = nullptr;

protected:
    TfrmRECURSO_GUIACRUDView(const QString &Caption, const QString &Name, const QList<TSectionDecl> &Secoes, QWidget *parent);
};

class TfrmRECURSO_GUIA_ODONTOCRUDView : public TfrmRECURSO_GUIACRUDView {
    Q_OBJECT
public:
    explicit TfrmRECURSO_GUIA_ODONTOCRUDView(QWidget *parent = nullptr);
};
