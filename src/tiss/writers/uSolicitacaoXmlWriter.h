/*
 * Declares the writers that turn a procedure request model into XML, one class per kind of
 * request, all built on a shared template that owns the sub-writers they have in common. A caller
 * normally asks a factory for a writer and receives it behind its abstract type, so the choice of
 * version class stays out of the calling code. The model has to be set before AsXML, either by the
 * setter or by the factory overload that takes it. The template's protected helpers have no body
 * here, so code that instantiates them needs their definitions or an explicit instantiation
 * elsewhere.
 */
#pragma once
// The four procedure requests of a SOLICITACAO_PROCEDIMENTOS message:
// SP/SADT (ctm_sp-sadtSolicitacaoGuia), admission
// (ctm_internacaoSolicitacaoGuia), extension (ctm_prorrogacaoSolicitacaoGuia)
// and dental treatment (cto_odontoSolicitacaoGuia).

#include "tiss/model/uSolicitacao.h"
#include "tiss/writers/uAnexoXmlWriter.h"
#include "tiss/writers/uContratadoExecutanteXmlWriter.h"
#include "tiss/writers/uContratadoSolicitanteXmlWriter.h"
#include "tiss/writers/uGuiaOdontoXmlWriter.h"
#include "tiss/writers/uItemGuiaOdontoXmlWriter.h"
#include "tiss/writers/uProfissionalSolicitanteXmlWriter.h"
#include "tiss/writers/uSituacaoInicialGuiaXmlWriter.h"

// The sub-writers every request uses.
template <typename TModel>
class TAbstractSolicitacaoXmlWriter : public TAbstractXmlWriter<TModel> {
public:
    // Every sub-writer comes from its own factory and receives the same context as the request, so
    // all parts of one request follow one set of context data. aVersaoRegras goes only to the base
    // class. The base depends on TModel, so code inside this template must reach inherited members
    // through this-> or a qualified name.
    TAbstractSolicitacaoXmlWriter(const TStrategyContext &aContext, int aVersaoRegras)
        : TAbstractXmlWriter<TModel>(aContext, aVersaoRegras),
          FBeneficiarioXmlWriter(TBeneficiarioXmlWriterFactory::NewBeneficiarioXmlWriter(aContext)),
          FContratadoSolicitanteXmlWriter(TContratadoSolicitanteXmlWriterFactory::NewContratadoSolicitanteXmlWriter(aContext)),
          FProfissionalSolicitanteXmlWriter(
              TProfissionalSolicitanteXmlWriterFactory::NewProfissionalSolicitanteXmlWriter(aContext)),
          FProcedimentoXmlWriter(TProcedimentoXmlWriterFactory::NewProcedimentoXmlWriter(aContext)),
          FAnexoQuimioterapiaXMLWriter(TAnexoQuimioterapiaXmlWriterFactory::NewAnexoQuimioterapiaXmlWriter(aContext)),
          FAnexoRadioterapiaXMLWriter(TAnexoRadioterapiaXmlWriterFactory::NewAnexoRadioterapiaXmlWriter(aContext)),
          FAnexoOPMEXMLWriter(
              TAnexoOrteseProteseMedicamentoXmlWriterFactory::NewAnexoOrteseProteseMedicamentoXmlWriter(aContext))
    {
    }

protected:
    // One element per requested procedure (procedure and quantity), side by side.
    void ProcedimentosSolicitados(const QString &aElemento, const TItemSolicitacaoList &aItens);
    // Validation code and authorisation stage, from the versions that have them.
    void EtapaAutorizacao(int Ausencia, const QString &Codigo, int Etapa);
    // The annexes a request carries (anexoClinico, anexoClinicoProrrogacao),
    // each present one in its element; nothing when none is present.
    void AnexosClinicos(const QString &aElemento, const TAnexosClinicos &aAnexos);

    // The request owns its sub-writers and destroys them with itself, and holding them by
    // unique_ptr makes it non-copyable. Destroying them needs their complete types, which is why
    // this header includes the sub-writers' headers instead of forward declaring the classes.
    std::unique_ptr<TAbstractBeneficiarioXmlWriter> FBeneficiarioXmlWriter;
    std::unique_ptr<TAbstractContratadoSolicitanteXmlWriter> FContratadoSolicitanteXmlWriter;
    std::unique_ptr<TAbstractProfissionalSolicitanteXmlWriter> FProfissionalSolicitanteXmlWriter;
    std::unique_ptr<TAbstractProcedimentoXmlWriter> FProcedimentoXmlWriter;
    // One writer for each kind of annex. They are created with the request, whether or not its
    // model carries an annex.
    std::unique_ptr<TAbstractAnexoQuimioterapiaXmlWriter> FAnexoQuimioterapiaXMLWriter;
    std::unique_ptr<TAbstractAnexoRadioterapiaXmlWriter> FAnexoRadioterapiaXMLWriter;
    std::unique_ptr<TAbstractAnexoOrteseProteseMedicamentoXmlWriter> FAnexoOPMEXMLWriter;
};

class TAbstractSolicitacaoSPSADTXMLWriter : public TAbstractSolicitacaoXmlWriter<TSolicitacaoSPSADT> {
public:
    // Declared here, not inherited, because this request has a further sub-writer to create,
    // FContratadoExecutanteXMLWriter.
    TAbstractSolicitacaoSPSADTXMLWriter(const TStrategyContext &aContext, int aVersaoRegras);
    void SetSolicitacaoSPSADT(const TSolicitacaoSPSADT *aSolicitacao) { SetModel(aSolicitacao); }
    QString AsXML() override;

protected:
    // Only this request also has a writer for the executing provider; the others make do with the
    // requesting one from the template.
    std::unique_ptr<TAbstractContratadoExecutanteXmlWriter> FContratadoExecutanteXMLWriter;
};
using TSolicitacaoSPSADTXMLWriter = TXmlWriterVersao<TAbstractSolicitacaoSPSADTXMLWriter, 320>;
using TSolicitacaoSPSADTXMLWriter340 = TXmlWriterVersao<TAbstractSolicitacaoSPSADTXMLWriter, 340>;
using TSolicitacaoSPSADTXMLWriter400 = TXmlWriterVersao<TAbstractSolicitacaoSPSADTXMLWriter, 400>;

// Adds no sub-writer of its own, so the inherited constructor is enough. A new owned member here
// would start out null until a constructor is written to fill it.
class TAbstractSolicitacaoInternacaoXmlWriter : public TAbstractSolicitacaoXmlWriter<TSolicitacaoInternacao> {
public:
    using TAbstractSolicitacaoXmlWriter::TAbstractSolicitacaoXmlWriter;
    // Typed front for SetModel. Needed only when the writer came from the factory overload without
    // a model.
    void SetSolicitacaoInternacao(const TSolicitacaoInternacao *aSolicitacao) { SetModel(aSolicitacao); }
    QString AsXML() override;
};
using TSolicitacaoInternacaoXmlWriter = TXmlWriterVersao<TAbstractSolicitacaoInternacaoXmlWriter, 320>;
using TSolicitacaoInternacaoXmlWriter340 = TXmlWriterVersao<TAbstractSolicitacaoInternacaoXmlWriter, 340>;

// Inherits its constructor in the same way as the admission request. Its version classes are 320
// and 400, with no separate class for 340.
class TAbstractSolicitacaoProrrogacaoXMLWriter : public TAbstractSolicitacaoXmlWriter<TSolicitacaoProrrogacao> {
public:
    using TAbstractSolicitacaoXmlWriter::TAbstractSolicitacaoXmlWriter;
    void SetSolicitacaoProrrogacao(const TSolicitacaoProrrogacao *aSolicitacao) { SetModel(aSolicitacao); }
    QString AsXML() override;
};
using TSolicitacaoProrrogacaoXMLWriter320 = TXmlWriterVersao<TAbstractSolicitacaoProrrogacaoXMLWriter, 320>;
using TSolicitacaoProrrogacaoXMLWriter400 = TXmlWriterVersao<TAbstractSolicitacaoProrrogacaoXMLWriter, 400>;

class TAbstractSolicitacaoOdontoXmlWriter : public TAbstractSolicitacaoXmlWriter<TSolicitacaoOdonto> {
public:
    // Needed to create FSituacaoInicialXmlWriter, which the shared template does not have.
    TAbstractSolicitacaoOdontoXmlWriter(const TStrategyContext &aContext, int aVersaoRegras);
    void SetSolicitacaoOdonto(const TSolicitacaoOdonto *aSolicitacao) { SetModel(aSolicitacao); }
    QString AsXML() override;

protected:
    std::unique_ptr<TAbstractSituacaoInicialGuiaXmlWriter> FSituacaoInicialXmlWriter;
};
using TSolicitacaoOdontoXmlWriter = TXmlWriterVersao<TAbstractSolicitacaoOdontoXmlWriter, 320>;
using TSolicitacaoOdontoXmlWriter400 = TXmlWriterVersao<TAbstractSolicitacaoOdontoXmlWriter, 400>;

// The overload with a model builds on the one without, so the version class is chosen in a single
// place and both always agree.
struct TSolicitacaoSPSADTXMLWriterFactory {
    static std::unique_ptr<TAbstractSolicitacaoSPSADTXMLWriter> NewSolicitacaoSPSADTXMLWriter(const TStrategyContext &aContext);
    static std::unique_ptr<TAbstractSolicitacaoSPSADTXMLWriter> NewSolicitacaoSPSADTXMLWriter(
        const TStrategyContext &aContext, const TSolicitacaoSPSADT *aModel)
    {
        // ComModelo receives ownership of the new writer and the result passes it on to the
        // caller.
        return ComModelo(NewSolicitacaoSPSADTXMLWriter(aContext), aModel);
    }
};

struct TSolicitacaoInternacaoXmlWriterFactory {
    static std::unique_ptr<TAbstractSolicitacaoInternacaoXmlWriter> NewSolicitacaoInternacaoXmlWriter(
        const TStrategyContext &aContext);
    static std::unique_ptr<TAbstractSolicitacaoInternacaoXmlWriter> NewSolicitacaoInternacaoXmlWriter(
        const TStrategyContext &aContext, const TSolicitacaoInternacao *aModel)
    {
        return ComModelo(NewSolicitacaoInternacaoXmlWriter(aContext), aModel);
    }
};

struct TSolicitacaoProrrogacaoXMLWriterFactory {
    static std::unique_ptr<TAbstractSolicitacaoProrrogacaoXMLWriter> NewSolicitacaoProrrogacaoXMLWriter(
        const TStrategyContext &aContext);
    static std::unique_ptr<TAbstractSolicitacaoProrrogacaoXMLWriter> NewSolicitacaoProrrogacaoXMLWriter(
        const TStrategyContext &aContext, const TSolicitacaoProrrogacao *aModel)
    {
        return ComModelo(NewSolicitacaoProrrogacaoXMLWriter(aContext), aModel);
    }
};

struct TSolicitacaoOdontoXmlWriterFactory {
    static std::unique_ptr<TAbstractSolicitacaoOdontoXmlWriter> NewSolicitacaoOdontoXmlWriter(const TStrategyContext &aContext);
    static std::unique_ptr<TAbstractSolicitacaoOdontoXmlWriter> NewSolicitacaoOdontoXmlWriter(
        const TStrategyContext &aContext, const TSolicitacaoOdonto *aModel)
    {
        return ComModelo(NewSolicitacaoOdontoXmlWriter(aContext), aModel);
    }
};
