#pragma once
// "Cadastro de Documento": one document for analysis (the file and what
// names it in the documents message). The presenter is
// TfrmDocumentoCRUDPresenter.

#include "ui/ufrmTemplateCRUDView.h"

#include <functional>

class QLabel;
class QPushButton;

class TfrmDocumentoCRUDView : public TfrmTemplateCRUDView {
    Q_OBJECT
public:
    explicit TfrmDocumentoCRUDView(QWidget *parent = nullptr);

    // Preview and save need a file: enabled only while the record has one.
    void UpdateFileButtons();
    // Tells the view whether the record holds a file (the presenter knows the model).
    std::function<bool()> TemConteudo;

    QLabel *lblCONTEUDO = nullptr;
    QPushButton *btnSugestaoNumero = nullptr;
    QPushButton *btnLoadFile = nullptr;
    QPushButton *btnPreviewFile = nullptr;
    QPushButton *btnSaveFile = nullptr;
    // The dialogs' texts.
    static const QString kTituloAbrir;
    static const QString kFiltroAbrir;
    static const QString kTituloSalvar;

protected:
    void FormShow() override;
};
