/*
 * Reads an individual fee guide into a TGuiaHonorarioIndividual through a chain of readers. The
 * guide reader takes the header, the parties, the stay and the totals, and passes
 * procedimentosRealizados to a list reader. That one runs an item reader over the children, and
 * the item reader in turn runs a member reader over the professionals of the procedure. Each level
 * builds the reader below it in its constructor, from the same context.
 */
#include "tiss/readers/uGuiaHonorarioIndividualXMLReader.h"

// The shared LerMembroEquipe does the work; this class supplies the element names that this guide
// uses for a team member.
void TMembroEquipeHonorarioIndividualXMLReader::ReadNode()
{
    LerMembroEquipe(FXmlNode, *FModel, {"grauParticipacao", "nomeProfissional", "conselhoProfissional", "CBO"});
}

TItemGuiaEquipeHonorarioIndividualXMLReader::TItemGuiaEquipeHonorarioIndividualXMLReader(const TStrategyContext &aContext)
    : TAbstractItemGuiaEquipeHonorarioIndividualXMLReader(aContext),
      FProcedimentoXMLReader(TProcedimentoXMLReaderFactory::NewProcedimentoXMLReader(FContext)),
      FMembroEquipeXMLReader(
          TMembroEquipeHonorarioIndividualXMLReaderFactory::NewMembroEquipeHonorarioIndividualXMLReader(FContext))
{
}

void TItemGuiaEquipeHonorarioIndividualXMLReader::ReadNode()
{
    TItemGuiaEquipe &i = *FModel;
    // The wrapper serves as parent for the Filho lookups, and No() gives the plain node back where
    // one is needed.
    const TFilhosXML n(FXmlNode);
    i.Sequencia = LerInteiro(Filho(n, "sequencialItem"));
    LerProcedimentoExecutado(n, i, *FProcedimentoXMLReader);
    i.HoraIni = LerHora(Filho(n, "horaInicial"));
    i.HoraFim = LerHora(Filho(n, "horaFinal"));
    // The professionals are direct children of the item, beside its other fields, so the list is
    // picked out by element name.
    LerLista(i.Equipe, n.No(), *FMembroEquipeXMLReader, "profissionais");
}

TProcedimentosRealizadosXMLReader320::TProcedimentosRealizadosXMLReader320(const TStrategyContext &aContext)
    : TAbstractProcedimentosRealizadosXMLReader(aContext),
      FItemGuiaEquipeXMLReader(
          TItemGuiaEquipeHonorarioIndividualXMLReaderFactory::NewItemGuiaEquipeHonorarioIndividualXMLReader(FContext))
{
}

// No element name is passed here, unlike for the professionals, because the wrapper element holds
// nothing but items.
void TProcedimentosRealizadosXMLReader320::ReadNode() { LerLista(*FModel, FXmlNode, *FItemGuiaEquipeXMLReader); }

TGuiaHonorarioIndividualXMLReader320::TGuiaHonorarioIndividualXMLReader320(const TStrategyContext &aContext)
    : TAbstractGuiaHonorarioIndividualXMLReader(aContext),
      FBeneficiarioXMLReader(TBeneficiarioXMLReaderFactory::NewBeneficiarioXMLReader(FContext)),
      FProcedimentosRealizadosXMLReader(
          TProcedimentosRealizadosXMLReaderFactory::NewProcedimentosRealizadosXMLReader(FContext))
{
}

void TGuiaHonorarioIndividualXMLReader320::ReadNode()
{
    TGuiaHonorarioIndividual &g = *FModel;
    const TFilhosXML n(FXmlNode);
    const pugi::xml_node cab = FilhoObrigatorio(n, "cabecalhoGuia");
    g.RegistroANS = LerInteiro(Filho(cab, "registroANS"));
    g.NumeroGuiaPrestador = LerTexto(Filho(cab, "numeroGuiaPrestador"));
    g.GuiaSolicInternacao = LerTexto(Filho(n, "guiaSolicInternacao"));
    g.Senha = LerTexto(Filho(n, "senha"));
    g.NumeroGuiaOperadora = LerTexto(Filho(n, "numeroGuiaOperadora"));
    FBeneficiarioXMLReader->Read(&g.Beneficiario, Filho(n, "beneficiario"), true);

    const pugi::xml_node local = FilhoObrigatorio(n, "localContratado");
    // The code sits one level deeper than the name and the CNES, which are read from
    // localContratado itself. Both kinds of code are looked up, with no test of which one the
    // message carries.
    const pugi::xml_node codigo = FilhoObrigatorio(local, "codigoContratado");
    g.LocalContratado.CodigoOperadora = LerTexto(Filho(codigo, "codigoNaOperadora"));
    g.LocalContratado.CNPJ = LerTexto(Filho(codigo, "cnpjLocalExecutante"));
    g.LocalContratado.Nome = LerTexto(Filho(local, "nomeContratado"));
    g.LocalContratado.CNES = LerTexto(Filho(local, "cnes"));

    // The schema spells this code with a lower-case n, unlike the local's.
    const pugi::xml_node exec = FilhoObrigatorio(n, "dadosContratadoExecutante");
    g.ContratadoExecutante.CodigoOperadora = LerTexto(Filho(exec, "codigonaOperadora"));
    g.ContratadoExecutante.Nome = LerTexto(Filho(exec, "nomeContratadoExecutante"));
    g.ContratadoExecutante.CNES = LerTexto(Filho(exec, "cnesContratadoExecutante"));

    const pugi::xml_node internacao = FilhoObrigatorio(n, "dadosInternacao");
    g.DataIniFaturamento = LerData(Filho(internacao, "dataInicioFaturamento"));
    g.DataFimFaturamento = LerData(Filho(internacao, "dataFimFaturamento"));
    g.CaraterAtendimento = LerTexto(Filho(internacao, "caraterAtendimento"));
    // The block is optional. Without it the list stays as it was on entry.
    if (const pugi::xml_node p = Filho(n, "procedimentosRealizados"))
        FProcedimentosRealizadosXMLReader->Read(&g.ProcedimentosRealizados, p, true);
    // Emptied first so that a total from an earlier read can't survive. A message stating 0.00
    // then gives a total of zero, while a message without the element leaves no total at all.
    g.TotalHonorarios.reset();
    if (const pugi::xml_node t = Filho(n, "valorTotalHonorarios")) g.TotalHonorarios = ParseCurrency(t);
    g.DataEmissaoGuia = LerData(Filho(n, "dataEmissaoGuia"));
    g.Observacao = LerTexto(Filho(n, "observacao"));
}
