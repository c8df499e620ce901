/*
 * Fills one consulta guide from the current guide row and the first item row, checking required
 * fields along the way. Read confirms that there is a current row and runs LerGuia through
 * LerComGuiaNomeada. The shared header comes first, then the two providers, then the
 * consultation's own fields and its procedure. A check that fails midway leaves the target partly
 * filled.
 */
#include "exchange/uGuiaConsultaDatasetReader.h"

#include "exchange/uGuiaDatasetReader.h"
#include "exchange/uItemGuiaEquipeDatasetReader.h"
#include "tiss/writers/uRegrasVersaoTISS.h"
#include "tiss/xml/XMLString.h"

using namespace LeituraDS;

void TGuiaConsultaDatasetReader320::Read(Dataset &DSGuia, Dataset &DSItensGuia)
{
    ExigeGuiaCorrente(DSGuia);
    LerComGuiaNomeada(DSGuia, [&] { LerGuia(DSGuia, DSItensGuia); });
}

void TGuiaConsultaDatasetReader320::LerGuia(Dataset &ds, Dataset &DSItensGuia)
{
    TGuiaConsulta &g = Alvo();
    LerCabecalhoGuia(ds, g, FBeneficiarioDatasetReader);
    // One reader serves both providers, so its target must be switched before each Read; the
    // prefix chooses the columns, CE_ for Contratado and PE_ for Executante.
    FPrestadorServicoDatasetReader.setPrestadorServico(&g.Contratado);
    FPrestadorServicoDatasetReader.Read(ds, QStringLiteral("CE_"));
    FPrestadorServicoDatasetReader.setPrestadorServico(&g.Executante);
    FPrestadorServicoDatasetReader.Read(ds, QStringLiteral("PE_"));

    g.IndicacaoAcidente = Texto(ds, QStringLiteral("INDICADOR_ACIDENTE"));
    g.CoberturaEspecial = Inteiro(ds, QStringLiteral("CoberturaEspecial"));
    g.RegimeAtendimento = Inteiro(ds, QStringLiteral("RegimeAtendimento"));
    // The field is read for all versions but demanded only where the version's rules include it.
    if (RegrasTISS::guiaComRegimeAtendimento(Inteiro(ds, QStringLiteral("VERSAO_TISS"))))
        Exige(g.RegimeAtendimento > 0, QStringLiteral("o regime de atendimento"));
    g.SaudeOcupacional = Inteiro(ds, QStringLiteral("SaudeOcupacional"));
    g.DataAtendimento = Data(ds, QStringLiteral("DataAtendimento"));
    if (XMLDataVazia(g.DataAtendimento)) throw ECampoVazio(QStringLiteral("a data do atendimento"));
    g.TipoConsulta = QString::number(Enumerado(ds, QStringLiteral("TipoConsulta"), QStringLiteral("o tipo de consulta")));

    ExigeContratadoComCNES(g.Contratado, QStringLiteral("do contratado executante"), Inteiro(ds, QStringLiteral("VERSAO_TISS")));
    ExigeProfissional(g.Executante, QStringLiteral("do profissional executante"));
    ExigeIndicadorAcidente(g.IndicacaoAcidente);

    // The consultation is the first item; further rows are not part of it.
    bool comProcedimento = false;
    if (DSItensGuia.Active()) {
        // An active filter could hide the first item. It is not switched back on afterwards.
        if (DSItensGuia.Filtered()) DSItensGuia.SetFiltered(false);
        LeituraDS::IrAoPrimeiro(DSItensGuia);
        if (!DSItensGuia.Eof()) {
            LerProcedimentoDoItem(DSItensGuia, g.Procedimento);
            g.ValorProcedimento = Dinheiro(DSItensGuia, QStringLiteral("ValorTotal"));
            comProcedimento = !g.Procedimento.Codigo.trimmed().isEmpty();
        }
    }
    // A closed table, an empty one and a blank procedure code all end in this same error.
    Exige(comProcedimento, QStringLiteral("o procedimento da consulta"));
    g.Observacao = Texto(ds, QStringLiteral("Observacao"));
}
