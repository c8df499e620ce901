#pragma once
// The body of the documents message (ct_envioDocumentos).

#include "tiss/model/uDocumento.h"
#include "tiss/writers/uXmlWriterBase.h"

class TAbstractDocumentoXmlWriter : public TAbstractXmlWriter<uDocumento::TDocumento> {
public:
    using TAbstractXmlWriter::TAbstractXmlWriter;
    void SetDocumento(const uDocumento::TDocumento *aModel) { SetModel(aModel); }
    // Raises ECampoMensagem when a value the schema requires is missing or not in its code list.
    QString AsXML() override;
};

using TDocumentoXmlWriter = TXmlWriterVersao<TAbstractDocumentoXmlWriter, 401>;

struct TDocumentoXmlWriterFactory {
    static std::unique_ptr<TAbstractDocumentoXmlWriter> NewDocumentoXmlWriter(const TStrategyContext &aContext);
    static std::unique_ptr<TAbstractDocumentoXmlWriter> NewDocumentoXmlWriter(const TStrategyContext &aContext,
                                                                             const uDocumento::TDocumento *aModel)
    {
        return ComModelo(NewDocumentoXmlWriter(aContext), aModel);
    }
};
