#include "reports/uCorrecaoImpressaoTISS.h"

#include "core/uSQLTemp.h"
#include "exchange/uDatasetsRavendilo.h"
#include "reports/LGPDUtils.h"
#include "tiss/model/uGuiaConsultaList.h"
#include "tiss/model/uGuiaHonorarioIndividualList.h"
#include "tiss/model/uGuiaOdontoList.h"
#include "tiss/model/uGuiaResumoInternacaoList.h"
#include "tiss/model/uGuiaSPSADTList.h"

namespace {

bool Vazio(const QString &s) { return s.trimmed().isEmpty(); }

QString Coluna(const Dataset &ds, const QString &Nome)
{
    const TField *f = ds.FindField(Nome);
    return f && !f->IsNull() ? f->AsString() : QString();
}

} // namespace

TCorrigeImpressaoGuia::TCorrigeImpressaoGuia() : FQuery(std::make_unique<TSQLTempVAR>()) {}

TCorrigeImpressaoGuia::~TCorrigeImpressaoGuia() = default;

QString TCorrigeImpressaoGuia::MontaSQL() const
{
    // The guide query of the message datasets; the key order makes "the
    // first row" the same on every run.
    return SQLGuiaBase() + QStringLiteral("G.NRO_GUIA_PRESTADOR = :NRO_GUIA_PRESTADOR ORDER BY G.ID_GUIA");
}

bool TCorrigeImpressaoGuia::LocalizaGuia(const QString &Guia)
{
    FTemLinha = false;
    // A guide without a number is no guide of the database.
    if (Vazio(Guia)) return false;
    FQuery->SQL() = QStringList{MontaSQL()};
    FQuery->Execute(QVariantList{Guia});
    Dataset &ds = FQuery->DataSet();
    ds.First();
    FTemLinha = !ds.IsEmpty();
    return FTemLinha;
}

void TCorrigeImpressaoGuia::CorrigeBeneficiario(TBeneficiario &b)
{
    if (!FTemLinha) return;
    const Dataset &ds = FQuery->DataSet();
    if (Vazio(b.NumeroCarteira)) b.NumeroCarteira = Coluna(ds, QStringLiteral("NumeroCarteira"));
    if (Vazio(b.AtendimentoRN)) b.AtendimentoRN = Coluna(ds, QStringLiteral("AtendimentoRN"));
    if (Vazio(b.Nome)) b.Nome = Coluna(ds, QStringLiteral("NomeBeneficiario")).trimmed();
    if (Vazio(b.NomeSocial)) b.NomeSocial = Coluna(ds, QStringLiteral("NomeSocialBeneficiario")).trimmed();
    if (Vazio(b.NumeroCNS)) b.NumeroCNS = Coluna(ds, QStringLiteral("NumeroCNS"));
    if (Vazio(b.Identificador) && ds.FindField(QStringLiteral("IdentificadorBeneficiario")))
        b.Identificador = Coluna(ds, QStringLiteral("IdentificadorBeneficiario"));
    if (!b.ValidadeCarteira.isValid()) {
        if (const TField *f = ds.FindField(QStringLiteral("ValidadeCarteira")); f && !f->IsNull())
            b.ValidadeCarteira = f->AsDate();
    }
    if (FEmbaralhaNome) b.Nome = EmbaralhaNome(b.Nome);
}

void TCorrigeImpressaoGuia::CorrigePrestador(const QString &Prefixo, TPrestadorServico &p)
{
    if (!FTemLinha) return;
    if (Vazio(p.Nome)) p.Nome = Coluna(FQuery->DataSet(), Prefixo + QStringLiteral("NOME")).trimmed();
}

bool TCorrigePrestador::TabelasExistem()
{
    TSQLTempVAR q;
    q.SQL() << QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME IN (?, ?)");
    q.Execute(QVariantList{QStringLiteral("GENACLI"), QStringLiteral("GENAPSOP")});
    return q.DataSet().Fields(0).AsInteger() == 2;
}

bool TCorrigePrestador::LocalizaPrestador(const TPrestadorServico &Prestador)
{
    FTemLinha = false;
    FNome.clear();
    if (!TabelasExistem()) return false;
    bool ok = false;
    qint64 cgcOuCpf = (Prestador.CNPJ.trimmed() + Prestador.CPF.trimmed()).toLongLong(&ok);
    if (!ok) cgcOuCpf = 0;
    TSQLTempVAR q;
    q.SQL() << QStringLiteral(
        "SELECT FIRST 1 NOME FROM GENACLI WHERE CGCOUCPF = ? AND CGCOUCPF <> 0 "
        "UNION SELECT FIRST 1 CL.NOME FROM GENAPSOP P JOIN GENACLI CL ON CL.CODIGO = P.PRESTADOR_CODIGO "
        "AND CL.SEQUENCIA = P.PRESTADOR_SEQUENCIA WHERE P.CODIGO_NA_OPERADORA = ?");
    q.Execute(QVariantList{cgcOuCpf, Prestador.CodigoOperadora});
    q.DataSet().First();
    FTemLinha = !q.DataSet().IsEmpty();
    if (FTemLinha) FNome = q.DataSet().Fields(0).AsString();
    return FTemLinha;
}

void TCorrigePrestador::CorrigePrestador(TPrestadorServico &Prestador)
{
    if (FTemLinha && Vazio(Prestador.Nome)) Prestador.Nome = FNome.trimmed();
}

void TCorrigeImpressaoService::CorrigeGuia(TGuiaSPSADTList &Guias)
{
    TCorrigeImpressaoGuia c;
    for (int i = 0; i < Guias.Count(); ++i) {
        TGuiaSPSADT &g = *Guias[i];
        if (!c.LocalizaGuia(g.NumeroGuiaPrestador.trimmed())) continue;
        c.CorrigeBeneficiario(g.Beneficiario);
        c.CorrigePrestador(QStringLiteral("CE_"), g.Executante);
        c.CorrigePrestador(QStringLiteral("CS_"), g.ContratadoSolicitante);
        c.CorrigePrestador(QStringLiteral("PS_"), g.ProfissionalSolicitante);
    }
}

void TCorrigeImpressaoService::CorrigeGuia(TGuiaConsultaList &Guias)
{
    TCorrigeImpressaoGuia c;
    for (int i = 0; i < Guias.Count(); ++i) {
        TGuiaConsulta &g = *Guias[i];
        if (!c.LocalizaGuia(g.NumeroGuiaPrestador.trimmed())) continue;
        c.CorrigeBeneficiario(g.Beneficiario);
        c.CorrigePrestador(QStringLiteral("CE_"), g.Contratado);
        c.CorrigePrestador(QStringLiteral("PE_"), g.Executante);
    }
}

void TCorrigeImpressaoService::CorrigeGuia(TGuiaOdontoList &Guias)
{
    TCorrigeImpressaoGuia c;
    for (int i = 0; i < Guias.Count(); ++i) {
        TGuiaOdonto &g = *Guias[i];
        if (c.LocalizaGuia(g.NumeroGuiaPrestador.trimmed())) {
            c.CorrigeBeneficiario(g.BeneficiarioOdonto);
            c.CorrigePrestador(QStringLiteral("CE_"), g.Executante);
            c.CorrigePrestador(QStringLiteral("PE_"), g.ProfissionalExecutante);
        }
        // A lookup that misses leaves the next one to run.
        if (c.LocalizaGuia(g.SituacaoInicial.NumeroGuiaAnexo)) c.CorrigeBeneficiario(g.SituacaoInicial.Beneficiario);
    }
}

void TCorrigeImpressaoService::CorrigeGuia(TGuiaResumoInternacaoList &Guias)
{
    TCorrigeImpressaoGuia c;
    for (int i = 0; i < Guias.Count(); ++i) {
        TGuiaResumoInternacao &g = *Guias[i];
        if (!c.LocalizaGuia(g.NumeroGuiaPrestador.trimmed())) continue;
        c.CorrigeBeneficiario(g.Beneficiario);
        c.CorrigePrestador(QStringLiteral("CE_"), g.Executante);
    }
}

void TCorrigeImpressaoService::CorrigeGuia(TGuiaHonorarioIndividualList &Guias)
{
    TCorrigeImpressaoGuia c;
    for (int i = 0; i < Guias.Count(); ++i) {
        TGuiaHonorarioIndividual &g = *Guias[i];
        if (!c.LocalizaGuia(g.NumeroGuiaPrestador.trimmed())) continue;
        c.CorrigeBeneficiario(g.Beneficiario);
        c.CorrigePrestador(QStringLiteral("CE_"), g.ContratadoExecutante);
    }
}

void TCorrigeImpressaoService::CorrigeGuia(TSituacaoInicial &Anexo)
{
    TCorrigeImpressaoGuia c;
    if (c.LocalizaGuia(Anexo.NumeroGuiaAnexo)) c.CorrigeBeneficiario(Anexo.Beneficiario);
}
