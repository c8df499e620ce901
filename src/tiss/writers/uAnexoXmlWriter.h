/*
 * Turns a clinical annex model into XML text through one writer class per annex kind, all built on
 * a shared template that holds the common blocks. A caller asks a factory for a writer, gives it
 * the model either in that call or through the setter, and then reads AsXML. The shared template
 * owns one beneficiary writer and one procedure writer, which the concrete annexes reuse for the
 * parts they have in common. The numbered aliases fix the rule version, so they are constructed
 * from the context alone.
 */
#pragma once
// The clinical annexes (ctm_anexoSolicitacaoQuimio, ctm_anexoSolicitacaoRadio,
// ctm_anexoSolicitacaoOPME): the same text inside a request and in an annex lot.

#include "tiss/model/uAnexo.h"
#include "tiss/writers/uBeneficiarioXmlWriter.h"
#include "tiss/writers/uProcedimentoXmlWriter.h"

// What the three annexes share: header, beneficiary, requesting professional.
template <typename TModel>
class TAbstractAnexoXmlWriter : public TAbstractXmlWriter<TModel> {
public:
    // aVersaoRegras goes only to the base class. The two inner writers are chosen from aContext by
    // their own factories, so the annex rules and the inner writers can follow different versions.
    TAbstractAnexoXmlWriter(const TStrategyContext &aContext, int aVersaoRegras)
        : TAbstractXmlWriter<TModel>(aContext, aVersaoRegras),
          FBeneficiarioXmlWriter(TBeneficiarioXmlWriterFactory::NewBeneficiarioXmlWriter(aContext)),
          FProcedimentoXmlWriter(TProcedimentoXmlWriterFactory::NewProcedimentoXmlWriter(aContext))
    {
    }

protected:
    // These shared blocks have no body in the header: a new TModel links only if the template is
    // instantiated for it where the bodies are visible.
    void CabecalhoAnexo(const TAnexoBase &a);
    void DadosBeneficiario(const TAnexoBase &a);
    // ctm_anexoSolicitante: name, phone and e-mail of the professional.
    void Solicitante(const QString &aElemento, const TPrestadorServico &p);
    // ct_diagnosticoOncologico of the chemotherapy and radiotherapy annexes.
    void Diagnostico(const TAnexo &a);
    // Returns the procedure's text instead of appending it, so the caller must place the result in
    // its own XML. The same inner writer serves each call.
    QString Procedimento(const TProcedimento &p) { return TextoDe(*FProcedimentoXmlWriter, p); }

    // Held by abstract type because the factory picks the concrete class at run time; the
    // unique_ptr also makes the annex writers non-copyable.
    std::unique_ptr<TAbstractBeneficiarioXmlWriter> FBeneficiarioXmlWriter;
    std::unique_ptr<TAbstractProcedimentoXmlWriter> FProcedimentoXmlWriter;
};

class TAbstractAnexoQuimioterapiaXmlWriter : public TAbstractAnexoXmlWriter<TAnexoQuimioterapia> {
public:
    using TAbstractAnexoXmlWriter::TAbstractAnexoXmlWriter;
    void SetAnexoQuimioterapia(const TAnexoQuimioterapia *aAnexo) { SetModel(aAnexo); }
    QString AsXML() override;
};
using TAnexoQuimioterapiaXmlWriter320 = TXmlWriterVersao<TAbstractAnexoQuimioterapiaXmlWriter, 320>;
using TAnexoQuimioterapiaXmlWriter331 = TXmlWriterVersao<TAbstractAnexoQuimioterapiaXmlWriter, 331>;

class TAbstractAnexoRadioterapiaXmlWriter : public TAbstractAnexoXmlWriter<TAnexoRadioterapia> {
public:
    using TAbstractAnexoXmlWriter::TAbstractAnexoXmlWriter;
    void SetAnexoRadioterapia(const TAnexoRadioterapia *aAnexo) { SetModel(aAnexo); }
    QString AsXML() override;
};
using TAnexoRadioterapiaXmlWriter320 = TXmlWriterVersao<TAbstractAnexoRadioterapiaXmlWriter, 320>;
using TAnexoRadioterapiaXmlWriter331 = TXmlWriterVersao<TAbstractAnexoRadioterapiaXmlWriter, 331>;

class TAbstractAnexoOrteseProteseMedicamentoXmlWriter : public TAbstractAnexoXmlWriter<TAnexoOrteseProteseMedicamento> {
public:
    using TAbstractAnexoXmlWriter::TAbstractAnexoXmlWriter;
    void SetAnexoOrteseProteseMedicamento(const TAnexoOrteseProteseMedicamento *aAnexo) { SetModel(aAnexo); }
    QString AsXML() override;
};
using TAnexoOrteseProteseMedicamentoXmlWriter320 = TXmlWriterVersao<TAbstractAnexoOrteseProteseMedicamentoXmlWriter, 320>;

struct TAnexoQuimioterapiaXmlWriterFactory {
    static std::unique_ptr<TAbstractAnexoQuimioterapiaXmlWriter> NewAnexoQuimioterapiaXmlWriter(const TStrategyContext &aContext);
    static std::unique_ptr<TAbstractAnexoQuimioterapiaXmlWriter> NewAnexoQuimioterapiaXmlWriter(
        const TStrategyContext &aContext, const TAnexoQuimioterapia *aModel)
    {
        return ComModelo(NewAnexoQuimioterapiaXmlWriter(aContext), aModel);
    }
};

struct TAnexoRadioterapiaXmlWriterFactory {
    static std::unique_ptr<TAbstractAnexoRadioterapiaXmlWriter> NewAnexoRadioterapiaXmlWriter(const TStrategyContext &aContext);
    static std::unique_ptr<TAbstractAnexoRadioterapiaXmlWriter> NewAnexoRadioterapiaXmlWriter(
        const TStrategyContext &aContext, const TAnexoRadioterapia *aModel)
    {
        return ComModelo(NewAnexoRadioterapiaXmlWriter(aContext), aModel);
    }
};

struct TAnexoOrteseProteseMedicamentoXmlWriterFactory {
    static std::unique_ptr<TAbstractAnexoOrteseProteseMedicamentoXmlWriter> NewAnexoOrteseProteseMedicamentoXmlWriter(
        const TStrategyContext &aContext)
    {
        // The context's version does not affect the class chosen here: with FVersao 331 the result
        // is still the 320 writer, though its beneficiary and procedure writers are picked from
        // that 331 context. A second rule version would need a choice at this point.
        return std::make_unique<TAnexoOrteseProteseMedicamentoXmlWriter320>(aContext);
    }
    static std::unique_ptr<TAbstractAnexoOrteseProteseMedicamentoXmlWriter> NewAnexoOrteseProteseMedicamentoXmlWriter(
        const TStrategyContext &aContext, const TAnexoOrteseProteseMedicamento *aModel)
    {
        return ComModelo(NewAnexoOrteseProteseMedicamentoXmlWriter(aContext), aModel);
    }
};
