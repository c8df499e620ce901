/*
 * Reads a hospital-stay summary into a TGuiaResumoInternacao. The guide reader handles the header,
 * authorization, stay and discharge blocks itself, and delegates the beneficiary, the executing
 * party, the procedures and the other expenses to readers it owns. Procedures go through a list
 * reader to an item reader, which gathers the team. Repeated elements such as declarations and
 * diagnoses are collected by walking the siblings, since a lookup by name yields a single node.
 * Some fields are accepted in more than one place or under more than one name.
 */
#include "tiss/readers/uGuiaResumoInternacaoXMLReader.h"

TItemGuiaEquipeResumoInternacaoXMLReader::TItemGuiaEquipeResumoInternacaoXMLReader(const TStrategyContext &aContext)
    : TAbstractItemGuiaEquipeResumoInternacaoXMLReader(aContext),
      FProcedimentoXMLReader(TProcedimentoXMLReaderFactory::NewProcedimentoXMLReader(FContext)),
      FMembroEquipeXMLReader(TMembroEquipeXMLReaderFactory::NewMembroEquipeXMLReader(FContext))
{
}

// Reads one procedure. Its team is gathered from several wrapper elements into the one list
// i.Equipe, which therefore has to keep growing from one LerLista call to the next.
void TItemGuiaEquipeResumoInternacaoXMLReader::ReadNode()
{
    TItemGuiaEquipe &i = *FModel;
    const TFilhosXML n(FXmlNode);
    i.Sequencia = LerInteiro(Filho(n, "sequencialItem"));
    LerProcedimentoExecutado(n, i, *FProcedimentoXMLReader);
    i.CentroConsumo = LerInteiro(Filho(n, "centroConsumo"));
    // The schema of every version names them horaInicial and horaFinal;
    // horaIni and horaFim, where a message has them, come first.
    i.HoraIni = LerHoraDeUmDosNomes(n, "horaIni", "horaInicial");
    // The first name given has priority: a message with both horaFim and horaFinal yields the time
    // in horaFim.
    i.HoraFim = LerHoraDeUmDosNomes(n, "horaFim", "horaFinal");
    // Each member stands in an identEquipe of its own; every child of each is one.
    for (pugi::xml_node e = n.No().first_child(); e; e = e.next_sibling())
        if (e.type() == pugi::node_element && TemNomeLocal(e, "identEquipe")) LerLista(i.Equipe, e, *FMembroEquipeXMLReader);
}

TProcedimentosExecutadosResumoInternacaoXMLReader::TProcedimentosExecutadosResumoInternacaoXMLReader(
    const TStrategyContext &aContext)
    : TAbstractProcedimentosExecutadosResumoInternacaoXMLReader(aContext),
      FItemGuiaEquipeXMLReader(
          TItemGuiaEquipeResumoInternacaoXMLReaderFactory::NewItemGuiaEquipeResumoInternacaoXMLReader(FContext))
{
}

void TProcedimentosExecutadosResumoInternacaoXMLReader::ReadNode()
{
    // Called without an element name, so the children of procedimentosExecutados are read as
    // items.
    LerLista(*FModel, FXmlNode, *FItemGuiaEquipeXMLReader);
}

TGuiaResumoInternacaoXMLReader320::TGuiaResumoInternacaoXMLReader320(const TStrategyContext &aContext)
    : TAbstractGuiaResumoInternacaoXMLReader(aContext),
      FBeneficiarioXMLReader(TBeneficiarioXMLReaderFactory::NewBeneficiarioXMLReader(FContext)),
      FContratadoExecutanteXMLReader(
          TContratadoExecutanteResumoInternacaoXMLReaderFactory::NewContratadoExecutanteResumoInternacaoXMLReader(FContext)),
      FProcedimentosExecutadosXMLReader(
          TProcedimentosExecutadosResumoInternacaoXMLReaderFactory::NewProcedimentosExecutadosResumoInternacaoXMLReader(
              FContext)),
      FOutrasDespesasXMLReader(TOutrasDespesasXMLReaderFactory::NewOutrasDespesasXMLReader(FContext))
{
}

void TGuiaResumoInternacaoXMLReader320::ReadNode()
{
    TGuiaResumoInternacao &g = *FModel;
    const TFilhosXML n(FXmlNode);
    const pugi::xml_node cab = FilhoObrigatorio(n, "cabecalhoGuia");
    g.RegistroANS = LerInteiro(Filho(cab, "registroANS"));
    g.NumeroGuiaPrestador = LerTexto(Filho(cab, "numeroGuiaPrestador"));
    g.NumeroGuiaSolicitacao = LerTexto(Filho(n, "numeroGuiaSolicitacaoInternacao"));
    // Kept outside the if because the lookup of the validation codes below needs it too, even when
    // it is empty.
    const pugi::xml_node a = Filho(n, "dadosAutorizacao");
    // Without the block these four fields keep the values they had on entry.
    if (a) {
        g.NumeroGuiaOperadora = LerTexto(Filho(a, "numeroGuiaOperadora"));
        g.DataAutorizacao = LerData(Filho(a, "dataAutorizacao"));
        g.Senha = LerTexto(Filho(a, "senha"));
        g.DataValidadeSenha = LerData(Filho(a, "dataValidadeSenha"));
    }
    // The schema has the validation codes inside dadosAutorizacao; messages
    // that put them beside it, with or without the block, are read as well.
    const auto codigo = [&](const char *nome) {
        // The place inside the block wins. If codValidacao stands only beside dadosAutorizacao,
        // the first lookup gives an empty node and the second finds it under the guide; if it
        // stands in both, the inner one is used.
        const pugi::xml_node c = Filho(a, nome);
        return c ? c : Filho(n, nome);
    };
    g.AusenciaCodValidacao = LerInteiro(codigo("ausenciaCodValidacao"));
    g.CodValidacao = LerTexto(codigo("codValidacao"));
    FBeneficiarioXMLReader->Read(&g.Beneficiario, Filho(n, "dadosBeneficiario"), true);
    FContratadoExecutanteXMLReader->Read(&g.Executante, Filho(n, "dadosExecutante"), true);

    const TFilhosXML in(FilhoObrigatorio(n, "dadosInternacao"));
    g.CaraterAtendimento = LerTexto(Filho(in, "caraterAtendimento"));
    g.TipoFaturamento = LerTexto(Filho(in, "tipoFaturamento"));
    g.DataIniFaturamento = LerData(Filho(in, "dataInicioFaturamento"));
    g.HoraIniFaturamento = LerHora(Filho(in, "horaInicioFaturamento"));
    g.DataFimFaturamento = LerData(Filho(in, "dataFinalFaturamento"));
    g.HoraFimFaturamento = LerHora(Filho(in, "horaFinalFaturamento"));
    g.TipoInternacao = LerTexto(Filho(in, "tipoInternacao"));
    g.RegimeInternacao = LerTexto(Filho(in, "regimeInternacao"));
    // The loop below appends, so the list must start empty. Otherwise reading a guide with two
    // declarations twice into one model would leave four.
    g.Declaracoes.Clear();
    for (pugi::xml_node d = in.No().first_child(); d; d = d.next_sibling()) {
        // Siblings can be of other node types, such as text, and the other fields of the stay
        // stand among them too.
        if (d.type() != pugi::node_element || !TemNomeLocal(d, "declaracoes")) continue;
        // The entry is added before its fields are read, so even an empty declaracoes element
        // leaves one in the list.
        TDeclaracaoInternacao &dec = *g.Declaracoes.Add();
        dec.DeclaracaoNascido = LerTexto(Filho(d, "declaracaoNascido"));
        dec.DiagnosticoObito = LerTexto(Filho(d, "diagnosticoObito"));
        dec.DeclaracaoObito = LerTexto(Filho(d, "declaracaoObito"));
        dec.IndicacaoDORN = LerTexto(Filho(d, "indicadorDORN"));
    }

    const pugi::xml_node saida = FilhoObrigatorio(n, "dadosSaidaInternacao");
    // Diagnoses are appended as well, so the list is emptied first. They keep the order of the
    // message, and repeated ones are not merged.
    g.Diagnostico.clear();
    for (pugi::xml_node d = saida.first_child(); d; d = d.next_sibling())
        if (d.type() == pugi::node_element && TemNomeLocal(d, "diagnostico")) g.Diagnostico << TextoDoNo(d);
    g.IndicadorAcidente = LerTexto(Filho(saida, "indicadorAcidente"));
    g.MotivoEncerramento = LerTexto(Filho(saida, "motivoEncerramento"));

    // Procedures and other expenses are optional blocks; when one is missing, its reader isn't
    // called and the matching list is left alone.
    if (const pugi::xml_node p = Filho(n, "procedimentosExecutados"))
        FProcedimentosExecutadosXMLReader->Read(&g.Procedimentos, p, true);
    // Passed on untested, unlike the blocks around it, so LerTotaisGuia has to cope with an empty
    // node when valorTotal is missing.
    LerTotaisGuia(Filho(n, "valorTotal"), g.Totais);
    if (const pugi::xml_node d = Filho(n, "outrasDespesas")) FOutrasDespesasXMLReader->Read(&g.Despesas, d, true);
    g.Observacao = LerTexto(Filho(n, "observacao"));
}
