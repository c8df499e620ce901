/*
 * Fills the shared model structures from XML, mostly by looking up child elements by name and
 * converting their text. The functions in LeitoresComuns are stateless and are plugged into reader
 * classes by a template in the header, while the classes here add steps of their own: choosing a
 * node, calling a child reader or walking a list. Where a child reader clears the model it is
 * given, it has to run before the fields that are set directly.
 */
#include "tiss/readers/uReadersComuns.h"

#include "tiss/readers/uCortesVersaoLeitura.h"
#include "tiss/writers/uConversoesTISS.h"

namespace LeitoresComuns {

void Beneficiario(pugi::xml_node aNo, TBeneficiario &b)
{
    // Built once so that the eight lookups below share one view of the children.
    const TFilhosXML n(aNo);
    b.NumeroCarteira = LerTexto(Filho(n, "numeroCarteira"));
    b.AtendimentoRN = LerTexto(Filho(n, "atendimentoRN"));
    b.Nome = LerTexto(Filho(n, "nomeBeneficiario"));
    b.NomeSocial = LerTexto(Filho(n, "nomeSocial"));
    b.NumeroCNS = LerTexto(Filho(n, "numeroCNS"));
    b.TipoIdentificador = LerInteiro(Filho(n, "tipoIdent"));
    b.Identificador = LerBase64(Filho(n, "identificadorBeneficiario"));
    b.ValidadeCarteira = LerData(Filho(n, "validadeCarteira"));
}

namespace {

// The fields common to both kinds of provider. It takes the prepared children, not the node, so a
// caller that needs more fields can go on using them.
void Contratado(const TFilhosXML &n, TPrestadorServico &p)
{
    p.CodigoOperadora = LerTexto(Filho(n, "codigoPrestadorNaOperadora"));
    p.CPF = LerTexto(Filho(n, "cpfContratado"));
    p.CNPJ = LerTexto(Filho(n, "cnpjContratado"));
    p.Nome = LerTexto(Filho(n, "nomeContratado"));
}

} // namespace

void ContratadoSolicitante(pugi::xml_node aNo, TPrestadorServico &p) { Contratado(TFilhosXML(aNo), p); }

// The requesting provider's fields plus CNES, found through the same prepared children.
void ContratadoExecutante(pugi::xml_node aNo, TPrestadorServico &p)
{
    const TFilhosXML n(aNo);
    Contratado(n, p);
    p.CNES = LerTexto(Filho(n, "CNES"));
}

// Writes Nome, as Contratado does, so reading a provider and a professional into one model leaves
// the name of whichever was read last.
void ProfissionalSolicitante(pugi::xml_node aNo, TPrestadorServico &p)
{
    const TFilhosXML n(aNo);
    p.Nome = LerTexto(Filho(n, "nomeProfissional"));
    // The message carries codes for the council and the state; the model keeps their
    // abbreviations, so both are converted on the way in.
    p.SiglaConselho = CodigoParaSiglaConselho(LerTexto(Filho(n, "conselhoProfissional")));
    p.NumeroConselho = LerTexto(Filho(n, "numeroConselhoProfissional"));
    p.UFConselho = CodigoIBGEParaUF(LerTexto(Filho(n, "UF")));
    p.CBOS = LerTexto(Filho(n, "CBOS"));
}

void Procedimento(pugi::xml_node n, TProcedimento &p)
{
    // One walk for the three, read by the thousand: each Filho would start
    // again from the first child.
    const auto [tabela, codigo, descricao] = Filhos(n, {"codigoTabela", "codigoProcedimento", "descricaoProcedimento"});
    p.Tabela = LerInteiro(tabela);
    p.Codigo = LerTexto(codigo);
    p.Descricao = LerTexto(descricao);
}

} // namespace LeitoresComuns

// With a null name every child element counts as a reason. For children motivoNegativa and
// observacao, null adds two entries and "motivoNegativa" adds one. Entries are appended; nothing
// is cleared here.
void TAbstractMotivoGlosaListXmlReader::LerMotivos(const char *aSomenteNome)
{
    for (pugi::xml_node c = FXmlNode.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element || (aSomenteNome && !TemNomeLocal(c, aSomenteNome))) continue;
        // Added before its children are looked at, so a reason without a code or description still
        // takes its place in the list.
        TMotivoGlosa *m = FModel->Add();
        m->Codigo = LerTexto(Filho(c, "codigoGlosa"));
        m->Descricao = LerTexto(Filho(c, "descricaoGlosa"));
    }
}

std::unique_ptr<TAbstractMotivoGlosaListXmlReader> TMotivoGlosaListXmlReaderFactory::NewMotivoGlosaListXmlReader(
    const TStrategyContext &c)
{
    // The version is tested once, when the reader is created; from then on the class decides which
    // children count.
    if (CortesLeitura::motivosNegativaPorNome(c.FVersao)) return std::make_unique<TMotivosNegativaXmlReader321>(c);
    return std::make_unique<TMotivosNegativaXmlReader320>(c);
}

TBeneficiarioOdontoXMLReader320::TBeneficiarioOdontoXMLReader320(const TStrategyContext &aContext)
    : TAbstractBeneficiarioOdontoXMLReader(aContext),
      FBeneficiarioXMLReader(TBeneficiarioXMLReaderFactory::NewBeneficiarioXMLReader(FContext))
{
}

void TBeneficiarioOdontoXMLReader320::ReadNode()
{
    TBeneficiarioOdonto &b = *FModel;
    // An empty node tests as false, which makes the read below fall back to the element itself.
    const pugi::xml_node dados = Filho(FXmlNode, "dadosBeneficiario");
    // Clearing through the base clears the plan data too, which is read next.
    FBeneficiarioXMLReader->Read(&b, dados ? dados : FXmlNode, true);
    b.Plano = LerTexto(Filho(FXmlNode, "planoBeneficiario"));
    b.Empresa = LerTexto(Filho(FXmlNode, "nomeEmpresa"));
    b.Telefone = LerTexto(Filho(FXmlNode, "numeroTelefone"));
    b.Titular = LerTexto(Filho(FXmlNode, "nomeTitular"));
}

namespace {
// The teeth under situacaoClinica in order, each tooth's two leaves read once.
void PercorreDentes(pugi::xml_node Clinica, const TSituacaoClinicaList::TVisita &Visita)
{
    // The visitor ends the walk by returning false, so a caller looking for one tooth need not
    // read the rest.
    for (pugi::xml_node d = Clinica.first_child(); d; d = d.next_sibling()) {
        if (d.type() != pugi::node_element) continue;
        const auto [elemento, condicao] = Filhos(d, {"elementoDentario", "condicaoClinica"});
        if (!Visita(TSituacaoClinica{LerCodigoCurto(elemento), LerCodigoCurto(condicao)})) return;
    }
}
} // namespace

TAnexoOdontoXMLReader320::TAnexoOdontoXMLReader320(const TStrategyContext &aContext)
    : TAbstractAnexoOdontoXMLReader(aContext),
      FBeneficiarioXMLReader(TBeneficiarioXMLReaderFactory::NewBeneficiarioXMLReader(FContext)),
      FProfissionalSolicitanteXMLReader(TProfissionalSolicitanteXMLReaderFactory::NewProfissionalSolicitanteXMLReader(FContext))
{
}

void TAnexoOdontoXMLReader320::ReadNode()
{
    TSituacaoInicial &s = *FModel;
    const TFilhosXML n(FXmlNode);
    s.RegistroANS = LerInteiro(n["registroANS"]);
    s.NumeroGuiaAnexo = LerTexto(n["numeroGuiaAnexo"]);
    s.NumeroGuiaReferenciada = LerTexto(n["numeroGuiaReferenciada"]);
    s.NumeroGuiaOperadora = LerTexto(n["numeroGuiaOperadora"]);
    FBeneficiarioXMLReader->Read(&s.Beneficiario, FXmlNode, true);
    const TFilhosXML ct(FilhoObrigatorio(n, "ct_situacaoInicial"));
    // Drops teeth left from an earlier read, before either branch below fills the list.
    s.SituacaoClinica.Clear();
    // Looked up before the branch, so a missing situacaoClinica comes up during this read even
    // when the teeth are left for later.
    const pugi::xml_node clinica = FilhoObrigatorio(ct, "situacaoClinica");
    // When deferred, the lambda keeps only a pugixml node, a handle that does not keep the
    // document alive; the document must stay loaded and unchanged for as long as the list may be
    // visited.
    if (FContext.FItensNoDocumento && !FContext.FLeituraUnica) {
        // Reading a tooth cannot fail: no error is told later than it would be now.
        s.SituacaoClinica.DeixaNoDocumento(
            [clinica](const TSituacaoClinicaList::TVisita &Visita) { PercorreDentes(clinica, Visita); });
    } else {
        // A lot carries up to 100 annexes of 32 teeth: into a block of the teeth's own size.
        int dentes = 0;
        // Counts by the same test PercorreDentes uses: 32 tooth elements with whitespace nodes
        // between them give 32, the exact number of Add calls that follow.
        for (pugi::xml_node d = clinica.first_child(); d; d = d.next_sibling()) dentes += d.type() == pugi::node_element;
        s.SituacaoClinica.Reserve(dentes);
        PercorreDentes(clinica, [&s](const TSituacaoClinica &d) {
            *s.SituacaoClinica.Add() = d;
            // Going on to the end keeps the list in step with the count reserved above.
            return true;
        });
    }
    // These three are children of ct_situacaoInicial, not of the annex, hence the lookup in ct.
    s.doencaPeriodontal = LerTexto(ct["doencaPeriodontal"]);
    s.alteracaoTecidoMole = LerTexto(ct["alteracaoTecidoMole"]);
    s.observacao = LerTexto(ct["observacao"]);
}
