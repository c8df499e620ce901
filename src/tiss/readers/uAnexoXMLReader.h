/*
 * Declares XML readers that each fill one model from one annex element, with factories that hand
 * them out behind abstract aliases. A reader whose element nests another one owns the reader for
 * the inner part: the drug list holds a drug reader, which holds a procedure reader, and the
 * radiotherapy procedures are layered the same way. The drug reader is the one with a later
 * variant, so its factory is a plain struct defined elsewhere, while the others come from the
 * shared factory macro.
 */
#pragma once
// The small readers of the clinical annexes (chemotherapy, radiotherapy,
// OPME) that the annex forms share: the patient's complementary data, the
// requesting professional, the chemotherapy drugs and the radiotherapy
// complementary procedures.

#include "tiss/model/uAnexo.h"
#include "tiss/readers/uLeitoresResposta.h"
#include "tiss/readers/uReadersComuns.h"

using TAbstractBeneficiarioAnexoXMLReader = TAbstractXMLReader<TBeneficiarioAnexo>;
// Completes the beneficiary in place: called with ClearModel false after
// the beneficiary reader, or true where it stands alone.
class TBeneficiarioAnexoXMLReader320 : public TAbstractBeneficiarioAnexoXMLReader {
public:
    using TAbstractBeneficiarioAnexoXMLReader::TAbstractBeneficiarioAnexoXMLReader;

protected:
    // Must leave alone what the beneficiary reader has already stored: the annex base reader runs
    // this second on the same Beneficiario, with ClearModel false.
    void ReadNode() override;
};
VELMORANTE_FABRICA_LEITOR(TBeneficiarioAnexoXMLReaderFactory, NewBeneficiarioAnexoXMLReader,
                          TAbstractBeneficiarioAnexoXMLReader, TBeneficiarioAnexoXMLReader320);

using TAbstractProfissionalSolicitanteAnexoXMLReader = TAbstractPrestadorServicoXMLReader;
// Its abstract alias is the ordinary service provider reader, so it fills the same model type and
// fits any pointer to that base.
class TProfissionalSolicitanteAnexoXMLReader : public TAbstractProfissionalSolicitanteAnexoXMLReader {
public:
    using TAbstractProfissionalSolicitanteAnexoXMLReader::TAbstractProfissionalSolicitanteAnexoXMLReader;

protected:
    void ReadNode() override;
};
VELMORANTE_FABRICA_LEITOR(TProfissionalSolicitanteAnexoXMLReaderFactory, NewProfissionalSolicitanteAnexoXMLReader,
                          TAbstractProfissionalSolicitanteAnexoXMLReader, TProfissionalSolicitanteAnexoXMLReader);

// One drug; the unit of measure exists from 3.02.01 on.
using TAbstractItemAnexoQuimioterapiaXMLReader = TAbstractXMLReader<TItemAnexoQuimioterapia>;
class TItemAnexoQuimioterapiaXMLReader320 : public TAbstractItemAnexoQuimioterapiaXMLReader {
public:
    explicit TItemAnexoQuimioterapiaXMLReader320(const TStrategyContext &aContext);

protected:
    void ReadNode() override;
    // Kept as long as the drug reader itself, so one instance serves drug after drug.
    std::unique_ptr<TAbstractProcedimentoXMLReader> FProcedimentoXMLReader;
};
// The suffix is not the version at which the unit appears: CortesLeitura puts that at 321
// (kDrogaComUnidade), so go by the cut and not by the class name.
class TItemAnexoQuimioterapiaXMLReader331 : public TItemAnexoQuimioterapiaXMLReader320 {
public:
    using TItemAnexoQuimioterapiaXMLReader320::TItemAnexoQuimioterapiaXMLReader320;

protected:
    void ReadNode() override;
};
// The caller owns the reader and sees it through the abstract type, so a further variant needs no
// change in the code that calls it.
struct TItemAnexoQuimioterapiaXMLReaderFactory {
    static std::unique_ptr<TAbstractItemAnexoQuimioterapiaXMLReader> NewItemAnexoQuimioterapiaXMLReader(
        const TStrategyContext &c);
};

// Every child of drogasSolicitadas is one drug.
using TAbstractDrogasSolicitadasXMLReader = TAbstractXMLReader<TItemAnexoQuimioterapiaList>;
class TDrogasSolicitadasXMLReader320 : public TAbstractDrogasSolicitadasXMLReader {
public:
    explicit TDrogasSolicitadasXMLReader320(const TStrategyContext &aContext);

protected:
    void ReadNode() override;
    std::unique_ptr<TAbstractItemAnexoQuimioterapiaXMLReader> FItemAnexoQuimioterapiaXMLReader;
};
VELMORANTE_FABRICA_LEITOR(TDrogasSolicitadasXMLReaderFactory, NewDrogasSolicitadasXMLReader,
                          TAbstractDrogasSolicitadasXMLReader, TDrogasSolicitadasXMLReader320);

using TAbstractItemAnexoRadioterapiaXMLReader = TAbstractXMLReader<TItemAnexoRadioterapia>;
class TItemAnexoRadioterapiaXMLReader320 : public TAbstractItemAnexoRadioterapiaXMLReader {
public:
    explicit TItemAnexoRadioterapiaXMLReader320(const TStrategyContext &aContext);

protected:
    void ReadNode() override;
    std::unique_ptr<TAbstractProcedimentoXMLReader> FProcedimentoXMLReader;
};
VELMORANTE_FABRICA_LEITOR(TItemAnexoRadioterapiaXMLReaderFactory, NewItemAnexoRadioterapiaXMLReader,
                          TAbstractItemAnexoRadioterapiaXMLReader, TItemAnexoRadioterapiaXMLReader320);

using TAbstractProcedimentosComplementaresXMLReader = TAbstractXMLReader<TItemAnexoRadioterapiaList>;
// The radiotherapy annex reader owns one in both of its variants but runs it only where
// ComProcedimentosComplementares is true, which its factory arranges for versions below 331.
class TProcedimentosComplementaresXMLReader320 : public TAbstractProcedimentosComplementaresXMLReader {
public:
    explicit TProcedimentosComplementaresXMLReader320(const TStrategyContext &aContext);

protected:
    void ReadNode() override;
    std::unique_ptr<TAbstractItemAnexoRadioterapiaXMLReader> FItemAnexoRadioterapiaXMLReader;
};
VELMORANTE_FABRICA_LEITOR(TProcedimentosComplementaresXMLReaderFactory, NewProcedimentosComplementaresXMLReader,
                          TAbstractProcedimentosComplementaresXMLReader, TProcedimentosComplementaresXMLReader320);
