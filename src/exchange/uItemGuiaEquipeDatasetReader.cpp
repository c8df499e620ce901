/*
 * Copies the current item row into the model without moving the item dataset. LerItemGuia fills
 * what procedures and expenses share and calls LerProcedimentoDoItem for the procedure; the 320
 * reader then adds ViaAcesso, TecnicaUtilizada and the team.
 */
#include "exchange/uItemGuiaEquipeDatasetReader.h"

#include "tiss/xml/XMLString.h"

using namespace LeituraDS;

void LerProcedimentoDoItem(const Dataset &ds, TProcedimento &Procedimento)
{
    Procedimento.Tabela = Enumerado(ds, QStringLiteral("TipoTabela"),
                                    QStringLiteral("a tabela do procedimento do item %1").arg(Inteiro(ds, QStringLiteral("SEQUENCIA"))));
    Procedimento.Codigo = ds.FieldByName(QStringLiteral("Codigo")).DisplayText();
    // Cut to 60 characters: a description of 75 loses its last 15.
    Procedimento.Descricao = Texto(ds, QStringLiteral("Descricao")).left(60);
}

void LerItemGuia(const Dataset &ds, TItemGuia &i)
{
    // Read first, because the refusal of an empty date below quotes it.
    i.Sequencia = Inteiro(ds, QStringLiteral("SEQUENCIA"));
    i.DataExecucao = Data(ds, QStringLiteral("DataExecucao"));
    if (XMLDataVazia(i.DataExecucao)) throw ECampoVazio(QStringLiteral("a data de execução do item %1").arg(i.Sequencia));
    i.HoraIni = Hora(ds, QStringLiteral("HoraInicio"));
    i.HoraFim = Hora(ds, QStringLiteral("HoraFim"));
    LerProcedimentoDoItem(ds, i.Procedimento);
    i.QuantidadeExecutada = Dinheiro(ds, QStringLiteral("QuantidadeRealizada"));
    i.ReducaoAcrescimo = Dinheiro(ds, QStringLiteral("ReducaoAcrescimo"));
    // The unit value is taken from the column named ValorPago.
    i.ValorUnitario = Dinheiro(ds, QStringLiteral("ValorPago"));
    i.ValorTotal = Dinheiro(ds, QStringLiteral("ValorTotal"));
}

void TItemGuiaEquipeDatasetReader320::Read(const Dataset &ds, Dataset &DSEquipe)
{
    TItemGuiaEquipe &i = Alvo();
    LerItemGuia(ds, i);
    i.ViaAcesso = Texto(ds, QStringLiteral("ViaAcesso"));
    i.TecnicaUtilizada = Texto(ds, QStringLiteral("TecnicaUtilizada"));
    // The team rows follow the current item through the broker.
    FMembroEquipeListDatasetReader.setMembroEquipeList(&i.Equipe);
    FMembroEquipeListDatasetReader.Read(DSEquipe);
}
