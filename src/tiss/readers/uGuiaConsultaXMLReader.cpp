/*
 * Fills a TGuiaConsulta from the XML node of one consulta guide. The 320 reader walks the guide
 * from top to bottom, reads plain fields itself and hands the beneficiary, the contractor and the
 * professional to sub-readers built from the same context. The 400 reader runs that whole pass
 * first and then adds three fields. The factory at the end chooses between the two by the version
 * in the context.
 */
#include "tiss/readers/uGuiaConsultaXMLReader.h"

#include "tiss/readers/uCortesVersaoLeitura.h"

// The base is constructed before the members, so FContext can already be used to build the
// sub-readers.
TGuiaConsultaXMLReader320::TGuiaConsultaXMLReader320(const TStrategyContext &aContext)
    : TAbstractGuiaConsultaXMLReader(aContext),
      FBeneficiarioXMLReader(TBeneficiarioXMLReaderFactory::NewBeneficiarioXMLReader(FContext)),
      FProfissionalSolicitanteXMLReader(
          TProfissionalSolicitanteXMLReaderFactory::NewProfissionalSolicitanteXMLReader(FContext)),
      FContratadoExecutanteXMLReader(TContratadoExecutanteXMLReaderFactory::NewContratadoExecutanteXMLReader(FContext))
{
}

// Works on FModel and FXmlNode, which must be set before the call; FModel is dereferenced at once.
void TGuiaConsultaXMLReader320::ReadNode()
{
    TGuiaConsulta &g = *FModel;
    const pugi::xml_node n = FXmlNode;
    const pugi::xml_node cab = FilhoObrigatorio(n, "cabecalhoConsulta");
    g.RegistroANS = LerInteiro(Filho(cab, "registroANS"));
    g.NumeroGuiaPrestador = LerTexto(Filho(cab, "numeroGuiaPrestador"));
    g.NumeroGuiaOperadora = LerTexto(Filho(n, "numeroGuiaOperadora"));
    g.AusenciaCodValidacao = LerInteiro(Filho(n, "ausenciaCodValidacao"));
    g.CodValidacao = LerTexto(Filho(n, "codValidacao"));
    // These three nodes are passed on untested, so a missing one reaches its sub-reader as an
    // empty node.
    FBeneficiarioXMLReader->Read(&g.Beneficiario, Filho(n, "dadosBeneficiario"), true);
    FContratadoExecutanteXMLReader->Read(&g.Contratado, Filho(n, "contratadoExecutante"), true);
    // The requesting professional's reader is reused here to fill the executing one.
    FProfissionalSolicitanteXMLReader->Read(&g.Executante, Filho(n, "profissionalExecutante"), true);
    g.IndicacaoAcidente = LerTexto(Filho(n, "indicacaoAcidente"));
    const pugi::xml_node at = FilhoObrigatorio(n, "dadosAtendimento");
    g.DataAtendimento = LerData(Filho(at, "dataAtendimento"));
    g.TipoConsulta = LerTexto(Filho(at, "tipoConsulta"));
    // Read leaf by leaf: the consulta's procedure carries its value, not a description.
    const pugi::xml_node p = FilhoObrigatorio(at, "procedimento");
    g.Procedimento.Tabela = LerInteiro(Filho(p, "codigoTabela"));
    g.Procedimento.Codigo = LerTexto(Filho(p, "codigoProcedimento"));
    // The value stands inside procedimento in the message but belongs to the guide in the model.
    g.ValorProcedimento = LerCurrency(Filho(p, "valorProcedimento"));
    g.Observacao = LerTexto(Filho(n, "observacao"));
}

void TGuiaConsultaXMLReader400::ReadNode()
{
    TGuiaConsultaXMLReader320::ReadNode();
    TGuiaConsulta &g = *FModel;
    // A plain Filho is enough, as the 320 pass has already asked for this node as required.
    const pugi::xml_node at = Filho(FXmlNode, "dadosAtendimento");
    g.CoberturaEspecial = LerInteiro(Filho(at, "coberturaEspecial"));
    g.RegimeAtendimento = LerInteiro(Filho(at, "regimeAtendimento"));
    g.SaudeOcupacional = LerInteiro(Filho(at, "saudeOcupacional"));
}

std::unique_ptr<TAbstractGuiaConsultaXMLReader> TGuiaConsultaXMLReaderFactory::NewGuiaConsultaXMLReader(
    const TStrategyContext &c)
{
    if (CortesLeitura::guiaConsultaComRegime(c.FVersao)) return std::make_unique<TGuiaConsultaXMLReader400>(c);
    return std::make_unique<TGuiaConsultaXMLReader320>(c);
}
