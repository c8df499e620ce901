#include "tiss/readers/uReadersComuns.h"

#include "tiss/readers/uCortesVersaoLeitura.h"
#include "tiss/writers/uConversoesTISS.h"

namespace LeitoresComuns {

void Beneficiario(pugi::xml_node n, TBeneficiario &b)
{
    b.NumeroCarteira = LerTexto(Filho(n, "numeroCarteira"));
    b.AtendimentoRN = LerTexto(Filho(n, "atendimentoRN"));
    b.Nome = LerTexto(Filho(n, "nomeBeneficiario"));
    b.NomeSocial = LerTexto(Filho(n, "nomeSocial"));
    b.NumeroCNS = LerTexto(Filho(n, "numeroCNS"));
    b.TipoIdentificador = LerInteiro(Filho(n, "tipoIdent"));
    b.Identificador = LerTextoBase64(Filho(n, "identificadorBeneficiario"));
    b.ValidadeCarteira = LerData(Filho(n, "validadeCarteira"));
}

void ContratadoSolicitante(pugi::xml_node n, TPrestadorServico &p)
{
    p.CodigoOperadora = LerTexto(Filho(n, "codigoPrestadorNaOperadora"));
    p.CPF = LerTexto(Filho(n, "cpfContratado"));
    p.CNPJ = LerTexto(Filho(n, "cnpjContratado"));
    p.Nome = LerTexto(Filho(n, "nomeContratado"));
}

void ContratadoExecutante(pugi::xml_node n, TPrestadorServico &p)
{
    ContratadoSolicitante(n, p);
    p.CNES = LerTexto(Filho(n, "CNES"));
}

void ProfissionalSolicitante(pugi::xml_node n, TPrestadorServico &p)
{
    p.Nome = LerTexto(Filho(n, "nomeProfissional"));
    p.SiglaConselho = CodigoParaSiglaConselho(LerTexto(Filho(n, "conselhoProfissional")));
    p.NumeroConselho = LerTexto(Filho(n, "numeroConselhoProfissional"));
    p.UFConselho = CodigoIBGEParaUF(LerTexto(Filho(n, "UF")));
    p.CBOS = LerTexto(Filho(n, "CBOS"));
}

void Procedimento(pugi::xml_node n, TProcedimento &p)
{
    p.Tabela = LerInteiro(Filho(n, "codigoTabela"));
    p.Codigo = LerTexto(Filho(n, "codigoProcedimento"));
    p.Descricao = LerTexto(Filho(n, "descricaoProcedimento"));
}

} // namespace LeitoresComuns

void TAbstractMotivoGlosaListXmlReader::LerMotivos(const char *aSomenteNome)
{
    for (pugi::xml_node c = FXmlNode.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element || (aSomenteNome && !TemNomeLocal(c, aSomenteNome))) continue;
        TMotivoGlosa *m = FModel->Add();
        m->Codigo = LerTexto(Filho(c, "codigoGlosa"));
        m->Descricao = LerTexto(Filho(c, "descricaoGlosa"));
    }
}

std::unique_ptr<TAbstractMotivoGlosaListXmlReader> TMotivoGlosaListXmlReaderFactory::NewMotivoGlosaListXmlReader(
    const TStrategyContext &c)
{
    if (CortesLeitura::motivosNegativaPorNome(c.FVersao)) return std::make_unique<TMotivosNegativaXmlReader321>(c);
    return std::make_unique<TMotivosNegativaXmlReader320>(c);
}
