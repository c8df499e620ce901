// Any bytes through the reading of a message: parse, identification (the
// message and web-service forms), header, the decoders of the five lots of
// guides and those of every insurer's answer and statement. A refused
// message is an EVelmorante; anything else escaping, a crash or a
// sanitizer report is a fault.
#include "FuzzLeitura.h"
#include "platform/Errors.h"
#include "tiss/model/uTransacao.h"
#include "tiss/readers/uDemonstrativoAnaliseContaXMLReader.h"
#include "tiss/readers/uDemonstrativoPagamentoXMLReader.h"
#include "tiss/readers/uDocumentoTISS.h"
#include "tiss/readers/uEnvioLoteGuiasDecoder.h"
#include "tiss/readers/uIdentificadorMensagem.h"
#include "tiss/readers/uProtocoloRecebimentoXMLReader.h"
#include "tiss/readers/uRecibosXMLReader.h"
#include "tiss/readers/uRespostaSolicitacaoDecoder.h"
#include "tiss/readers/uTransacaoXMLReader.h"

#include <cstddef>
#include <cstdint>

namespace {
using fuzz_leitura::Sondar;

// Any decoder fits that has setXmlDocument, SetGuias and Decode. The list is declared before the
// decoder, so it is destroyed after it and the pointer handed to the decoder stays valid
// throughout. Both are new in each call, so guides read by one decoder are not in the list of the
// next.
template <typename TDecoder, typename TList>
void Decodificar(const TDocumentoTISS &doc)
{
    Sondar([&] {
        TList guias;
        TDecoder d;
        d.setXmlDocument(doc);
        d.SetGuias(&guias);
        d.Decode();
    });
}

// These decoders take the document and the model in the constructor. The decoder is a temporary
// that ends with its statement, while the model lives until the lambda returns, so the pointer
// outlasts its user. TModelo needs only a default constructor, which lets a list serve as well as
// a single record.
template <typename TDecoder, typename TModelo>
void DecodificarResposta(const TDocumentoTISS &doc)
{
    Sondar([&] {
        TModelo m;
        TDecoder(doc, &m).Decode();
    });
}
// The export road frees each repeated element once read: one of the
// decoders that do so runs again on a document of its own, marked so.
void LidoUmaVez(const uint8_t *Data, size_t Size)
{
    // Loaded again from the raw bytes: elements freed here would otherwise be missing from the
    // caller's document.
    TDocumentoTISS doc;
    if (!fuzz_leitura::Carrega(doc, Data, Size)) return;
    // Must come before the decoder runs, since the mark is what lets it free the elements it has
    // read.
    doc.SetLeituraUnica(true);
    // The length alone picks the decoder, so an input that is replayed takes the same road again.
    // A message of 12 bytes gives 12 % 7 = 5, the payment statement; only the remainder 6 falls to
    // default.
    switch (Size % 7) {
    case 0: Decodificar<TEnvioLoteGuiasSPSADTDecoder, TGuiaSPSADTList>(doc); break;
    case 1: Decodificar<TEnvioLoteGuiasConsultaDecoder, TGuiaConsultaList>(doc); break;
    case 2: Decodificar<TEnvioLoteGuiasResumoInternacaoDecoder, TGuiaResumoInternacaoList>(doc); break;
    case 3: Decodificar<TEnvioLoteGuiasHonorarioIndividualDecoder, TGuiaHonorarioIndividualList>(doc); break;
    case 4: Decodificar<TEnvioLoteGuiasOdontoDecoder, TGuiaOdontoList>(doc); break;
    case 5: DecodificarResposta<TDemonstrativoPagamentoDecoder, TDemonstrativoPagamento>(doc); break;
    default: DecodificarResposta<TDemonstrativoPagamentoOdontoDecoder, TDemonstrativoPagamento>(doc); break;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    TDocumentoTISS doc;
    // Bytes that do not load end the run here; 0 is the value libFuzzer expects of an ordinary
    // input.
    if (!fuzz_leitura::Carrega(doc, Data, Size)) return 0;
    // Each question has a Sondar of its own: a message refused by one still goes on to the next,
    // where a shared one would end at the first refusal.
    Sondar([&] { TIdentificadorMensagem::StrategyContext(doc); });
    Sondar([&] { TIdentificadorMensagem::TipoGuia(doc); });
    Sondar([&] { TIdentificadorMensagem::TipoAnexo(doc); });
    Sondar([&] { TIdentificadorMensagem::TipoSolicitacao(doc); });
    Sondar([&] { TIdentificadorMensagem::TipoMonitoramento(doc); });
    Sondar([&] { TIdentificadorMensagem::TipoProtocoloRecebimento(doc); });
    Sondar([&] { TIdentificadorMensagem::TipoSituacaoProtocolo(doc); });
    Sondar([&] { TIdentificadorMensagem::TipoRespostaSolicitacao(doc); });
    Sondar([&] { TIdentificadorMensagem::TipoSituacaoAutorizacao(doc); });
    // The strategy is worked out again because the factory needs it to choose the reader; a
    // refusal there ends the step before a reader exists.
    Sondar([&] {
        TTransacao t;
        TTransacaoXMLReaderFactory::NewTransacaoXMLReader(TIdentificadorMensagem::StrategyContext(doc))
            ->Read(&t, doc.Raiz(), true);
    });
    // The next four take the root element, not the document.
    Sondar([&] { TIdentificadorMensagem::CabecalhoTransacao(doc.Raiz()); });
    Sondar([&] { TIdentificadorMensagem::TipoGuiaWS(doc.Raiz()); });
    Sondar([&] { TIdentificadorMensagem::TipoAnexoWS(doc.Raiz()); });
    Sondar([&] { TIdentificadorMensagem::TipoSolicitacaoWS(doc.Raiz()); });
    Sondar([&] { TIdentificadorMensagem::CodigoOrigem(doc); });
    Sondar([&] { TIdentificadorMensagem::CodigoDestino(doc); });
    // The lot decoders all get the message whatever its kind, so each also meets documents meant
    // for the others. They share doc, which is therefore left without the single-reading mark.
    Decodificar<TEnvioLoteGuiasSPSADTDecoder, TGuiaSPSADTList>(doc);
    Decodificar<TEnvioLoteGuiasConsultaDecoder, TGuiaConsultaList>(doc);
    Decodificar<TEnvioLoteGuiasResumoInternacaoDecoder, TGuiaResumoInternacaoList>(doc);
    Decodificar<TEnvioLoteGuiasHonorarioIndividualDecoder, TGuiaHonorarioIndividualList>(doc);
    Decodificar<TEnvioLoteGuiasOdontoDecoder, TGuiaOdontoList>(doc);
    DecodificarResposta<TRespostaSolicitacaoServicoDecoder, TAutorizacao>(doc);
    DecodificarResposta<TRespostaSolicitacaoInternacaoDecoder, TAutorizacao>(doc);
    DecodificarResposta<TRespostaSolicitacaoProrrogacaoDecoder, TAutorizacao>(doc);
    DecodificarResposta<TRespostaSolicitacaoServicoOdontoDecoder, TAutorizacao>(doc);
    DecodificarResposta<TSituacaoAutorizacaoServicoDecoder, TAutorizacao>(doc);
    DecodificarResposta<TSituacaoAutorizacaoInternacaoDecoder, TAutorizacao>(doc);
    DecodificarResposta<TSituacaoAutorizacaoProrrogacaoDecoder, TAutorizacao>(doc);
    DecodificarResposta<TSituacaoAutorizacaoServicoOdontoDecoder, TAutorizacao>(doc);
    DecodificarResposta<TProtocoloRecebimentoMedicoDecoder, TProtocoloRecebimentoMedico>(doc);
    DecodificarResposta<TProtocoloRecebimentoOdontoDecoder, TProtocoloRecebimentoOdonto>(doc);
    DecodificarResposta<TSituacaoProtocoloMedicoDecoder, TProtocoloRecebimentoMedico>(doc);
    DecodificarResposta<TSituacaoProtocoloOdontoDecoder, TProtocoloRecebimentoOdonto>(doc);
    DecodificarResposta<TRespostaElegibilidadeDecoder, TRespostaElegibilidade>(doc);
    DecodificarResposta<TReciboComunicacaoDecoder, TReciboComunicacao>(doc);
    DecodificarResposta<TProtocoloRecebimentoAnexoDecoder, TProtocoloRecebimentoAnexo>(doc);
    DecodificarResposta<TDemonstrativoPagamentoDecoder, TDemonstrativoPagamento>(doc);
    DecodificarResposta<TDemonstrativoPagamentoOdontoDecoder, TDemonstrativoPagamento>(doc);
    DecodificarResposta<TDemonstrativoAnaliseContaDecoder, TDemonsTrativoAnaliseContaList>(doc);
    LidoUmaVez(Data, Size);
    return 0;
}
