/*
 * Fills the request models from the XML of the four procedure requests. A decoder finds the
 * request element; the request reader's ReadNode takes the plain fields itself and passes the
 * groups to sub-readers. The list reader reads the procedures one by one, on several threads, or
 * leaves them in the document to be read on demand, depending on two context flags and the number
 * of items. Passing true to a sub-reader's Read clears its target first, so an absent optional
 * group leaves it empty, while required groups go through FilhoObrigatorio. Threads share the
 * document for reading only and write to separate items and error slots.
 */
#include "tiss/readers/uSolicitacaoProcedimentoXMLReader.h"

#include "tiss/readers/uDocumentoTISS.h"
#include "tiss/writers/uConversoesTISS.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>

void TProcedimentosSolicitadosXMLReader::Read(TItemSolicitacaoList *aLista, const TFilhosXML &aFilhos)
{
    // The list is emptied before the node is tested, so a missing request element leaves an empty
    // list, not the items of an earlier reading.
    Setup(aLista, aFilhos.No(), true);
    if (!FXmlNode) return;
    size_t quantos = 0;
    // A first walk only counts, because both the choice of route and the exact reservation need
    // the number before any item is made.
    aFilhos.ParaCada(FNome, [&quantos](pugi::xml_node) { ++quantos; });
    // FLeituraUnica rules out both other routes. Without it, FItensNoDocumento defers a list of
    // any length, and otherwise the length decides: 4095 items are read one by one below, 4096 go
    // to the threads.
    if (!FContext.FLeituraUnica && (FContext.FItensNoDocumento || quantos >= kItensEmParalelo)) {
        // Shared ownership, because on the deferred route the list keeps these nodes after this
        // call has returned. A node is only a handle into the document, so it is usable just as
        // long as the document stays loaded.
        auto nos = std::make_shared<std::vector<pugi::xml_node>>();
        nos->reserve(quantos);
        aFilhos.ParaCada(FNome, [&nos](pugi::xml_node c) { nos->push_back(c); });
        if (FContext.FItensNoDocumento) DeixaNoDocumento(std::move(nos));
        else LerEmParalelo(*nos);
        return;
    }
    // The list takes exactly what comes: grown by doubling, its last block
    // and the one before would sit beside the document.
    FModel->Reserve(int(quantos));
    aFilhos.ParaCada(FNome, [this](pugi::xml_node c) {
        // A new item is already as Clear leaves it.
        FItemSolicitacaoXMLReader->Read(FModel->Add(), c, false);
        // This comes after the item has been read, since the item's reader still walks the node;
        // the context tells what may be released.
        LiberaLido(FContext, c);
    });
}

// Every item is read once now, so that a value that does not parse is told
// as the file opens, into a slot of its own per thread; the list keeps only
// where each item is, and reads it again, with a reader of its own, when a
// layout asks for it.
void TProcedimentosSolicitadosXMLReader::DeixaNoDocumento(std::shared_ptr<const std::vector<pugi::xml_node>> aNos)
{
    // The check runs before the list is told anything, so a value that does not parse throws here
    // and leaves the list empty instead of full of items that fail later.
    LerEmParalelo(*aNos, true);
    // The callback outlives this call and perhaps this object, so it captures a shared reader and
    // the nodes, never this or FItemSolicitacaoXMLReader. All rereads go through that one reader,
    // so they must not run at the same time.
    auto leitor = std::make_shared<TItemSolicitacaoXMLReader320>(FContext);
    // Taken before the capture below moves aNos away, which leaves the pointer null.
    const int quantos = int(aNos->size());
    FModel->DeixaNoDocumento(quantos, [nos = std::move(aNos), leitor](int i, TItemSolicitacao &Item) {
        // False skips the clearing: a field that the item's ReadNode does not assign keeps
        // whatever Item arrives with.
        leitor->Read(&Item, (*nos)[size_t(i)], false);
    });
}

// Each thread reads a run of items with readers of its own, into items the
// list already holds (or, only to check them, into a slot of its own); the
// document is only read. A value that does not parse stops its run, and the
// first run that stopped is the error told: the first bad item in document
// order, as the reading in one thread tells it; the list is then left
// empty, as Setup cleared it.
void TProcedimentosSolicitadosXMLReader::LerEmParalelo(const std::vector<pugi::xml_node> &aNos, bool SoVerifica)
{
    const size_t n = aNos.size();
    // hardware_concurrency may return 0 when the number is unknown, hence the lower limit of 1.
    // From 4096 items on, n / 1024 is at least 4, so this value decides the number of runs: 5000
    // items make 4 runs on eight cores and 2 on two.
    const size_t nucleos = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4);
    // A short list is read here, in one run.
    const size_t partes = n < kItensEmParalelo ? 1 : std::clamp<size_t>(n / 1024, 1, nucleos);
    // All the items are added here, before any thread starts, because adding changes the list
    // itself. After that each run only fills items at its own indexes. A check adds nothing.
    if (!SoVerifica)
        for (size_t i = 0; i < n; ++i) FModel->Add();
    // One slot for each run, sized before the threads start, so a run can store its error without
    // a lock.
    std::vector<std::exception_ptr> falhas(partes);
    auto le = [&](size_t parte) {
        // An exception that left a thread's function would end the program, so each run catches
        // everything and hands it over through its slot.
        try {
            // Readers hold their current node and target in members, so every run needs its own.
            TItemSolicitacaoXMLReader320 leitor(FContext);
            TItemSolicitacao lido;
            // The end of one run is the start of the next, so no item is skipped or read twice,
            // and the division spreads the remainder. With 4097 items in 4 runs the limits are 0,
            // 1024, 2048, 3072 and 4097, the last run taking 1025.
            for (size_t i = parte * n / partes, fim = (parte + 1) * n / partes; i < fim; ++i)
                if (SoVerifica) leitor.Read(&lido, aNos[i], true);
                else leitor.Read(FModel->Items(int(i)), aNos[i], false);
        } catch (...) {
            falhas[parte] = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    // Run 0 is kept for the calling thread, so a list in one run starts no thread at all.
    size_t parte = 1;
    try {
        for (; parte < partes; ++parte) threads.emplace_back(le, parte);
    } catch (const std::system_error &) {
        // No thread to be had: the runs left are read here.
    }
    // parte still names the first run without a thread. If the third of 4 runs, number 2, could
    // not start, runs 2 and 3 are read here and run 0 after them.
    for (size_t p = parte; p < partes; ++p) le(p);
    le(0);
    // The runs use this function's locals by reference, so all threads must end before the slots
    // are looked at and before anything is thrown.
    for (std::thread &t : threads) t.join();
    // Runs follow document order and each stops at its first bad item, so the lowest filled slot
    // holds the earliest error, whichever thread failed first.
    for (const std::exception_ptr &f : falhas)
        if (f) {
            // Other runs may have filled their items completely; clearing keeps a caller that
            // catches the error from seeing half a list.
            FModel->Clear();
            std::rethrow_exception(f);
        }
}

void TItemSolicitacaoXMLReader320::ReadNode()
{
    // Two leaves of thousands of items: one walk that stops at the second.
    const auto [procedimento, quantidade] = Filhos(FXmlNode, {"procedimento", "quantidadeSolicitada"});
    // An absent procedimento gives a null node, and true then leaves the procedure empty.
    FProcedimentoXMLReader->Read(&FModel->Procedimento, procedimento, true);
    FModel->Quantidade = LerCurrency(quantidade);
}

TLeitoresAnexosClinicos::TLeitoresAnexosClinicos(const TStrategyContext &c)
    : FAnexoQuimioterapiaXMLReader(TAnexoQuimioterapiaXMLReaderFactory::NewAnexoQuimioterapiaXMLReader(c)),
      FAnexoRadioterapiaXMLReader(TAnexoRadioterapiaXMLReaderFactory::NewAnexoRadioterapiaXMLReader(c)),
      FAnexoOPMEXMLReader(TAnexoOPMEXMLReaderFactory::NewAnexoOPMEXMLReader(c))
{
}

// The callers pass the request model itself as the second argument, so the annexes are written
// straight into the request.
void TLeitoresAnexosClinicos::Ler(pugi::xml_node aContainer, TAnexosClinicos &a)
{
    const TFilhosXML n(aContainer);
    FAnexoQuimioterapiaXMLReader->Read(&a.AnexoQuimioterapia, n["solicitacaoQuimioterapia"], true);
    FAnexoRadioterapiaXMLReader->Read(&a.AnexoRadioterapia, n["solicitacaoRadioterapia"], true);
    FAnexoOPMEXMLReader->Read(&a.AnexoOrteseProteseMedicamento, n["solicitacaoOPME"], true);
}

void TSolicitacaoSPSADTXMLReader320::ReadNode()
{
    TSolicitacaoSPSADT &s = *FModel;
    const TFilhosXML n(FXmlNode);
    const pugi::xml_node cab = FilhoObrigatorio(n, "cabecalhoSolicitacao");
    s.RegistroANS = LerInteiro(Filho(cab, "registroANS"));
    s.NumeroGuiaPrestador = LerTexto(Filho(cab, "numeroGuiaPrestador"));
    s.GuiaPrincipal = LerTexto(n["numeroGuiaPrincipal"]);
    s.AusenciaCodValidacao = LerInteiro(n["ausenciaCodValidacao"]);
    s.CodValidacao = LerTexto(n["codValidacao"]);
    s.TipoEtapaAutorizacao = LerInteiro(n["tipoEtapaAutorizacao"]);
    FBeneficiarioXMLReader->Read(&s.Beneficiario, n["dadosBeneficiario"], true);
    const TFilhosXML sol(FilhoObrigatorio(n, "dadosSolicitante"));
    // This read clears the provider, so the name that may stand beside it has to be set
    // afterwards.
    FContratadoSolicitanteXMLReader->Read(&s.ContratadoSolicitante, sol["contratadoSolicitante"], true);
    // From 4.03.00 the provider's name sits beside its identification.
    if (const pugi::xml_node nome = sol["nomeContratadoSolicitante"]) s.ContratadoSolicitante.Nome = LerTexto(nome);
    FProfissionalSolicitanteXMLReader->Read(&s.ProfissionalSolicitante, sol["profissionalSolicitante"], true);
    s.CaraterAtendimento = LerTexto(n["caraterAtendimento"]);
    s.DataSolicitacao = LerData(n["dataSolicitacao"]);
    s.IndicacaoClinica = LerTexto(n["indicacaoClinica"]);
    s.CoberturaEspecial = LerInteiro(n["coberturaEspecial"]);
    // Uses the overload that takes the children already gathered in n, which is the one that can
    // read in parallel or defer the items.
    FProcedimentosSolicitadosXMLReader->Read(&s.Procedimentos, n);
    const TFilhosXML ex(n["dadosExecutante"]);
    // No sub-reader fills the executing provider here, so it is cleared by hand; otherwise the
    // fields not assigned below could keep older values.
    s.Executante.Clear();
    s.Executante.CodigoOperadora = LerTexto(ex["codigonaOperadora"]);
    s.Executante.CPF = LerTexto(ex["cpfContratado"]);
    s.Executante.CNPJ = LerTexto(ex["cnpjContratado"]);
    s.Executante.Nome = LerTexto(ex["nomeContratado"]);
    s.Executante.CNES = LerTexto(ex["CNES"]);
    FAnexos.Ler(n["anexoClinico"], s);
    s.Observacao = LerTexto(n["observacao"]);
}

void TSolicitacaoInternacaoXMLReader::ReadNode()
{
    TSolicitacaoInternacao &s = *FModel;
    const TFilhosXML n(FXmlNode);
    s.RegistroANS = LerInteiro(n["registroANS"]);
    s.NumeroGuiaPrestador = LerTexto(n["numeroGuiaPrestador"]);
    s.AusenciaCodValidacao = LerInteiro(n["ausenciaCodValidacao"]);
    s.CodValidacao = LerTexto(n["codValidacao"]);
    s.TipoEtapaAutorizacao = LerInteiro(n["tipoEtapaAutorizacao"]);
    FBeneficiarioXMLReader->Read(&s.Beneficiario, n["dadosBeneficiario"], true);
    const TFilhosXML id(FilhoObrigatorio(n, "identificacaoSolicitante"));
    FContratadoSolicitanteXMLReader->Read(&s.ContratadoSolicitante, id["dadosDoContratado"], true);
    FProfissionalSolicitanteXMLReader->Read(&s.ProfissionalSolicitante, id["dadosProfissionalContratado"], true);
    const TFilhosXML h(FilhoObrigatorio(n, "dadosHospitalSolicitado"));
    s.HospitalSolicitado.CodigoOperadora = LerTexto(h["codigoIndicadonaOperadora"]);
    s.HospitalSolicitado.Nome = LerTexto(h["nomeContratadoIndicado"]);
    s.DataProvavelInternacao = LerData(h["dataSugeridaInternacao"]);
    const TFilhosXML i(FilhoObrigatorio(n, "dadosInternacao"));
    s.CaraterAtendimento = LerTexto(i["caraterAtendimento"]);
    s.TipoInternacao = LerTexto(i["tipoInternacao"]);
    s.RegimeInternacao = LerTexto(i["regimeInternacao"]);
    s.QtdeDiariasSolicitadas = LerInteiro(i["qtDiariasSolicitadas"]);
    s.IndicadorOPME = LerBoolean(i["indicadorOPME"]);
    s.IndicadorQuimio = LerBoolean(i["indicadorQuimio"]);
    s.IndicacaoClinica = LerTexto(i["indicacaoClinica"]);
    // Codes are appended below, so the list is emptied first, and outside the test, so that a
    // request without hypotheses ends with no codes.
    s.Diagnostico.clear();
    if (const pugi::xml_node hip = n["hipotesesDiagnosticas"]) {
        // diagnosticoCID may repeat and a lookup by name gives a single node, so the siblings are
        // walked. The test on the type skips comments and text between the elements.
        for (pugi::xml_node c = hip.first_child(); c; c = c.next_sibling())
            if (c.type() == pugi::node_element && TemNomeLocal(c, "diagnosticoCID")) s.Diagnostico << LerTexto(c);
        // Assigned only when the group is present; without it the field keeps the value it had
        // when ReadNode began.
        s.IndicadorAcidente = LerTexto(Filho(hip, "indicadorAcidente"));
    }
    // The member has the abstract type here, so this is the plain Read, which walks the children
    // of the request again and uses neither threads nor deferred items.
    FProcedimentosSolicitadosXMLReader->Read(&s.Procedimentos, FXmlNode, true);
    s.DataSolicitacao = LerData(n["dataSolicitacao"]);
    s.Observacao = LerTexto(n["observacao"]);
    FAnexos.Ler(n["anexoClinico"], s);
}

void TSolicitacaoProrrogacaoXMLReader320::ReadNode()
{
    TSolicitacaoProrrogacao &s = *FModel;
    const TFilhosXML n(FXmlNode);
    s.Origem.RegistroANS = LerInteiro(n["registroANS"]);
    s.NumeroGuiaPrestador = LerTexto(n["numeroGuiaPrestador"]);
    // The extension calls its main guide nrGuiaReferenciada, while the SP/SADT request uses
    // numeroGuiaPrincipal.
    s.NumeroGuiaPrincipal = LerTexto(n["nrGuiaReferenciada"]);
    FBeneficiarioXMLReader->Read(&s.Beneficiario, n["dadosBeneficiario"], true);
    FContratadoSolicitanteXMLReader->Read(&s.ContratadoSolicitante, n["dadosContratadoSolicitante"], true);
    // Only a name that is present replaces the one set by the provider's reader; an unconditional
    // assignment could wipe it.
    if (const pugi::xml_node nome = n["nomeContratadoSolicitante"]) s.ContratadoSolicitante.Nome = LerTexto(nome);
    FProfissionalSolicitanteXMLReader->Read(&s.ProfissionalSolicitante, n["dadosProfissionalSolicitante"], true);
    const TFilhosXML i(FilhoObrigatorio(n, "dadosInternacao"));
    s.QtdeDiarias = LerInteiro(i["qtDiariasAdicionais"]);
    s.TipoAcomodacao = LerInteiro(i["tipoAcomodacaoSolicitada"]);
    s.IndicacaoClinica = LerTexto(i["indicacaoClinica"]);
    // The constructor put a TProcedimentosAdicionaisXMLReader behind this pointer, so the items
    // looked for are procedimentosAdicionais.
    FProcedimentosSolicitadosXMLReader->Read(&s.Procedimentos, FXmlNode, true);
    s.DataSolicitacao = LerData(n["dataSolicitacao"]);
    s.Observacao = LerTexto(n["observacao"]);
    // The extension's annex container has a name of its own, but the annexes inside are looked up
    // by the same names as in the other requests.
    FAnexos.Ler(n["anexoClinicoProrrogacao"], s);
}

void TItemSolicitacaoOdontoXMLReader320::ReadNode()
{
    TItemSolicitacaoOdonto &i = *FModel;
    const TFilhosXML n(FXmlNode);
    FProcedimentoXMLReader->Read(&i.Procedimento, n["procSolic"], true);
    // Tooth and region are assigned only when denteRegiao exists; otherwise both keep what the
    // item held before.
    if (const pugi::xml_node dr = n["denteRegiao"]) {
        i.CodDente = LerTexto(Filho(dr, "codDente"));
        i.CodRegiao = LerTexto(Filho(dr, "codRegiao"));
    }
    i.Face = LerTexto(n["denteFace"]);
    i.Quantidade = LerCurrency(n["qtdProc"]);
    i.QuantidadeUS = LerCurrency(n["qtdUS"]);
    i.ValorProcedimento = LerCurrency(n["valorProc"]);
    i.ValorFranquia = LerCurrency(n["valorFranquia"]);
    i.Autorizado = LerBoolean(n["aut"]);
    i.DataExecucao = LerData(n["dataRealizacao"]);
}

TSolicitacaoOdontoXMLReader320::TSolicitacaoOdontoXMLReader320(const TStrategyContext &aContext)
    : TAbstractSolicitacaoOdontoXMLReader(aContext),
      FBeneficiarioXMLReader(TBeneficiarioOdontoXMLReaderFactory::NewBeneficiarioOdontoXMLReader(FContext)),
      FProcedimentosSolicitadosXMLReader(std::make_unique<TProcedimentosSolicitadosOdontoXMLReader320>(FContext)),
      FAnexoOdontoXmlReader(TAnexoOdontoXMLReaderFactory::NewAnexoOdontoXMLReader(FContext))
{
}

void TSolicitacaoOdontoXMLReader320::ReadNode()
{
    TSolicitacaoOdonto &s = *FModel;
    const TFilhosXML n(FXmlNode);
    s.RegistroANS = LerInteiro(n["registroANS"]);
    s.NumeroGuiaPrestador = LerTexto(n["numeroGuiaPrestador"]);
    s.NumeroGuiaPrincipal = LerTexto(n["numeroGuiaPrincipal"]);
    s.AusenciaCodValidacao = LerInteiro(n["ausenciaCodValidacao"]);
    s.CodValidacao = LerTexto(n["codValidacao"]);
    // The reader gets the whole request, not a dadosBeneficiario child as in the medical requests.
    FBeneficiarioXMLReader->Read(&s.BeneficiarioOdonto, FXmlNode, true);

    // A dental request names only dentists: the council is CRO whatever the message says.
    const QString cro = QStringLiteral("CRO");
    const TFilhosXML p(FilhoObrigatorio(n, "dadosProfissionaisResponsaveis"));
    TPrestadorServico &sol = s.ProfissionalSolicitante;
    sol.Nome = LerTexto(p["nomeProfSolic"]);
    sol.SiglaConselho = cro;
    sol.NumeroConselho = LerTexto(p["croSolic"]);
    // The message carries the state as an IBGE code and the model keeps its abbreviation, so each
    // council's state is converted.
    sol.UFConselho = CodigoIBGEParaUF(LerTexto(p["ufSolic"]));
    sol.CBOS = LerTexto(p["cbosSolic"]);
    TPrestadorServico &ce = s.Executante;
    ce.CodigoOperadora = LerTexto(p["codigoProfExec"]);
    ce.Nome = LerTexto(p["nomeProfExec"]);
    ce.SiglaConselho = cro;
    ce.NumeroConselho = LerTexto(p["croExec"]);
    ce.UFConselho = CodigoIBGEParaUF(LerTexto(p["ufExec"]));
    ce.CNES = LerTexto(p["cnesExec"]);
    // The second executing dentist goes into a field separate from Executante, which takes the
    // first with the provider's code and CNES.
    TPrestadorServico &pe = s.ProfissionalExecutante;
    pe.Nome = LerTexto(p["nomeProfExec2"]);
    pe.SiglaConselho = cro;
    pe.NumeroConselho = LerTexto(p["croExec2"]);
    pe.UFConselho = CodigoIBGEParaUF(LerTexto(p["ufExec2"]));
    pe.CBOS = LerTexto(p["cbosExec2"]);

    FProcedimentosSolicitadosXMLReader->Read(&s.Procedimentos, FXmlNode, true);
    // The totals as the message states them; only where it states none, the lines' sums.
    for (const auto &[nome, total] : {std::pair{"qtdTotalUS", &s.TotalUSArmazenado},
                                      std::pair{"valorTotalProc", &s.TotalProcedimentosArmazenado},
                                      std::pair{"valorTotalFranquia", &s.TotalFranquiaArmazenado}}) {
        // A stated total of 0.00 is kept as an optional holding zero; only a missing element gives
        // nullopt. The two must stay distinct, since an empty optional is what calls for the sum
        // of the lines.
        const pugi::xml_node t = n[nome];
        *total = t ? std::optional(ParseCurrency(t)) : std::nullopt;
    }
    s.DataTerminoTratamento = LerData(n["dataTerminoTrat"]);
    s.TipoAtendimento = LerTexto(n["tipoAtendimento"]);
    s.Observacao = LerTexto(n["observacao"]);
    FAnexoOdontoXmlReader->Read(&s.SituacaoInicial, n["odontoInicial"], true);
}

// The two outer elements are required, but the last step uses Filho: a null result means the
// message carries another kind of request, which is not an error.
pugi::xml_node TSolicitacaoProcedimentoBaseDecoder::Solicitacao(const char *aElemento) const
{
    if (!FXmlDocument) throw EVelmorante(QStringLiteral("System Error: FXmlDocument not assigned"));
    const pugi::xml_node ppo = FilhoObrigatorio(FXmlDocument->Raiz(), "prestadorParaOperadora");
    return Filho(FilhoObrigatorio(ppo, "solicitacaoProcedimento"), aElemento);
}
