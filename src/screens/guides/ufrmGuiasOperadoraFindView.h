#pragma once
// "Consultar Guias Operadora": one insurer's guides, narrowed by guide
// type and by the box of the guides already sent.

#include "ui/uDataSource.h"
#include "ui/ufrmTemplateFindView.h"

class QCheckBox;
class QComboBox;

class TfrmGuiasOperadoraFindView : public TfrmTemplateFindView {
    Q_OBJECT
public:
    explicit TfrmGuiasOperadoraFindView(QWidget *parent = nullptr);

    QFrame *Panel1 = nullptr;
    QComboBox *cbTipoGuias = nullptr;
    QCheckBox *chkEnviadas = nullptr;
};
