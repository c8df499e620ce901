/*
 * Fills blank beneficiary and provider fields of TISS guides, requests, annexes and messages with
 * what the database holds. For guides, a TCorrigeImpressaoService method creates one
 * TCorrigeImpressaoGuia, hands it the guide numbers in one go, then moves to each guide with
 * LocalizaGuia and corrects its parts from the row found. That row is shared state: the correction
 * calls read whichever row the latest LocalizaGuia left, so each lookup must come directly before
 * its own corrections. Messages carry no guide number, so they go through TCorrigePrestador or
 * TCorrigeBeneficiario, which search by tax number, operator code or card and supply just the
 * name.
 */
#include "reports/uCorrecaoImpressaoTISS.h"

#include "core/uSQLTemp.h"
#include "exchange/uDatasetsRavendilo.h"
#include "reports/LGPDUtils.h"
#include "tiss/model/uAutorizacao.h"
#include "tiss/model/uGuiaConsultaList.h"
#include "tiss/model/uGuiaHonorarioIndividualList.h"
#include "tiss/model/uGuiaOdontoList.h"
#include "tiss/model/uGuiaResumoInternacaoList.h"
#include "tiss/model/uGuiaSPSADTList.h"
#include "tiss/model/uProtocoloRecebimento.h"
#include "tiss/model/uComunicacaoInternacao.h"
#include "tiss/model/uSolicitacao.h"
#include "tiss/model/uSolicitacaoStatusAutorizacao.h"
#include "tiss/model/uStatusProtocolo.h"

namespace {

// Text made of white space counts as blank, so a field padded with spaces is still filled from the
// database.
bool Vazio(const QString &s) { return s.trimmed().isEmpty(); }

// The database compares texts without their trailing blanks; the rows read
// are matched to their numbers the same way.
QString Chave(const QString &s)
{
    // Cuts trailing spaces and nothing else: "123  " becomes "123", while " 123" keeps its leading
    // space and stays a different key.
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == u' ') --n;
    return s.left(n);
}

} // namespace

// The flag is fixed for the object's life because it shapes the SQL text, and the rows and column
// positions kept in memory all come from that one shape.
TCorrigeImpressaoGuia::TCorrigeImpressaoGuia(bool SoBeneficiario)
    : FSoBeneficiario(SoBeneficiario), FQuery(std::make_unique<TSQLTempVAR>())
{
}

// Defined here, where TSQLTempVAR is a complete type, as unique_ptr needs in order to delete it.
TCorrigeImpressaoGuia::~TCorrigeImpressaoGuia() = default;

QString TCorrigeImpressaoGuia::MontaSQL(int Numeros) const { return SQLCorrecaoImpressao(Numeros, FSoBeneficiario); }

// Reads the rows of the given numbers into FGuias, keyed by number, so that later LocalizaGuia
// calls are answered from memory. Calling it again is cheap: numbers already asked for are
// skipped, including those the database did not have.
void TCorrigeImpressaoGuia::CarregaGuias(const QStringList &Guias)
{
    QStringList faltam;
    for (const QString &g : Guias) {
        // A guide without a number is no guide of the database.
        if (Vazio(g) || FLidos.contains(Chave(g))) continue;
        // Marked while the list is being built, so a number given twice in the same call is
        // queried once.
        FLidos.insert(Chave(g));
        faltam << g;
    }
    if (faltam.isEmpty()) return;
    // Splits the missing numbers into groups of a few fixed sizes. With kGuiasPorConsulta + 1
    // numbers, the first pass takes a full group and the second, with resto at 1, uses the query
    // for a single number. The step is the group size just used, which may run past the end and so
    // finish the loop.
    for (qsizetype inicio = 0, numeros = 0; inicio < faltam.size(); inicio += numeros) {
        const qsizetype resto = faltam.size() - inicio;
        numeros = resto == 1                  ? 1
                  : resto <= kPoucasGuias     ? kPoucasGuias
                  : resto < kGuiasPorConsulta ? kAlgumasGuias
                                              : kGuiasPorConsulta;
        QVariantList valores;
        // The count of values must equal the count given to MontaSQL. Two numbers A and B in a
        // group of kPoucasGuias are bound as A, B, then A until the group is full.
        for (qsizetype i = inicio; i < inicio + numeros; ++i)
            // A short group repeats a number: the text stays the same.
            valores << (i < faltam.size() ? faltam[i] : faltam[inicio]);
        FQuery->SQL() = QStringList{MontaSQL(int(numeros))};
        FQuery->Execute(valores);
        Dataset &ds = FQuery->DataSet();
        // Column positions are taken from the first result and reused for later ones, so the SQL
        // must return the same columns in the same order whatever the count of numbers. Names are
        // stored in upper case, and lookups convert theirs to match.
        if (FColunas.isEmpty())
            for (int c = 0; c < ds.FieldCount(); ++c) FColunas.insert(ds.Fields(c).FieldName().toUpper(), c);
        const int numero = FColunas.value(QStringLiteral("NUMEROGUIAPRESTADOR"), -1);
        // Without this column no row could be tied to its guide, so the load stops here instead of
        // treating every guide as missing.
        if (numero < 0) throw EVelmorante(QStringLiteral("Consulta da correção sem o número da guia"));
        const int colunas = ds.FieldCount();
        // Rows are matched by the number they carry, not by their position in the request. A
        // number with no row just stays out of FGuias, and LocalizaGuia then returns false for it.
        for (int r = 0; r < ds.RecordCount(); ++r) {
            const QString n = Chave(ds.RowValue(r, numero).toString());
            if (FGuias.contains(n)) continue;   // rows come by key: the first one stays
            std::vector<QVariant> linha(colunas);
            for (int c = 0; c < colunas; ++c) linha[c] = ds.RowValue(r, c);
            FGuias.insert(n, std::move(linha));
        }
    }
    // The rows have been copied into FGuias by now, so nothing reads the dataset after it closes.
    FQuery->DataSet().Close();
}

// Makes the guide's row the current one and says whether there is one. A number not loaded
// beforehand is queried here on its own, so preloading saves queries but is not required.
bool TCorrigeImpressaoGuia::LocalizaGuia(const QString &Guia)
{
    // Cleared first, so a blank or unknown number cannot leave the previous guide's row in place
    // for the corrections that follow.
    FLinha = nullptr;
    if (Vazio(Guia)) return false;
    CarregaGuias(QStringList{Guia});
    const auto it = FGuias.constFind(Chave(Guia));
    // FLinha points into FGuias, so it is taken after the load, which may insert entries. A later
    // CarregaGuias calls for a new LocalizaGuia before any correction.
    if (it != FGuias.constEnd()) FLinha = &*it;
    return FLinha != nullptr;
}

bool TCorrigeImpressaoGuia::TemColuna(const QString &Nome) const { return FColunas.contains(Nome.toUpper()); }

// Gives an invalid QVariant both when no row is current and when the query has no such column;
// callers treat that like a database null.
QVariant TCorrigeImpressaoGuia::Coluna(const QString &Nome) const
{
    const int c = FColunas.value(Nome.toUpper(), -1);
    return FLinha && c >= 0 ? (*FLinha)[c] : QVariant();
}

// Copies a column only where the beneficiary's own field is blank, so data already in the guide
// wins over the database. With no current row it changes nothing.
void TCorrigeImpressaoGuia::CorrigeBeneficiario(TBeneficiario &b)
{
    if (!FLinha) return;
    auto texto = [this](const char *nome) {
        const QVariant v = Coluna(QString::fromLatin1(nome));
        return v.isValid() && !v.isNull() ? v.toString() : QString();
    };
    if (Vazio(b.NumeroCarteira)) b.NumeroCarteira = texto("NumeroCarteira");
    if (Vazio(b.AtendimentoRN)) b.AtendimentoRN = texto("AtendimentoRN");
    if (Vazio(b.Nome)) b.Nome = texto("NomeBeneficiario").trimmed();
    if (Vazio(b.NomeSocial)) b.NomeSocial = texto("NomeSocialBeneficiario").trimmed();
    if (Vazio(b.NumeroCNS)) b.NumeroCNS = texto("NumeroCNS");
    // This column is tested for first, so a query that does not return it leaves the field as it
    // was. The text is stored as UTF-8 bytes.
    if (b.Identificador.trimmed().isEmpty() && TemColuna(QStringLiteral("IdentificadorBeneficiario")))
        b.Identificador = texto("IdentificadorBeneficiario").toUtf8();
    if (!b.ValidadeCarteira.isValid()) {
        const QVariant v = Coluna(QStringLiteral("ValidadeCarteira"));
        if (v.isValid() && !v.isNull()) b.ValidadeCarteira = v.toDate();
    }
    // Comes after the name has been filled, so a name taken from the database is scrambled as
    // well. It also applies to a name the guide already had, so a second call on the same
    // beneficiary would pass it through again.
    if (FEmbaralhaNome) b.Nome = EmbaralhaNome(b.Nome);
}

// The prefix picks which provider of the row is meant: "CE_" reads the column CE_NOME, "CS_" reads
// CS_NOME. Just the name is filled, and just when blank; a null or absent column leaves it empty.
void TCorrigeImpressaoGuia::CorrigePrestador(const QString &Prefixo, TPrestadorServico &p)
{
    if (!FLinha) return;
    if (Vazio(p.Nome)) {
        const QVariant v = Coluna(Prefixo + QStringLiteral("NOME"));
        p.Nome = v.isValid() && !v.isNull() ? v.toString().trimmed() : QString();
    }
}

// Looks in Firebird's system table of relations. The search joins both tables, so finding one of
// them gives a count of 1 and the answer is false.
bool TCorrigePrestador::TabelasExistem()
{
    TSQLTempVAR q;
    q.SQL() << QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME IN (?, ?)");
    q.Execute(QVariantList{QStringLiteral("GENACLI"), QStringLiteral("GENAPSOP")});
    return q.DataSet().Fields(0).AsInteger() == 2;
}

bool TCorrigePrestador::LocalizaPrestador(const TPrestadorServico &Prestador)
{
    // The result of the previous search is dropped before any early return, so CorrigePrestador
    // cannot apply an old name.
    FTemLinha = false;
    FNome.clear();
    if (!TabelasExistem()) return false;
    bool ok = false;
    // Joining the two texts works because a provider normally has one or the other. A company
    // number of 14 digits and a personal one of 11 together make 25 digits, which overflow 64
    // bits; the conversion then fails and gives 0, as it does for blank or punctuated text.
    qint64 cgcOuCpf = (Prestador.CNPJ.trimmed() + Prestador.CPF.trimmed()).toLongLong(&ok);
    if (!ok) cgcOuCpf = 0;
    TSQLTempVAR q;
    // With the tax number at 0 the first SELECT finds nothing, because of the CGCOUCPF <> 0
    // condition, and the search rests on the operator's code alone.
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

// Does nothing unless the last LocalizaPrestador found a row, so it can be called without testing
// that result.
void TCorrigePrestador::CorrigePrestador(TPrestadorServico &Prestador)
{
    if (FTemLinha && Vazio(Prestador.Nome)) Prestador.Nome = FNome.trimmed();
}

namespace {

// Works for a list with Count() and an index giving pointers to guides. The numbers are trimmed
// exactly as the callers trim them for LocalizaGuia; otherwise " 12" would be loaded under one
// key, looked up as "12" and queried a second time.
template <typename TList>
QStringList NumerosDo(TList &Guias)
{
    QStringList numeros;
    for (int i = 0; i < Guias.Count(); ++i) numeros << Guias[i]->NumeroGuiaPrestador.trimmed();
    return numeros;
}

} // namespace

// The pattern of the list overloads: one load for the whole list, then a lookup per guide from
// memory. A guide without a row is skipped and left unchanged.
void TCorrigeImpressaoService::CorrigeGuia(TGuiaSPSADTList &Guias)
{
    TCorrigeImpressaoGuia c;
    c.CarregaGuias(NumerosDo(Guias));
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
    c.CarregaGuias(NumerosDo(Guias));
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
    QStringList numeros = NumerosDo(Guias);
    // Each guide brings a second number, that of its initial situation annex. It is loaded
    // untrimmed because the lookup below uses it untrimmed too.
    for (int i = 0; i < Guias.Count(); ++i) numeros << Guias[i]->SituacaoInicial.NumeroGuiaAnexo;
    c.CarregaGuias(numeros);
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
    c.CarregaGuias(NumerosDo(Guias));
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
    c.CarregaGuias(NumerosDo(Guias));
    for (int i = 0; i < Guias.Count(); ++i) {
        TGuiaHonorarioIndividual &g = *Guias[i];
        if (!c.LocalizaGuia(g.NumeroGuiaPrestador.trimmed())) continue;
        c.CorrigeBeneficiario(g.Beneficiario);
        c.CorrigePrestador(QStringLiteral("CE_"), g.ContratadoExecutante);
    }
}

void TCorrigeImpressaoService::CorrigeGuia(TSituacaoInicial &Anexo)
{
    // Passing true asks for the beneficiary-only SQL, enough here because no provider is
    // corrected.
    TCorrigeImpressaoGuia c(true);
    if (c.LocalizaGuia(Anexo.NumeroGuiaAnexo)) c.CorrigeBeneficiario(Anexo.Beneficiario);
}

void TCorrigeImpressaoService::CorrigeGuia(TAutorizacao &Autorizacao)
{
    TCorrigeImpressaoGuia c;
    // Blank numbers, such as those of an annex not filled in, are dropped by CarregaGuias and so
    // need no test here.
    c.CarregaGuias({Autorizacao.NumeroGuiaPrestador, Autorizacao.AnexoRadioterapia.NumeroGuiaReferenciada,
                    Autorizacao.AnexoQuimioterapia.NumeroGuiaReferenciada});
    if (c.LocalizaGuia(Autorizacao.NumeroGuiaPrestador)) {
        c.CorrigeBeneficiario(Autorizacao.Beneficiario);
        c.CorrigePrestador(QStringLiteral("CS_"), Autorizacao.Contratado);
    }
    // The casts to the common base let one loop handle both annexes. Each has its own lookup, so a
    // missing row for one does not stop the other.
    for (TAnexo *anexo : {static_cast<TAnexo *>(&Autorizacao.AnexoRadioterapia), static_cast<TAnexo *>(&Autorizacao.AnexoQuimioterapia)})
        if (c.LocalizaGuia(anexo->NumeroGuiaReferenciada)) c.CorrigeBeneficiario(anexo->Beneficiario);
}

void TCorrigeImpressaoService::CorrigeMensagem(TProtocoloRecebimento &Protocolo)
{
    TCorrigePrestador c;
    if (c.LocalizaPrestador(Protocolo.Prestador)) c.CorrigePrestador(Protocolo.Prestador);
}

// ---------------------------------------------------------------- requests and annexes

namespace {

// Each annex of a request is looked up by the request guide it refers to.
void CorrigeAnexos(TCorrigeImpressaoGuia &c, TAnexosClinicos &a)
{
    // Each lookup moves the current row of the caller's object. Callers therefore correct the
    // request's own fields before calling this, since afterwards the row belongs to an annex or to
    // nothing.
    for (TAnexoBase *anexo : {static_cast<TAnexoBase *>(&a.AnexoOrteseProteseMedicamento),
                              static_cast<TAnexoBase *>(&a.AnexoRadioterapia),
                              static_cast<TAnexoBase *>(&a.AnexoQuimioterapia)})
        if (c.LocalizaGuia(anexo->NumeroGuiaReferenciada)) c.CorrigeBeneficiario(anexo->Beneficiario);
}

// Gathers the request's number and the same three annex numbers that CorrigeAnexos looks up, so
// one load serves both. An annex type added to one must be added to the other, or it will cost its
// own query.
QStringList NumerosDosAnexos(const QString &Guia, const TAnexosClinicos &a)
{
    return {Guia, a.AnexoOrteseProteseMedicamento.NumeroGuiaReferenciada, a.AnexoRadioterapia.NumeroGuiaReferenciada,
            a.AnexoQuimioterapia.NumeroGuiaReferenciada};
}

// The template parameter hides the class TAnexo inside this function, so it accepts annex types
// that share just the two member names used here.
template <typename TAnexo>
void CorrigeAnexo(TAnexo &Anexo)
{
    TCorrigeImpressaoGuia c;
    if (c.LocalizaGuia(Anexo.NumeroGuiaReferenciada)) c.CorrigeBeneficiario(Anexo.Beneficiario);
}

} // namespace

void TCorrigeImpressaoService::CorrigeGuia(TSolicitacaoSPSADT &s)
{
    TCorrigeImpressaoGuia c;
    c.CarregaGuias(NumerosDosAnexos(s.NumeroGuiaPrestador, s));
    if (c.LocalizaGuia(s.NumeroGuiaPrestador)) {
        c.CorrigeBeneficiario(s.Beneficiario);
        c.CorrigePrestador(QStringLiteral("CS_"), s.ContratadoSolicitante);
        c.CorrigePrestador(QStringLiteral("PS_"), s.ProfissionalSolicitante);
    }
    // Outside the test above on purpose: annexes may refer to another guide and are corrected even
    // when the request's own number has no row.
    CorrigeAnexos(c, s);
}

void TCorrigeImpressaoService::CorrigeGuia(TSolicitacaoInternacao &s)
{
    TCorrigeImpressaoGuia c;
    c.CarregaGuias(NumerosDosAnexos(s.NumeroGuiaPrestador, s));
    if (c.LocalizaGuia(s.NumeroGuiaPrestador)) {
        c.CorrigeBeneficiario(s.Beneficiario);
        c.CorrigePrestador(QStringLiteral("CS_"), s.ContratadoSolicitante);
        c.CorrigePrestador(QStringLiteral("PS_"), s.ProfissionalSolicitante);
        // The requested hospital has its own prefix, used by this overload alone.
        c.CorrigePrestador(QStringLiteral("LA_"), s.HospitalSolicitado);
    }
    CorrigeAnexos(c, s);
}

void TCorrigeImpressaoService::CorrigeGuia(TSolicitacaoProrrogacao &s)
{
    TCorrigeImpressaoGuia c;
    c.CarregaGuias(NumerosDosAnexos(s.NumeroGuiaPrestador, s));
    if (c.LocalizaGuia(s.NumeroGuiaPrestador)) {
        c.CorrigeBeneficiario(s.Beneficiario);
        c.CorrigePrestador(QStringLiteral("CS_"), s.ContratadoSolicitante);
        c.CorrigePrestador(QStringLiteral("PS_"), s.ProfissionalSolicitante);
    }
    CorrigeAnexos(c, s);
}

void TCorrigeImpressaoService::CorrigeGuia(TSolicitacaoOdonto &s)
{
    TCorrigeImpressaoGuia c;
    // Both numbers go in one load, though each is looked up separately and may succeed without the
    // other.
    c.CarregaGuias({s.NumeroGuiaPrestador, s.SituacaoInicial.NumeroGuiaAnexo});
    if (c.LocalizaGuia(s.NumeroGuiaPrestador)) {
        c.CorrigeBeneficiario(s.BeneficiarioOdonto);
        c.CorrigePrestador(QStringLiteral("CE_"), s.Executante);
    }
    if (c.LocalizaGuia(s.SituacaoInicial.NumeroGuiaAnexo)) c.CorrigeBeneficiario(s.SituacaoInicial.Beneficiario);
}

void TCorrigeImpressaoService::CorrigeGuia(TAnexoQuimioterapia &Anexo) { CorrigeAnexo(Anexo); }
void TCorrigeImpressaoService::CorrigeGuia(TAnexoRadioterapia &Anexo) { CorrigeAnexo(Anexo); }
void TCorrigeImpressaoService::CorrigeGuia(TAnexoOrteseProteseMedicamento &Anexo) { CorrigeAnexo(Anexo); }

void TCorrigeImpressaoService::CorrigeGuia(TSituacaoInicialList &Anexos)
{
    // One beneficiary-only object serves the whole list, so annexes that share a number also share
    // the row read.
    TCorrigeImpressaoGuia c(true);
    QStringList numeros;
    for (int i = 0; i < Anexos.Count(); ++i) numeros << Anexos[i]->NumeroGuiaAnexo;
    c.CarregaGuias(numeros);
    for (int i = 0; i < Anexos.Count(); ++i)
        if (c.LocalizaGuia(Anexos[i]->NumeroGuiaAnexo)) c.CorrigeBeneficiario(Anexos[i]->Beneficiario);
}

void TCorrigeImpressaoService::CorrigeGuia(TSolicitacaoStatusAutorizacao &s)
{
    TCorrigeImpressaoGuia c;
    if (!c.LocalizaGuia(s.NumeroGuiaPrestador)) return;
    c.CorrigeBeneficiario(s.Beneficiario);
    // The provider asking for the status takes the name stored in the guide's row as the
    // requesting contractor, the same prefix the request overloads use.
    c.CorrigePrestador(QStringLiteral("CS_"), s.Prestador);
}

void TCorrigeImpressaoService::CorrigeMensagem(TStatusProtocolo &m)
{
    TCorrigePrestador c;
    if (c.LocalizaPrestador(m.Prestador)) c.CorrigePrestador(m.Prestador);
}

void TCorrigeImpressaoService::CorrigeMensagem(TComunicacaoInternacao &m)
{
    // The beneficiary is found by card number here, not through a guide.
    TCorrigeBeneficiario c;
    if (c.LocalizaBeneficiario(m.Beneficiario)) c.CorrigeBeneficiario(m.Beneficiario);
}

bool TCorrigeBeneficiario::TabelaExiste()
{
    TSQLTempVAR q;
    q.SQL() << QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?");
    q.Execute(QVariantList{QStringLiteral("GENACLI")});
    return q.DataSet().Fields(0).AsInteger() == 1;
}

// Splits the card number into the client's code and a two-digit sequence, and keeps the name found
// for CorrigeBeneficiario.
bool TCorrigeBeneficiario::LocalizaBeneficiario(const TBeneficiario &Beneficiario)
{
    FTemLinha = false;
    FNome.clear();
    bool ok = false;
    const qint64 carteira = Beneficiario.NumeroCarteira.trimmed().toLongLong(&ok);
    // Going through a number drops leading zeros: "000012301" becomes "12301". A blank card or one
    // with letters becomes "0", which the length test below turns away before any query is made.
    const QString texto = QString::number(ok ? carteira : 0);
    // A card of fewer than three digits names no client.
    if (texto.size() < 3 || !TabelaExiste()) return false;
    TSQLTempVAR q;
    q.SQL() << QStringLiteral("SELECT FIRST 1 NOME FROM GENACLI WHERE CODIGO = ? AND SEQUENCIA = ?");
    // The last two digits are the sequence and the rest is the code: "12301" searches for CODIGO
    // 123 and SEQUENCIA 01.
    q.Execute(QVariantList{texto.left(texto.size() - 2), texto.right(2)});
    q.DataSet().First();
    FTemLinha = !q.DataSet().IsEmpty();
    if (FTemLinha) FNome = q.DataSet().Fields(0).AsString();
    return FTemLinha;
}

// Relies on the last LocalizaBeneficiario; after a search that found nothing, the beneficiary
// stays as it is.
void TCorrigeBeneficiario::CorrigeBeneficiario(TBeneficiario &Beneficiario)
{
    if (FTemLinha && Vazio(Beneficiario.Nome)) Beneficiario.Nome = FNome.trimmed();
}
