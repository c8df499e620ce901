/*
 * Declares one reader for each kind of authorised annex (chemotherapy, radiotherapy and OPME) plus
 * the readers of the OPME items and of their list. Each reader takes a context, builds the readers
 * of its nested parts from it, owns them, and does its work in ReadNode on the model and node held
 * by the base. Readers are obtained through the factories and held by their abstract types, so a
 * variant for another version can be added without touching the classes that use it. Radiotherapy
 * is the case where the version selects the class.
 */
#pragma once
// Readers of the annexes as the insurer authorises them (in the
// authorisation answers and in the annex receipt protocol): the
// authorisation numbers and dates first, the clinical content, the status
// and the denial reasons.

#include "tiss/readers/uAnexoXMLReader.h"

using TAbstractAnexoQuimioterapiaAutorizacaoXMLReader = TAbstractXMLReader<TAnexoQuimioterapia>;
// diagnosticoOncologicoQuimioterapia and its diagQuimio are required.
class TAnexoQuimioterapiaAutorizacaoXMLReader : public TAbstractAnexoQuimioterapiaAutorizacaoXMLReader {
public:
    explicit TAnexoQuimioterapiaAutorizacaoXMLReader(const TStrategyContext &aContext);

protected:
    // The nested readers below are used only from here, and the constructor sets all three, so no
    // test for null is made before using them.
    void ReadNode() override;
    std::unique_ptr<TAbstractBeneficiarioAnexoXMLReader> FBeneficiarioAnexoXMLReader;
    std::unique_ptr<TAbstractProfissionalSolicitanteAnexoXMLReader> FProfissionalSolicitanteXMLReader;
    std::unique_ptr<TAbstractDrogasSolicitadasXMLReader> FDrogasSolicitadasXMLReader;
};
VELMORANTE_FABRICA_LEITOR(TAnexoQuimioterapiaAutorizacaoXMLReaderFactory, NewAnexoQuimioterapiaAutorizacaoXMLReader,
                          TAbstractAnexoQuimioterapiaAutorizacaoXMLReader, TAnexoQuimioterapiaAutorizacaoXMLReader);

using TAbstractAnexoRadioterapiaAutorizacaoXMLReader = TAbstractXMLReader<TAnexoRadioterapia>;
// diagnosticoOncologicoRadio and its diagRadio are required.
class TAnexoRadioterapiaAutorizacaoXMLReader320 : public TAbstractAnexoRadioterapiaAutorizacaoXMLReader {
public:
    // The 3.03.01 reader inherits this constructor, so a nested reader added here is built for
    // both classes.
    explicit TAnexoRadioterapiaAutorizacaoXMLReader320(const TStrategyContext &aContext);

protected:
    void ReadNode() override { LerRadio(true); }
    // The common body of both ReadNode overrides; aComplementares tells whether
    // procedimentosComplementares is read.
    void LerRadio(bool aComplementares);
    std::unique_ptr<TAbstractBeneficiarioAnexoXMLReader> FBeneficiarioAnexoXMLReader;
    std::unique_ptr<TAbstractProfissionalSolicitanteAnexoXMLReader> FProfissionalSolicitanteXMLReader;
    std::unique_ptr<TAbstractProcedimentosComplementaresXMLReader> FProcedimentosComplementaresXMLReader;
};
// From 3.03.01 the form has no complementary procedures.
class TAnexoRadioterapiaAutorizacaoXMLReader331 : public TAnexoRadioterapiaAutorizacaoXMLReader320 {
public:
    using TAnexoRadioterapiaAutorizacaoXMLReader320::TAnexoRadioterapiaAutorizacaoXMLReader320;

protected:
    // Overrides the whole reading but changes only the flag: code 320 reads the complementary
    // procedures and code 331 does not.
    void ReadNode() override { LerRadio(false); }
};
// Written by hand, with its body in the source file, because it has to choose between two classes;
// the factories declared by the macro name a single concrete class.
struct TAnexoRadioterapiaAutorizacaoXMLReaderFactory {
    static std::unique_ptr<TAbstractAnexoRadioterapiaAutorizacaoXMLReader> NewAnexoRadioterapiaAutorizacaoXMLReader(
        const TStrategyContext &c);
};

using TAbstractItemAnexoOrteseProteseMedicamentoAutorizadoXMLReader = TAbstractXMLReader<TItemAnexoOrteseProteseMedicamento>;
// Reads one authorised item: the procedure through its own reader, then the requested and
// authorised figures, the manufacturer data and the item's denial reasons.
class TItemAnexoOrteseProteseMedicamentoAutorizadoXMLReader
    : public TAbstractItemAnexoOrteseProteseMedicamentoAutorizadoXMLReader {
public:
    explicit TItemAnexoOrteseProteseMedicamentoAutorizadoXMLReader(const TStrategyContext &aContext);

protected:
    void ReadNode() override;
    std::unique_ptr<TAbstractProcedimentoXMLReader> FProcedimentoXMLReader;
};
// TItemAnexoOPMEAutorizacaoListXmlReader obtains its item reader here.
VELMORANTE_FABRICA_LEITOR(TItemAnexoOrteseProteseMedicamentoAutorizadoXMLReaderFactory,
                          NewItemAnexoOrteseProteseMedicamentoAutorizadoXMLReader,
                          TAbstractItemAnexoOrteseProteseMedicamentoAutorizadoXMLReader,
                          TItemAnexoOrteseProteseMedicamentoAutorizadoXMLReader);

// Only the servicosAutorizadosOPME children of the annex are items.
using TAbstractItemAnexoOPMEAutorizacaoListXmlReader = TAbstractXMLReader<TItemAnexoOrteseProteseMedicamentoList>;
// Sits between the annex and its items: it receives the list as its model and the annex node as
// its node, and uses a single item reader for all the items.
class TItemAnexoOPMEAutorizacaoListXmlReader : public TAbstractItemAnexoOPMEAutorizacaoListXmlReader {
public:
    explicit TItemAnexoOPMEAutorizacaoListXmlReader(const TStrategyContext &aContext);

protected:
    void ReadNode() override;
    std::unique_ptr<TAbstractItemAnexoOrteseProteseMedicamentoAutorizadoXMLReader> FItemAnexoOPMEXMLReader;
};
VELMORANTE_FABRICA_LEITOR(TItemAnexoOPMEAutorizacaoListXmlReaderFactory, NewItemAnexoOPMEAutorizacaoListXmlReader,
                          TAbstractItemAnexoOPMEAutorizacaoListXmlReader, TItemAnexoOPMEAutorizacaoListXmlReader);

using TAbstractAnexoOPMEAutorizacaoXMLReader = TAbstractXMLReader<TAnexoOrteseProteseMedicamento>;
// Joins three nested readers on one annex. The beneficiary and the provider are read from child
// elements of the annex, while the list reader gets the annex node itself.
class TAnexoOrteseProteseMedicamentoAutorizacaoXMLReader : public TAbstractAnexoOPMEAutorizacaoXMLReader {
public:
    explicit TAnexoOrteseProteseMedicamentoAutorizacaoXMLReader(const TStrategyContext &aContext);

protected:
    void ReadNode() override;
    std::unique_ptr<TAbstractBeneficiarioXMLReader> FBeneficiarioXMLReader;
    // Despite the name, this holds a reader of the executing contractor's type; it is applied to
    // prestadorAutorizado and fills the annex's Prestador.
    std::unique_ptr<TAbstractContratadoExecutanteXMLReader> FProfissionalSolicitanteXMLReader;
    std::unique_ptr<TAbstractItemAnexoOPMEAutorizacaoListXmlReader> FOPMEXMLReader;
};
VELMORANTE_FABRICA_LEITOR(TAnexoOPMEAutorizacaoXMLReaderFactory, NewAnexoOPMEAutorizacaoXMLReader,
                          TAbstractAnexoOPMEAutorizacaoXMLReader, TAnexoOrteseProteseMedicamentoAutorizacaoXMLReader);
