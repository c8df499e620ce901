/*
 * Reads one stored appeal into the appeal model. The dataset class holds six queries chained as
 * master and detail: appeal, then guides, then items, with a defence query hanging from each of
 * the three levels. A mapper owns that dataset and a reader; setContext gives the reader its
 * target, then Load opens the queries for one id and passes them all to Read. The shared base
 * reader fills the header and walks guides and items, calling back into the medical or dental
 * reader for what differs. Moving a master row decides which detail rows are seen, so the readers
 * depend on the loops' order.
 */
#include "exchange/DatasetRecursoGlosa.h"

#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "exchange/uDatasetReaderUtil.h"
#include "exchange/uDatasetsRavendilo.h"
#include "exchange/uPrestadorServicoDatasetReader.h"
#include "platform/Errors.h"

using namespace LeituraDS;

namespace {

// Builds a query on the configured connection without opening it; parameters and master links are
// set later, and Load does the opening.
std::unique_ptr<Dataset> consulta(const QString &sql)
{
    auto d = std::make_unique<Dataset>(GetConfig().Conexao());
    d->SetCommandText(sql);
    return d;
}

// A number kept as text (lot, protocol), read as a 64-bit whole number.
qint64 numeroDeTexto(const Dataset &ds, const QString &campo, const QString &rotulo)
{
    const QString t = Aparado(ds, campo);
    // An empty field counts as "no number" and gives 0, not an error.
    if (t.isEmpty()) return 0;
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    bool digitos = true;
    // toLongLong alone would accept a sign, so "-12" converts but is refused by the digit test.
    // Twenty nines pass the digit test but overflow 64 bits, so ok turns false and they are
    // refused too. "0012" passes both and gives 12.
    for (const QChar c : t) digitos = digitos && c >= u'0' && c <= u'9';
    if (!ok || !digitos) throw EVelmorante(QStringLiteral("O %1 \"%2\" do recurso de glosa não é um número inteiro").arg(rotulo, t));
    return n;
}

} // namespace

TCustomRecursoGlosaDataset::TCustomRecursoGlosaDataset() = default;
TCustomRecursoGlosaDataset::~TCustomRecursoGlosaDataset()
{
    // Details before their masters.
    FDefesaItensGuia.reset();
    FItensGuia.reset();
    FDefesaGuia.reset();
    FGuias.reset();
    FDefesaProtocolo.reset();
    FRecursoGlosa.reset();
}

TDatasetRecursoGlosaRAVENDILO::TDatasetRecursoGlosaRAVENDILO()
{
    // ID_RECURSO_GLOSA is selected again beside its alias ID_RECURSO: the reader wants the alias,
    // while the detail queries have a parameter with the full name. The inner joins mean an appeal
    // whose insurer or contracted provider row is gone comes back empty, which LerCabecalho
    // refuses.
    FRecursoGlosa = consulta(
        QStringLiteral("SELECT RG.ID_RECURSO_GLOSA AS ID_RECURSO, OP.REGISTRO_ANS AS REGISTROANS, OP.RAZAO_SOCIAL AS NOMEOPERADORA, "
                       "RG.NRO_RECURSO_PRESTADOR AS NUMERO_PRESTADOR, RG.NRO_RECURSO_OPERADORA AS NUMERO_OPERADORA, "
                       "RG.OBJETO_RECURSO AS OBJETO, RG.ODONTO AS ODONTOLOGICO, ") +
        SQLContratadoExecutanteRecursoGlosa() +
        QStringLiteral(", RG.NUMERO_LOTE, RG.NUMERO_PROTOCOLO, RG.VALOR_TOTAL, RG.DATA_RECURSO, RG.ID_RECURSO_GLOSA "
                       "FROM RECURSO_GLOSA RG INNER JOIN OPERADORA OP ON (OP.ID_OPERADORA = RG.ID_OPERADORA) "
                       "INNER JOIN CONTRATADO CE ON (CE.ID_CONTRATADO = RG.ID_CONTRATADO) "
                       "WHERE RG.ID_RECURSO_GLOSA = :ID_RECURSO_GLOSA"));
    // One defence table serves three levels, told apart by which ids are null. With both the guide
    // and the item null the defence belongs to the whole protocol; without these two tests guide
    // and item defences would be read as protocol ones.
    FDefesaProtocolo = consulta(QStringLiteral(
        "SELECT RD.* FROM RECURSO_DEFESA RD WHERE RD.ID_RECURSO_GLOSA = :ID_RECURSO_GLOSA "
        "AND RD.ID_RECURSO_GUIA IS NULL AND RD.ID_RECURSO_GUIA_ITEM IS NULL ORDER BY RD.ID_RECURSO_DEFESA"));
    // RG stands for RECURSO_GUIA here, not for RECURSO_GLOSA as in the appeal query. Both ids are
    // selected because the guide defences and the items take both as parameters.
    FGuias = consulta(QStringLiteral(
        "SELECT RG.NRO_GUIA_PRESTADOR AS NUMEROGUIAPRESTADOR, RG.NRO_GUIA_OPERADORA AS NUMEROGUIAOPERADORA, RG.SENHA, "
        "RG.NOME_BENEFICIARIO AS NOMEBENEFICIARIO, RG.ID_RECURSO_GUIA, RG.ID_RECURSO_GLOSA FROM RECURSO_GUIA RG "
        "WHERE RG.ID_RECURSO_GLOSA = :ID_RECURSO_GLOSA ORDER BY RG.ID_RECURSO_GUIA"));
    // The null item test keeps item defences out of the guide's own reasons; those rows carry the
    // guide id as well.
    FDefesaGuia = consulta(QStringLiteral(
        "SELECT RD.* FROM RECURSO_DEFESA RD WHERE RD.ID_RECURSO_GLOSA = :ID_RECURSO_GLOSA AND RD.ID_RECURSO_GUIA = :ID_RECURSO_GUIA "
        "AND RD.ID_RECURSO_GUIA_ITEM IS NULL ORDER BY RD.ID_RECURSO_DEFESA"));
    // An item whose procedure left the table still loads (without its description).
    FItensGuia = consulta(QStringLiteral(
        "SELECT RI.DATA_INI AS DATAINICIO, RI.DATA_FIM AS DATAFIM, RI.PROCEDIMENTO_TABELA AS TIPOTABELA, "
        "RI.PROCEDIMENTO_CODIGO AS CODIGO, SUBSTRING(P.DESCRICAO FROM 1 FOR 60) AS DESCRICAO, RI.QUANTIDADE, RI.DENTE, RI.REGIAO, "
        "RI.FACE AS FACES, RI.GRAU_PARTICIPACAO AS GRAUPARTICIPACAO, RI.VALOR_RECUSADO AS VALOR_RECURSADO, "
        "RI.ID_RECURSO_GUIA_ITEM, RI.ID_RECURSO_GUIA, RG.ID_RECURSO_GLOSA "
        "FROM RECURSO_GUIA_ITEM RI "
        "INNER JOIN RECURSO_GUIA RG ON (RG.ID_RECURSO_GUIA = RI.ID_RECURSO_GUIA) "
        "LEFT OUTER JOIN PROCEDIMENTO P ON (P.TABELA = RI.PROCEDIMENTO_TABELA AND P.CODIGO = RI.PROCEDIMENTO_CODIGO) "
        "WHERE RG.ID_RECURSO_GLOSA = :ID_RECURSO_GLOSA AND RI.ID_RECURSO_GUIA = :ID_RECURSO_GUIA "
        "ORDER BY RI.ID_RECURSO_GUIA_ITEM"));
    // The insurer's side is filled with constants: no justification, 0.00 granted and 'N'. They
    // give the reader the columns it asks for by name. The join brings the item's refused amount
    // onto each defence row, where LerItemComum reads it as VALOR_RECURSADO.
    FDefesaItensGuia = consulta(QStringLiteral(
        "SELECT RD.*, RD.JUSTIFICATIVA AS JUSTIFICATIVA_PRESTADOR, RI.VALOR_RECUSADO AS VALOR_RECURSADO, "
        "CAST(NULL AS VARCHAR(500)) AS JUSTIFICATIVA_OPERADORA, CAST(0 AS NUMERIC(15,2)) AS VALOR_ACATADO, 'N' AS RECURSO_ACATADO "
        "FROM RECURSO_DEFESA RD LEFT OUTER JOIN RECURSO_GUIA_ITEM RI ON (RI.ID_RECURSO_GUIA_ITEM = RD.ID_RECURSO_GUIA_ITEM) "
        "WHERE RD.ID_RECURSO_GLOSA = :ID_RECURSO_GLOSA AND RD.ID_RECURSO_GUIA = :ID_RECURSO_GUIA "
        "AND RD.ID_RECURSO_GUIA_ITEM = :ID_RECURSO_GUIA_ITEM ORDER BY RD.ID_RECURSO_DEFESA"));
    // No code here sets the detail parameters by hand. Their names match columns selected by the
    // master, so renaming or dropping an id column in a master query breaks the link to its
    // details.
    FDefesaProtocolo->SetMasterSource(FRecursoGlosa.get());
    FGuias->SetMasterSource(FRecursoGlosa.get());
    FDefesaGuia->SetMasterSource(FGuias.get());
    FItensGuia->SetMasterSource(FGuias.get());
    FDefesaItensGuia->SetMasterSource(FItensGuia.get());
}

void TDatasetRecursoGlosaRAVENDILO::Load(int ID_Recurso)
{
    // The master is closed before its parameter changes, so that the reopening runs the query for
    // the new id.
    FRecursoGlosa->Close();
    FRecursoGlosa->ParamByName(QStringLiteral("ID_RECURSO_GLOSA")).Value = ID_Recurso;
    FRecursoGlosa->Open();
    // The list runs from masters to details, so each query opens after the one it follows. A
    // detail still open from an earlier Load is not opened again.
    for (Dataset *d : {FDefesaProtocolo.get(), FGuias.get(), FDefesaGuia.get(), FItensGuia.get(), FDefesaItensGuia.get()})
        if (!d->Active()) d->Open();
}

std::unique_ptr<TDatasetRecursoGlosaRAVENDILO> TDatasetRecursoGlosaFactory::NewDataset(const QString &Sistema)
{
    if (Sistema == QLatin1String("RAVENDILO")) return std::make_unique<TDatasetRecursoGlosaRAVENDILO>();
    // The null result is not reported here; the mapper's constructor turns it into an error.
    return nullptr;
}

void TRecursoGlosaDatasetReader::LerCabecalho(Dataset &ds, Dataset &dsDefesaProtocolo)
{
    // Both refusals come before the first write to the model. LerGuias uses the target without
    // this test, so LerCabecalho has to run first in each Read.
    if (!FRecursoGlosa) throw EVelmorante(QStringLiteral("Leitor de dados sem destino"));
    if (ds.IsEmpty()) throw EVelmorante(QStringLiteral("O arquivo de recurso de glosa está vazio"));
    TRecursoGlosa &r = *FRecursoGlosa;
    r.Protocolo = Inteiro(ds, QStringLiteral("ID_RECURSO"));
    // The register becomes a number: "012345" is kept as 12345, and text that is not a number
    // gives 0.
    r.Operadora.RegistroANS = Aparado(ds, QStringLiteral("REGISTROANS")).toInt();
    r.Operadora.Nome = Texto(ds, QStringLiteral("NOMEOPERADORA"));
    r.NumeroPrestador = Texto(ds, QStringLiteral("NUMERO_PRESTADOR"));
    r.NumeroOperadora = Texto(ds, QStringLiteral("NUMERO_OPERADORA"));
    r.Objeto = Aparado(ds, QStringLiteral("OBJETO")).toInt();
    // The reader writes straight into the model's Contratado through the pointer; the CE_ prefix
    // selects the provider's columns in the appeal row.
    TPrestadorServicoDatasetReader320 prestador(&r.Contratado);
    prestador.Read(ds, QStringLiteral("CE_"));
    r.NumeroLote = numeroDeTexto(ds, QStringLiteral("NUMERO_LOTE"), QStringLiteral("número do lote"));
    r.NumeroProtocolo = numeroDeTexto(ds, QStringLiteral("NUMERO_PROTOCOLO"), QStringLiteral("número do protocolo"));
    // Every stored defence is counted: what the message cannot carry is refused, not dropped.
    r.DefesasProtocolo = dsDefesaProtocolo.RecordCount();
    if (!dsDefesaProtocolo.IsEmpty()) {
        // The model has room for one protocol defence, so the first by ID_RECURSO_DEFESA is taken.
        // With three stored, DefesasProtocolo is 3 while GlosaProtocolo holds the first one.
        IrAoPrimeiro(dsDefesaProtocolo);
        r.GlosaProtocolo.Codigo = Aparado(dsDefesaProtocolo, QStringLiteral("TIPO_GLOSA"));
        r.GlosaProtocolo.Justificativa = Texto(dsDefesaProtocolo, QStringLiteral("JUSTIFICATIVA"));
    }
    r.ValorTotalRecursado = Dinheiro(ds, QStringLiteral("VALOR_TOTAL"));
    r.DataEnvio = Data(ds, QStringLiteral("DATA_RECURSO"));
    // Anything but "S", an empty field included, means the appeal is not dental.
    r.Odontologico = Aparado(ds, QStringLiteral("ODONTOLOGICO")) == u"S";
}

void TRecursoGlosaDatasetReader::LerGuias(Dataset &dsGuias, Dataset &dsDefesaGuia, Dataset &dsItensGuia, Dataset &dsDefesaItemGuia)
{
    TGuiaRecursoGlosaList &guias = FRecursoGlosa->Guias;
    // Clearing first makes a second reading replace the guides instead of adding to them.
    guias.Clear();
    for (dsGuias.First(); !dsGuias.Eof(); dsGuias.Next()) {
        TGuiaRecursoGlosa &g = *guias.Add();
        g.NumeroGuiaPrestador = Texto(dsGuias, QStringLiteral("NUMEROGUIAPRESTADOR"));
        g.NumeroGuiaOperadora = Texto(dsGuias, QStringLiteral("NUMEROGUIAOPERADORA"));
        g.Senha = Texto(dsGuias, QStringLiteral("SENHA"));
        g.Beneficiario.Nome = Aparado(dsGuias, QStringLiteral("NOMEBENEFICIARIO"));
        // Read while dsGuias still stands on this guide, as the defences follow the current guide
        // row.
        LerMotivosGuia(g, dsDefesaGuia);
        // The items of each guide are numbered 1..n in the order they were stored.
        int sequencia = 0;
        // First is needed for each guide, because the item set changes when the guide row moves. A
        // guide with items 70, 75 and 81 gets the numbers 1, 2 and 3, and the next guide starts at
        // 1 again.
        for (dsItensGuia.First(); !dsItensGuia.Eof(); dsItensGuia.Next()) {
            TItemGuiaRecursoGlosa &i = *g.ItensGuiaRecurso.Add();
            i.Sequencia = ++sequencia;
            // The claimed amount, the refusal code and the justification are all read from the
            // defence row, so an item without one could not be filled.
            if (dsDefesaItemGuia.IsEmpty())
                throw EVelmorante(QStringLiteral("O arquivo de recurso dos itens de guia está vazio (item %1 da guia %2)")
                                      .arg(sequencia)
                                      .arg(g.NumeroGuiaPrestador.trimmed()));
            LerItem(i, dsItensGuia, dsDefesaItemGuia);
        }
    }
}

// Fills what both kinds of appeal share. ds is the item row and dd its defences: dates, procedure
// and code come from ds, amounts and reasons from dd.
void TRecursoGlosaDatasetReader::LerItemComum(TItemGuiaRecursoGlosa &i, Dataset &ds, Dataset &dd)
{
    // Counts all defences although only the first one's values are read below, so the model shows
    // when an item has more than one.
    i.Defesas = dd.RecordCount();
    IrAoPrimeiro(dd);
    i.DataInicio = Data(ds, QStringLiteral("DATAINICIO"));
    i.Procedimento.Tabela = Aparado(ds, QStringLiteral("TIPOTABELA")).toInt();
    i.Procedimento.Codigo = Aparado(ds, QStringLiteral("CODIGO"));
    // The query already cuts at 60 characters; the cut here keeps the limit for a dataset filled
    // in another way.
    i.Procedimento.Descricao = Texto(ds, QStringLiteral("DESCRICAO")).left(60);
    i.ValorRecursado = Dinheiro(dd, QStringLiteral("VALOR_RECURSADO"));
    i.Glosa.Codigo = Aparado(dd, QStringLiteral("TIPO_GLOSA"));
    i.Glosa.Justificativa = Texto(dd, QStringLiteral("JUSTIFICATIVA_PRESTADOR"));
    i.ValorAcatado = Dinheiro(dd, QStringLiteral("VALOR_ACATADO"));
    i.JustificativaOperadora = Texto(dd, QStringLiteral("JUSTIFICATIVA_OPERADORA"));
}

void TRecursoGlosaDatasetReader320::Read(Dataset &dsRecursoGlosa, Dataset &dsDefesaProtocolo, Dataset &dsGuias, Dataset &dsDefesaGuia,
                                         Dataset &dsItensGuia, Dataset &dsDefesaItemGuia)
{
    LerCabecalho(dsRecursoGlosa, dsDefesaProtocolo);
    LerGuias(dsGuias, dsDefesaGuia, dsItensGuia, dsDefesaItemGuia);
}

namespace {

// Every defence stored for the whole guide, in the order they were stored.
void lerMotivos(TGuiaRecursoGlosa &g, Dataset &dd)
{
    // The list is emptied so that it holds only this guide's reasons; a guide without defences
    // ends with an empty list, which is no error here.
    g.Glosas.Clear();
    for (dd.First(); !dd.Eof(); dd.Next()) {
        TMotivoGlosa &m = *g.Glosas.Add();
        m.Codigo = LeituraDS::Aparado(dd, QStringLiteral("TIPO_GLOSA"));
        m.Justificativa = LeituraDS::Texto(dd, QStringLiteral("JUSTIFICATIVA"));
    }
    g.RecursoAcatado = false;
}

} // namespace

void TRecursoGlosaDatasetReader320::LerMotivosGuia(TGuiaRecursoGlosa &g, Dataset &dd) { lerMotivos(g, dd); }

// Adds the end date and the degree of participation to the shared part. Quantity, tooth, region
// and face are read by the dental reader alone.
void TRecursoGlosaDatasetReader320::LerItem(TItemGuiaRecursoGlosa &i, Dataset &ds, Dataset &dd)
{
    LerItemComum(i, ds, dd);
    i.DataFim = Data(ds, QStringLiteral("DATAFIM"));
    i.GrauParticipacao = Aparado(ds, QStringLiteral("GRAUPARTICIPACAO"));
    i.RecursoAcatado = false;
}

void TRespostaRecursoGlosaOdontoDatasetReader320::Read(Dataset &dsRecursoGlosa, Dataset &dsDefesaProtocolo, Dataset &dsGuias,
                                                       Dataset &dsDefesaGuia, Dataset &dsItensGuia, Dataset &dsDefesaItemGuia)
{
    LerCabecalho(dsRecursoGlosa, dsDefesaProtocolo);
    // The tables hold no insurer answer: a typed appeal is not granted.
    FRecursoGlosa->RecursoAcatado = false;
    LerGuias(dsGuias, dsDefesaGuia, dsItensGuia, dsDefesaItemGuia);
}

void TRespostaRecursoGlosaOdontoDatasetReader320::LerMotivosGuia(TGuiaRecursoGlosa &g, Dataset &dd)
{
    // All of them: the message carries one, and more are refused by name.
    lerMotivos(g, dd);
}

void TRespostaRecursoGlosaOdontoDatasetReader320::LerItem(TItemGuiaRecursoGlosa &i, Dataset &ds, Dataset &dd)
{
    LerItemComum(i, ds, dd);
    i.Quantidade = Inteiro(ds, QStringLiteral("QUANTIDADE"));
    i.CodDente = Aparado(ds, QStringLiteral("DENTE"));
    i.CodRegiao = Aparado(ds, QStringLiteral("REGIAO"));
    i.Face = Aparado(ds, QStringLiteral("FACES"));
    // Derived from the amount, not from the RECURSO_ACATADO column: 12.50 granted gives true, 0.00
    // gives false. The item defence query supplies a constant 0, so its rows give false.
    i.RecursoAcatado = !i.ValorAcatado.isZero();
}

TCustomRecursoGlosaMapper::TCustomRecursoGlosaMapper(std::unique_ptr<TDatasetRecursoGlosaRAVENDILO> aDataset,
                                                     std::unique_ptr<TRecursoGlosaDatasetReader> aReader)
    : FDataset(std::move(aDataset)), FReader(std::move(aReader))
{
    // Tests the member, since the parameter was moved from above. A null dataset is what the
    // factory returns for an unknown system name.
    if (!FDataset) throw EVelmorante(QStringLiteral("Sistema sem leitura de recurso de glosa"));
}

// setContext has to be called before this; without a target the reader raises an error once the
// queries are open.
void TCustomRecursoGlosaMapper::Load(int ID_Recurso)
{
    FDataset->Load(ID_Recurso);
    FReader->Read(FDataset->RecursoGlosa(), FDataset->DefesaProtocolo(), FDataset->Guias(), FDataset->DefesaGuia(),
                  FDataset->ItensGuia(), FDataset->DefesaItensGuia());
}
