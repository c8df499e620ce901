/*
 * Declares pairs of window and presenter, one pair for each kind of request. A presenter keeps a
 * pointer to its window, reacts to fields being left through private Exit handlers, and overrides
 * two steps of the shared base: FieldsOk, which reports on the entered fields, and CriaMensagem,
 * which builds the message to send. The flow that calls these steps belongs to the base class, so
 * a new request needs its own window, handlers and overrides.
 */
#pragma once
// The request screens other than the eligibility check: the admission and
// discharge notice, the payment and account-analysis statement requests,
// the guide cancellation and the status requests of an authorisation, a
// protocol and an appeal. Each follows the presenter pattern of the base.

#include "exchange/ui/uOutrasMensagensPresenter.h"

// Forward declarations are enough, since these classes appear below only as pointers.
class QPushButton;
class TSoftDBGrid;

// ---------------------------------------------------------------- admission and discharge notice

class TfrmComunicacaoInternacaoView : public TfrmBaseOutrasMensagens {
    Q_OBJECT
public:
    // Without a parent Qt does not delete the window, so its creator has to.
    explicit TfrmComunicacaoInternacaoView(QWidget *parent = nullptr);
    // The discharge reasons as the list shows them (an empty item first).
    static const QStringList &MotivosEncerramento();
    // Enables the reason only for a discharge, the admission type only for an admission; empties both.
    void edTipoEventoChange();
};

class TfrmComunicacaoInternacaoPresenter : public TOutrasMensagensPresenter {
public:
    // Has to set FView, which has no default value; View dereferences it without a test.
    TfrmComunicacaoInternacaoPresenter();
    TfrmComunicacaoInternacaoView &View() const { return *FView; }
    // Not const, so an implementation may change presenter state while it checks.
    bool FieldsOk() override;

protected:
    // The unique_ptr hands the new message to the caller, who then owns it. Contratado comes by
    // non-const reference and may be altered by the call, whereas Destino is read only.
    std::unique_ptr<TMensagemTISSXml> CriaMensagem(TdmContratado &Contratado, const TOrigemDestino &Destino) override;

private:
    // The handlers are private, so they can only be connected from inside this class.
    void DataEventoExit();
    void TipoEventoExit();
    void MotivoEncerramentoExit();
    void TipoInternacaoExit();
    // A plain pointer: destroying the presenter does not by itself delete the window. The same
    // holds for FView in the other presenters.
    TfrmComunicacaoInternacaoView *FView;
};

// ---------------------------------------------------------------- statements

class TfrmDemonstrativoRetornoView : public TfrmBaseOutrasMensagens {
    Q_OBJECT
public:
    explicit TfrmDemonstrativoRetornoView(QWidget *parent = nullptr);
};

class TfrmDemonstrativoRetornoPresenter : public TOutrasMensagensPresenter {
public:
    TfrmDemonstrativoRetornoPresenter();
    TfrmDemonstrativoRetornoView &View() const { return *FView; }
    bool FieldsOk() override;

protected:
    std::unique_ptr<TMensagemTISSXml> CriaMensagem(TdmContratado &Contratado, const TOrigemDestino &Destino) override;

private:
    void TipoDemonstrativoExit();
    // Kept apart from the Exit handler because a period spans more than one value and cannot be
    // judged from a single field.
    void ValidaPeriodo();
    TfrmDemonstrativoRetornoView *FView;
};

class TfrmDemonstrativoAnaliseContaView : public TfrmBaseOutrasMensagens {
    Q_OBJECT
public:
    explicit TfrmDemonstrativoAnaliseContaView(QWidget *parent = nullptr);
    // Null until the constructor creates it, like the other public widget pointers in these
    // windows.
    QLabel *lblInstrucoes = nullptr;
};

class TfrmDemonstrativoAnaliseContaPresenter : public TOutrasMensagensPresenter {
public:
    TfrmDemonstrativoAnaliseContaPresenter();
    TfrmDemonstrativoAnaliseContaView &View() const { return *FView; }
    bool FieldsOk() override;

protected:
    std::unique_ptr<TMensagemTISSXml> CriaMensagem(TdmContratado &Contratado, const TOrigemDestino &Destino) override;

private:
    void ProtocolosExit();
    TfrmDemonstrativoAnaliseContaView *FView;
};

// The protocols typed in one line: commas and blanks separate them, double
// quotes group a protocol with blanks or commas ("" is a quote inside them).
QStringList DivideProtocolos(const QString &Texto);

// ---------------------------------------------------------------- guide cancellation

class TfrmSolicitacaoCancelaGuiasView : public TfrmBaseOutrasMensagens {
    Q_OBJECT
public:
    explicit TfrmSolicitacaoCancelaGuiasView(QWidget *parent = nullptr);
    // Defined out of line because the unique_ptr can only destroy FGuias where Dataset is a
    // complete type.
    ~TfrmSolicitacaoCancelaGuiasView() override;
    // Dereferences FGuias without a test, so the constructor must create the dataset before this
    // is called.
    Dataset &cdsGuias() const { return *FGuias; }
    QLabel *lblGuias = nullptr;
    TSoftDBGrid *dbgGuias = nullptr;
    QPushButton *btnAdicionar = nullptr;
    QPushButton *btnApagar = nullptr;
    QPushButton *btnPanic = nullptr;

private:
    // Owned by the window and destroyed before its base part, so a grid still bound to it has to
    // be released in the destructor.
    std::unique_ptr<Dataset> FGuias;
};

class TfrmSolicitacaoCancelaGuiasPresenter : public TOutrasMensagensPresenter {
public:
    TfrmSolicitacaoCancelaGuiasPresenter();
    TfrmSolicitacaoCancelaGuiasView &View() const { return *FView; }
    bool FieldsOk() override;
    // These three are public, unlike TipoGuiasExit, so code outside the class can run the same
    // steps as the buttons.
    void AdicionarClick();
    void ApagarClick();
    void PanicClick();

protected:
    std::unique_ptr<TMensagemTISSXml> CriaMensagem(TdmContratado &Contratado, const TOrigemDestino &Destino) override;

private:
    void TipoGuiasExit();
    TfrmSolicitacaoCancelaGuiasView *FView;
};

// ---------------------------------------------------------------- status requests

class TfrmSolicitacaoStatusAutorizacaoView : public TfrmBaseOutrasMensagens {
    Q_OBJECT
public:
    explicit TfrmSolicitacaoStatusAutorizacaoView(QWidget *parent = nullptr);
};

class TfrmSolicitacaoStatusAutorizacaoPresenter : public TOutrasMensagensPresenter {
public:
    TfrmSolicitacaoStatusAutorizacaoPresenter();
    TfrmSolicitacaoStatusAutorizacaoView &View() const { return *FView; }
    bool FieldsOk() override;

protected:
    std::unique_ptr<TMensagemTISSXml> CriaMensagem(TdmContratado &Contratado, const TOrigemDestino &Destino) override;

private:
    void NumeroGuiaPrestadorExit();
    // Takes the object that raised the call, so one handler can serve more than one control.
    void ChamaFindGuia(QObject *Sender);
    TfrmSolicitacaoStatusAutorizacaoView *FView;
};

class TfrmStatusProtocoloView : public TfrmBaseOutrasMensagens {
    Q_OBJECT
public:
    explicit TfrmStatusProtocoloView(QWidget *parent = nullptr);
};

// Has the same shape as the appeal presenter below, but the two share only the base class: a
// change to ProtocoloExit or FieldsOk here does not reach the other.
class TfrmStatusProtocoloPresenter : public TOutrasMensagensPresenter {
public:
    TfrmStatusProtocoloPresenter();
    TfrmStatusProtocoloView &View() const { return *FView; }
    bool FieldsOk() override;

protected:
    std::unique_ptr<TMensagemTISSXml> CriaMensagem(TdmContratado &Contratado, const TOrigemDestino &Destino) override;

private:
    void ProtocoloExit();
    TfrmStatusProtocoloView *FView;
};

class TfrmSolicitacaoStatusRecursoGlosaView : public TfrmBaseOutrasMensagens {
    Q_OBJECT
public:
    explicit TfrmSolicitacaoStatusRecursoGlosaView(QWidget *parent = nullptr);
};

class TfrmSolicitacaoStatusRecursoGlosaPresenter : public TOutrasMensagensPresenter {
public:
    TfrmSolicitacaoStatusRecursoGlosaPresenter();
    TfrmSolicitacaoStatusRecursoGlosaView &View() const { return *FView; }
    bool FieldsOk() override;

protected:
    // As in the other presenters, ownership of the message passes to the caller with the return
    // value.
    std::unique_ptr<TMensagemTISSXml> CriaMensagem(TdmContratado &Contratado, const TOrigemDestino &Destino) override;

private:
    void ProtocoloExit();
    TfrmSolicitacaoStatusRecursoGlosaView *FView;
};
