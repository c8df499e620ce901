/*
 * Fills the SP/SADT guide model from its XML element, from header and authorization through
 * procedures, teams and expenses down to the totals. A factory chooses the guide reader by message
 * version, and that reader's constructor builds the readers of its nested blocks from the same
 * context. ReadNode works on FModel and FXmlNode, reads plain leaves itself and hands each nested
 * block, with the part of the model it fills, to its own reader. List readers pass the children of
 * their node to an item reader. The free functions hold the pieces that several guide types read
 * alike.
 */
#include "tiss/readers/uGuiaSPSADTXMLReader.h"

#include "tiss/readers/uCortesVersaoLeitura.h"
#include "tiss/writers/uConversoesTISS.h"

void TContratadoExecutanteResumoInternacaoXMLReader::ReadNode()
{
    const pugi::xml_node c = FilhoObrigatorio(FXmlNode, "contratadoExecutante");
    LeitoresComuns::ContratadoSolicitante(c, *FModel);
    FModel->CNES = LerTexto(Filho(FXmlNode, "CNES"));
}

// Only the four names in nomes vary; the other element names are fixed here. Council and state
// arrive as codes and are converted to the abbreviations the model keeps.
void LerMembroEquipe(pugi::xml_node aNo, TMembroEquipe &m, const TNomesMembroEquipeLeitura &nomes)
{
    const TFilhosXML n(aNo);
    m.GrauParticipacao = LerTexto(Filho(n, nomes.grau));
    const pugi::xml_node cod = Filho(n, "codProfissional");
    m.Profissional.CodigoOperadora = LerTexto(Filho(cod, "codigoPrestadorNaOperadora"));
    m.Profissional.CPF = LerTexto(Filho(cod, "cpfContratado"));
    m.Profissional.Nome = LerTexto(Filho(n, nomes.nome));
    m.Profissional.SiglaConselho = CodigoParaSiglaConselho(LerTexto(Filho(n, nomes.conselho)));
    m.Profissional.NumeroConselho = LerTexto(Filho(n, "numeroConselhoProfissional"));
    m.Profissional.UFConselho = CodigoIBGEParaUF(LerTexto(Filho(n, "UF")));
    m.Profissional.CBOS = LerTexto(Filho(n, nomes.cbo));
}

// Leaves i.Sequencia, i.HoraIni, i.HoraFim and the team untouched, so the caller reads those
// itself. The quantity is read as an integer and turned into that many units of Currency, so a 3
// becomes 3 units; the expense reader below takes decimals instead.
void LerProcedimentoExecutado(const TFilhosXML &n, TItemGuiaEquipe &i, TAbstractXMLReader<TProcedimento> &aProcedimento)
{
    i.DataExecucao = LerData(Filho(n, "dataExecucao"));
    aProcedimento.Read(&i.Procedimento, Filho(n, "procedimento"), true);
    // Procedures are counted in whole units.
    i.QuantidadeExecutada = Currency::fromUnits(LerInteiro(Filho(n, "quantidadeExecutada")));
    i.ViaAcesso = CodigoParaViaAcesso(LerTexto(Filho(n, "viaAcesso")));
    i.TecnicaUtilizada = CodigoParaTecnicaUtilizada(LerTexto(Filho(n, "tecnicaUtilizada")));
    i.ReducaoAcrescimo = LerCurrency(Filho(n, "reducaoAcrescimo"));
    i.ValorUnitario = LerCurrency(Filho(n, "valorUnitario"));
    i.ValorTotal = LerCurrency(Filho(n, "valorTotal"));
}

// Clearing comes before the check for the block, so a guide without valorTotal ends with cleared
// totals and not with those of an earlier guide. Geral is taken as written and never added up from
// the other totals.
void LerTotaisGuia(pugi::xml_node aValorTotal, TTotaisGuia &t)
{
    t.Clear();
    if (!aValorTotal) return;
    const TFilhosXML v(aValorTotal);
    // Assigns only when the element is there, which keeps an absent total apart from one written
    // as 0. With just valorProcedimentos and valorTotalGeral in the block, the other six stay as
    // Clear left them.
    const auto ler = [&v](const char *nome, std::optional<Currency> &destino) {
        if (const pugi::xml_node n = v[nome]) destino = ParseCurrency(n);
    };
    ler("valorProcedimentos", t.Procedimentos);
    ler("valorDiarias", t.Diarias);
    ler("valorTaxasAlugueis", t.TaxasAlugueis);
    ler("valorMateriais", t.Materiais);
    ler("valorMedicamentos", t.Medicamentos);
    ler("valorOPME", t.OPME);
    ler("valorGasesMedicinais", t.GasesMedicinais);
    ler("valorTotalGeral", t.Geral);
}

// Midnight counts as not filled in: 00:00 under aNome and 08:30 under aAlternativo give 08:30,
// while 07:15 under aNome is returned without looking at the other name. The first result is
// handed on to the second LerHora call rather than dropped.
QTime LerHoraDeUmDosNomes(const TFilhosXML &aPai, const char *aNome, const char *aAlternativo)
{
    const QTime t = LerHora(aPai[aNome]);
    return t.isValid() && t != QTime(0, 0) ? t : LerHora(aPai[aAlternativo], t);
}

void TMembroEquipeXMLReader::ReadNode()
{
    // The names are matched by position to grau, nome, conselho and cbo. All four are plain C
    // strings, so swapping two would still compile and fill the wrong fields.
    LerMembroEquipe(FXmlNode, *FModel, {"grauPart", "nomeProf", "conselho", "CBOS"});
}

// The base class is constructed before the members, so FContext is ready when the two factories
// use it. Sharing one context keeps the nested readers on the same message version as this one.
TItemGuiaEquipeXMLReader::TItemGuiaEquipeXMLReader(const TStrategyContext &aContext)
    : TAbstractItemGuiaEquipeXMLReader(aContext),
      FProcedimentoXMLReader(TProcedimentoXMLReaderFactory::NewProcedimentoXMLReader(FContext)),
      FMembroEquipeXMLReader(TMembroEquipeXMLReaderFactory::NewMembroEquipeXMLReader(FContext))
{
}

void TItemGuiaEquipeXMLReader::ReadNode()
{
    TItemGuiaEquipe &i = *FModel;
    const TFilhosXML n(FXmlNode);
    i.Sequencia = LerInteiro(Filho(n, "sequencialItem"));
    LerProcedimentoExecutado(n, i, *FProcedimentoXMLReader);
    i.HoraIni = LerHora(Filho(n, "horaInicial"));
    i.HoraFim = LerHora(Filho(n, "horaFinal"));
    // The equipeSadt elements repeat among the item's own leaves, with no container around them,
    // so the list is read from the item node and restricted to that name.
    LerLista(i.Equipe, n.No(), *FMembroEquipeXMLReader, "equipeSadt");
}

TProcedimentosExecutadosXMLReader::TProcedimentosExecutadosXMLReader(const TStrategyContext &aContext)
    : TAbstractProcedimentosExecutadosXMLReader(aContext),
      FItemGuiaEquipeXMLReader(TItemGuiaEquipeXMLReaderFactory::NewItemGuiaEquipeXMLReader(FContext))
{
}

// No element name is passed here, as the node is itself the container of the items.
void TProcedimentosExecutadosXMLReader::ReadNode() { LerLista(*FModel, FXmlNode, *FItemGuiaEquipeXMLReader); }

// Only the sequence, the expense code and itemVinculado come from the item itself; the rest lies
// in servicosExecutados, which must be there. The procedure's table, code and description are
// leaves of that same block, so they are filled one by one without a procedure reader.
void TItemDespesaXMLReader320::ReadNode()
{
    TItemDespesa &d = *FModel;
    d.Sequencia = LerInteiro(Filho(FXmlNode, "sequencialItem"));
    d.Codigo = LerInteiro(Filho(FXmlNode, "codigoDespesa"));
    const TFilhosXML s(FilhoObrigatorio(FXmlNode, "servicosExecutados"));
    d.DataExecucao = LerData(Filho(s, "dataExecucao"));
    // Messages name the times either way; an empty or midnight horaIni gives way to horaInicial.
    d.HoraIni = LerHoraDeUmDosNomes(s, "horaIni", "horaInicial");
    d.HoraFim = LerHoraDeUmDosNomes(s, "horaFim", "horaFinal");
    d.Procedimento.Tabela = LerInteiro(Filho(s, "codigoTabela"));
    d.Procedimento.Codigo = LerTexto(Filho(s, "codigoProcedimento"));
    // Quantities of expenses are decimal; kept in fixed point like the model holds them.
    d.QuantidadeExecutada = LerCurrency(Filho(s, "quantidadeExecutada"));
    d.UnidadeMedida = LerTexto(Filho(s, "unidadeMedida"));
    d.ReducaoAcrescimo = LerCurrency(Filho(s, "reducaoAcrescimo"));
    d.ValorUnitario = LerCurrency(Filho(s, "valorUnitario"));
    d.ValorTotal = LerCurrency(Filho(s, "valorTotal"));
    d.Procedimento.Descricao = LerTexto(Filho(s, "descricaoProcedimento"));
    d.RegistroANVISA = LerTexto(Filho(s, "registroANVISA"));
    d.CodigoFabricante = LerTexto(Filho(s, "codigoRefFabricante"));
    d.AutorizacaoFuncionamento = LerTexto(Filho(s, "autorizacaoFuncionamento"));
    d.CentroConsumo = LerInteiro(Filho(s, "centroConsumo"));
    d.ItemVinculado = LerInteiro(Filho(FXmlNode, "itemVinculado"));
}

TOutrasDespesasXMLReader320::TOutrasDespesasXMLReader320(const TStrategyContext &aContext)
    : TAbstractOutrasDespesasXMLReader(aContext),
      FItemDespesaXMLReader(TItemDespesaXMLReaderFactory::NewItemDespesaXMLReader(FContext))
{
}

void TOutrasDespesasXMLReader320::ReadNode() { LerLista(*FModel, FXmlNode, *FItemDespesaXMLReader); }

TGuiaSPSADTXMLReader320::TGuiaSPSADTXMLReader320(const TStrategyContext &aContext)
    : TAbstractGuiaSPSADTXMLReader(aContext),
      FBeneficiarioXMLReader(TBeneficiarioXMLReaderFactory::NewBeneficiarioXMLReader(FContext)),
      FContratadoSolicitanteXMLReader(TContratadoSolicitanteXMLReaderFactory::NewContratadoSolicitanteXMLReader(FContext)),
      FProfissionalSolicitanteXMLReader(
          TProfissionalSolicitanteXMLReaderFactory::NewProfissionalSolicitanteXMLReader(FContext)),
      FContratadoExecutanteXMLReader(
          TContratadoExecutanteResumoInternacaoXMLReaderFactory::NewContratadoExecutanteResumoInternacaoXMLReader(FContext)),
      FProcedimentosExecutadosXMLReader(
          TProcedimentosExecutadosXMLReaderFactory::NewProcedimentosExecutadosXMLReader(FContext)),
      FOutrasDespesasXMLReader(TOutrasDespesasXMLReaderFactory::NewOutrasDespesasXMLReader(FContext))
{
}

// The header, requester, request and attendance blocks are required. Nothing is cleared here for
// the optional ones: without dadosAutorizacao, procedimentosExecutados or outrasDespesas the
// matching fields keep what they held, so the model must arrive cleared.
void TGuiaSPSADTXMLReader320::ReadNode()
{
    TGuiaSPSADT &g = *FModel;
    const TFilhosXML n(FXmlNode);
    const pugi::xml_node cab = FilhoObrigatorio(n, "cabecalhoGuia");
    g.RegistroANS = LerInteiro(Filho(cab, "registroANS"));
    g.NumeroGuiaPrestador = LerTexto(Filho(cab, "numeroGuiaPrestador"));
    g.GuiaPrincipal = LerTexto(Filho(cab, "guiaPrincipal"));
    if (const pugi::xml_node a = Filho(n, "dadosAutorizacao")) {
        g.NumeroGuiaOperadora = LerTexto(Filho(a, "numeroGuiaOperadora"));
        g.DataAutorizacao = LerData(Filho(a, "dataAutorizacao"));
        g.Senha = LerTexto(Filho(a, "senha"));
        g.DataValidadeSenha = LerData(Filho(a, "dataValidadeSenha"));
        g.AusenciaCodValidacao = LerInteiro(Filho(a, "ausenciaCodValidacao"));
        g.CodValidacao = LerTexto(Filho(a, "codValidacao"));
    }
    FBeneficiarioXMLReader->Read(&g.Beneficiario, Filho(n, "dadosBeneficiario"), true);
    const pugi::xml_node sol = FilhoObrigatorio(n, "dadosSolicitante");
    // Must come before the separate name is looked up, because this reader fills the same object
    // and would otherwise work over a name already set.
    FContratadoSolicitanteXMLReader->Read(&g.ContratadoSolicitante, Filho(sol, "contratadoSolicitante"), true);
    // From 4.00.00 the name stands beside the block, not inside it.
    if (const pugi::xml_node nome = Filho(sol, "nomeContratadoSolicitante")) g.ContratadoSolicitante.Nome = TextoDoNo(nome);
    FProfissionalSolicitanteXMLReader->Read(&g.ProfissionalSolicitante, Filho(sol, "profissionalSolicitante"), true);
    const pugi::xml_node solic = FilhoObrigatorio(n, "dadosSolicitacao");
    g.DataSolicitacao = LerData(Filho(solic, "dataSolicitacao"));
    g.CaraterAtendimento = LerTexto(Filho(solic, "caraterAtendimento"));
    g.IndicacaoClinica = LerTexto(Filho(solic, "indicacaoClinica"));
    FContratadoExecutanteXMLReader->Read(&g.Executante, Filho(n, "dadosExecutante"), true);
    const TFilhosXML at(FilhoObrigatorio(n, "dadosAtendimento"));
    g.TipoAtendimento = LerTexto(Filho(at, "tipoAtendimento"));
    g.IndicacaoAcidente = LerTexto(Filho(at, "indicacaoAcidente"));
    g.TipoConsulta = LerInteiro(Filho(at, "tipoConsulta"));
    g.MotivoEncerramento = LerInteiro(Filho(at, "motivoEncerramento"));
    if (const pugi::xml_node p = Filho(n, "procedimentosExecutados"))
        FProcedimentosExecutadosXMLReader->Read(&g.Procedimentos, p, true);
    if (const pugi::xml_node d = Filho(n, "outrasDespesas")) FOutrasDespesasXMLReader->Read(&g.Despesas, d, true);
    g.Observacao = LerTexto(Filho(n, "observacao"));
    // Needs no check for a missing block, since LerTotaisGuia takes an empty node and then just
    // clears the totals.
    LerTotaisGuia(Filho(n, "valorTotal"), g.Totais);
}

// Runs the whole 320 reading first and then adds three leaves to the same model. They sit in
// dadosSolicitacao and dadosAtendimento, which the 320 reading has already required.
void TGuiaSPSADTXMLReader400::ReadNode()
{
    TGuiaSPSADTXMLReader320::ReadNode();
    TGuiaSPSADT &g = *FModel;
    g.CoberturaEspecial = LerInteiro(Filho(FXmlNode, "dadosSolicitacao", "indCobEspecial"));
    g.RegimeAtendimento = LerInteiro(Filho(FXmlNode, "dadosAtendimento", "regimeAtendimento"));
    g.SaudeOcupacional = LerInteiro(Filho(FXmlNode, "dadosAtendimento", "saudeOcupacional"));
}

std::unique_ptr<TAbstractGuiaSPSADTXMLReader> TGuiaSPSADTXMLReaderFactory::NewGuiaSPSADTXMLReader(
    const TStrategyContext &c)
{
    // Every version that guiaSPSADTComRegime turns down gets the 320 reader; no version is refused
    // here.
    if (CortesLeitura::guiaSPSADTComRegime(c.FVersao)) return std::make_unique<TGuiaSPSADTXMLReader400>(c);
    return std::make_unique<TGuiaSPSADTXMLReader320>(c);
}
