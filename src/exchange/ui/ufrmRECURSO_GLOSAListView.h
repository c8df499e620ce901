#pragma once
// "Lista de RECURSOS DE GLOSA", medical and dental: the appeals of one
// insurer or of all, new / change / delete through the appeal screen, and
// the appeal of the current row printed (XML view, no sequence number),
// checked against its XSD or sent (saved with a sequence number; the send
// window when the insurer has the appeal endpoint, else the clipboard and
// the insurer's site).

#include "models/udmRECURSO_GLOSA.h"
#include "ui/ufrmTemplateLista.h"

#include <memory>

class ILoaderRecursoGlosa;
class QComboBox;
class QLabel;
class TCustomRecursoGlosaMapper;
class TCustomRecursoGlosaXml;
class TDatasetRecursoGlosaRAVENDILO;
class TdmOperadora;

class TfrmCUSTOM_RECURSO_GLOSAListView : public TfrmTemplateLista {
    Q_OBJECT
public:
    ~TfrmCUSTOM_RECURSO_GLOSAListView() override;

    void UpdateButtons() override;
    void ReabrirLista() override;
    void btnProcuraClick();
    void btnIncluirClick(const QString &Botao);
    void btnImprimirClick();
    void btnValidarClick();
    void btnEnviarClick();

    TdmCUSTOM_RECURSO_GLOSA &Model() const { return *FRECURSO_GLOSA; }
    TTipoRecurso TipoRecurso() const { return FTipoRecurso; }

    QLabel *Label4 = nullptr;
    QComboBox *cbOperadoras = nullptr;
    QPushButton *btnProcura = nullptr;
    QPushButton *btnImprimir = nullptr;
    QPushButton *btnValidar = nullptr;
    QPushButton *btnEnviar = nullptr;

protected:
    TfrmCUSTOM_RECURSO_GLOSAListView(TTipoRecurso aTipoRecurso, QWidget *parent);
    void FormCreate();
    virtual std::unique_ptr<TCustomRecursoGlosaXml> NewMensagemRecurso() = 0;
    virtual std::unique_ptr<TCustomRecursoGlosaMapper> NewMapper(std::unique_ptr<TDatasetRecursoGlosaRAVENDILO> Dataset) = 0;
    void FormShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int Coluna(const char *Campo) const;
    // The appeal of the current row loaded into the message, with its two parties.
    void CarregarMensagem(TCustomRecursoGlosaXml &aMensagem);

    TTipoRecurso FTipoRecurso;
    bool FDataLoaded = false;
    std::unique_ptr<TdmCUSTOM_RECURSO_GLOSA> FRECURSO_GLOSA;
    std::unique_ptr<TdmOperadora> FOperadoras;
};

class TfrmRECURSO_GLOSAListView : public TfrmCUSTOM_RECURSO_GLOSAListView {
    Q_OBJECT
public:
    explicit TfrmRECURSO_GLOSAListView(QWidget *parent = nullptr);

protected:
    std::unique_ptr<TCustomRecursoGlosaXml> NewMensagemRecurso() override;
    std::unique_ptr<TCustomRecursoGlosaMapper> NewMapper(std::unique_ptr<TDatasetRecursoGlosaRAVENDILO> Dataset) override;
};

class TfrmRECURSO_GLOSA_ODONTOListView : public TfrmCUSTOM_RECURSO_GLOSAListView {
    Q_OBJECT
public:
    explicit TfrmRECURSO_GLOSA_ODONTOListView(QWidget *parent = nullptr);

protected:
    std::unique_ptr<TCustomRecursoGlosaXml> NewMensagemRecurso() override;
    std::unique_ptr<TCustomRecursoGlosaMapper> NewMapper(std::unique_ptr<TDatasetRecursoGlosaRAVENDILO> Dataset) override;
};
