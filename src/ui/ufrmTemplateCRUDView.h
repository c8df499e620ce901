#pragma once
// Base form of every edit screen. A presenter binds dsCadastro to its
// model's dataset, opens the record, sets the mode, installs the field
// checks and shows the form modally; it posts, cancels or deletes by the
// result (Accepted = OK).
//
// The form gives what every edit screen shares: the keys (Enter next
// field, Esc back and out from the first field, F5 save, F8 delete), the
// mode in the caption and on the action button, change tracking against a
// snapshot of the record, each field's message at its label, the required
// marks and the close rule. Screens declare their fields (uFieldDecl.h)
// and get the controls built and bound; screens drawn by hand use the
// same operations on their own controls.

#include "core/uGlobal.h"
#include "ui/SearchUtils.h"
#include "ui/uFieldDecl.h"
#include "ui/uMensagemKind.h"

#include <QColor>
#include <QDialog>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <functional>

class Dataset;
class QFrame;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QVBoxLayout;
class TDataSource;
class TKeyPreview;

class TfrmTemplateCRUDView : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTemplateCRUDView(QWidget *parent = nullptr);
    ~TfrmTemplateCRUDView() override;

    // ---- declared screens
    // Builds the sections and fields (call once, from the descendant's constructor).
    void Declare(const QList<TSectionDecl> &Sections);
    const QList<TFieldDecl> &DeclaredFields() const { return m_fields; }
    QWidget *Control(const QString &Name) const;
    // The label of a control (its buddy), or the label of that name.
    QLabel *LabelOf(QWidget *Control) const;
    QLabel *LabelOf(const QString &ControlName) const;
    // A data source by name, created when first asked ("dsOperadora"); "dsCadastro" is the record.
    TDataSource *DataSource(const QString &Name);
    void BindDataSource(const QString &Name, Dataset *ds);
    // Code list of a lookup or radio field.
    void SetLookupList(const QString &ControlName, const TLookupList &Items);
    // Code list read from a dataset: the key field's value is stored, the list fields ("A;B") shown.
    void SetLookupSource(const QString &ControlName, Dataset *List, const QString &KeyField,
                         const QString &ListFields);

    // ---- handlers the presenter installs (insert and update) and removes (show and delete)
    // The check runs when the user leaves the control; its message goes to the label.
    void SetFieldCheck(const QString &ControlName, std::function<QString()> Check, const QString &LabelName = {});
    // Leave and enter handlers of a control (a leave handler takes the place of a check).
    void SetLeaveHandler(const QString &ControlName, std::function<void()> Handler);
    void SetEnterHandler(const QString &ControlName, std::function<void()> Handler);
    // F4 or a typed letter in the edit opens the find procedure.
    void SetFinder(const QString &ControlName, TProcedureParameter Find);
    // Called after the control shows a new value (the user's pick, or the field set in code).
    void SetChangeHandler(const QString &ControlName, std::function<void()> Handler);
    // The change handlers stay unless TambemMudanca: a presenter that goes
    // takes them too, since a change still fires while the view lets go of
    // its dataset.
    void ClearHandlers(bool TambemMudanca = false);
    // Runs every installed check, in the order they were installed.
    void RunFieldChecks();
    // Replaces the standard close rule; the argument is the requested result.
    void SetCloseCheck(std::function<bool(int Result)> Check) { m_closeCheck = std::move(Check); }
    bool StandardCloseCheck(int Result);
    // Closing a registry's screen: show closes; delete asks; OK commits the
    // field being typed, shows every field's message and the record's own
    // check (CheckRecord) and stays when any is there; Cancel asks when
    // something typed (or Pendente, more the screen holds) would be lost.
    bool CloseCheckDoRegistro(int Result, const std::function<QString()> &CheckRecord, bool Pendente = false);
    // A save is refused: the user is told why. The box points at the fields
    // whose labels carry messages; when none does, it gives the check's own text.
    void MostraRecusa(const QString &Mensagens = {});
    TSearchUtils &SearchUtils() { return *m_search; }

    // ---- the system's operations
    TCRUDOperation CRUDOperation() const { return FCRUDOperation; }
    void setCRUDOperation(TCRUDOperation Value);
    QWidget *FirstControl() const { return FFirstControl.data(); }
    void setFirstControl(QWidget *Value) { FFirstControl = Value; }
    const QStringList &ListErros() const { return FListErros; }
    const QStringList &Records() const { return FRecords; }
    QLabel *ImgErros() const { return FimgErros; }

    void ReportError(QLabel *aLabel, const QString &aMessage);
    void ReportError(const QString &aMessage);
    bool FieldsOk(bool Externos);
    QStringList GetListErros() const;
    bool Modified() const;
    void SaveRecords();
    bool DeletePrompt();
    bool CancelUpdates();
    QLabel *FindLabel(const QString &aName) const;
    QWidget *FindWinControl(const QString &aName) const;
    static void FocusField(QWidget *Control, QWidget *Form);
    static void FocusTab(QWidget *Control, QWidget *Form);
    void NextBackField(bool Back);
    void AjustaHeight();
    // The smallest display every form must fit at its default size.
    static constexpr int kLarguraTela = 1366;
    static constexpr int kAlturaTela = 768;
    // The window as wide as its fields need, within that display.
    void AjustaAoConteudo();
    void ClearAll();

    void SetCtrlChange(bool Value);
    bool CtrlChange() const { return FCtrlChange; }
    // The controls passed in are the optional ones; every other labelled edit or lookup is required.
    void AjustaEditsLookups(const QList<QWidget *> &Edits, const QList<QWidget *> &Lookups);
    void AjustaControles(const QList<QWidget *> &Controls);
    void MarcaObrigatorio(QLabel *aLabel);
    static void HabilitaControles(const QList<QWidget *> &Controls, bool Enabled);

    // A notice for the field being typed (characters refused), shown below it
    // until it is left; it does not hold the save back.
    void AvisoCampo(QWidget *Control, const QString &aMessage);
    // The line below a declared field that shows its label's message as text.
    static QLabel *MessageLine(const QLabel *aLabel);

    // Kind of the message a label shows now.
    static TMessageKind LabelKind(const QLabel *aLabel);
    static QString LabelMessage(const QLabel *aLabel);
    static bool IsMandatoryMarked(const QLabel *aLabel);

    // Writes a half-typed value of the control with the focus into its field.
    bool CommitFocused();

    // Components of the form
    TDataSource *dsCadastro = nullptr;
    QFrame *Bevel1 = nullptr;
    QLabel *lblMessage = nullptr;
    QLabel *FimgErros = nullptr;
    QPushButton *btnAcao = nullptr;
    QPushButton *btnCancelar = nullptr;
    QWidget *pnlHeader = nullptr;        // above the sections
    QScrollArea *ScrollBox1 = nullptr;
    QTabWidget *PageControl1 = nullptr;  // created with the first page
    // The page of that caption, created when first asked.
    QWidget *TabSheet(const QString &Caption);
    // A button placed left of btnAcao.
    QPushButton *AddButton(const QString &Name, const QString &Caption);
    // Where a hand-drawn screen puts its own controls (below the declared sections).
    QVBoxLayout *ContentLayout() const { return m_content; }

    static const QColor &CorLookup();      // aqua: the edits with a finder
    static const QColor &CorDestaque();    // pale blue: the edit with the focus

public slots:
    void done(int r) override;

protected:
    // Descendants that override call this first.
    virtual void FormShow();
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Handlers {
        std::function<QString()> check;
        QString label;
        std::function<void()> leave;
        std::function<void()> enter;
        std::function<void()> change;
        int order = 0;
    };
    bool keyPreview(QWidget *target, QKeyEvent *key);
    void showLabelMessage(QLabel *aLabel, const QString &aText, TMessageKind Kind);
    void showMessageLine(QLabel *aLabel, const QString &aText, TMessageKind Kind);
    void endNotice(QWidget *Control);
    void dataChange(const QString &Field);
    void activeControlChange(QWidget *old, QWidget *now);
    void leaveControl(QWidget *control);
    void RecheckMarked(QWidget *control);
    QWidget *handlerOwner(QWidget *w) const;
    QWidget *buildControl(const TFieldDecl &f, QWidget *parent);
    void applyFieldSizes();
    void applyModeToControls();
    void hookControl(QWidget *control);
    QString entryName(const QString &line) const;
    QStringList recordSnapshot() const;

    TCRUDOperation FCRUDOperation = TCRUDOperation::doShow;
    QPointer<QWidget> FFirstControl;
    QPointer<QWidget> CmpAnterior;
    QColor CorAnterior;
    bool FCtrlChange = false;
    QStringList FListErros;
    QStringList FRecords;
    QString m_baseCaption;

    QList<TFieldDecl> m_fields;
    QMap<QString, QPointer<QWidget>> m_controls;      // by control name
    QMap<QString, TDataSource *> m_sources;
    QMap<QWidget *, Handlers> m_handlers;
    int m_handlerOrder = 0;
    std::unique_ptr<TSearchUtils> m_search;
    std::function<bool(int)> m_closeCheck;
    TKeyPreview *m_keys = nullptr;
    QVBoxLayout *m_content = nullptr;
    QVBoxLayout *m_sectionsLayout = nullptr;
    QHBoxLayout *m_buttons = nullptr;
    QMap<QString, QWidget *> m_pages;
    QMetaObject::Connection m_focusConn;
    bool m_shown = false;
    bool m_closing = false;
    bool m_rechecking = false;
};
