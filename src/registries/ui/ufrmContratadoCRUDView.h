#pragma once
// "Cadastro do Contratado": the provider who uses the program, its address,
// its codes at the insurers, the next batch number and the data of its
// digital certificate. Saving copies it into the provider table and reloads
// the shared contratado.

#include "ui/ufrmTemplateCRUDView.h"

#include <QMap>
#include <QPair>
#include <functional>
#include <memory>
#include <optional>

class QLineEdit;
class TdmContratado;
class TdmInternalSiglaConselho;
class TdmInternalUF;
class TfrmContratadoOperadoraPresenter;

class TfrmContratadoCRUDView : public TfrmTemplateCRUDView {
    Q_OBJECT
public:
    explicit TfrmContratadoCRUDView(QWidget *parent = nullptr);

    QLineEdit *edProximoLote = nullptr;
    QPushButton *btnDelete = nullptr;
    QPushButton *btnSelecionarAssinatura = nullptr;
    QLineEdit *edCertCpfCnpj = nullptr;
    QLineEdit *edCertRazaoSocial = nullptr;
    QLineEdit *edCertValidadeDe = nullptr;
    QLineEdit *edCertValidadeAte = nullptr;
    QWidget *tsOperadoras = nullptr;

    std::function<void()> OnActivate;   // the form is shown

protected:
    void FormShow() override;
};

class TfrmContratadoCRUDPresenter {
public:
    TfrmContratadoCRUDPresenter();
    ~TfrmContratadoCRUDPresenter();

    void InsertNew();
    void Update(int aID_CONTRATADO);
    void Show(int aID_CONTRATADO);
    void Delete(int aID_CONTRATADO);

    TdmContratado &Model() const { return *FModel; }
    TfrmContratadoCRUDView &View() const { return *FView; }
    TfrmContratadoOperadoraPresenter &ContratadoOperadora() const { return *FContratadoOperadora; }
    int UltimoLote() const { return FUltimoLote; }

    // The full check, each message at its label; true when the view has none.
    bool ChecagemCompleta();
    // Picks a PKCS#12 file and asks its password (replaced by tests).
    std::function<QString()> EscolheArquivoCertificado;
    // The password typed for it; nothing when the user gave up.
    std::function<std::optional<QString>()> PedeSenhaCertificado;

private:
    void BindHandlers(bool On);
    void Reporta(const QString &Label, const QString &Check, const QString &Mensagem);
    bool CloseCheck(int Result);
    // The last batch number the typed next number asks for; -1 for no change.
    int ProximoLoteDigitado() const;
    void LeUltimoLote();
    void AntesDoPrimeiroCodigo();
    void ExcluiCadastro();
    void SelecionaAssinatura();
    int Run(TCRUDOperation Mode);

    std::unique_ptr<TdmContratado> FModel;
    std::unique_ptr<TdmInternalSiglaConselho> FConselhoModel;
    std::unique_ptr<TdmInternalUF> FUFModel;
    std::unique_ptr<TfrmContratadoCRUDView> FView;
    std::unique_ptr<TfrmContratadoOperadoraPresenter> FContratadoOperadora;
    int FUltimoLote = -1;
    bool FExclusaoLigada = false;
    // Latest message of each check at a label shared by several checks.
    QMap<QString, QList<QPair<QString, QString>>> FMensagens;
};
