#pragma once
// A member of the professional team of a procedure (ct_identEquipeSADT).

#include "tiss/model/uMembroEquipe.h"
#include "tiss/writers/uXmlWriterBase.h"

// The element names of a team member: the same shape under two sets of names
// (ct_identEquipeSADT and the honorário's profissionais).
struct TNomesMembroEquipe {
    QString grau, nome, conselho, cbo;
};

// Writes the member into Xml, council codes of the rules of Versao.
void EscreveMembroEquipe(TXMLString &Xml, const TMembroEquipe &m, int Versao, const TNomesMembroEquipe &Nomes);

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
