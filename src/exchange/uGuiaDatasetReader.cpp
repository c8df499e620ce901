/*
 * Gathers the steps and checks that guide readers share. LerCabecalhoGuia fills the common header
 * fields and the beneficiary from the current row, while the other checks on people and codes test
 * model values already read, so they must be called after the reading. Quem is the ending of the
 * error text, such as "do contratado executante", which lets one check serve several roles.
 */
#include "exchange/uGuiaDatasetReader.h"

#include "tiss/writers/uRegrasVersaoTISS.h"

using namespace LeituraDS;

void ExigeGuiaCorrente(const Dataset &DSGuia)
{
    // Eof is tested besides IsEmpty, because a table with rows can still stand past its last one.
    if (!DSGuia.Active() || DSGuia.IsEmpty() || DSGuia.Eof())
        throw EVelmorante(QStringLiteral("O arquivo de guias está vazio"));
}

void LerCabecalhoGuia(const Dataset &ds, TGuia &g, TBeneficiarioDatasetReader &Beneficiario)
{
    g.RegistroANS = Inteiro(ds, QStringLiteral("DESTINO.REGISTROANS"));
    g.NumeroGuiaPrestador = Aparado(ds, QStringLiteral("NumeroGuiaPrestador"));
    g.NumeroGuiaOperadora = Aparado(ds, QStringLiteral("NumeroGuiaOperadora"));
    g.AusenciaCodValidacao = Inteiro(ds, QStringLiteral("AusenciaCodValidacao"));
    g.CodValidacao = Aparado(ds, QStringLiteral("CodValidacao"));
    // The caller's reader is aimed at this guide's beneficiary and keeps that target after the
    // call.
    Beneficiario.setBeneficiario(&g.Beneficiario);
    Beneficiario.Read(ds);
    // Runs after the read because it checks the filled model; true also demands the newborn flag.
    ExigeBeneficiario(g.Beneficiario, Inteiro(ds, QStringLiteral("VERSAO_TISS")), true);
}

void ExigeProfissional(const TPrestadorServico &p, const QString &Quem)
{
    Exige(!p.SiglaConselho.trimmed().isEmpty(), QStringLiteral("o conselho profissional ") + Quem);
    Exige(!p.NumeroConselho.trimmed().isEmpty(), QStringLiteral("o número no conselho ") + Quem);
    Exige(!p.UFConselho.trimmed().isEmpty(), QStringLiteral("a UF do conselho ") + Quem);
    Exige(!p.CBOS.trimmed().isEmpty(), QStringLiteral("o CBO-S ") + Quem);
}

void ExigeContratadoComCNES(const TPrestadorServico &c, const QString &Quem, int Versao)
{
    // One of the three identifications is enough. The name is waived for versions whose rules drop
    // it, but the CNES is demanded for all.
    Exige(!c.CodigoOperadora.trimmed().isEmpty() || !c.CPF.isEmpty() || !c.CNPJ.isEmpty(),
          QStringLiteral("o código na operadora, o CPF ou o CNPJ ") + Quem);
    if (!RegrasTISS::contratadoSemNome(Versao)) Exige(!c.Nome.trimmed().isEmpty(), QStringLiteral("o nome ") + Quem);
    Exige(!c.CNES.trimmed().isEmpty(), QStringLiteral("o CNES ") + Quem);
}

void ExigeBeneficiario(const TBeneficiario &b, int Versao, bool ComRN)
{
    Exige(!b.NumeroCarteira.trimmed().isEmpty(), QStringLiteral("o número da carteira do beneficiário"));
    if (!RegrasTISS::beneficiarioSemNome(Versao)) Exige(!b.Nome.trimmed().isEmpty(), QStringLiteral("o nome do beneficiário"));
    // The flag must be S or N, and callers that pass false skip this test.
    if (ComRN) ExigeUmDe(b.AtendimentoRN, {"S", "N"}, QStringLiteral("o atendimento a recém-nascido do beneficiário"));
}

void ExigeIndicadorAcidente(const QString &Valor)
{
    ExigeUmDe(Valor, {"0", "1", "2", "9"}, QStringLiteral("o indicador de acidente"));
}

void ExigeCaraterAtendimento(const QString &Valor)
{
    ExigeUmDe(Valor, {"N", "R", "1", "2"}, QStringLiteral("o caráter do atendimento"));
}
