/*
 * Builds authorisation requests (SP/SADT, hospital admission, extension of stay, dental) and their
 * clinical annexes from dataset rows, and refuses those that lack a required value. A request
 * reader first demands a current guide, then reads header, providers and items into its target,
 * and comes to the annexes last. Missing values travel as ECampoVazio, whose field text gains the
 * annex number on the way up. The readers fill the target in place, so it must be set before Read,
 * and an exception can leave it half filled. Item datasets are walked to their end, while the
 * guide and annex rows stay where they are.
 */
#include "exchange/uSolicitacaoDatasetReader.h"

#include "exchange/uGuiaDatasetReader.h"
#include "tiss/xml/XMLString.h"
#include "tiss/writers/uConversoesTISS.h"
#include "tiss/writers/uRegrasVersaoTISS.h"

using namespace LeituraDS;

namespace {

// A stored procedure code; a number shorter than the table's eight digits is zero-padded.
QString codigoProcedimento(const Dataset &ds, const QString &campo)
{
    // Pads plain numbers only: "1234567" becomes "01234567", while "12345678" and a code with
    // letters stay as they are. An empty code fails the number test and stays empty, so the caller
    // can still refuse it; padding it would turn it into eight zeros.
    const QString codigo = Aparado(ds, campo);
    bool numero = false;
    codigo.toLongLong(&numero);
    return numero && codigo.size() < 8 ? codigo.rightJustified(8, u'0') : codigo;
}

// The field text is a Portuguese phrase with its article, such as "a data da solicitação", because
// callers further up build their message around it. Only the first missing value is reported, so
// the order of the calls decides which one the user sees.
void exige(bool presente, const QString &campo)
{
    if (!presente) throw ECampoVazio(campo);
}

// An annex item whose drug, material or procedure is not in the procedure table.
void exigeItemNaTabela(const Dataset &itens)
{
    // Codigo only shows whether the procedure table had a match. The annex readers store CB_CODIGO
    // and CB_TABELA, the same pair that the message quotes.
    const TField &codigo = itens.FieldByName(QStringLiteral("Codigo"));
    if (!codigo.IsNull() && !codigo.AsString().trimmed().isEmpty()) return;
    // The two-argument arg fills %1 and %2 in one pass, which leaves %3 for the sequence number.
    throw ECampoVazio(QStringLiteral("na tabela de procedimentos o código %1 (tabela %2) do item %3")
                          .arg(Aparado(itens, QStringLiteral("CB_CODIGO")), Aparado(itens, QStringLiteral("CB_TABELA")))
                          .arg(Inteiro(itens, QStringLiteral("SEQUENCIA"))));
}

// Runs one annex read; an empty value becomes a message naming the annex.
template <typename F>
void lerAnexoNomeado(const Dataset &DSAnexo, F &&ler)
{
    // For annex 55 a missing "a justificativa técnica" becomes "a justificativa técnica no anexo
    // 55". Only ECampoVazio is reworded; other exceptions pass through unchanged.
    try {
        ler();
    } catch (const ECampoVazio &e) {
        throw ECampoVazio(QStringLiteral("%1 no anexo %2").arg(e.Campo, Aparado(DSAnexo, QStringLiteral("NUMERO"))));
    }
}

// The authorisation stage, which the versions that have it require.
void exigeEtapa(const Dataset &ds, int etapa)
{
    // Stage 0 counts as not given. In versions without a stage it is accepted as it is.
    if (RegrasTISS::solicitacaoComEtapaAutorizacao(Inteiro(ds, QStringLiteral("VERSAO_TISS"))))
        exige(etapa != 0, QStringLiteral("a etapa da autorização"));
}

} // namespace

// The list is cleared before the Active test, so a closed dataset gives an empty list and not the
// items of an earlier guide. An empty list is no error here: the requests that need a procedure
// check the count themselves.
void TProcedimentosSolicitadosDatasetReader320::Read(Dataset &DSItens)
{
    TItemSolicitacaoList &lista = Alvo();
    lista.Clear();
    if (!DSItens.Active()) return;
    // The walk leaves the dataset at Eof, so no current item row can be counted on afterwards.
    for (IrAoPrimeiro(DSItens); !DSItens.Eof(); DSItens.Next()) {
        TItemSolicitacao *i = lista.Add();
        // The item's procedure comes from the procedure table: a row without it has no code to send.
        const QString rotulo = QStringLiteral("o procedimento do item %1 na tabela de procedimentos")
                                   .arg(Inteiro(DSItens, QStringLiteral("SEQUENCIA")));
        // Table and code share one label, so either way the message points to the item by its
        // sequence number.
        i->Procedimento.Tabela = Enumerado(DSItens, QStringLiteral("TipoTabela"), rotulo);
        i->Procedimento.Codigo = codigoProcedimento(DSItens, QStringLiteral("Codigo"));
        exige(!i->Procedimento.Codigo.isEmpty(), rotulo);
        // Longer descriptions lose their tail: of 75 characters the first 60 are kept.
        i->Procedimento.Descricao = Texto(DSItens, QStringLiteral("Descricao")).left(60);
        // Read as stored: a fraction is refused before numbering, never rounded.
        i->Quantidade = Dinheiro(DSItens, QStringLiteral("QuantidadeSolicitada"));
    }
}

// The inner reader fills the common beneficiary data in the same object, and the columns that only
// annexes use are added after it. The chemotherapy annex later replaces the three body measures
// set here.
void TBeneficiarioAnexoDatasetReader320::Read(const Dataset &ds)
{
    TBeneficiarioAnexo &b = Alvo();
    FBeneficiarioDatasetReader.setBeneficiario(&b);
    FBeneficiarioDatasetReader.Read(ds);
    b.Peso = Dinheiro(ds, QStringLiteral("Peso"));
    b.Altura = Dinheiro(ds, QStringLiteral("Altura"));
    b.SuperficieCorporal = Dinheiro(ds, QStringLiteral("SuperficieCorporal"));
    b.Idade = Inteiro(ds, QStringLiteral("Idade"));
    // Kept as a code and not as stored. LerDiagnostico refuses the annex when this ends up empty.
    b.Sexo = SexoParaCodigo(Aparado(ds, QStringLiteral("Sexo")));
}

// Common part of the three annex kinds, to be called before anything else in their Read. It reads
// first and checks afterwards, because the checks look at the beneficiary and provider that the
// nested readers have just filled.
template <typename TModel>
void TAnexoDatasetReader<TModel>::LerBase(const Dataset &ds, TAnexoBase &a)
{
    a.RegistroANS = Inteiro(ds, QStringLiteral("DESTINO.REGISTROANS"));
    a.NumeroGuiaAnexo = Aparado(ds, QStringLiteral("Numero"));
    a.NumeroGuiaReferenciada = Aparado(ds, QStringLiteral("NumeroGuiaPrestador"));
    // Both numbers come from the same column: the guide the annex refers to is the provider's own
    // request guide.
    a.NumeroGuiaPrestador = a.NumeroGuiaReferenciada;
    a.NumeroGuiaOperadora = Aparado(ds, QStringLiteral("NumeroGuiaOperadora"));
    a.DataSolicitacao = Data(ds, QStringLiteral("DATASOLICITACAO"));
    a.Senha = Aparado(ds, QStringLiteral("SenhaAutorizacao"));
    a.DataAutorizacao = Data(ds, QStringLiteral("DATAAUTORIZACAO"));
    a.DataValidadeSenha = Data(ds, QStringLiteral("DATAVALIDADE"));
    a.StatusSolicitacao = Inteiro(ds, QStringLiteral("STATUSSOLICITACAO"));
    FBeneficiarioDatasetReader.setBeneficiarioAnexo(&a.Beneficiario);
    FBeneficiarioDatasetReader.Read(ds);
    FPrestadorServicoDatasetReader.setPrestadorServico(&a.Prestador);
    FPrestadorServicoDatasetReader.Read(ds, QStringLiteral("CE_"));
    a.Observacao = Texto(ds, QStringLiteral("OBSERVACAO"));
    // The last argument is true here and false for the dental annex, whose row has no newborn
    // flag.
    ExigeBeneficiario(a.Beneficiario, Inteiro(ds, QStringLiteral("VERSAO_TISS")), true);
    exige(!XMLDataVazia(a.DataSolicitacao), QStringLiteral("a data da solicitação"));
    exige(!a.Prestador.Nome.trimmed().isEmpty(), QStringLiteral("o nome do profissional solicitante"));
    exige(!a.Prestador.Telefone.trimmed().isEmpty(), QStringLiteral("o telefone do profissional solicitante"));
}

// Diagnosis data shared by chemotherapy and radiotherapy; the OPME annex does not call it. LerBase
// must have run before, since the last check reads the beneficiary it filled.
template <typename TModel>
void TAnexoDatasetReader<TModel>::LerDiagnostico(const Dataset &ds, TAnexo &a)
{
    a.DataDiagnostico = Data(ds, QStringLiteral("DIAG_DATA"));
    a.Diagnostico.clear();
    // Appends four entries, blank ones included, so a position keeps its column: with DIAG_CID2
    // empty, DIAG_CID3 is still at index 2. Without the clear above, a reused target would grow to
    // eight.
    for (const char *cid : {"DIAG_CID1", "DIAG_CID2", "DIAG_CID3", "DIAG_CID4"})
        a.Diagnostico << Texto(ds, QLatin1String(cid));
    a.Estadiamento = Enumerado(ds, QStringLiteral("DIAG_ESTADIAMENTO"), QStringLiteral("o estadiamento"));
    a.Finalidade = Enumerado(ds, QStringLiteral("DIAG_FINALIDADE"), QStringLiteral("a finalidade do tratamento"));
    a.ECOG = Enumerado(ds, QStringLiteral("DIAG_ECOG"), QStringLiteral("o ECOG"));
    a.Historico = Texto(ds, QStringLiteral("DIAG_HISPATOLOGICO"));
    a.Informacoes = Texto(ds, QStringLiteral("DIAG_INFORMACOES"));
    a.Cirurgia = Aparado(ds, QStringLiteral("HIS_CIRURGIA"));
    a.DataCirurgia = Data(ds, QStringLiteral("HIS_DATA_CIRURGIA"));
    // Checked here and not in LerBase, so an OPME annex is not refused for a missing sex.
    exige(!a.Beneficiario.Sexo.isEmpty(), QStringLiteral("o sexo do beneficiário"));
}

// Besides the common data this annex needs a therapeutic plan and at least one drug. The version
// of the annex row decides whether the TNM classification and the unit of each drug are required
// too.
void TAnexoQuimioterapiaDatasetReader320::Read(const Dataset &ds, Dataset &itens)
{
    // Tested outside lerAnexoNomeado, because without a current row there is no annex number to
    // put in the message.
    if (ds.IsEmpty() || ds.Eof()) throw EVelmorante(QStringLiteral("O arquivo de anexos está vazio"));
    TAnexoQuimioterapia &a = Alvo();
    lerAnexoNomeado(ds, [&] {
        // Has to come before the measures: LerBase stores the ones from the Peso, Altura and
        // SuperficieCorporal columns, and the AS_ columns then overwrite them. In the other order
        // the annex's own values would be lost.
        LerBase(ds, a);
        // The measures of the annex itself, not the beneficiary's register.
        a.Beneficiario.Peso = Dinheiro(ds, QStringLiteral("AS_PESO"));
        a.Beneficiario.Altura = Dinheiro(ds, QStringLiteral("AS_ALTURA"));
        a.Beneficiario.SuperficieCorporal = Dinheiro(ds, QStringLiteral("AS_SUPERFICIE_CORPORAL"));
        LerDiagnostico(ds, a);
        a.Tumor = Inteiro(ds, QStringLiteral("DIAG_TUMOR"));
        a.Nodulo = Inteiro(ds, QStringLiteral("DIAG_NODULO"));
        a.Metastase = Inteiro(ds, QStringLiteral("DIAG_METASTASE"));
        // All three parts are needed and 0 means missing, so tumour 2, node 0, metastasis 1 is
        // refused in a version with TNM. Other versions keep the zeros.
        if (RegrasTISS::quimioterapiaComTNM(Inteiro(ds, QStringLiteral("VERSAO_TISS"))))
            exige(a.Tumor != 0 && a.Nodulo != 0 && a.Metastase != 0, QStringLiteral("a classificação TNM"));
        a.TipoQuimio = Enumerado(ds, QStringLiteral("DIAG_TIPO_QUIMIO"), QStringLiteral("o tipo de quimioterapia"));
        a.PlanoTerapeutico = Texto(ds, QStringLiteral("DIAG_PLANO_TERAPEUTICO"));
        exige(!a.PlanoTerapeutico.trimmed().isEmpty(), QStringLiteral("o plano terapêutico"));
        // Cleared even when the item dataset is closed. The count check after the loop then
        // refuses a closed dataset in the same way as an empty one.
        a.DrogasSolicitadas.Clear();
        if (itens.Active())
            for (IrAoPrimeiro(itens); !itens.Eof(); itens.Next()) {
                // Comes before Add, so an item unknown to the procedure table never enters the
                // list.
                exigeItemNaTabela(itens);
                TItemAnexoQuimioterapia *d = a.DrogasSolicitadas.Add();
                d->Data = Data(itens, QStringLiteral("Data"));
                d->Procedimento.Tabela = Inteiro(itens, QStringLiteral("CB_TABELA"));
                d->Procedimento.Codigo = Aparado(itens, QStringLiteral("CB_CODIGO"));
                d->Procedimento.Descricao = Texto(itens, QStringLiteral("Descricao"));
                // Doses may be fractional: kept exact.
                d->Quantidade = Dinheiro(itens, QStringLiteral("Quantidade"));
                // Sent as two digits: 3 becomes "03" and 12 stays "12". The check has to come
                // first, since 0 would otherwise turn into "00" and look like a filled value.
                const int via = Inteiro(itens, QStringLiteral("VIA_ADMINISTRACAO"));
                exige(via > 0, QStringLiteral("a via de administração do item %1").arg(Inteiro(itens, QStringLiteral("SEQUENCIA"))));
                d->ViaAdministracao = QString::number(via).rightJustified(2, u'0');
                d->Frequencia = Inteiro(itens, QStringLiteral("Frequencia"));
                d->Unidade = Inteiro(itens, QStringLiteral("UnidadeMedida"));
                // The version is read from the annex row, not from the item row. The rule is the
                // one used for TNM above, so in other versions a unit of 0 goes through.
                if (RegrasTISS::quimioterapiaComTNM(Inteiro(ds, QStringLiteral("VERSAO_TISS"))))
                    exige(d->Unidade > 0, QStringLiteral("a unidade de medida do item %1").arg(Inteiro(itens, QStringLiteral("SEQUENCIA"))));
                exige(!XMLDataVazia(d->Data), QStringLiteral("a data provável de uma droga"));
            }
        exige(a.DrogasSolicitadas.Count() > 0, QStringLiteral("uma droga solicitada"));
        // Earlier irradiation and the cycle figures are stored as read; no check follows, so
        // blanks here do not stop the annex.
        a.AreaIrradiada = Aparado(ds, QStringLiteral("HIS_AREA_IRRADIADA"));
        a.DataIrradiacao = Data(ds, QStringLiteral("HIS_DATA_IRRADIACAO"));
        a.NumeroCiclos = Inteiro(ds, QStringLiteral("QUI_NUMERO_CICLOS"));
        a.CicloAtual = Inteiro(ds, QStringLiteral("QUI_CICLO_ATUAL"));
        a.DiasCicloAtual = Inteiro(ds, QStringLiteral("DIAS_CICLO_ATUAL"));
        a.IntervaloCiclos = Inteiro(ds, QStringLiteral("QUI_INTERVALO_CICLOS"));
    });
}

// Differs from chemotherapy in its items: complementary procedures are optional, so no count is
// checked and an annex without them is accepted. The body measures stay those that LerBase read.
void TAnexoRadioterapiaDatasetReader320::Read(const Dataset &ds, Dataset &itens)
{
    if (ds.IsEmpty() || ds.Eof()) throw EVelmorante(QStringLiteral("O arquivo de anexos está vazio"));
    TAnexoRadioterapia &a = Alvo();
    lerAnexoNomeado(ds, [&] {
        LerBase(ds, a);
        LerDiagnostico(ds, a);
        a.DiagnosticoImagem = Inteiro(ds, QStringLiteral("DIAG_IMAGEM"));
        a.ProcedimentosComplementares.Clear();
        // Looked up once for the whole loop. It switches the item checks on or off but not the
        // storing: in a version without these procedures the items still enter the list, only
        // without being tested for code or date.
        const bool comComplementares =
            RegrasTISS::radioterapiaComProcedimentosComplementares(Inteiro(ds, QStringLiteral("VERSAO_TISS")));
        if (itens.Active())
            for (IrAoPrimeiro(itens); !itens.Eof(); itens.Next()) {
                // Only the versions that carry these procedures send them.
                if (comComplementares) exigeItemNaTabela(itens);
                TItemAnexoRadioterapia *p = a.ProcedimentosComplementares.Add();
                p->Data = Data(itens, QStringLiteral("Data"));
                p->Procedimento.Tabela = Inteiro(itens, QStringLiteral("CB_TABELA"));
                p->Procedimento.Codigo = Aparado(itens, QStringLiteral("CB_CODIGO"));
                p->Procedimento.Descricao = Texto(itens, QStringLiteral("Descricao"));
                p->Quantidade = Dinheiro(itens, QStringLiteral("Quantidade"));
                if (comComplementares)
                    exige(!XMLDataVazia(p->Data), QStringLiteral("a data do procedimento complementar %1")
                                                      .arg(Inteiro(itens, QStringLiteral("SEQUENCIA"))));
            }
        a.Quimioterapia = Aparado(ds, QStringLiteral("HIS_QUIMIOTERAPIA"));
        a.DataQuimioterapia = Data(ds, QStringLiteral("HIS_DATA_QUIMIOTERAPIA"));
        a.NumeroCampos = Inteiro(ds, QStringLiteral("RAD_NUMERO_CAMPOS"));
        a.DoseCampo = Inteiro(ds, QStringLiteral("RAD_DOSECAMPO"));
        a.DoseTotal = Inteiro(ds, QStringLiteral("RAD_DOSE_TOTAL"));
        a.Duracao = Inteiro(ds, QStringLiteral("RAD_QTDE_DIAS"));
        a.DataInicioPrevisto = Data(ds, QStringLiteral("RAD_DATA_INICIO"));
        // The only radiotherapy figure that must be present; fields, doses and duration are stored
        // as read.
        exige(!XMLDataVazia(a.DataInicioPrevisto), QStringLiteral("a data prevista do início"));
    });
}

// Takes the common data without LerDiagnostico, so neither a diagnosis nor the sex is demanded.
// What it does demand is the technical justification and at least one item.
void TAnexoOrteseProteseMedicamentoDatasetReader320::Read(const Dataset &ds, Dataset &itens)
{
    if (ds.IsEmpty() || ds.Eof()) throw EVelmorante(QStringLiteral("O arquivo de anexos está vazio"));
    TAnexoOrteseProteseMedicamento &a = Alvo();
    lerAnexoNomeado(ds, [&] {
        LerBase(ds, a);
        a.Justificativa = Texto(ds, QStringLiteral("JUSTIFICATIVA"));
        a.Especificacao = Texto(ds, QStringLiteral("ESPECIFICACAO_MATERIAL"));
        // Checked before the items are walked, so a missing justification is reported ahead of any
        // item with a bad code.
        exige(!a.Justificativa.trimmed().isEmpty(), QStringLiteral("a justificativa técnica"));
        a.OrteseProteseMedicamentoSolicitadas.Clear();
        if (itens.Active())
            for (IrAoPrimeiro(itens); !itens.Eof(); itens.Next()) {
                exigeItemNaTabela(itens);
                TItemAnexoOrteseProteseMedicamento *i = a.OrteseProteseMedicamentoSolicitadas.Add();
                i->Procedimento.Tabela = Inteiro(itens, QStringLiteral("CB_TABELA"));
                i->Procedimento.Codigo = Aparado(itens, QStringLiteral("CB_CODIGO"));
                i->Procedimento.Descricao = Texto(itens, QStringLiteral("Descricao"));
                // Requested and authorised figures are kept side by side, each from its own
                // column, and none of them is checked here.
                i->QuantidadeSolicitada = Dinheiro(itens, QStringLiteral("QtdeSolicitada"));
                i->ValorSolicitado = Dinheiro(itens, QStringLiteral("ValorSolicitado"));
                i->QuantidadeAutorizada = Dinheiro(itens, QStringLiteral("QtdeAutorizada"));
                i->ValorAutorizado = Dinheiro(itens, QStringLiteral("ValorAutorizado"));
                i->OpcaoFabricante = Enumerado(itens, QStringLiteral("Opcao_Fabricante"), QStringLiteral("a opção do fabricante"));
                i->RegistroANVISA = Aparado(itens, QStringLiteral("Registro_Anvisa"));
                i->CodigoFabricante = Aparado(itens, QStringLiteral("Codigo_Fabricante"));
                i->AutorizacaoFuncionamento = Aparado(itens, QStringLiteral("Autorizacao_Funcionamento"));
            }
        // Covers both a closed item dataset and one without rows, because the list was cleared
        // before the loop.
        exige(a.OrteseProteseMedicamentoSolicitadas.Count() > 0, QStringLiteral("um item de OPME solicitado"));
    });
}

// Reads the requesting provider from the CS_ columns and the professional from the PS_ columns,
// then checks both. Used by the common header and, directly, by the extension request.
template <typename TModelo>
void TSolicitacaoDatasetReader<TModelo>::LerSolicitantes(const Dataset &ds, TPrestadorServico &Contratado,
                                                         TPrestadorServico &Profissional)
{
    LerPrestador(ds, QStringLiteral("CS_"), Contratado);
    LerPrestador(ds, QStringLiteral("PS_"), Profissional);
    // One identification is enough: a provider with only a CNPJ passes, one with none of the three
    // is refused.
    exige(!Contratado.CodigoOperadora.isEmpty() || !Contratado.CPF.isEmpty() || !Contratado.CNPJ.isEmpty(),
          QStringLiteral("o código na operadora, o CPF ou o CNPJ do contratado solicitante"));
    exige(!Contratado.Nome.trimmed().isEmpty(), QStringLiteral("o nome do contratado solicitante"));
    // The four values are tested as a group with one message, so a missing CBO-S alone gives the
    // same text as a missing council.
    exige(!Profissional.SiglaConselho.trimmed().isEmpty() && !Profissional.NumeroConselho.trimmed().isEmpty() &&
              !Profissional.UFConselho.trimmed().isEmpty() && !Profissional.CBOS.trimmed().isEmpty(),
          QStringLiteral("o conselho, a UF e o CBO-S do profissional solicitante"));
}

// Header shared by the SP/SADT and admission requests. The extension and dental readers fill their
// own, as their models hold different fields and no authorisation stage is read for them. The
// executing provider is read but not checked here; the admission reader does that for its
// hospital.
template <typename TModelo>
void TSolicitacaoDatasetReader<TModelo>::LerCabecalhoSolicitacao(const Dataset &ds, TModelo &s)
{
    s.RegistroANS = Inteiro(ds, QStringLiteral("DESTINO.REGISTROANS"));
    s.NumeroGuiaPrestador = Aparado(ds, QStringLiteral("NumeroGuiaPrestador"));
    s.AusenciaCodValidacao = Inteiro(ds, QStringLiteral("AusenciaCodValidacao"));
    s.CodValidacao = Aparado(ds, QStringLiteral("CodValidacao"));
    s.TipoEtapaAutorizacao = Inteiro(ds, QStringLiteral("TipoEtapaAutorizacao"));
    exigeEtapa(ds, s.TipoEtapaAutorizacao);
    LerBeneficiario(ds, s.Beneficiario);
    LerSolicitantes(ds, s.ContratadoSolicitante, s.ProfissionalSolicitante);
    LerPrestador(ds, QStringLiteral("CE_"), s.Executante);
}

// Refuses duplicates, clears the three annexes and then reads the kinds that have rows. The
// requests pass themselves as the target, so the annexes are written straight into them.
void TAnexosClinicosDatasetReader320::Read(const TDatasetsAnexosSolicitacao &DS, TAnexosClinicos &Anexos)
{
    // A closed dataset and an open one without rows both mean that the request has no annex of
    // that kind.
    auto temAnexo = [](const Dataset &d) { return d.Active() && !d.IsEmpty(); };
    // A request carries one annex of each kind: a second one would be dropped without a word.
    const std::pair<const Dataset *, const char *> tipos[] = {
        {&DS.AnexoQuimio, "quimioterapia"}, {&DS.AnexoRadio, "radioterapia"}, {&DS.AnexoOPME, "OPME"}};
    // Runs over the three kinds before anything is cleared, so a refusal leaves the target's
    // annexes untouched. Two chemotherapy annexes numbered 12 and 15 give "tem 2 anexos de
    // quimioterapia (12, 15)", which tells the user which ones to choose from.
    for (const auto &[d, nome] : tipos)
        if (temAnexo(*d) && d->RecordCount() > 1) {
            QStringList numeros;
            for (int r = 0; r < d->RecordCount(); ++r)
                numeros << d->RowValue(r, d->FieldByName(QStringLiteral("NUMERO")).Index()).toString().trimmed();
            throw ERegistroRecusado(QStringLiteral("tem %1 anexos de %2 (%3), e a solicitação leva um só de cada tipo")
                                        .arg(d->RecordCount())
                                        .arg(QLatin1String(nome), numeros.join(QStringLiteral(", "))));
        }
    // Removes what an earlier request may have left in a reused target. A kind without rows below
    // stays cleared.
    Anexos.AnexoQuimioterapia.Clear();
    Anexos.AnexoRadioterapia.Clear();
    Anexos.AnexoOrteseProteseMedicamento.Clear();
    if (temAnexo(DS.AnexoQuimio)) {
        // The setter goes before Read, which writes into the annex inside Anexos; nothing is
        // copied back afterwards.
        FAnexoQuimioDatasetReader.setAnexoQuimioterapia(&Anexos.AnexoQuimioterapia);
        FAnexoQuimioDatasetReader.Read(DS.AnexoQuimio, DS.ItensAnexoQuimio);
    }
    if (temAnexo(DS.AnexoRadio)) {
        FAnexoRadioDatasetReader.setAnexoRadioterapia(&Anexos.AnexoRadioterapia);
        FAnexoRadioDatasetReader.Read(DS.AnexoRadio, DS.ItensAnexoRadio);
    }
    if (temAnexo(DS.AnexoOPME)) {
        FAnexoOPMEDatasetReader.setAnexoOrteseProteseMedicamento(&Anexos.AnexoOrteseProteseMedicamento);
        FAnexoOPMEDatasetReader.Read(DS.AnexoOPME, DS.ItensAnexoOPME);
    }
}

// Needs a current guide, a valid character of care, a request date and at least one procedure. The
// main guide number and the clinical indication are read without a check.
void TSolicitacaoSPSADTDatasetReader320::Read(Dataset &ds, Dataset &DSItens, const TDatasetsAnexosSolicitacao &DSAnexos)
{
    ExigeGuiaCorrente(ds);
    TSolicitacaoSPSADT &s = Alvo();
    LerComGuiaNomeada(ds, [&] {
        LerCabecalhoSolicitacao(ds, s);
        s.GuiaPrincipal = Aparado(ds, QStringLiteral("NumeroGuiaPrincipal"));
        s.CaraterAtendimento = Aparado(ds, QStringLiteral("CaraterAtendimento"));
        s.DataSolicitacao = Data(ds, QStringLiteral("DataSolicitacao"));
        s.IndicacaoClinica = Texto(ds, QStringLiteral("IndicacaoClinica"));
        LerProcedimentos(DSItens, s.Procedimentos);
        s.Observacao = Texto(ds, QStringLiteral("Observacao"));
        ExigeCaraterAtendimento(s.CaraterAtendimento);
        exige(!XMLDataVazia(s.DataSolicitacao), QStringLiteral("a data da solicitação"));
        exige(s.Procedimentos.Count() > 0, QStringLiteral("um procedimento solicitado"));
        // Annexes come after the request's own checks, so a gap in the guide is reported before a
        // gap in an annex.
        FAnexosDatasetReader.Read(DSAnexos, s);
    });
}

// Uses the same header as SP/SADT and adds the hospital, the expected date, the type and regime of
// admission and the diagnoses. More is compulsory here, the clinical indication among it.
void TSolicitacaoInternacaoDatasetReader320::Read(Dataset &ds, Dataset &DSItens, const TDatasetsAnexosSolicitacao &DSAnexos)
{
    ExigeGuiaCorrente(ds);
    TSolicitacaoInternacao &s = Alvo();
    LerComGuiaNomeada(ds, [&] {
        LerCabecalhoSolicitacao(ds, s);
        // Must stay after LerCabecalhoSolicitacao, which fills Executante; earlier, an unfilled
        // provider would be copied.
        s.HospitalSolicitado = s.Executante;   // the hospital is the executing contratado
        s.DataProvavelInternacao = Data(ds, QStringLiteral("DataProvavelInternacao"));
        const QString carater = Aparado(ds, QStringLiteral("CaraterAtendimento"));
        // Tested on the stored value before the mapping below, which would otherwise turn an
        // unknown character into "1".
        ExigeCaraterAtendimento(carater);
        // Two notations are reduced to one: "R" and "2" give "2", and whatever else passed the
        // check gives "1". The SP/SADT reader keeps the stored value instead.
        s.CaraterAtendimento = carater == u"R" || carater == u"2" ? QStringLiteral("2") : QStringLiteral("1");
        s.TipoInternacao = Aparado(ds, QStringLiteral("TipoInternacao"));
        s.RegimeInternacao = Aparado(ds, QStringLiteral("RegimeInternacao"));
        s.QtdeDiariasSolicitadas = Inteiro(ds, QStringLiteral("DiasSolicitados"));
        // Only the text "S" sets an indicator; an empty column counts as no.
        s.IndicadorQuimio = Texto(ds, QStringLiteral("IndicadorQuimio")) == u"S";
        s.IndicadorOPME = Texto(ds, QStringLiteral("IndicadorOPME")) == u"S";
        s.IndicacaoClinica = Texto(ds, QStringLiteral("IndicacaoClinica"));
        s.Diagnostico.clear();
        // Four entries with blanks kept, so the first is the CID column and the others hold their
        // places, as in the annex diagnosis.
        for (const char *cid : {"CID", "CID2", "CID3", "CID4"}) s.Diagnostico << Texto(ds, QLatin1String(cid));
        s.IndicadorAcidente = Aparado(ds, QStringLiteral("INDICADOR_ACIDENTE"));
        LerProcedimentos(DSItens, s.Procedimentos);
        s.DataSolicitacao = Data(ds, QStringLiteral("DataSolicitacao"));
        s.Observacao = Texto(ds, QStringLiteral("Observacao"));
        // The common header leaves the executing provider unchecked, so the hospital's code and
        // name are demanded here.
        exige(!s.HospitalSolicitado.CodigoOperadora.isEmpty(), QStringLiteral("o código do hospital na operadora"));
        exige(!s.HospitalSolicitado.Nome.trimmed().isEmpty(), QStringLiteral("o nome do hospital"));
        exige(!XMLDataVazia(s.DataProvavelInternacao), QStringLiteral("a data sugerida da internação"));
        // The type must be one of "1" to "5" and the regime one of "1" to "3"; other stored values
        // are refused, not mapped.
        ExigeUmDe(s.TipoInternacao, {"1", "2", "3", "4", "5"}, QStringLiteral("o tipo de internação"));
        ExigeUmDe(s.RegimeInternacao, {"1", "2", "3"}, QStringLiteral("o regime de internação"));
        exige(!s.IndicacaoClinica.trimmed().isEmpty(), QStringLiteral("a indicação clínica"));
        ExigeIndicadorAcidente(s.IndicadorAcidente);
        exige(s.Procedimentos.Count() > 0, QStringLiteral("um procedimento solicitado"));
        exige(!XMLDataVazia(s.DataSolicitacao), QStringLiteral("a data da solicitação"));
        FAnexosDatasetReader.Read(DSAnexos, s);
    });
}

// Reads its own header, with the ANS registration under Origem. This method does not refuse an
// empty procedure list, so a request for days alone gets past its checks.
void TSolicitacaoProrrogacaoDatasetReader320::Read(Dataset &ds, Dataset &DSItens, const TDatasetsAnexosSolicitacao &DSAnexos)
{
    ExigeGuiaCorrente(ds);
    TSolicitacaoProrrogacao &s = Alvo();
    LerComGuiaNomeada(ds, [&] {
        LerPrestador(ds, QStringLiteral("CE_"), s.Executante);
        s.Origem.RegistroANS = Inteiro(ds, QStringLiteral("DESTINO.REGISTROANS"));
        s.NumeroGuiaPrestador = Aparado(ds, QStringLiteral("NumeroGuiaPrestador"));
        s.NumeroGuiaPrincipal = Aparado(ds, QStringLiteral("NumeroGuiaPrincipal"));
        LerBeneficiario(ds, s.Beneficiario, false);
        LerSolicitantes(ds, s.ContratadoSolicitante, s.ProfissionalSolicitante);
        s.QtdeDiarias = Inteiro(ds, QStringLiteral("DiasSolicitados"));
        s.TipoAcomodacao = Inteiro(ds, QStringLiteral("TipoAcomodacao"));
        s.IndicacaoClinica = Texto(ds, QStringLiteral("IndicacaoClinica"));
        LerProcedimentos(DSItens, s.Procedimentos);
        s.DataSolicitacao = Data(ds, QStringLiteral("DataSolicitacao"));
        s.Observacao = Texto(ds, QStringLiteral("Observacao"));
        // An extension hangs on an existing admission, so the main guide number, optional in
        // SP/SADT, is compulsory here.
        exige(!s.NumeroGuiaPrincipal.isEmpty(), QStringLiteral("o número da guia de internação"));
        exige(!s.IndicacaoClinica.trimmed().isEmpty(), QStringLiteral("a indicação clínica"));
        exige(!XMLDataVazia(s.DataSolicitacao), QStringLiteral("a data da solicitação"));
        FAnexosDatasetReader.Read(DSAnexos, s);
    });
}

// Stands apart from the medical requests: it has its own item fields and a single annex, the
// initial situation. DSDentes may be null; it is only passed on to a reader that tests it.
void TSolicitacaoOdontoDatasetReader320::Read(Dataset &ds, Dataset &DSItensGuia, Dataset &DSAnexo, Dataset *DSDentes)
{
    ExigeGuiaCorrente(ds);
    TSolicitacaoOdonto &s = Alvo();
    LerComGuiaNomeada(ds, [&] {
        s.RegistroANS = Inteiro(ds, QStringLiteral("DESTINO.REGISTROANS"));
        s.NumeroGuiaPrestador = Aparado(ds, QStringLiteral("NumeroGuiaPrestador"));
        s.NumeroGuiaPrincipal = Aparado(ds, QStringLiteral("NumeroGuiaPrincipal"));
        s.AusenciaCodValidacao = Inteiro(ds, QStringLiteral("AusenciaCodValidacao"));
        s.CodValidacao = Aparado(ds, QStringLiteral("CodValidacao"));
        FBeneficiarioOdontoDatasetReader.setBeneficiarioOdonto(&s.BeneficiarioOdonto);
        FBeneficiarioOdontoDatasetReader.Read(ds);
        ExigeBeneficiario(s.BeneficiarioOdonto, Inteiro(ds, QStringLiteral("VERSAO_TISS")), true);
        // Three providers come from the one guide row, told apart by prefix: requester PS_,
        // executing provider CE_ and executing professional PE_.
        LerPrestador(ds, QStringLiteral("PS_"), s.ProfissionalSolicitante);
        LerPrestador(ds, QStringLiteral("CE_"), s.Executante);
        LerPrestador(ds, QStringLiteral("PE_"), s.ProfissionalExecutante);

        s.Procedimentos.Clear();
        if (DSItensGuia.Active())
            for (IrAoPrimeiro(DSItensGuia); !DSItensGuia.Eof(); DSItensGuia.Next()) {
                TItemSolicitacaoOdonto *i = s.Procedimentos.Add();
                const QString rotulo = QStringLiteral("o procedimento do item %1 na tabela de procedimentos")
                                           .arg(Inteiro(DSItensGuia, QStringLiteral("SEQUENCIA")));
                i->Procedimento.Tabela = Enumerado(DSItensGuia, QStringLiteral("TipoTabela"), rotulo);
                // Takes the display text of the field and does not go through codigoProcedimento,
                // so the eight-digit padding of the medical items is not applied.
                i->Procedimento.Codigo = DSItensGuia.FieldByName(QStringLiteral("Codigo")).DisplayText();
                exige(!i->Procedimento.Codigo.trimmed().isEmpty(), rotulo);
                i->Procedimento.Descricao = Texto(DSItensGuia, QStringLiteral("Descricao")).left(60);
                i->CodDente = Aparado(DSItensGuia, QStringLiteral("Dente"));
                i->CodRegiao = Aparado(DSItensGuia, QStringLiteral("Regiao"));
                i->Face = DSItensGuia.FieldByName(QStringLiteral("Faces")).DisplayText();
                i->Quantidade = Dinheiro(DSItensGuia, QStringLiteral("QuantidadeRealizada"));
                i->QuantidadeUS = Dinheiro(DSItensGuia, QStringLiteral("QuantidadeUS"));
                i->ValorProcedimento = Dinheiro(DSItensGuia, QStringLiteral("ValorTotal"));
                i->ValorFranquia = Dinheiro(DSItensGuia, QStringLiteral("FranquiaCoparticipacao"));
                i->Autorizado = Texto(DSItensGuia, QStringLiteral("AUTORIZADO")) == u"S";
                i->DataExecucao = Data(DSItensGuia, QStringLiteral("DataExecucao"));
            }
        s.DataTerminoTratamento = Data(ds, QStringLiteral("DataTerminoTratamento"));
        s.TipoAtendimento = Aparado(ds, QStringLiteral("TipoAtendimento"));
        s.Observacao = Texto(ds, QStringLiteral("Observacao"));

        // Card number and plan are demanded here in every version, on top of what
        // ExigeBeneficiario checked earlier.
        exige(!s.BeneficiarioOdonto.NumeroCarteira.isEmpty(), QStringLiteral("o número da carteira do beneficiário"));
        exige(!s.BeneficiarioOdonto.Plano.isEmpty(), QStringLiteral("o plano do beneficiário"));
        exige(!s.Executante.CodigoOperadora.isEmpty(), QStringLiteral("o código do contratado executante na operadora"));
        exige(!s.Executante.NumeroConselho.trimmed().isEmpty() && !s.Executante.UFConselho.trimmed().isEmpty(),
              QStringLiteral("o conselho e a UF do contratado executante"));
        exige(!s.Executante.CNES.trimmed().isEmpty(), QStringLiteral("o CNES do contratado executante"));
        // The provider's name is compulsory except in the versions for which odontoSemTitular
        // holds.
        if (!RegrasTISS::odontoSemTitular(Inteiro(ds, QStringLiteral("VERSAO_TISS"))))
            exige(!s.Executante.Nome.trimmed().isEmpty(), QStringLiteral("o nome do contratado executante"));
        exige(!s.ProfissionalExecutante.CBOS.trimmed().isEmpty(), QStringLiteral("o CBO-S do profissional executante"));
        exige(s.Procedimentos.Count() > 0, QStringLiteral("um procedimento solicitado"));
        exige(!s.TipoAtendimento.isEmpty(), QStringLiteral("o tipo de atendimento"));

        // Read only when the request has its annex row, so a database error is not taken for "no annex".
        s.SituacaoInicial.Clear();
        // The situation was cleared just before, so a request without an annex row keeps an empty
        // one and is accepted.
        if (DSAnexo.Active() && !DSAnexo.IsEmpty()) {
            FSituacaoInicialDatasetReader.setSituacaoInicial(&s.SituacaoInicial);
            FSituacaoInicialDatasetReader.Read(DSAnexo, DSDentes);
            // The teeth reader skips teeth without a condition, so an annex row can give an empty
            // list. The annex number is already in the model by now and can go into the message.
            exige(s.SituacaoInicial.SituacaoClinica.Count() > 0,
                  QStringLiteral("a situação clínica de um dente no anexo %1").arg(s.SituacaoInicial.NumeroGuiaAnexo));
        }
    });
}
