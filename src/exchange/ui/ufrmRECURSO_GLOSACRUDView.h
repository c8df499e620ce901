#pragma once
// "Cadastro de RECURSO DE GLOSA": the appeal's insurer, contratado and
// numbers, and on two tab pages its protocol defences or its guides.

#include "exchange/ui/ufrmRecursoCRUDBase.h"

class TfrmRECURSO_GLOSACRUDView : public TfrmRecursoCRUDView {
    Q_OBJECT
public:
    explicit TfrmRECURSO_GLOSACRUDView(QWidget *parent = nullptr);
    QWidget *tbsRecursoProtocolo = nullptr;
    QWidget *tbsRecursoGuia = nullptr;
};
