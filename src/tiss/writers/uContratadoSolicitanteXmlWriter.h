#pragma once
// The requesting contracted party of a guide (ct_contratadoDados).

#include "tiss/model/uPrestadorServico.h"
#include "tiss/writers/uXmlWriterBase.h"

// The one identification of a contracted party: its code at the insurer,
// else its CPF, else its CNPJ; nothing when it has none of them.
void IdentificacaoContratadoXML(TXMLString &aXML, const TPrestadorServico &aPrestador);

class TAbstractContratadoSolicitanteXmlWriter : public TAbstractXmlWriter<TPrestadorServico> {
public:
    using TAbstractXmlWriter::TAbstractXmlWriter;
    void SetPrestadorServico(const TPrestadorServico *aPrestador) { SetModel(aPrestador); }
    QString AsXML() override;
};

using TContratadoSolicitanteXmlWriter320 = TXmlWriterVersao<TAbstractContratadoSolicitanteXmlWriter, 320>;
using TContratadoSolicitanteXmlWriter400 = TXmlWriterVersao<TAbstractContratadoSolicitanteXmlWriter, 400>;

struct TContratadoSolicitanteXmlWriterFactory {
    static std::unique_ptr<TAbstractContratadoSolicitanteXmlWriter> NewContratadoSolicitanteXmlWriter(
        const TStrategyContext &aContext);
    static std::unique_ptr<TAbstractContratadoSolicitanteXmlWriter> NewContratadoSolicitanteXmlWriter(
        const TStrategyContext &aContext, const TPrestadorServico *aModel)
    {
        return ComModelo(NewContratadoSolicitanteXmlWriter(aContext), aModel);
    }
};
