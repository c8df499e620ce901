#pragma once
// What the dispatcher hands out for a message: a preview that shows its
// layouts in the viewer window or renders each of them to PDF.

#include <QByteArray>
#include <vector>

class TDocumentoTISS;

class IPreviewStrategy {
public:
    virtual ~IPreviewStrategy() = default;
    // One PDF per layout, in layout order, appended from index 0; nothing
    // is touched when the preview has no layout.
    virtual void SaveToStream(std::vector<QByteArray> &Streams) = 0;
    // The modal viewer window; returns when it closes.
    virtual void Preview() = 0;
    virtual void setShowXmlView(bool ShowXml) = 0;
    virtual void setXml(const TDocumentoTISS &aXml, const TDocumentoTISS &xmlResponse) = 0;
};
