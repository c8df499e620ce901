/*
 * Fills hospital-stay summary guides from the guide, item, declaration and team datasets, and
 * supplies the team check that other guide readers call too. The list reader adds an entry per
 * guide row; the single-guide reader copies the header, authorisation, provider, billing period,
 * declarations and diagnoses, then the procedures and expenses. Checks sit among the copies and
 * the first failure ends the guide, with its number added by LerComGuiaNomeada. The child datasets
 * are not filtered by guide here, so they have to follow the current guide row.
 */
#include "exchange/uGuiaResumoInternacaoDatasetReader.h"

#include "tiss/xml/XMLString.h"

using namespace LeituraDS;

// Stops at the first member that fails. An empty procedure list or an item with an empty team
// passes, so a caller that needs at least one member has to test that itself.
void ExigeEquipeIdentificada(const TItemGuiaEquipeList &Procedimentos)
{
    for (const TItemGuiaEquipe *i : Procedimentos)
        for (const TMembroEquipe *m : i->Equipe)
        {
            // Built once per member so that the errors below point to the person and the item, for
            // example "de Fulano, da equipe do item 3".
            const QString quem = QStringLiteral("de %1, da equipe do item %2").arg(m->Profissional.Nome.trimmed()).arg(i->Sequencia);
            // One of the two is enough; the member is refused when both are missing.
            if (m->Profissional.CodigoOperadora.trimmed().isEmpty() && m->Profissional.CPF.isEmpty())
                throw ECampoVazio(QStringLiteral("o código na operadora ou o CPF ") + quem);
            Exige(!m->Profissional.Nome.trimmed().isEmpty(), QStringLiteral("o nome do profissional da equipe do item %1").arg(i->Sequencia));
            ExigeProfissional(m->Profissional, quem);
        }
}

void TGuiaResumoInternacaoDatasetReader320::Read(Dataset &DSGuia, Dataset &DSItensGuia, Dataset &DSDeclaracoes,
                                                 Dataset &DSEquipe)
{
    ExigeGuiaCorrente(DSGuia);
    // The wrapper turns a missing or refused value into a message with the guide's number, read
    // from the row that is current when the error is caught.
    LerComGuiaNomeada(DSGuia, [&] { LerGuia(DSGuia, DSItensGuia, DSDeclaracoes, DSEquipe); });
}

void TGuiaResumoInternacaoDatasetReader320::LerGuia(Dataset &ds, Dataset &DSItensGuia, Dataset &DSDeclaracoes,
                                                    Dataset &DSEquipe)
{
    TGuiaResumoInternacao &g = Alvo();
    LerCabecalhoGuia(ds, g, FBeneficiarioDatasetReader);
    g.NumeroGuiaSolicitacao = Aparado(ds, QStringLiteral("NumeroGuiaPrincipal"));
    // ECampoVazio texts are noun phrases because the wrapper places them after "falta".
    if (g.NumeroGuiaSolicitacao.isEmpty()) throw ECampoVazio(QStringLiteral("o número da guia de solicitação de internação"));
    g.DataAutorizacao = Data(ds, QStringLiteral("DATAPEDIDO"));
    g.Senha = Aparado(ds, QStringLiteral("SenhaAutorizacao"));
    g.DataValidadeSenha = Data(ds, QStringLiteral("DATAVALIDADE"));
    // The stay's authorisation block is required, with its date and password.
    if (XMLDataVazia(g.DataAutorizacao)) throw ECampoVazio(QStringLiteral("a data de autorização"));
    if (g.Senha.isEmpty()) throw ECampoVazio(QStringLiteral("a senha de autorização"));

    FPrestadorServicoDatasetReader.setPrestadorServico(&g.Executante);
    FPrestadorServicoDatasetReader.Read(ds, QStringLiteral("CE_"));

    g.CaraterAtendimento = Texto(ds, QStringLiteral("CaraterAtendimento"));
    g.TipoFaturamento = Texto(ds, QStringLiteral("TipoFaturamento"));
    g.DataIniFaturamento = Data(ds, QStringLiteral("DataIniFaturamento"));
    g.HoraIniFaturamento = Hora(ds, QStringLiteral("HoraIniFaturamento"));
    g.DataFimFaturamento = Data(ds, QStringLiteral("DataFimFaturamento"));
    g.HoraFimFaturamento = Hora(ds, QStringLiteral("HoraFimFaturamento"));
    g.TipoInternacao = Texto(ds, QStringLiteral("TipoInternacao"));
    g.RegimeInternacao = Texto(ds, QStringLiteral("RegimeInternacao"));
    // Both ends of the billing period must have a date; the hours read above are not checked here.
    if (XMLDataVazia(g.DataIniFaturamento)) throw ECampoVazio(QStringLiteral("a data de início do faturamento"));
    if (XMLDataVazia(g.DataFimFaturamento)) throw ECampoVazio(QStringLiteral("a data de fim do faturamento"));
    ExigeContratadoComCNES(g.Executante, QStringLiteral("do contratado executante"), Inteiro(ds, QStringLiteral("VERSAO_TISS")));
    ExigeCaraterAtendimento(g.CaraterAtendimento);
    // The codes are compared as text, so the column must hold one of these exact strings.
    ExigeUmDe(g.TipoFaturamento, {"1", "2", "3", "4"}, QStringLiteral("o tipo de faturamento"));
    ExigeUmDe(g.TipoInternacao, {"1", "2", "3", "4", "5"}, QStringLiteral("o tipo de internação"));
    ExigeUmDe(g.RegimeInternacao, {"1", "2", "3"}, QStringLiteral("o regime de internação"));

    // Needed outside the test below, because a closed declaration dataset skips the loop and must
    // still leave an empty list.
    g.Declaracoes.Clear();
    // Declarations are optional: a closed or empty dataset adds none and raises no error.
    if (DSDeclaracoes.Active())
        for (IrAoPrimeiro(DSDeclaracoes); !DSDeclaracoes.Eof(); DSDeclaracoes.Next()) {
            TDeclaracaoInternacao *d = g.Declaracoes.Add();
            d->DeclaracaoNascido = Aparado(DSDeclaracoes, QStringLiteral("DECLARACAO_NASCIDO"));
            d->DiagnosticoObito = Aparado(DSDeclaracoes, QStringLiteral("CID_OBITO"));
            d->DeclaracaoObito = Aparado(DSDeclaracoes, QStringLiteral("DECLARACAO_OBITO"));
            d->IndicacaoDORN = Aparado(DSDeclaracoes, QStringLiteral("OBITO_NEONATAL"));
        }

    // Appends one entry per column, empty ones included, so the position tells the column. With
    // CID and CID3 filled, the second and fourth entries are empty.
    for (const char *cid : {"CID", "CID2", "CID3", "CID4"}) g.Diagnostico << Aparado(ds, QLatin1String(cid));
    g.IndicadorAcidente = Texto(ds, QStringLiteral("INDICADOR_ACIDENTE"));
    g.MotivoEncerramento = Texto(ds, QStringLiteral("TipoSaida"));
    ExigeIndicadorAcidente(g.IndicadorAcidente);
    Exige(!g.MotivoEncerramento.trimmed().isEmpty(), QStringLiteral("o motivo de encerramento"));

    FProcedimentosExecutadosDatasetReader.setItemGuiaEquipeList(&g.Procedimentos);
    // Procedures and expenses are both drawn from the same item dataset, in two separate reads.
    FProcedimentosExecutadosDatasetReader.Read(DSItensGuia, DSEquipe);
    // Must follow the procedure read, which fills the teams it inspects. No minimum number of
    // procedures is demanded here, unlike in the fee guide.
    ExigeEquipeIdentificada(g.Procedimentos);
    FOutrasDespesasDatasetReader.setItemDespesaList(&g.Despesas);
    FOutrasDespesasDatasetReader.Read(DSItensGuia);

    g.Observacao = Texto(ds, QStringLiteral("Observacao"));
}

void TGuiaResumoInternacaoListDatasetReader320::Read(Dataset &DSGuia, Dataset &DSItensGuia, Dataset &DSDeclaracoes,
                                                     Dataset &DSEquipe)
{
    TGuiaResumoInternacaoList &lista = Alvo();
    // Emptied first, so a refusal for lack of guides does not leave the previous result behind.
    lista.Clear();
    ExigeGuiaCorrente(DSGuia);
    for (IrAoPrimeiro(DSGuia); !DSGuia.Eof(); DSGuia.Next()) {
        // A guide that fails stays in the list partly filled, and the exception ends the walk.
        FGuiaResumoInternacaoDatasetReader.setGuiaResumoInternacao(lista.Add());
        FGuiaResumoInternacaoDatasetReader.Read(DSGuia, DSItensGuia, DSDeclaracoes, DSEquipe);
    }
}
