#pragma once
// The edit screen of a document for analysis, by operation (insert,
// update, show, delete): owns the document module, its view and the
// finder keys; loads, previews and saves the document's file.

#include "ui/uPresenter.h"

#include <QPointer>
#include <QString>
#include <memory>

class QObject;
class TdmDOCUMENTO;
class TfrmDocumentoCRUDView;
class TSearchUtils;

class TfrmDocumentoCRUDPresenter : public TPresenter {
public:
    TfrmDocumentoCRUDPresenter();
    ~TfrmDocumentoCRUDPresenter() override;
    TfrmDocumentoCRUDPresenter(const TfrmDocumentoCRUDPresenter &) = delete;
    TfrmDocumentoCRUDPresenter &operator=(const TfrmDocumentoCRUDPresenter &) = delete;

    // Created by name (presenter registry): a new document.
    void Show() override { InsertNew(); }
    void InsertNew();
    void Update(int aID_DOCUMENTO);
    void Show(int aID_DOCUMENTO);
    void Delete(int aID_DOCUMENTO);

    // The buttons' work, with the file chosen already.
    void CarregaArquivo(const QString &Arquivo);
    // The temporary file opened in the desktop's program.
    QString VisualizaArquivo();
    void GravaArquivo(const QString &Arquivo);
    // The save dialog's filter of the current format ("PDF (*.pdf)").
    QString FiltroGravar() const;

    TdmDOCUMENTO &Model() const { return *FModel; }
    TfrmDocumentoCRUDView &View() const { return *FView; }

private:
    void BindHandlers(bool On);
    bool CloseCheck(int Result);
    void Grava(int Result);
    void ChamaFindGuia(QObject *Sender, const QString &Default);
    void btnSugestaoNumeroClick();
    void btnLoadFileClick();
    void btnSaveFileClick();

    std::unique_ptr<TdmDOCUMENTO> FModel;
    std::unique_ptr<TfrmDocumentoCRUDView> FView;
    QPointer<QObject> FTeclaGuia;   // the F4 key of the guide number, while editing
};
