/*
 * Fills one SP/SADT guide from the current guide row, its items and their teams. Read makes sure a
 * row exists and runs LerGuia under the wrapper that names the guide in failures. LerGuia copies
 * and checks the header, authorisation, providers and attendance codes, then scans the items for a
 * missing expense type before the procedure and expense readers share them out. Some demands
 * depend on the row's VERSAO_TISS.
 */
#include "exchange/uGuiaSPSADTDatasetReader.h"

#include "exchange/uGuiaResumoInternacaoDatasetReader.h"
#include "tiss/writers/uRegrasVersaoTISS.h"
#include "tiss/xml/XMLString.h"

using namespace LeituraDS;

void TGuiaSPSADTDatasetReader320::Read(Dataset &DSGuia, Dataset &DSItensGuia, Dataset &DSEquipe)
{
    ExigeGuiaCorrente(DSGuia);
    LerComGuiaNomeada(DSGuia, [&] { LerGuia(DSGuia, DSItensGuia, DSEquipe); });
}

void TGuiaSPSADTDatasetReader320::LerGuia(Dataset &ds, Dataset &DSItensGuia, Dataset &DSEquipe)
{
    TGuiaSPSADT &g = Alvo();
    LerCabecalhoGuia(ds, g, FBeneficiarioDatasetReader);
    g.GuiaPrincipal = Aparado(ds, QStringLiteral("NumeroGuiaPrincipal"));
    g.DataAutorizacao = Data(ds, QStringLiteral("DATAPEDIDO"));
    g.Senha = Aparado(ds, QStringLiteral("SenhaAutorizacao"));
    g.DataValidadeSenha = Data(ds, QStringLiteral("DATAVALIDADE"));
    // The authorisation block of the message cannot carry a password without its date.
    if (!g.Senha.isEmpty() && XMLDataVazia(g.DataAutorizacao)) throw ECampoVazio(QStringLiteral("a data de autorização da senha"));

    // The same reader fills three provider blocks, two here and the executing one further down;
    // each Read writes to the target set just before it.
    FPrestadorServicoDatasetReader.setPrestadorServico(&g.ContratadoSolicitante);
    FPrestadorServicoDatasetReader.Read(ds, QStringLiteral("CS_"));
    FPrestadorServicoDatasetReader.setPrestadorServico(&g.ProfissionalSolicitante);
    FPrestadorServicoDatasetReader.Read(ds, QStringLiteral("PS_"));

    // The request date is taken from the DataAtendimento column.
    g.DataSolicitacao = Data(ds, QStringLiteral("DataAtendimento"));
    g.CaraterAtendimento = Texto(ds, QStringLiteral("CaraterAtendimento"));
    g.IndicacaoClinica = Texto(ds, QStringLiteral("IndicacaoClinica"));

    FPrestadorServicoDatasetReader.setPrestadorServico(&g.Executante);
    FPrestadorServicoDatasetReader.Read(ds, QStringLiteral("CE_"));
    // Any one of the three identifies the requesting party; the guide is refused when all are
    // empty.
    Exige(!g.ContratadoSolicitante.CodigoOperadora.trimmed().isEmpty() || !g.ContratadoSolicitante.CPF.isEmpty() ||
              !g.ContratadoSolicitante.CNPJ.isEmpty(),
          QStringLiteral("o código na operadora, o CPF ou o CNPJ do contratado solicitante"));
    Exige(!g.ContratadoSolicitante.Nome.trimmed().isEmpty(), QStringLiteral("o nome do contratado solicitante"));
    ExigeProfissional(g.ProfissionalSolicitante, QStringLiteral("do profissional solicitante"));
    ExigeContratadoComCNES(g.Executante, QStringLiteral("do contratado executante"), Inteiro(ds, QStringLiteral("VERSAO_TISS")));
    ExigeCaraterAtendimento(g.CaraterAtendimento);

    // The code is written with two digits: 5 becomes "05", while 11 stays "11".
    g.TipoAtendimento = QString::number(Enumerado(ds, QStringLiteral("TipoAtendimento"), QStringLiteral("o tipo de atendimento")))
                            .rightJustified(2, u'0');
    g.IndicacaoAcidente = Texto(ds, QStringLiteral("INDICADOR_ACIDENTE"));
    ExigeIndicadorAcidente(g.IndicacaoAcidente);
    // Both are optional in the message: empty is none.
    g.TipoConsulta = Inteiro(ds, QStringLiteral("TipoConsulta"));
    // The same TipoSaida column is mandatory text in the hospital-stay guide, but an optional
    // number here.
    g.MotivoEncerramento = Inteiro(ds, QStringLiteral("TipoSaida"));
    g.CoberturaEspecial = Inteiro(ds, QStringLiteral("CoberturaEspecial"));
    g.RegimeAtendimento = Inteiro(ds, QStringLiteral("RegimeAtendimento"));
    // In versions that carry this field, zero counts as missing and stops the guide; in the others
    // the value is stored unchecked.
    if (RegrasTISS::guiaComRegimeAtendimento(Inteiro(ds, QStringLiteral("VERSAO_TISS"))))
        Exige(g.RegimeAtendimento > 0, QStringLiteral("o regime de atendimento"));
    g.SaudeOcupacional = Inteiro(ds, QStringLiteral("SaudeOcupacional"));

    // An item without expense type would be neither a procedure nor an
    // expense; its rows are looked at without moving (a move re-opens the teams).
    if (DSItensGuia.Active()) {
        // The column positions are looked up once, since RowValue takes an index and the loop runs
        // over all rows.
        const int despesa = DSItensGuia.FieldByName(QStringLiteral("TipoDespesa")).Index();
        const int sequencia = DSItensGuia.FieldByName(QStringLiteral("SEQUENCIA")).Index();
        const bool filtrado = DSItensGuia.Filtered();
        if (filtrado) DSItensGuia.SetFiltered(false);
        // Runs before the item readers so the gap is reported instead of the item being left out.
        // A null type on the row with SEQUENCIA 4 gives "falta o código da despesa do item 4".
        for (int r = 0; r < DSItensGuia.RecordCount(); ++r)
            if (DSItensGuia.RowValue(r, despesa).isNull())
                throw ECampoVazio(QStringLiteral("o código da despesa do item %1").arg(DSItensGuia.RowValue(r, sequencia).toInt()));
    }
    FProcedimentosExecutadosDatasetReader.setItemGuiaEquipeList(&g.Procedimentos);
    FProcedimentosExecutadosDatasetReader.Read(DSItensGuia, DSEquipe);
    // Checks the members the previous Read loaded. Items without a team pass, and so does a guide
    // without procedures.
    ExigeEquipeIdentificada(g.Procedimentos);
    // The expenses come from the same item dataset as the procedures, through a second read.
    FOutrasDespesasDatasetReader.setItemDespesaList(&g.Despesas);
    FOutrasDespesasDatasetReader.Read(DSItensGuia);

    g.Observacao = Texto(ds, QStringLiteral("Observacao"));
}
