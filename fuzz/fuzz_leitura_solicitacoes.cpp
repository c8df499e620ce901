// Any bytes through the decoders of the provider's requests, the procedure
// requests, the annex lots and the monitoring return file. A refused
// message is an EVelmorante; anything else escaping, a crash or a sanitizer
// report is a fault.
#include "FuzzLeitura.h"
#include "platform/Errors.h"
#include "tiss/readers/uDocumentoTISS.h"
#include "tiss/readers/uLoteAnexosDecoder.h"
#include "tiss/readers/uMonitoramentoXMLReader.h"
#include "tiss/readers/uSolicitacaoProcedimentoXMLReader.h"
#include "tiss/readers/uSolicitacoesPrestadorXMLReader.h"

#include <cstddef>
#include <cstdint>

namespace {
using fuzz_leitura::Sondar;

// The decoders built on the document and the model.
template <typename TDecoder, typename TModel>
void Decodificar(const TDocumentoTISS &doc)
{
    Sondar([&] {
        TModel m;
        TDecoder d(doc, &m);
        d.Decode();
    });
}

// The procedure-request decoders, given their model after the document.
template <typename TDecoder, typename TModel>
void DecodificarPedido(const TDocumentoTISS &doc)
{
    Sondar([&] {
        TModel m;
        TDecoder d;
        d.setXmlDocument(doc);
        d.SetSolicitacao(&m);
        d.Decode();
    });
}
// The export road frees each repeated element once read: one of the
// decoders that do so runs again on a document of its own, marked so.
void LidoUmaVez(const uint8_t *Data, size_t Size)
{
    TDocumentoTISS doc;
    if (!fuzz_leitura::Carrega(doc, Data, Size)) return;
    doc.SetLeituraUnica(true);
    switch (Size % 5) {
    case 0: DecodificarPedido<TSolicitacaoSPSADTDecoder, TSolicitacaoSPSADT>(doc); break;
    case 1: DecodificarPedido<TSolicitacaoInternacaoDecoder, TSolicitacaoInternacao>(doc); break;
    case 2: DecodificarPedido<TSolicitacaoProrrogacaoDecoder, TSolicitacaoProrrogacao>(doc); break;
    case 3: DecodificarPedido<TSolicitacaoOdontologiaDecoder, TSolicitacaoOdonto>(doc); break;
    default: Decodificar<TLoteAnexoOdontoDecoder, TSituacaoInicialList>(doc); break;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    TDocumentoTISS doc;
    if (!fuzz_leitura::Carrega(doc, Data, Size)) return 0;
    Decodificar<TVerificaElegibilidadeDecoder, TVerificaElegibilidade>(doc);
    Decodificar<TSolicitacaoStatusAutorizacaoDecoder, TSolicitacaoStatusAutorizacao>(doc);
    Decodificar<TSolicitacaoStatusProtocoloDecoder, TStatusProtocolo>(doc);
    Decodificar<TSolicitacaoStatusRecursoGlosaDecoder, TSolicitacaoStatusRecursoGlosa>(doc);
    Decodificar<TComunicacaoInternacaoDecoder, TComunicacaoInternacao>(doc);
    Decodificar<TSolicitacaoCancelaGuiaDecoder, TSolicitacaoCancelaGuia>(doc);
    Decodificar<TSolicitacaoDemonstrativoRetornoDecoder, TSolicitacaoDemonstrativoRetorno>(doc);
    DecodificarPedido<TSolicitacaoSPSADTDecoder, TSolicitacaoSPSADT>(doc);
    DecodificarPedido<TSolicitacaoInternacaoDecoder, TSolicitacaoInternacao>(doc);
    DecodificarPedido<TSolicitacaoProrrogacaoDecoder, TSolicitacaoProrrogacao>(doc);
    DecodificarPedido<TSolicitacaoOdontologiaDecoder, TSolicitacaoOdonto>(doc);
    Decodificar<TLoteAnexoOdontoDecoder, TSituacaoInicialList>(doc);
    Decodificar<TLoteAnexoRadioterapiaDecoder, TAnexoRadioterapia>(doc);
    Decodificar<TLoteAnexoQuimioterapiaDecoder, TAnexoQuimioterapia>(doc);
    Decodificar<TLoteAnexoOPMEDecoder, TAnexoOrteseProteseMedicamento>(doc);
    Decodificar<TMonitoramentoANOPDecoder, TMonitoramentoANOP>(doc);
    LidoUmaVez(Data, Size);
    return 0;
}
