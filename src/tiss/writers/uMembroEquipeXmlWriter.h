#pragma once
// A member of the professional team of a procedure (ct_identEquipeSADT).

#include "tiss/model/uMembroEquipe.h"
#include "tiss/writers/uXmlWriterBase.h"

class TAbstractMembroEquipeXmlWriter : public TAbstractXmlWriter<TMembroEquipe> {
public:
    using TAbstractXmlWriter::TAbstractXmlWriter;
    void SetMembroEquipe(const TMembroEquipe *aMembro) { SetModel(aMembro); }
    QString AsXML() override;
};

using TMembroEquipeXmlWriter = TXmlWriterVersao<TAbstractMembroEquipeXmlWriter, 320>;
using TMembroEquipeXmlWriter331 = TXmlWriterVersao<TAbstractMembroEquipeXmlWriter, 331>;

struct TMembroEquipeXmlWriterFactory {
    static std::unique_ptr<TAbstractMembroEquipeXmlWriter> NewMembroEquipeXmlWriter(const TStrategyContext &aContext);
    static std::unique_ptr<TAbstractMembroEquipeXmlWriter> NewMembroEquipeXmlWriter(const TStrategyContext &aContext,
                                                                                     const TMembroEquipe *aModel)
    {
        return ComModelo(NewMembroEquipeXmlWriter(aContext), aModel);
    }
};
