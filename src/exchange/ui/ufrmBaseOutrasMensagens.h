#pragma once
// Base form of the request-message screens (eligibility, notices, status
// and statement requests, cancellations). A screen declares its own fields
// below the insurer line; the values typed live in an in-memory record of
// text columns, one a field, so the declared-fields form binds, checks and
// marks them as on every other screen. "Enviar" closes the form with OK
// only when the presenter's send (OnEnviar) went through.

#include "ui/ufrmTemplateCRUDView.h"

#include <functional>
#include <memory>

class Dataset;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TfrmBaseOutrasMensagens : public TfrmTemplateCRUDView {
    Q_OBJECT
public:
    explicit TfrmBaseOutrasMensagens(QWidget *parent = nullptr);
    ~TfrmBaseOutrasMensagens() override;

    // Declares the insurer line and then the screen's sections. Each field's
    // column becomes a text column of the record (a date field passes its mask).
    struct TColuna {
        QString nome;
        int tamanho = 60;
        QString mascara{};
    };
    void DeclaraMensagem(const QList<TSectionDecl> &Secoes, const QList<TColuna> &Colunas);

    // The record of the typed values.
    Dataset &Dados() const { return *FDados; }
    QString Valor(const QString &Coluna) const;
    void SetValor(const QString &Coluna, const QString &Texto);

    // ---- the base form's operations
    using TfrmTemplateCRUDView::ReportError;
    // Clears the label's message, then shows aMessage when Invalido.
    void ReportError(bool Invalido, QLabel *aLabel, const QString &aMessage);
    // Empties every label's message.
    void ResetValidation();
    // False while any label carries a message (information included); the
    // focus goes to the field of the first such label, or of a later one
    // whose tag is positive and smaller than the tag of the one chosen.
    bool FormIsOk();
    // Enables or disables a field; a disabled field's label is inactive and
    // shows no message (its role is a property, not its colour).
    void HabilitaCampo(const QString &ControlName, bool Enabled);
    static bool LabelInativo(const QLabel *aLabel);

    QLabel *lbRegistroANS = nullptr;
    QLineEdit *edRegistroANS = nullptr;
    QLineEdit *edDescOperadora = nullptr;
    QComboBox *edVERSAO_TISS = nullptr;
    QPushButton *btnEnviar = nullptr;   // the form's action button

    // The presenter's send; true closes the form with OK.
    std::function<bool()> OnEnviar;

    static constexpr const char *kVersaoPadrao = "430";

protected:
    void FormShow() override;

private:
    std::unique_ptr<Dataset> FDados;
};

// Date typed in a masked field ("dd/mm/yyyy"); an invalid QDate when it is no date.
QDate DataDigitada(const QString &Texto);
