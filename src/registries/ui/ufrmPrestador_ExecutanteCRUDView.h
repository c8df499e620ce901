#pragma once
// The edit screens of providers and professionals: one family over
// PRESTADOR_EXECUTANTE whose members show, check and require their own
// fields (TMembroPrestador), each with the page "Operadoras" of the
// provider's codes at the insurers. Its fullest member is the provider
// screen "Cadastro de Prestadores de Serviço".

#include "platform/Dataset.h"
#include "ui/uDataSource.h"
#include "ui/ufrmTemplateCRUDView.h"

#include <QMap>
#include <memory>

class TdmPrestador_Executante;
class TdmInternalSiglaConselho;
class TdmInternalUF;
class TfrmPrestadorOperadoraPresenter;

enum class TCampoPrestador {
    cpNome, cpConselho, cpNumeroConselho, cpUFConselho, cpCBOS, cpCNPJ, cpCPF, cpTelefone, cpEmail, cpCNES
};
using TCamposPrestador = QList<TCampoPrestador>;

// What one member of the family shows and checks.
struct TMembroPrestador {
    TCamposPrestador Campos;      // shown, in screen order
    TCamposPrestador AoSair;      // checked when the user leaves the field
    TCamposPrestador Completo;    // the complete check, in its order
    TCamposPrestador Opcionais;   // shown as optional
};

class TfrmPrestadorBaseCRUDView : public TfrmTemplateCRUDView {
    Q_OBJECT
public:
    TfrmPrestadorBaseCRUDView(const QString &Caption, const TMembroPrestador &Membro, QWidget *parent = nullptr);

    const TMembroPrestador &Membro() const { return FMembro; }
    QWidget *tbsOperadoras = nullptr;
    // Runs when the view becomes the active window (ViewActivate).
    std::function<void()> OnActivate;

    static QString ControlName(TCampoPrestador Campo);
    static QString LabelName(TCampoPrestador Campo);

protected:
    void FormShow() override;
    void changeEvent(QEvent *event) override;

private:
    TMembroPrestador FMembro;
};

// The presenter of every member: owns the provider module, the council and
// state lists of the combos and the view.
class TfrmPrestadorBaseCRUDPresenter {
public:
    explicit TfrmPrestadorBaseCRUDPresenter(std::unique_ptr<TfrmPrestadorBaseCRUDView> View);
    virtual ~TfrmPrestadorBaseCRUDPresenter();

    void InsertNew();
    void Update(int ID_PRESTADOR_EXECUTANTE);
    void Show(int ID_PRESTADOR_EXECUTANTE);
    void Delete(int ID_PRESTADOR_EXECUTANTE);

    // The member's complete check, every message at its label; then FieldsOk.
    bool ValidaTudo();
    // Before a code is added to a provider being inserted: the provider must
    // be valid (else raises with its messages) and is stored first.
    void AntesIncluirCodigoOperadora();

    TdmPrestador_Executante &Model() const { return *FModel; }
    TfrmPrestadorBaseCRUDView &View() const { return *FView; }
    TfrmPrestadorOperadoraPresenter *PrestadorOperadora() const { return FPrestadorOperadora; }

private:
    QString Check(TCampoPrestador Campo);
    // A label shared by several checks shows the latest message of those
    // that reported one; a passing check removes only its own.
    void Reporta(TCampoPrestador Campo, const QString &Mensagem);
    void BindHandlers(bool On);
    bool CloseCheck(int Result);
    int Run(TCRUDOperation Mode);

    std::unique_ptr<TdmPrestador_Executante> FModel;
    std::unique_ptr<TdmInternalSiglaConselho> FConselhoModel;
    std::unique_ptr<TdmInternalUF> FUFModel;
    std::unique_ptr<TfrmPrestadorBaseCRUDView> FView;
    TfrmPrestadorOperadoraPresenter *FPrestadorOperadora = nullptr;   // belongs to the view
    struct TMensagem {
        QString texto;
        int ordem = 0;
    };
    QMap<QString, QMap<int, TMensagem>> FMensagens;   // by label, by field
    int FOrdem = 0;
};

// "Cadastro de Prestadores de Serviço": every field of the provider.
class TfrmPrestador_ExecutanteCRUDView : public TfrmPrestadorBaseCRUDView {
    Q_OBJECT
public:
    explicit TfrmPrestador_ExecutanteCRUDView(QWidget *parent = nullptr);
    static const TMembroPrestador &Definicao();
};

class TfrmPrestador_ExecutanteCRUDPresenter : public TfrmPrestadorBaseCRUDPresenter {
public:
    TfrmPrestador_ExecutanteCRUDPresenter();
};
