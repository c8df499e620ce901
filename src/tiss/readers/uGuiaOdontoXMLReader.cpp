/*
 * Reads a dental treatment guide into a TGuiaOdonto. The layout is mostly flat, so the guide
 * reader passes its own element, not a child, to the beneficiary reader and to the procedure list
 * reader. The list reader picks out the procedimentosExecutados children and runs the item reader
 * on each. The professionals share one required block and are told apart by the endings of the
 * element names. Totals are taken from the message and not computed from the items.
 */
#include "tiss/readers/uGuiaOdontoXMLReader.h"

#include "tiss/writers/uConversoesTISS.h"

TItemGuiaOdontoXMLReader::TItemGuiaOdontoXMLReader(const TStrategyContext &aContext)
    : TAbstractItemGuiaOdontoXMLReader(aContext),
      FProcedimentoXMLReader(TProcedimentoXMLReaderFactory::NewProcedimentoXMLReader(FContext))
{
}

// Reads one procedimentosExecutados element into an item of the list.
void TItemGuiaOdontoXMLReader::ReadNode()
{
    TItemGuiaOdonto &i = *FModel;
    const TFilhosXML n(FXmlNode);
    i.Sequencia = LerInteiro(Filho(n, "sequencialItem"));
    FProcedimentoXMLReader->Read(&i.Procedimento, Filho(n, "procSolic"), true);
    // Tooth and region share this optional wrapper. Without it both codes keep the values they had
    // on entry.
    if (const pugi::xml_node dr = Filho(n, "denteRegiao")) {
        i.CodDente = LerTexto(Filho(dr, "codDente"));
        i.CodRegiao = LerTexto(Filho(dr, "codRegiao"));
    }
    i.Face = LerTexto(Filho(n, "denteFace"));
    i.QuantidadeExecutada = LerInteiro(Filho(n, "qtdProc"));
    i.QuantidadeUS = LerCurrency(Filho(n, "qtdUS"));
    i.ValorProcedimento = LerCurrency(Filho(n, "valorProc"));
    const pugi::xml_node franquia = Filho(n, "valorFranquia");
    i.ValorFranquia = LerCurrency(franquia);
    // Records whether the element was present, which the amount alone need not show: a franchise
    // stated as 0.00 sets the flag, a missing one clears it.
    i.FranquiaInformada = bool(franquia);
    i.DataExecucao = LerData(Filho(n, "dataRealizacao"));
    i.Autorizado = LerBoolean(Filho(n, "autorizado"));
}

TProcedimentosExecutadosOdontoXMLReader320::TProcedimentosExecutadosOdontoXMLReader320(const TStrategyContext &aContext)
    : TAbstractProcedimentosExecutadosOdontoXMLReader(aContext),
      FItemGuiaOdontoXMLReader(TItemGuiaOdontoXMLReaderFactory::NewItemGuiaOdontoXMLReader(FContext))
{
}

void TProcedimentosExecutadosOdontoXMLReader320::ReadNode()
{
    // FXmlNode is the guide itself, whose children include the header fields and totals, so the
    // element name is needed to keep those out of the list.
    LerLista(*FModel, FXmlNode, *FItemGuiaOdontoXMLReader, "procedimentosExecutados");
}

TGuiaOdontoXMLReader320::TGuiaOdontoXMLReader320(const TStrategyContext &aContext)
    : TAbstractGuiaOdontoXMLReader(aContext),
      FBeneficiarioXMLReader(TBeneficiarioOdontoXMLReaderFactory::NewBeneficiarioOdontoXMLReader(FContext)),
      FProcedimentosExecutadosXMLReader(
          TProcedimentosExecutadosOdontoXMLReaderFactory::NewProcedimentosExecutadosOdontoXMLReader(FContext)),
      FAnexoOdontoXmlReader(TAnexoOdontoXMLReaderFactory::NewAnexoOdontoXMLReader(FContext))
{
}

void TGuiaOdontoXMLReader320::ReadNode()
{
    TGuiaOdonto &g = *FModel;
    const TFilhosXML n(FXmlNode);
    g.RegistroANS = LerInteiro(Filho(n, "registroANS"));
    g.NumeroGuiaPrestador = LerTexto(Filho(n, "numeroGuiaPrestador"));
    g.NumeroGuiaPrincipal = LerTexto(Filho(n, "numeroGuiaPrincipal"));
    g.DataAutorizacao = LerData(Filho(n, "dataAutorizacao"));
    g.Senha = LerTexto(Filho(n, "senhaAutorizacao"));
    g.DataValidadeSenha = LerData(Filho(n, "validadeSenha"));
    g.NumeroGuiaOperadora = LerTexto(Filho(n, "numeroGuiaOperadora"));
    g.AusenciaCodValidacao = LerInteiro(Filho(n, "ausenciaCodValidacao"));
    g.CodValidacao = LerTexto(Filho(n, "codValidacao"));
    // The beneficiary's fields have no wrapper of their own, so the reader gets the guide element
    // and finds them among its children.
    FBeneficiarioXMLReader->Read(&g.BeneficiarioOdonto, n.No(), true);

    // Dental guides name only dentists: the council is CRO whatever the message says.
    const QString cro = QStringLiteral("CRO");
    // One block holds the fields of all three professionals side by side, so a single wrapper
    // serves every lookup below.
    const TFilhosXML p(FilhoObrigatorio(n, "dadosProfissionaisResponsaveis"));
    TPrestadorServico &sol = g.ProfissionalSolicitante;
    sol.Nome = LerTexto(Filho(p, "nomeProfSolic"));
    sol.SiglaConselho = cro;
    sol.NumeroConselho = LerTexto(Filho(p, "croSolic"));
    // The message gives the state as its IBGE number, such as 35 for SP, and the model keeps the
    // letters. The same conversion is applied to all three professionals.
    sol.UFConselho = CodigoIBGEParaUF(LerTexto(Filho(p, "ufSolic")));
    sol.CBOS = LerTexto(Filho(p, "cbosSolic"));
    // The executing party has an operator code and a CNES but no CBOS. The individual who executes
    // comes next, under names ending in 2, and has a CBOS but neither of those codes.
    TPrestadorServico &ce = g.Executante;
    ce.CodigoOperadora = LerTexto(Filho(p, "codigoProfExec"));
    ce.Nome = LerTexto(Filho(p, "nomeProfExec"));
    ce.SiglaConselho = cro;
    ce.NumeroConselho = LerTexto(Filho(p, "croExec"));
    ce.UFConselho = CodigoIBGEParaUF(LerTexto(Filho(p, "ufExec")));
    ce.CNES = LerTexto(Filho(p, "cnesExec"));
    TPrestadorServico &pe = g.ProfissionalExecutante;
    pe.Nome = LerTexto(Filho(p, "nomeProfExec2"));
    pe.SiglaConselho = cro;
    pe.NumeroConselho = LerTexto(Filho(p, "croExec2"));
    pe.UFConselho = CodigoIBGEParaUF(LerTexto(Filho(p, "ufExec2")));
    pe.CBOS = LerTexto(Filho(p, "cbosExec2"));

    FProcedimentosExecutadosXMLReader->Read(&g.Procedimentos, n.No(), true);
    // The guide's totals as the message states them.
    const auto total = [&n](const char *nome, std::optional<Currency> &destino) {
        // Clearing first means a total missing from this message ends up empty, even if the model
        // held one before. ParseCurrency runs only on a node that exists, so a stated zero stays
        // distinct from no total.
        destino.reset();
        if (const pugi::xml_node t = Filho(n, nome)) destino = ParseCurrency(t);
    };
    total("qtdTotalUS", g.TotalUSArmazenado);
    total("valorTotalProc", g.TotalProcedimentosArmazenado);
    total("valorTotalFranquia", g.TotalFranquiaArmazenado);
    g.DataTerminoTratamento = LerData(Filho(n, "dataTerminoTrat"));
    g.TipoAtendimento = LerTexto(Filho(n, "tipoAtendimento"));
    g.TipoFaturamento = LerTexto(Filho(n, "tipoFaturamento"));
    g.Observacao = LerTexto(Filho(n, "observacao"));
    // The initial situation is optional; without the element its reader isn't called and
    // g.SituacaoInicial is not touched here.
    if (const pugi::xml_node s = Filho(n, "odontoInicial")) FAnexoOdontoXmlReader->Read(&g.SituacaoInicial, s, true);
}
