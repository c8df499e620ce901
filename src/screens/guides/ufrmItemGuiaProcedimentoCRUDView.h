#pragma once
// "Cadastro de Itens de Guia: PROCEDIMENTOS": one procedure line, with its
// team on the page "Equipe" for the types that carry one.

#include "screens/guides/ufrmGuiaItemBaseCRUD.h"

class QTabWidget;

class TfrmItemGuiaProcedimentoCRUDView : public TfrmGuiaItemBaseCRUDView {
    Q_OBJECT
public:
    explicit TfrmItemGuiaProcedimentoCRUDView(QWidget *parent = nullptr);

    QWidget *tbsEquipe = nullptr;
    QLabel *lblITENS = nullptr;
    // The line types with a team: SP, HI and RI.
    static bool TemEquipe(const QString &Tipo_Guia);

protected:
    void FormShow() override;
};
