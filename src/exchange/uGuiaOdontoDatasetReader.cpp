/*
 * Fills dental guide objects from the guide, item, annex and tooth datasets, refusing guides with
 * missing or unrepresentable values. Control runs from the list reader to the guide reader, and
 * from there to the readers of the beneficiary, providers, procedures and initial situation.
 * Sub-readers are reused, so a target must be set before each Read. Field errors thrown lower down
 * travel up to LerComGuiaNomeada, which adds the guide's number. Items and annex are not filtered
 * by guide here and have to follow the current guide row.
 */
#include "exchange/uGuiaOdontoDatasetReader.h"

#include <QRegularExpression>

#include "exchange/uItemGuiaEquipeDatasetReader.h"
#include "tiss/writers/uRegrasVersaoTISS.h"
#include "tiss/xml/XMLString.h"

using namespace LeituraDS;

void TBeneficiarioOdontoDatasetReader320::Read(const Dataset &ds)
{
    TBeneficiarioOdonto &b = Alvo();
    // The common reader fills the base part of this same object; the lines after it add the dental
    // columns from the same row.
    FBeneficiarioDatasetReader.setBeneficiario(&b);
    FBeneficiarioDatasetReader.Read(ds);
    b.Plano = Aparado(ds, QStringLiteral("NomePlano"));
    b.Empresa = Aparado(ds, QStringLiteral("NomeEmpresa"));
    b.Telefone = Texto(ds, QStringLiteral("NumeroTelefone"));
    b.Titular = Texto(ds, QStringLiteral("NomeTitular"));
}

void TMotivoGlosaListDatasetReader320::Read(Dataset &ds)
{
    TMotivoGlosaList &lista = Alvo();
    // Add appends, so without this the reasons of an earlier read would remain in the list.
    lista.Clear();
    for (IrAoPrimeiro(ds); !ds.Eof(); ds.Next()) {
        TMotivoGlosa *m = lista.Add();
        m->Codigo = Texto(ds, QStringLiteral("Glosa"));
        m->Descricao = Texto(ds, QStringLiteral("Descricao"));
    }
}

void TItemGuiaOdontoDatasetReader320::Read(const Dataset &ds, Dataset *dsGlosas)
{
    TItemGuiaOdonto &i = Alvo();
    // Read first because the error messages below name the item by this number.
    i.Sequencia = Inteiro(ds, QStringLiteral("Sequencia"));
    LerProcedimentoDoItem(ds, i.Procedimento);
    i.CodDente = Aparado(ds, QStringLiteral("Dente"));
    i.CodRegiao = Aparado(ds, QStringLiteral("Regiao"));
    // The display text of the faces is their TISS letters.
    i.Face = ds.FieldByName(QStringLiteral("Faces")).DisplayText();
    // qtdProc is a whole number of two digits: a stored fraction is refused, never cut.
    const Currency quantidade = Dinheiro(ds, QStringLiteral("QuantidadeRealizada"));
    // The raw amount counts ten-thousandths, so a whole quantity is a multiple of 10000. For 3 the
    // raw value is 30000 and passes; for 2.5 it is 25000, the remainder is 5000, and the message
    // shows "2,5" after the trailing zeros are removed and the point becomes a comma.
    if (quantidade.raw() % 10000 != 0)
        throw ERegistroRecusado(QStringLiteral("a quantidade %1 do item %2 não é um número inteiro")
                                    .arg(quantidade.toPlain(4).remove(QRegularExpression(QStringLiteral("0+$"))).replace(u'.', u','))
                                    .arg(i.Sequencia));
    // The division is exact because a remainder was refused above: raw 30000 gives 3.
    i.QuantidadeExecutada = int(quantidade.raw() / 10000);
    // Zero is accepted; -1 and 100 are refused, since the field has two digits and no sign.
    if (i.QuantidadeExecutada < 0 || i.QuantidadeExecutada > 99)
        throw ERegistroRecusado(QStringLiteral("a quantidade %1 do item %2 não é de 0 a 99").arg(i.QuantidadeExecutada).arg(i.Sequencia));
    i.QuantidadeUS = Dinheiro(ds, QStringLiteral("QuantidadeUS"));
    i.ValorProcedimento = Dinheiro(ds, QStringLiteral("ValorTotal"));
    i.ValorFranquia = Dinheiro(ds, QStringLiteral("FranquiaCoparticipacao"));
    // Just an exact capital S counts as authorised; an empty value or a lower-case s reads as
    // false.
    i.Autorizado = Texto(ds, QStringLiteral("AUTORIZADO")) == u"S";
    i.DataExecucao = Data(ds, QStringLiteral("DataExecucao"));
    if (XMLDataVazia(i.DataExecucao)) throw ECampoVazio(QStringLiteral("a data de execução do item %1").arg(i.Sequencia));
    if (dsGlosas) {
        // The filter must be in place before the read, because the list reader takes whatever rows
        // the dataset then shows. For an item whose IG_SEQUENCIA is 7 the filter is "IG_SEQUENCIA
        // = 7".
        Filtrar(*dsGlosas, QStringLiteral("IG_SEQUENCIA = ") + Texto(ds, QStringLiteral("IG_SEQUENCIA")));
        FGlosasReader.setMotivoGlosaList(&i.Glosas);
        FGlosasReader.Read(*dsGlosas);
    }
}

void TProcedimentosOdontoDatasetReader320::Read(Dataset &DSItensGuia, Dataset *dsGlosas)
{
    TItemGuiaOdontoList &lista = Alvo();
    lista.Clear();
    // A closed item dataset yields an empty list rather than an error here; the guide reader then
    // reports the missing procedure.
    if (!DSItensGuia.Active()) return;
    for (IrAoPrimeiro(DSItensGuia); !DSItensGuia.Eof(); DSItensGuia.Next()) {
        FItemGuiaOdontoDatasetReader.setItemGuiaOdonto(lista.Add());
        FItemGuiaOdontoDatasetReader.Read(DSItensGuia, dsGlosas);
    }
}

void TGuiaOdontoDatasetReader320::Read(Dataset &DSGuia, Dataset &DSItensGuia, Dataset &DSAnexo, Dataset *DSDentes)
{
    // Checked outside the wrapper, which needs a current row to name the guide.
    ExigeGuiaCorrente(DSGuia);
    LerComGuiaNomeada(DSGuia, [&] { LerGuia(DSGuia, DSItensGuia, DSAnexo, DSDentes); });
}

void TGuiaOdontoDatasetReader320::LerGuia(Dataset &ds, Dataset &DSItensGuia, Dataset &DSAnexo, Dataset *DSDentes)
{
    TGuiaOdonto &g = Alvo();
    // The header columns are read one by one instead of through LerCabecalhoGuia, and the
    // beneficiary goes through the dental reader, which also brings the plan, company, phone and
    // holder.
    g.RegistroANS = Inteiro(ds, QStringLiteral("DESTINO.REGISTROANS"));
    g.NumeroGuiaPrestador = Aparado(ds, QStringLiteral("NumeroGuiaPrestador"));
    g.NumeroGuiaPrincipal = Aparado(ds, QStringLiteral("NumeroGuiaPrincipal"));
    g.DataAutorizacao = Data(ds, QStringLiteral("DATAPEDIDO"));
    g.Senha = Aparado(ds, QStringLiteral("SenhaAutorizacao"));
    g.DataValidadeSenha = Data(ds, QStringLiteral("DATAVALIDADE"));
    g.NumeroGuiaOperadora = Aparado(ds, QStringLiteral("NumeroGuiaOperadora"));
    g.AusenciaCodValidacao = Inteiro(ds, QStringLiteral("AusenciaCodValidacao"));
    g.CodValidacao = Aparado(ds, QStringLiteral("CodValidacao"));

    FBeneficiarioOdontoDatasetReader.setBeneficiarioOdonto(&g.BeneficiarioOdonto);
    FBeneficiarioOdontoDatasetReader.Read(ds);
    // The last argument asks for the newborn flag to be checked too.
    ExigeBeneficiario(g.BeneficiarioOdonto, Inteiro(ds, QStringLiteral("VERSAO_TISS")), true);
    if (g.BeneficiarioOdonto.Plano.isEmpty()) throw ECampoVazio(QStringLiteral("o plano do beneficiário"));

    // The three blocks come from the same guide row and differ by column prefix, so each target
    // has to be paired with its own prefix.
    FPrestadorServicoDatasetReader.setPrestadorServico(&g.ProfissionalSolicitante);
    FPrestadorServicoDatasetReader.Read(ds, QStringLiteral("PS_"));
    FPrestadorServicoDatasetReader.setPrestadorServico(&g.Executante);
    FPrestadorServicoDatasetReader.Read(ds, QStringLiteral("CE_"));
    FPrestadorServicoDatasetReader.setPrestadorServico(&g.ProfissionalExecutante);
    FPrestadorServicoDatasetReader.Read(ds, QStringLiteral("PE_"));
    if (g.Executante.CodigoOperadora.isEmpty())
        throw ECampoVazio(QStringLiteral("o código do contratado executante na operadora"));
    // Either one missing stops the guide, and the message names both.
    if (g.Executante.NumeroConselho.trimmed().isEmpty() || g.Executante.UFConselho.trimmed().isEmpty())
        throw ECampoVazio(QStringLiteral("o conselho e a UF do contratado executante"));
    Exige(!g.Executante.CNES.trimmed().isEmpty(), QStringLiteral("o CNES do contratado executante"));
    // The name is demanded unless the rules for this guide's version exempt it.
    if (!RegrasTISS::odontoSemTitular(Inteiro(ds, QStringLiteral("VERSAO_TISS"))))
        Exige(!g.Executante.Nome.trimmed().isEmpty(), QStringLiteral("o nome do contratado executante"));
    Exige(!g.ProfissionalExecutante.CBOS.trimmed().isEmpty(), QStringLiteral("o CBO-S do profissional executante"));

    FProcedimentosOdontoDatasetReader.setItemGuiaOdontoList(&g.Procedimentos);
    // The null argument means denial reasons are not loaded for the items when exporting a guide.
    FProcedimentosOdontoDatasetReader.Read(DSItensGuia, nullptr);
    if (g.Procedimentos.Count() == 0) throw ECampoVazio(QStringLiteral("um procedimento executado"));

    g.DataTerminoTratamento = Data(ds, QStringLiteral("DataTerminoTratamento"));
    g.TipoAtendimento = Aparado(ds, QStringLiteral("TipoAtendimento"));
    g.TipoFaturamento = Aparado(ds, QStringLiteral("TipoFaturamento"));
    if (g.TipoAtendimento.isEmpty()) throw ECampoVazio(QStringLiteral("o tipo de atendimento"));
    if (g.TipoFaturamento.isEmpty()) throw ECampoVazio(QStringLiteral("o tipo de faturamento"));
    g.Observacao = Texto(ds, QStringLiteral("Observacao"));

    // Cleared even when no annex follows, so a guide without one ends with an empty situation.
    g.SituacaoInicial.Clear();
    if (DSAnexo.Active() && !DSAnexo.IsEmpty()) {
        FSituacaoInicialDatasetReader.setSituacaoInicial(&g.SituacaoInicial);
        FSituacaoInicialDatasetReader.Read(DSAnexo, DSDentes);
        // An annex that has a number must describe at least one tooth. Without a number, an empty
        // clinical situation is let through.
        if (!g.SituacaoInicial.NumeroGuiaAnexo.isEmpty() && g.SituacaoInicial.SituacaoClinica.Count() == 0)
            throw ECampoVazio(QStringLiteral("a situação clínica de um dente no anexo %1").arg(g.SituacaoInicial.NumeroGuiaAnexo));
    }
}

void TGuiaOdontoListDatasetReader320::Read(Dataset &DSGuia, Dataset &DSItensGuia, Dataset &DSAnexoGTO, Dataset *DSDentes)
{
    TGuiaOdontoList &lista = Alvo();
    lista.Clear();
    // After the clear above, an empty guide dataset throws and leaves the list empty.
    ExigeGuiaCorrente(DSGuia);
    for (IrAoPrimeiro(DSGuia); !DSGuia.Eof(); DSGuia.Next()) {
        // The new entry joins the list before its values are read, so a failing guide stays there
        // partly filled and ends the loop.
        FGuiaOdontoDatasetReader.setGuiaOdonto(lista.Add());
        FGuiaOdontoDatasetReader.Read(DSGuia, DSItensGuia, DSAnexoGTO, DSDentes);
    }
}
