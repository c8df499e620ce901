#pragma once
// "Documentos para análise": the documents of one insurer or of all, with
// insert, change and delete, the XSD check of a document's message and its
// send to the insurer.

#include "ui/ufrmTemplateLista.h"

#include <memory>

class QComboBox;
class QPushButton;
class TdmDOCUMENTO;
class TdmOperadora;

class TfrmDocumentoListView : public TfrmTemplateLista {
    Q_OBJECT
public:
    explicit TfrmDocumentoListView(QWidget *parent = nullptr);
    ~TfrmDocumentoListView() override;

    void UpdateButtons() override;
    TdmDOCUMENTO &Model() const { return *FDocumento; }

    QComboBox *cbOperadoras = nullptr;
    QPushButton *btnProcura = nullptr;
    QPushButton *btnValidar = nullptr;
    QPushButton *btnEnviar = nullptr;

protected:
    void FormShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void btnProcuraClick();
    void btnIncluirClick(const QString &Botao);
    void btnValidarClick();
    void btnEnviarClick();
    int DocumentoAtual() const;

    std::unique_ptr<TdmDOCUMENTO> FDocumento;
    std::unique_ptr<TdmOperadora> FOperadoras;
    bool FDataLoaded = false;
};
