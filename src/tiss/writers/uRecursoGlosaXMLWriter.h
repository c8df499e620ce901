/*
 * Declares writers in three levels: the whole appeal owns a list writer, which owns two entry
 * writers, one for guides appealed whole and one for guides appealed by item. Medical and dental
 * appeals share the top class and differ in the list writer it is given. Control runs downwards
 * through AsXML, and each level wraps the text returned by the one below. A model must be set
 * before AsXML reads it, and the factories at the end build each level from the same context, so
 * the version is the same throughout.
 */
#pragma once
// The body of an appeal (RECURSO_GLOSA): ctm_recursoGlosa for the medical
// appeal, cto_recursoGlosaOdonto for the dental one, in the layout of the
// message's version. What that version's schema cannot carry is refused
// with ECampoMensagem naming the guide or item, before anything is written.

#include "tiss/model/uRecursoGlosa.h"
#include "tiss/writers/uContratadoSolicitanteXmlWriter.h"
#include "tiss/writers/uProcedimentoXmlWriter.h"

// Whole-guide and items entries of one appealed guide.
class TAbstractGuiaRecursoGlosaXmlWriter : public TAbstractXmlWriter<TGuiaRecursoGlosa> {
public:
    using TAbstractXmlWriter::TAbstractXmlWriter;
    // AsXML reads the guide through M(), so this has to come first; calling it again lets one
    // writer serve the next guide.
    void SetGuiaRecursoGlosa(const TGuiaRecursoGlosa *aGuia) { SetModel(aGuia); }

protected:
    // Filled by the two items writers in their constructors. The whole-guide writers leave it null
    // and never use it.
    std::unique_ptr<TAbstractProcedimentoXmlWriter> FProcedimentoXmlWriter;
};

// Medical: ans:recursoGuiaCompleta per reason.
class TGuiaRecursoGlosaCompletaXmlWriter : public TAbstractGuiaRecursoGlosaXmlWriter {
public:
    explicit TGuiaRecursoGlosaCompletaXmlWriter(const TStrategyContext &aContext);
    QString AsXML() override;
};

// Medical: ans:itensGuia per item.
class TGuiaRecursoGlosaProcedimentosXmlWriter : public TAbstractGuiaRecursoGlosaXmlWriter {
public:
    explicit TGuiaRecursoGlosaProcedimentosXmlWriter(const TStrategyContext &aContext);
    QString AsXML() override;
};

// Dental: the guide's reason, no items.
class TGuiaReciboRecursoGlosaCompletaOdontoXmlWriter : public TAbstractGuiaRecursoGlosaXmlWriter {
public:
    explicit TGuiaReciboRecursoGlosaCompletaOdontoXmlWriter(const TStrategyContext &aContext);
    QString AsXML() override;
};

// Dental: the guide's reason, then ans:recursoProcedimento per item.
class TGuiaReciboRecursoGlosaProcedimentosOdontoXmlWriter : public TAbstractGuiaRecursoGlosaXmlWriter {
public:
    explicit TGuiaReciboRecursoGlosaProcedimentosOdontoXmlWriter(const TStrategyContext &aContext);
    QString AsXML() override;
};

// The ans:recursoGuia entries of the appealed guides.
class TAbstractGuiaRecursoGlosaListXmlWriter : public TAbstractXmlWriter<TGuiaRecursoGlosaList> {
public:
    // Leaves both entry writers below null; the derived constructors fill them.
    TAbstractGuiaRecursoGlosaListXmlWriter(const TStrategyContext &aContext, int aVersaoRegras);
    void SetGuiaRecursoGlosaList(const TGuiaRecursoGlosaList *aGuias) { SetModel(aGuias); }

protected:
    // Both are dereferenced without a null test, so a new list class must create the two in its
    // constructor. They share one base type, which lets AsXML pick either and rely on the virtual
    // call.
    std::unique_ptr<TAbstractGuiaRecursoGlosaXmlWriter> FRecursoGuiaXmlWriter;
    std::unique_ptr<TAbstractGuiaRecursoGlosaXmlWriter> FRecursoProcedimentosXmlWriter;
};

// The medical list: a guide must have reasons or items, not both.
class TGuiaRecursoGlosaListXmlWriter320 : public TAbstractGuiaRecursoGlosaListXmlWriter {
public:
    explicit TGuiaRecursoGlosaListXmlWriter320(const TStrategyContext &aContext);
    QString AsXML() override;
};

// The dental list: a guide with items goes to the items writer, which also writes the guide's
// reason, and any other guide goes to the whole-guide writer.
class TGuiaReciboRecursoGlosaOdontoListXmlWriter : public TAbstractGuiaRecursoGlosaListXmlWriter {
public:
    explicit TGuiaReciboRecursoGlosaOdontoListXmlWriter(const TStrategyContext &aContext);
    QString AsXML() override;
};

// The whole appeal.
class TAbstractRecursoGlosaXMLWriter : public TAbstractXmlWriter<TRecursoGlosa> {
public:
    // aOdonto fixes the kind for the life of the object, choosing the list writer and the root
    // element together.
    TAbstractRecursoGlosaXMLWriter(const TStrategyContext &aContext, bool aOdonto);
    void SetRecursoGlosa(const TRecursoGlosa *aRecurso) { SetModel(aRecurso); }
    QString AsXML() override;

protected:
    std::unique_ptr<TAbstractContratadoSolicitanteXmlWriter> FPrestadorXmlWriter;
    // Runs for appeals of guides (object 2); a protocol appeal leaves it idle.
    std::unique_ptr<TAbstractGuiaRecursoGlosaListXmlWriter> FGuiasXmlWriter;

private:
    // Must stay declared after the writers or the constructor's initialiser order changes. AsXML
    // reads it for the root tag and the protocol number's format.
    bool FOdonto;
};

// Fixes the flag to false, giving the root ans:guiaRecursoGlosa.
class TRecursoGlosaXMLWriter : public TAbstractRecursoGlosaXMLWriter {
public:
    explicit TRecursoGlosaXMLWriter(const TStrategyContext &aContext) : TAbstractRecursoGlosaXMLWriter(aContext, false) {}
};

// Fixes the flag to true, giving the root ans:guiaRecursoGlosaOdonto.
class TRecursoGlosaOdontoXMLWriter : public TAbstractRecursoGlosaXMLWriter {
public:
    explicit TRecursoGlosaOdontoXMLWriter(const TStrategyContext &aContext) : TAbstractRecursoGlosaXMLWriter(aContext, true) {}
};

// The body has one layout for every version; its cuts are in the version rules.
struct TRecursoGlosaXMLWriterFactory {
    // Gives a writer without a model, so SetRecursoGlosa must be called before AsXML.
    static std::unique_ptr<TAbstractRecursoGlosaXMLWriter> NewRecursoGlosaXMLWriter(const TStrategyContext &aContext)
    {
        return std::make_unique<TRecursoGlosaXMLWriter>(aContext);
    }
    static std::unique_ptr<TAbstractRecursoGlosaXMLWriter> NewRecursoGlosaXMLWriter(const TStrategyContext &aContext,
                                                                                    const TRecursoGlosa *aModel)
    {
        // Goes through the overload above, so the class to build is named in one place.
        return ComModelo(NewRecursoGlosaXMLWriter(aContext), aModel);
    }
};

// Returns the same base type as the medical factory, so a caller can hold either kind and call
// AsXML alike.
struct TRecursoGlosaOdontoXMLWriterFactory {
    static std::unique_ptr<TAbstractRecursoGlosaXMLWriter> NewRecursoGlosaOdontoXMLWriter(const TStrategyContext &aContext)
    {
        return std::make_unique<TRecursoGlosaOdontoXMLWriter>(aContext);
    }
    static std::unique_ptr<TAbstractRecursoGlosaXMLWriter> NewRecursoGlosaOdontoXMLWriter(const TStrategyContext &aContext,
                                                                                          const TRecursoGlosa *aModel)
    {
        return ComModelo(NewRecursoGlosaOdontoXMLWriter(aContext), aModel);
    }
};

// Called by the whole-appeal constructor when aOdonto is false. It returns the 320 class whatever
// the context's version.
struct TGuiaRecursoGlosaListXmlWriterFactory {
    static std::unique_ptr<TAbstractGuiaRecursoGlosaListXmlWriter> NewGuiaRecursoGlosaListXmlWriter(const TStrategyContext &aContext)
    {
        return std::make_unique<TGuiaRecursoGlosaListXmlWriter320>(aContext);
    }
};

// The dental counterpart, called when aOdonto is true.
struct TGuiaReciboRecursoGlosaOdontoListXmlWriterFactory {
    static std::unique_ptr<TAbstractGuiaRecursoGlosaListXmlWriter> NewGuiaReciboRecursoGlosaOdontoListXmlWriter(
        const TStrategyContext &aContext)
    {
        return std::make_unique<TGuiaReciboRecursoGlosaOdontoListXmlWriter>(aContext);
    }
};

// Supplies the medical list with its writer for guides that have reasons.
struct TGuiaRecursoGlosaCompletaXmlWriterFactory {
    static std::unique_ptr<TAbstractGuiaRecursoGlosaXmlWriter> NewGuiaRecursoGlosaCompletaXmlWriter(const TStrategyContext &aContext)
    {
        return std::make_unique<TGuiaRecursoGlosaCompletaXmlWriter>(aContext);
    }
};

// Supplies the medical list with its writer for guides that have items.
struct TGuiaRecursoGlosaProcedimentosXmlWriterFactory {
    static std::unique_ptr<TAbstractGuiaRecursoGlosaXmlWriter> NewGuiaRecursoGlosaProcedimentosXmlWriter(
        const TStrategyContext &aContext)
    {
        return std::make_unique<TGuiaRecursoGlosaProcedimentosXmlWriter>(aContext);
    }
};

// Supplies the dental list with its writer for guides without items.
struct TGuiaReciboRecursoGlosaCompletaOdontoXmlWriterFactory {
    static std::unique_ptr<TAbstractGuiaRecursoGlosaXmlWriter> NewGuiaReciboRecursoGlosaCompletaOdontoXmlWriter(
        const TStrategyContext &aContext)
    {
        return std::make_unique<TGuiaReciboRecursoGlosaCompletaOdontoXmlWriter>(aContext);
    }
};

// Supplies the dental list with its writer for guides that have items.
struct TGuiaReciboRecursoGlosaProcedimentosOdontoXmlWriterFactory {
    static std::unique_ptr<TAbstractGuiaRecursoGlosaXmlWriter> NewGuiaReciboRecursoGlosaProcedimentosOdontoXmlWriter(
        const TStrategyContext &aContext)
    {
        return std::make_unique<TGuiaReciboRecursoGlosaProcedimentosOdontoXmlWriter>(aContext);
    }
};
