#include "exchange/uMensagemTISSXml.h"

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
    const QString v = valor.trimmed();
    if (v.isEmpty()) return oQue;
    return de.isEmpty() ? oQue + u' ' + v : oQue + u' ' + de + u' ' + v;
}

// How many of the schema's errors a refusal shows.
constexpr int kErrosMostrados = 5;

} // namespace

void ExigeMensagemValidaXSD(const QString &Xml, const QString &OQue)
{
    const QList<TErroXML> erros = TBaseValidacaoXMLTISS().Validar(Xml);
    if (erros.isEmpty()) return;
    QStringList linhas;
    for (int i = 0; i < erros.size() && i < kErrosMostrados; ++i)
        linhas << QStringLiteral("linha %1, coluna %2: %3").arg(erros[i].Linha).arg(erros[i].Coluna).arg(erros[i].Mensagem.trimmed());
    if (erros.size() > kErrosMostrados) linhas << QStringLiteral("(e mais %1 erros)").arg(erros.size() - kErrosMostrados);
    QString versao = TBaseValidacaoXMLTISS::VersaoDoXml(Xml);
    versao.replace(u'_', u'.');
    throw EVelmorante(QStringLiteral("Não foi possível gravar %1: a mensagem não é válida no schema XSD da versão TISS %2.\n%3")
                          .arg(OQue, versao, linhas.join(u'\n')));
}

TMensagemTISSXml::TMensagemTISSXml() { Context.FVersao = 430; }

qint64 TMensagemTISSXml::ProximoSequencial() const { return IncrementaSequencial ? ProximoSequencialTransmissao() : 0; }

QString TMensagemTISSXml::PastaOperadora() const
{
    if (IdOperadora != 0) return SubPastaDaOperadora(IdOperadora);
    if (Destino.RegistroANS != 0) return QString::number(Destino.RegistroANS).rightJustified(6, u'0');
    return SomenteNumeros(Destino.CNPJ);
}

QString TMensagemTISSXml::Mensagem(TCorpoSolicitacaoEncoder &Encoder, const std::function<QString()> &Escrever)
{
    Encoder.ExigeVersao();
    try {
        Encoder.Corpo() = Escrever();
        if (XMLTextoVazio(Origem.CodigoNaOperadora) && XMLTextoVazio(Origem.CPF) && XMLTextoVazio(Origem.CNPJ))
            throw ECampoMensagem(QStringLiteral("falta o código na operadora, o CPF ou o CNPJ do prestador que envia"));
    } catch (const ECampoMensagem &e) {
        throw EVelmorante(QStringLiteral("Não foi possível gerar %1: %2.").arg(Descricao(), e.Motivo));
    }
    // Drawn only for a message that is written: a refused one consumes no number.
    Encoder.Sequencia = ProximoSequencial();
    Encoder.Origem = &Origem;
    Encoder.Destino = &Destino;
    return Encoder.GetMensagem();
}

QString TMensagemTISSXml::Enviar()
{
    const QString pasta = PastaOperadora();
    const QString xml = AsXML();
    ExigeMensagemValidaXSD(xml, Descricao());
    return SalvarXMLTISS(xml, QStringLiteral("TRANSMISSAO"), pasta);
}

QString TVerificaElegibilidadeXml::AsXML()
{
    return MensagemCom<TVerificacaoElegibilidadeEncoder>(
        [&] { return TVerificaElegibilidadeXMLWriterFactory::NewVerificaElegibilidadeXMLWriter(Context, &FModel); });
}

QString TVerificaElegibilidadeXml::Descricao() const
{
    return com(QStringLiteral("a verificação de elegibilidade"), QStringLiteral("da carteira"), FModel.Beneficiario.NumeroCarteira);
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

QString TStatusProtocoloXml::AsXML()
{
    return MensagemCom<TStatusProtocoloEncoder>(
        [&] { return TStatusProtocoloXMLWriterFactory::NewStatusProtocoloXMLWriter(Context, &FModel); });
}

QString TStatusProtocoloXml::Descricao() const
{
    return com(QStringLiteral("a solicitação de situação do protocolo"), {}, FModel.Protocolo);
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

QString TSolicitacaoDemonstrativoAnaliseContaXML::AsXML()
{
    return MensagemCom<TDemonstrativoRetornoEncoder>([&] {
        return TSolicitacaoDemonstrativoAnaliseXmlWriterFactory::NewSolicitacaoDemonstrativoAnaliseXmlWriter(Context, &FModel);
    });
}

QString TSolicitacaoDemonstrativoAnaliseContaXML::Descricao() const
{
    return QStringLiteral("a solicitação de demonstrativo de análise de conta");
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

QString TSolicitacaoStatusRecursoGlosaXml::AsXML()
{
    return MensagemCom<TSolicitacaoStatusRecursoGlosaEncoder>([&] {
        return TSolicitacaoStatusRecursoGlosaXMLWriterFactory::NewSolicitacaoStatusRecursoGlosaXMLWriter(Context, &FModel);
    });
}

QString TSolicitacaoStatusRecursoGlosaXml::Descricao() const
{
    return com(QStringLiteral("a solicitação de situação do recurso de glosa"), QStringLiteral("do protocolo"),
               FModel.NumeroProtocolo);
}

QString TSolicitacaoCancelaGuiaXml::AsXML()
{
    return MensagemCom<TSolicitaCancelaGuiaEncoder>(
        [&] { return TSolicitacaoCancelaGuiaXmlWriterFactory::NewSolicitacaoCancelaGuiaXmlWriter(Context, &FModel); });
}

QString TSolicitacaoCancelaGuiaXml::Descricao() const
{
    if (RegrasTISS::cancelamentoPorTipo(Context.FVersao) && !FModel.NumeroLote.trimmed().isEmpty())
        return QStringLiteral("a solicitação de cancelamento do lote %1").arg(FModel.NumeroLote);
    if (FModel.GuiasCancelamento.Count() == 1)
        return com(QStringLiteral("a solicitação de cancelamento"), QStringLiteral("da guia"),
                   FModel.GuiasCancelamento.First()->NumeroGuiaPrestador);
    return QStringLiteral("a solicitação de cancelamento de guias");
}

QString TEnvioDocumentoXml::AsXML()
{
    return MensagemCom<TEnvioDocumentosEncoder>(
        [&] { return TDocumentoXmlWriterFactory::NewDocumentoXmlWriter(Context, &FModel); });
}

QString TEnvioDocumentoXml::Descricao() const
{
    return com(QStringLiteral("o envio do documento"), {}, FModel.Numero);
}

QString TCustomRecursoGlosaXml::AsXML()
{
    TRecursoGlosaEncoder encoder(Context);
    return Mensagem(encoder, [&] { return RecursoXML(); });
}

QString TCustomRecursoGlosaXml::Descricao() const
{
    return com(QStringLiteral("o recurso de glosa"), {}, FModel.NumeroPrestador);
}

QString TRecursoGlosaXml::RecursoXML()
{
    return TRecursoGlosaXMLWriterFactory::NewRecursoGlosaXMLWriter(Context, &FModel)->AsXML();
}

QString TRecursoGlosaOdontoXml::RecursoXML()
{
    return TRecursoGlosaOdontoXMLWriterFactory::NewRecursoGlosaOdontoXMLWriter(Context, &FModel)->AsXML();
}
