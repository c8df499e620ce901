/*
 * Fills fee-guide objects from a guide dataset, its items and the item teams, and refuses a guide
 * that lacks a value the message needs. The list reader walks the guide rows and hands a new list
 * entry to the single-guide reader, which runs LerGuia inside LerComGuiaNomeada so that a failure
 * carries the guide's number. LerGuia alternates between copying columns and checking them, and
 * stops at the first gap. Items and teams are not filtered by guide here, so those datasets have
 * to follow the current guide row.
 */
#include "exchange/uGuiaHonorarioIndividualDatasetReader.h"

#include "exchange/uGuiaResumoInternacaoDatasetReader.h"
#include "tiss/writers/uRegrasVersaoTISS.h"
#include "tiss/xml/XMLString.h"

using namespace LeituraDS;

void TGuiaHonorarioIndividualDatasetReader320::Read(Dataset &DSGuia, Dataset &DSItensGuia, Dataset &DSEquipe)
{
    // Comes before the wrapper because a failure message reads NumeroGuiaPrestador from the
    // current row.
    ExigeGuiaCorrente(DSGuia);
    LerComGuiaNomeada(DSGuia, [&] { LerGuia(DSGuia, DSItensGuia, DSEquipe); });
}

void TGuiaHonorarioIndividualDatasetReader320::LerGuia(Dataset &ds, Dataset &DSItensGuia, Dataset &DSEquipe)
{
    TGuiaHonorarioIndividual &g = Alvo();
    LerCabecalhoGuia(ds, g, FBeneficiarioDatasetReader);
    g.GuiaSolicInternacao = Aparado(ds, QStringLiteral("NumeroGuiaPrincipal"));
    g.Senha = Aparado(ds, QStringLiteral("SenhaAutorizacao"));
    if (g.GuiaSolicInternacao.isEmpty()) throw ECampoVazio(QStringLiteral("o número da guia de solicitação de internação"));

    // One provider reader serves three blocks. The target has to be set before each Read,
    // otherwise the next prefix would overwrite the block just filled.
    FPrestadorServicoDatasetReader.setPrestadorServico(&g.LocalContratado);
    FPrestadorServicoDatasetReader.Read(ds, QStringLiteral("LA_"));
    FPrestadorServicoDatasetReader.setPrestadorServico(&g.ContratadoExecutante);
    FPrestadorServicoDatasetReader.Read(ds, QStringLiteral("CE_"));
    FPrestadorServicoDatasetReader.setPrestadorServico(&g.Executante);
    FPrestadorServicoDatasetReader.Read(ds, QStringLiteral("PE_"));
    // The site is identified by its code at the insurer or its CNPJ: the message has no empty choice.
    if (g.LocalContratado.CodigoOperadora.isEmpty() && g.LocalContratado.CNPJ.isEmpty())
        throw ECampoVazio(QStringLiteral("o código na operadora ou o CNPJ do local de atendimento"));
    // Here the code at the insurer is mandatory; unlike for the site above, a CNPJ does not
    // replace it.
    if (g.ContratadoExecutante.CodigoOperadora.isEmpty())
        throw ECampoVazio(QStringLiteral("o código do contratado executante na operadora"));
    Exige(!g.LocalContratado.CNES.trimmed().isEmpty(), QStringLiteral("o CNES do local de atendimento"));
    Exige(!g.ContratadoExecutante.CNES.trimmed().isEmpty(), QStringLiteral("o CNES do contratado executante"));
    Exige(!g.LocalContratado.Nome.trimmed().isEmpty(), QStringLiteral("o nome do local de atendimento"));
    // The site's name is required whatever the version; the executing party's name is excused
    // where the version's fee guide has no names.
    if (!RegrasTISS::honorarioSemNomes(Inteiro(ds, QStringLiteral("VERSAO_TISS"))))
        Exige(!g.ContratadoExecutante.Nome.trimmed().isEmpty(), QStringLiteral("o nome do contratado executante"));

    g.DataIniFaturamento = Data(ds, QStringLiteral("DataIniFaturamento"));
    g.DataFimFaturamento = Data(ds, QStringLiteral("DataFimFaturamento"));
    if (XMLDataVazia(g.DataIniFaturamento)) throw ECampoVazio(QStringLiteral("a data de início do faturamento"));
    if (XMLDataVazia(g.DataFimFaturamento)) throw ECampoVazio(QStringLiteral("a data de fim do faturamento"));
    g.CaraterAtendimento = Texto(ds, QStringLiteral("CaraterAtendimento"));
    // The value is stored for any version but checked just for those whose fee guide carries it.
    if (RegrasTISS::honorarioComCaraterAtendimento(Inteiro(ds, QStringLiteral("VERSAO_TISS"))))
        ExigeCaraterAtendimento(g.CaraterAtendimento);

    FProcedimentosRealizadosDatasetReader.setItemGuiaEquipeList(&g.ProcedimentosRealizados);
    FProcedimentosRealizadosDatasetReader.Read(DSItensGuia, DSEquipe);
    if (g.ProcedimentosRealizados.Count() == 0) throw ECampoVazio(QStringLiteral("um procedimento realizado"));
    // ExigeEquipeIdentificada loops over members, so an item with an empty team would pass it
    // unnoticed. This loop catches that case: item 2 without members gives "falta o profissional
    // do item 2".
    for (const TItemGuiaEquipe *i : g.ProcedimentosRealizados)
        if (i->Equipe.Count() == 0) throw ECampoVazio(QStringLiteral("o profissional do item %1").arg(i->Sequencia));
    ExigeEquipeIdentificada(g.ProcedimentosRealizados);

    g.Observacao = Texto(ds, QStringLiteral("Observacao"));
    g.DataEmissaoGuia = Data(ds, QStringLiteral("DataEmissaoGuia"));
    if (XMLDataVazia(g.DataEmissaoGuia)) throw ECampoVazio(QStringLiteral("a data de emissão da guia"));
}

void TGuiaHonorarioIndividualListDatasetReader320::Read(Dataset &DSGuia, Dataset &DSItensGuia, Dataset &DSEquipe)
{
    TGuiaHonorarioIndividualList &lista = Alvo();
    // Cleared before the row check, so an empty guide dataset leaves an empty list as well as an
    // exception.
    lista.Clear();
    ExigeGuiaCorrente(DSGuia);
    for (IrAoPrimeiro(DSGuia); !DSGuia.Eof(); DSGuia.Next()) {
        // The entry is added before it is read. If the read throws, the list keeps the partly
        // filled guide and the later rows are not reached.
        FGuiaHonorarioIndividualDatasetReader.setGuiaHonorarioIndividual(lista.Add());
        FGuiaHonorarioIndividualDatasetReader.Read(DSGuia, DSItensGuia, DSEquipe);
    }
}
