#pragma once
// What every preview shares: the message header, the summary fields of its
// layouts, the insurer logo, the modal viewer and the PDF export. A family
// preview adds its model, its decoder and its layouts (AddReport).

#include "reports/uqrTemplateList.h"
#include "tiss/model/uTransacao.h"
#include "viewer/VisualizadorInterfaces.h"

#include <QString>
#include <memory>

class TBasePreview : public IPreviewStrategy {
public:
    TBasePreview() = default;
    ~TBasePreview() override = default;

    void SaveToStream(std::vector<QByteArray> &Streams) override;
    void Preview() override;
    void setShowXmlView(bool ShowXml) override { FShowXmlView = ShowXml; }
    // Reads the header and the register of the logo; the message is kept
    // by reference (it must outlive the preview) for the viewer's inspector
    // and text, and for Xml().
    void setXml(const TDocumentoTISS &aXml, const TDocumentoTISS &xmlResponse) override;

    void AddReport(std::unique_ptr<TqrTemplate> AObject);
    // BindModel, then the summary captions and the logo of every layout.
    void FillReports();

    TqrTemplateList &Reports() { return FReports; }
    const TTransacao &Transacao() const { return FTransacao; }
    const QString &RegistroANS() const { return FRegistroANS; }
    // The message as one line of text, made when first asked for.
    const QString &Xml() const;
    bool ShowXmlView() const { return FShowXmlView; }
    // What of the message could not be shown, told on the viewer's status bar.
    const QString &Aviso() const { return FAviso; }

protected:
    virtual void BindModel() = 0;

    const TDocumentoTISS *FDocumento = nullptr;
    mutable QString FXml;
    mutable bool FXmlPronto = false;
    TqrTemplateList FReports;
    TTransacao FTransacao;
    QString FRegistroANS;
    bool FShowXmlView = true;
    QString FAviso;
};
