/*
 * Turns each request model into a complete message through one shared path. A request's AsXML
 * picks its encoder and writer and hands both to Mensagem, which checks the version, has the body
 * written, requires an identity for the sender and only then lets the message be numbered. Enviar
 * wraps AsXML with a folder check before it and a schema check and save after it. Descricao and
 * CamposTela supply the wording of refusals, so a failure names the request and, where known, the
 * field on its screen.
 */
#include "exchange/uMensagemTISSXml.h"

#include "exchange/uExigenciasConteudo.h"

#include "core/uUtilTexto.h"
#include "exchange/WriterMensagemZvq.h"
#include "exchange/uDM_ValidacaoXML_TISS.h"
#include "exchange/uEnvioWSDL.h"
#include "platform/Errors.h"
#include "tiss/model/uVersaoTISS.h"
#include "tiss/writers/uComunicaInternacaoEncoder.h"
#include "tiss/writers/uComunicacaoInternacaoXmlWriter.h"
#include "tiss/writers/uDemonstrativoRetornoEncoder.h"
#include "tiss/writers/uDocumentoXmlWriter.h"
#include "tiss/writers/uEnvioDocumentosEncoder.h"
#include "tiss/writers/uExigenciasXmlWriter.h"
#include "tiss/writers/uRecursoGlosaEncoder.h"
#include "tiss/writers/uRecursoGlosaXMLWriter.h"
#include "tiss/writers/uSolicitaCancelaGuiaEncoder.h"
#include "tiss/writers/uSolicitaStatusAutorizacaoEncoder.h"
#include "tiss/writers/uSolicitacaoCancelaGuiaXmlWriter.h"
#include "tiss/writers/uSolicitacaoDemonstrativoAnaliseXmlWriter.h"
#include "tiss/writers/uSolicitacaoDemonstrativoRetornoXmlWriter.h"
#include "tiss/writers/uSolicitacaoStatusAutorizacaoXMLWriter.h"
#include "tiss/writers/uSolicitacaoStatusRecursoGlosaEncoder.h"
#include "tiss/writers/uSolicitacaoStatusRecursoGlosaXMLWriter.h"
#include "tiss/writers/uStatusProtocoloEncoder.h"
#include "tiss/writers/uStatusProtocoloXMLWriter.h"
#include "tiss/writers/uVerificaElegibilidadeXMLWriter.h"
#include "tiss/writers/uVerificacaoElegibilidadeEncoder.h"
#include "tiss/xml/XMLString.h"
#include "tiss/xml/uArquivoTISS.h"

#include <QStringList>

namespace {

// "<what> <de> <value>", or "<what>" alone when the value is blank.
QString com(const QString &oQue, const QString &de, const QString &valor)
{
    // The value is trimmed before it is joined: "o recurso de glosa" with an empty de and " 15 "
    // gives "o recurso de glosa 15". A blank number leaves no dangling "da carteira" in a refusal
    // about that very number.
    const QString v = valor.trimmed();
    if (v.isEmpty()) return oQue;
    return de.isEmpty() ? oQue + u' ' + v : oQue + u' ' + de + u' ' + v;
}

} // namespace

// The version stays 430 until a caller puts another in the public Context.
TMensagemTISSXml::TMensagemTISSXml() { Context.FVersao = 430; }

QString TMensagemTISSXml::NaTela(const QString &Motivo) const
{
    return CampoNaTela(Motivo, CamposTela());
}

QString TMensagemTISSXml::PastaOperadora() const
{
    // The key comes first, then the register, then the CNPJ. A register of 1234 gives the folder
    // "001234"; with none of the three the result is empty, which Enviar refuses.
    if (IdOperadora != 0) return SubPastaDaOperadora(IdOperadora);
    if (Destino.RegistroANS != 0) return QString::number(Destino.RegistroANS).rightJustified(6, u'0');
    return SomenteNumeros(Destino.CNPJ);
}

QString TMensagemTISSXml::Mensagem(TCorpoSolicitacaoEncoder &Encoder, const std::function<QString()> &Escrever)
{
    // Stands outside the try, so a version error reaches the caller in its own words, and before
    // the body, so no writer runs for a refused version.
    Encoder.ExigeVersao();
    try {
        // Writing the body is also what checks the model, so a fault in a field is reported before
        // a missing sender identity.
        Encoder.Corpo() = Escrever();
        // One of the three is enough. The throw is inside the try on purpose: the handler below
        // then adds the request's name to it like to any other field refusal.
        if (XMLTextoVazio(Origem.CodigoNaOperadora) && XMLTextoVazio(Origem.CPF) && XMLTextoVazio(Origem.CNPJ))
            throw ECampoMensagem(QStringLiteral("falta o código na operadora, o CPF ou o CNPJ do prestador que envia"));
    } catch (const ECampoMensagem &e) {
        // NaTela matches the reason against CamposTela, so a reason naming "o número do protocolo"
        // on the protocol request also carries the caption "Nro. Protocolo:".
        throw EVelmorante(QStringLiteral("Não foi possível gerar %1: %2%3.").arg(Descricao(), e.Motivo, NaTela(e.Motivo)));
    }
    // The encoder gets pointers to this object's own members, so both must stay alive and
    // unchanged until the message below is built.
    Encoder.Origem = &Origem;
    Encoder.Destino = &Destino;
    // Numbered only once valid: a refused message consumes no number.
    return MensagemNumeradaValida(Encoder, IncrementaSequencial, Descricao());
}

QString TMensagemTISSXml::Enviar()
{
    // Settled before AsXML, so a message that has nowhere to go does not draw a sequence number.
    const QString pasta = PastaOperadora();
    if (pasta.isEmpty())
        throw EVelmorante(QStringLiteral("Não foi possível gravar %1: a operadora de destino não tem código, registro ANS "
                                         "nem CNPJ, e a mensagem ficaria fora da pasta de uma operadora.")
                              .arg(Descricao()));
    const QString xml = AsXML();
    // Numbered messages were checked on their way; one written without a number is checked here.
    ExigeMensagemValidaXSD(xml, QStringLiteral("Não foi possível gravar ") + Descricao());
    // The number is already drawn by now, so a failed save does not give it back.
    return SalvarXMLTISS(xml, QStringLiteral("TRANSMISSAO"), pasta);
}

QString TVerificaElegibilidadeXml::AsXML()
{
    // The lambda delays creating the writer until Mensagem calls it, after the version check and
    // inside the try that words field refusals.
    return MensagemCom<TVerificacaoElegibilidadeEncoder>(
        [&] { return TVerificaElegibilidadeXMLWriterFactory::NewVerificaElegibilidadeXMLWriter(Context, &FModel); });
}

QString TVerificaElegibilidadeXml::Descricao() const
{
    return com(QStringLiteral("a verificação de elegibilidade"), QStringLiteral("da carteira"), FModel.Beneficiario.NumeroCarteira);
}

QList<TMensagemTISSXml::TCampoTela> TVerificaElegibilidadeXml::CamposTela() const
{
    return {{"o número da carteira", "Número da Carteira:"}, {"o nome do beneficiário", "Nome do Beneficiário:"}};
}

QString TComunicacaoInternacaoXml::AsXML()
{
    return MensagemCom<TComunicaInternacaoEncoder>(
        [&] { return TComunicacaoInternacaoXmlWriterFactory::NewComunicacaoInternacaoXmlWriter(Context, &FModel); });
}

QString TComunicacaoInternacaoXml::Descricao() const
{
    return com(QStringLiteral("a comunicação de internação"), QStringLiteral("da carteira"), FModel.Beneficiario.NumeroCarteira);
}

QList<TMensagemTISSXml::TCampoTela> TComunicacaoInternacaoXml::CamposTela() const
{
    // The left-hand phrases are matched with the text of refusals, so they must keep the wording
    // the checks use; the right-hand ones are captions for the user.
    return {{"o número da carteira", "Número da Carteira:"}, {"o nome do beneficiário", "Nome do Beneficiário:"}, {"o atendimento a recém-nascido", "Atendimento RN:"}, {"a data do evento", "Data Evento"}, {"o tipo do evento", "Tipo Evento"}, {"o motivo de encerramento", "Motivo Encerramento"}, {"o tipo de internação", "Tipo Internação"}};
}

QString TStatusProtocoloXml::AsXML()
{
    return MensagemCom<TStatusProtocoloEncoder>(
        [&] { return TStatusProtocoloXMLWriterFactory::NewStatusProtocoloXMLWriter(Context, &FModel); });
}

QString TStatusProtocoloXml::Descricao() const
{
    // The empty middle argument joins the number directly: protocol 88 gives "a solicitação de
    // situação do protocolo 88".
    return com(QStringLiteral("a solicitação de situação do protocolo"), {}, FModel.Protocolo);
}

QList<TMensagemTISSXml::TCampoTela> TStatusProtocoloXml::CamposTela() const
{
    return {{"o número do protocolo", "Nro. Protocolo:"}};
}

QString TSolicitacaoDemonstrativoRetornoXml::AsXML()
{
    return MensagemCom<TDemonstrativoRetornoEncoder>([&] {
        return TSolicitacaoDemonstrativoRetornoXmlWriterFactory::NewSolicitacaoDemonstrativoRetornoXmlWriter(Context, &FModel);
    });
}

QString TSolicitacaoDemonstrativoRetornoXml::Descricao() const
{
    return QStringLiteral("a solicitação de demonstrativo de pagamento");
}

QList<TMensagemTISSXml::TCampoTela> TSolicitacaoDemonstrativoRetornoXml::CamposTela() const
{
    return {{"o tipo de demonstrativo", "Tipo Demonstrativo:"}, {"a competência", "Competência:"}};
}

QString TSolicitacaoDemonstrativoAnaliseContaXML::AsXML()
{
    // Uses the encoder of the payment statement and the inherited FModel; only the writer, and so
    // the body, differs.
    return MensagemCom<TDemonstrativoRetornoEncoder>([&] {
        return TSolicitacaoDemonstrativoAnaliseXmlWriterFactory::NewSolicitacaoDemonstrativoAnaliseXmlWriter(Context, &FModel);
    });
}

QString TSolicitacaoDemonstrativoAnaliseContaXML::Descricao() const
{
    return QStringLiteral("a solicitação de demonstrativo de análise de conta");
}

QList<TMensagemTISSXml::TCampoTela> TSolicitacaoDemonstrativoAnaliseContaXML::CamposTela() const
{
    // Replaces the inherited list, so the payment statement's type and period captions are not
    // offered here.
    return {{"protocolo", "Protocolos:"}};
}

QString TSolicitacaoStatusAutorizacaoXml::AsXML()
{
    return MensagemCom<TSolicitaStatusAutorizacaoEncoder>([&] {
        return TSolicitacaoStatusAutorizacaoXMLWriterFactory::NewSolicitacaoStatusAutorizacaoXMLWriter(Context, &FModel);
    });
}

QString TSolicitacaoStatusAutorizacaoXml::Descricao() const
{
    return com(QStringLiteral("a solicitação de situação da autorização"), QStringLiteral("da guia"), FModel.NumeroGuiaPrestador);
}

QList<TMensagemTISSXml::TCampoTela> TSolicitacaoStatusAutorizacaoXml::CamposTela() const
{
    return {{"o número da carteira", "Número da Carteira:"}, {"o nome do beneficiário", "Nome do Beneficiário:"}, {"o número da guia do prestador", "Nro Guia no Prestador:"}};
}

QString TSolicitacaoStatusRecursoGlosaXml::AsXML()
{
    return MensagemCom<TSolicitacaoStatusRecursoGlosaEncoder>([&] {
        // Runs before the writer and within Mensagem's try, so an ECampoMensagem raised here gets
        // the request's name and screen field.
        ExigenciasConteudo::StatusRecurso(FModel);
        return TSolicitacaoStatusRecursoGlosaXMLWriterFactory::NewSolicitacaoStatusRecursoGlosaXMLWriter(Context, &FModel);
    });
}

QString TSolicitacaoStatusRecursoGlosaXml::Descricao() const
{
    return com(QStringLiteral("a solicitação de situação do recurso de glosa"), QStringLiteral("do protocolo"),
               FModel.NumeroProtocolo);
}

QList<TMensagemTISSXml::TCampoTela> TSolicitacaoStatusRecursoGlosaXml::CamposTela() const
{
    return {{"o número do protocolo", "Nro. Protocolo:"}};
}

QString TSolicitacaoCancelaGuiaXml::AsXML()
{
    return MensagemCom<TSolicitaCancelaGuiaEncoder>([&] {
        // The content rules depend on the version in Context, so it must be set before AsXML is
        // called.
        ExigenciasConteudo::CancelaGuia(FModel, RegrasTISS::cancelamentoPorTipo(Context.FVersao));
        return TSolicitacaoCancelaGuiaXmlWriterFactory::NewSolicitacaoCancelaGuiaXmlWriter(Context, &FModel);
    });
}

QString TSolicitacaoCancelaGuiaXml::Descricao() const
{
    // The lot names the request only when the version cancels by type and a number is filled in;
    // otherwise the lot number is ignored and the guides decide.
    if (RegrasTISS::cancelamentoPorTipo(Context.FVersao) && !FModel.NumeroLote.trimmed().isEmpty())
        return QStringLiteral("a solicitação de cancelamento do lote %1").arg(FModel.NumeroLote);
    // A single guide is named by its number. With none or several the general wording below is
    // used, and First is not called on an empty list.
    if (FModel.GuiasCancelamento.Count() == 1)
        return com(QStringLiteral("a solicitação de cancelamento"), QStringLiteral("da guia"),
                   FModel.GuiasCancelamento.First()->NumeroGuiaPrestador);
    return QStringLiteral("a solicitação de cancelamento de guias");
}

QList<TMensagemTISSXml::TCampoTela> TSolicitacaoCancelaGuiaXml::CamposTela() const
{
    return {{"o tipo de guia", "Tipo Guias:"}, {"a cancelar", "Guias:"}, {"o número do protocolo", "Protocolo:"}};
}

QString TEnvioDocumentoXml::AsXML()
{
    return MensagemCom<TEnvioDocumentosEncoder>([&] {
        // The document's content is checked before its writer is created, so a refusal here stops
        // the message with no body written.
        ExigenciasConteudo::Documento(FModel);
        return TDocumentoXmlWriterFactory::NewDocumentoXmlWriter(Context, &FModel);
    });
}

QString TEnvioDocumentoXml::Descricao() const
{
    return com(QStringLiteral("o envio do documento"), {}, FModel.Numero);
}

QList<TMensagemTISSXml::TCampoTela> TEnvioDocumentoXml::CamposTela() const
{
    return {{"o número do documento", "Número documento:"}, {"a natureza da guia", "Tipo Guia:"}, {"o formato do documento", "Formato Documento:"}, {"o tipo do documento", "Tipo Documento:"}, {"o item de referência", "Sequencia:"}};
}

QString TCustomRecursoGlosaXml::AsXML()
{
    TRecursoGlosaEncoder encoder(Context);
    // Calls Mensagem directly because the body comes from the virtual RecursoXML, not from one
    // writer factory. Odonto tells the content check which kind of appeal the derived class
    // writes.
    return Mensagem(encoder, [&] {
        ExigenciasConteudo::Recurso(FModel, Odonto());
        return RecursoXML();
    });
}

QString TCustomRecursoGlosaXml::Descricao() const
{
    // Appeals keep the base's empty CamposTela, so their refusals name the appeal but no screen
    // field.
    return com(QStringLiteral("o recurso de glosa"), {}, FModel.NumeroPrestador);
}

QString TRecursoGlosaXml::RecursoXML()
{
    // Gives only the inner content: the identity check, number and envelope are added when AsXML
    // calls this through Mensagem.
    return TRecursoGlosaXMLWriterFactory::NewRecursoGlosaXMLWriter(Context, &FModel)->AsXML();
}

QString TRecursoGlosaOdontoXml::RecursoXML()
{
    // Reads the same FModel as the medical appeal; the dental writer alone makes the difference in
    // the body.
    return TRecursoGlosaOdontoXMLWriterFactory::NewRecursoGlosaOdontoXMLWriter(Context, &FModel)->AsXML();
}
