#pragma once
// Readers and decoders of three small answers of the insurer: the
// eligibility answer, the receipt of an admission or discharge notice and
// the receipt protocol of a lot of clinical annexes.

#include "tiss/model/uProtocoloRecebimentoAnexo.h"
#include "tiss/model/uReciboComunicacao.h"
#include "tiss/model/uRespostaElegibilidade.h"
#include "tiss/readers/uAnexoAutorizacaoXMLReader.h"
#include "tiss/readers/uRespostaOperadoraDecoder.h"

class TDocumentoTISS;

// Over respostaElegibilidade: its reciboElegibilidade, or the error in its
// place (mensagemErro; the bare codigoGlosa of 4.00.00), which becomes the
// one reason of MotivosNegacao.
using TAbstractRespostaElegibilidadeXMLReader = TAbstractXMLReader<TRespostaElegibilidade>;
class TRespostaElegibilidadeXMLReader320 : public TAbstractRespostaElegibilidadeXMLReader {
public:
    explicit TRespostaElegibilidadeXMLReader320(const TStrategyContext &aContext);

protected:
    void ReadNode() override;
    std::unique_ptr<TAbstractBeneficiarioXMLReader> FBeneficiarioXMLReader;
};
VELMORANTE_FABRICA_LEITOR(TRespostaElegibilidadeXMLReaderFactory, NewRespostaElegibilidadeXMLReader,
                          TAbstractRespostaElegibilidadeXMLReader, TRespostaElegibilidadeXMLReader320);

// Over the message's reciboComunicacao: its error, or its receipt
// (required) with beneficiarioComunicacao and dadosInternacao required.
using TAbstractReciboComunicacaoXMLReader = TAbstractXMLReader<TReciboComunicacao>;
class TReciboComunicacaoXMLReader : public TAbstractReciboComunicacaoXMLReader {
public:
    explicit TReciboComunicacaoXMLReader(const TStrategyContext &aContext);

protected:
    void ReadNode() override { LerRecibo("beneficiarioComunicacao"); }
    void LerRecibo(const char *aBeneficiario);
    std::unique_ptr<TAbstractBeneficiarioXMLReader> FBeneficiarioXMLReader;
};
// From 4.00.00 the beneficiary part is beneficiarioComunicacaoRet, with the
// name beside dadosBeneficiario and no event date.
class TReciboComunicacaoXMLReader400 : public TReciboComunicacaoXMLReader {
public:
    using TReciboComunicacaoXMLReader::TReciboComunicacaoXMLReader;

protected:
    void ReadNode() override { LerRecibo("beneficiarioComunicacaoRet"); }
};
struct TReciboComunicacaoXMLReaderFactory {
    static std::unique_ptr<TAbstractReciboComunicacaoXMLReader> NewReciboComunicacaoXMLReader(const TStrategyContext &c);
};

// Over protocoloRecebimentoAnexo: anexosClinicos is required; its first kind
// present is read (OPME, then chemotherapy, then radiotherapy, then the
// initial dental situations).
using TAbstractProtocoloRecebimentoAnexoXMLReader = TAbstractXMLReader<TProtocoloRecebimentoAnexo>;
class TProtocoloRecebimentoAnexoXMLReader321 : public TAbstractProtocoloRecebimentoAnexoXMLReader {
public:
    explicit TProtocoloRecebimentoAnexoXMLReader321(const TStrategyContext &aContext);

protected:
    void ReadNode() override;
    std::unique_ptr<TAbstractContratadoExecutanteXMLReader> FContratadoExecutanteXMLReader;
    std::unique_ptr<TAbstractAnexoOdontoXMLReader> FAnexoOdontoXmlReader;
    std::unique_ptr<TAbstractAnexoOPMEAutorizacaoXMLReader> FAnexoOPMEXmlReader;
    std::unique_ptr<TAbstractAnexoQuimioterapiaAutorizacaoXMLReader> FAnexoQuimioterapiaXmlReader;
    std::unique_ptr<TAbstractAnexoRadioterapiaAutorizacaoXMLReader> FAnexoRadioterapiaXmlReader;
};
VELMORANTE_FABRICA_LEITOR(TProtocoloRecebimentoAnexoXMLReaderFactory, NewProtocoloRecebimentoAnexoXMLReader,
                          TAbstractProtocoloRecebimentoAnexoXMLReader, TProtocoloRecebimentoAnexoXMLReader321);

class TRespostaElegibilidadeDecoder : public TRespostaOperadoraBaseDecoder {
public:
    TRespostaElegibilidadeDecoder(const TDocumentoTISS &Mensagem, TRespostaElegibilidade *RespostaElegibilidade);
    void Decode() override;

protected:
    TRespostaElegibilidade *FRespostaElegibilidade = nullptr;
};

class TReciboComunicacaoDecoder : public TRespostaOperadoraBaseDecoder {
public:
    TReciboComunicacaoDecoder(const TDocumentoTISS &Mensagem, TReciboComunicacao *ReciboComunicacao);
    void Decode() override;

protected:
    TReciboComunicacao *FReciboComunicacao = nullptr;
};

// recebimentoAnexo / protocoloRecebimentoAnexo, or its mensagemErro into Glosa.
class TProtocoloRecebimentoAnexoDecoder : public TRespostaOperadoraBaseDecoder {
public:
    TProtocoloRecebimentoAnexoDecoder(const TDocumentoTISS &Mensagem, TProtocoloRecebimentoAnexo *ProtocoloRecebimentoAnexo);
    void Decode() override;

protected:
    TProtocoloRecebimentoAnexo *FProtocoloRecebimentoAnexo = nullptr;
};
