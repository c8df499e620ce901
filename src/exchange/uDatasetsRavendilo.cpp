/*
 * Composes the SQL of the guide, item, annex, team, declaration and document queries out of shared
 * fragments. A fragment is a column list, a set of joins or a condition, and it relies on fixed
 * table aliases (G, OP, B, CE and others) that the final FROM must supply. The dataset
 * constructors join the fragments, add their own condition and pass the finished text to their
 * base class. Column aliases are the contract with the code that reads the rows by name, so
 * renaming one here breaks its reader. Keys travel as query parameters, not as text pasted into
 * the SQL.
 */
#include "exchange/uDatasetsRavendilo.h"

#include "tiss/writers/uConversoesTISS.h"

namespace {

// The registration number is padded with zeros to six characters, so 1234 comes out as 001234. The
// aliases contain a dot, which an SQL name allows only inside double quotes. Needs OP in the FROM.
const char *const kDestino =
    "CAST(LPAD(OP.REGISTRO_ANS, 6, 0) AS VARCHAR(6)) AS \"DESTINO.REGISTROANS\", OP.CNPJ AS \"DESTINO.CNPJ\"";

// Person type and CPF/CNPJ of a provider row: a CPF that is empty or "0" makes a company.
QString tipoPessoa(const QString &chave, const QString &cpf)
{
    // The key is tested first: where an outer join found no provider it is null, and the type must
    // then be NULL and not 'J'. With key 7, CPF '' gives 'J' and CPF '12345678901' gives 'F'.
    return QStringLiteral("CASE COALESCE(%1, 0) WHEN 0 THEN NULL ELSE CASE COALESCE(%2, '') WHEN '' THEN 'J' "
                          "WHEN '0' THEN 'J' ELSE 'F' END END")
        .arg(chave, cpf);
}

// Picks the document by the same test as tipoPessoa, so that 'F' goes with the CPF and 'J' with
// the CNPJ; change both together. The '0' put in front lets an empty CNPJ convert to 0, while a
// null one stays null. Every branch ends as NUMERIC(14, 0), so leading zeros are lost: CPF
// '01234567890' becomes 1234567890.
QString cgcOuCpf(const QString &cpf, const QString &cnpj)
{
    return QStringLiteral("CASE COALESCE(%1, '') WHEN '' THEN CAST(CAST('0'||%2 AS NUMERIC(14)) AS NUMERIC(14, 0)) "
                          "WHEN '0' THEN CAST(CAST('0'||%2 AS NUMERIC(14)) AS NUMERIC(14, 0)) "
                          "ELSE CAST(CAST('0'||%1 AS NUMERIC(11)) AS NUMERIC(14, 0)) END")
        .arg(cpf, cnpj);
}

// The two arguments are column expressions that serve only the lookup of the contractor's code at
// the operator; the rest is read from CE, which the caller must join. The lookup is a scalar
// subquery, so it needs at most one row per contractor and operator, and COALESCE turns a missing
// code into ''.
QString contratadoExecutante(const QString &chaveContratado, const QString &chaveOperadora)
{
    return QStringLiteral("CE.ID_CONTRATADO CE_Codigo, "
                          "COALESCE((SELECT CO.CODIGO FROM CONTRATADO_OPERADORA CO WHERE CO.ID_CONTRATADO = %1 "
                          "AND CO.ID_OPERADORA = %2), '') CE_CodigoNaOperadora, "
                          "CE.NOME CE_Nome, CE.SIGLA_CONSELHO CE_SiglaConselho, CE.NUMERO_CONSELHO CE_NumeroConselho, "
                          "CE.UF_CONSELHO CE_UFConselho, ")
               .arg(chaveContratado, chaveOperadora) +
           tipoPessoa(QStringLiteral("CE.ID_CONTRATADO"), QStringLiteral("CE.CPF")) + QStringLiteral(" CE_TIPOPESSOA, ") +
           cgcOuCpf(QStringLiteral("CE.CPF"), QStringLiteral("CE.CNPJ")) +
           QStringLiteral(" CE_CGCOUCPF, CE.NUMERO_CNES CE_CNES, CE.TIPO_LOGRADOURO CE_TipoLogradouro, "
                          "CE.LOGRADOURO CE_Logradouro, CE.NUMERO CE_Numero, CE.COMPLEMENTO CE_Complemento, "
                          "CE.MUNICIPIO CE_Municipio, CE.CODIGO_UF CE_CodigoUF, CE.IBGE_MUNICIPIO CE_CodigoIBGEMunicipio, "
                          "CE.CEP CE_CEP, CE.TELEFONE CE_Telefone, CE.EMAIL CE_Email, CE.CBOS CE_CBOS");
}

// Joins just the aliases that kDestino, SQLBeneficiario and SQLContratadoExecutante use. The
// operator is an inner join, so a guide without one yields no row; a missing beneficiary or
// contractor only leaves its columns null.
const char *const kDeGuia =
    " FROM GUIA G INNER JOIN OPERADORA OP ON (OP.ID_OPERADORA = G.ID_OPERADORA)"
    " LEFT OUTER JOIN BENEFICIARIO B ON (B.ID_BENEFICIARIO = G.ID_BENEFICIARIO)"
    " LEFT OUTER JOIN CONTRATADO CE ON (CE.ID_CONTRATADO = G.ID_CONTRATADO_EXEC)";

// Builds an annex query up to and including WHERE, so the text of ondeAnexo has to follow
// directly. The annex table leads the FROM and juncao ties it to the guide, which supplies
// numbers, dates, beneficiary and contractor; an annex whose guide does not exist is dropped. The
// quimio flag adds NumeroGuiaReferenciada, filled from the same column as NumeroGuiaPrincipal.
QString anexo(const QString &colunas, const QString &tabela, const QString &juncao, bool quimio)
{
    return QStringLiteral("SELECT ") + colunas + QStringLiteral(", ") + QLatin1String(kDestino) +
           QStringLiteral(", G.NRO_GUIA_PRESTADOR NumeroGuiaPrincipal, ") + SQLNumerosGuia() +
           (quimio ? QStringLiteral(", G.NRO_GUIA_PRESTADOR NumeroGuiaReferenciada") : QString()) +
           QStringLiteral(", G.DATA_SOLICITACAO DataSolicitacao, G.DATA_AUTORIZACAO DataAutorizacao, "
                          "G.VALIDADE_SENHA DataValidade, G.DATA_AUTORIZACAO DATAPEDIDO, "
                          "G.SENHA_AUTORIZACAO SenhaAutorizacao, 0 StatusSolicitacao, G.ATENDIMENTORN AtendimentoRN, "
                          "G.ID_GUIA, G.VERSAO_TISS, ") +
           SQLBeneficiario() + QStringLiteral(", ") + SQLContratadoExecutante() + QStringLiteral(" FROM ") + tabela +
           QStringLiteral(" INNER JOIN GUIA G ON (") + juncao +
           QStringLiteral(") INNER JOIN OPERADORA OP ON (OP.ID_OPERADORA = G.ID_OPERADORA)"
                          " LEFT OUTER JOIN BENEFICIARIO B ON (B.ID_BENEFICIARIO = G.ID_BENEFICIARIO)"
                          " LEFT OUTER JOIN CONTRATADO CE ON (CE.ID_CONTRATADO = G.ID_CONTRATADO_EXEC) WHERE ");
}

// The WHERE of an annex query (alias A, guide column G) and its order.
QString ondeAnexo(TChaveAnexo chave, const QString &a, const QString &g)
{
    // The guide column is an argument because the annex tables name it differently: CODIGO for
    // radiotherapy and chemotherapy, ID_GUIA for OPME. Lote with RAD and CODIGO gives "RAD.ID_LOTE
    // = :ID_LOTE ORDER BY RAD.CODIGO, RAD.NUMERO", which keeps the annexes of a guide together.
    switch (chave) {
    case TChaveAnexo::GuiaENumero:
        return QStringLiteral("%1.%2 = :ID_GUIA AND %1.NUMERO = :NUMERO").arg(a, g);
    case TChaveAnexo::Lote:
        return QStringLiteral("%1.ID_LOTE = :ID_LOTE ORDER BY %1.%2, %1.NUMERO").arg(a, g);
    // Guia leaves the switch for the return below, which also ends the function for a value
    // outside the enumeration.
    case TChaveAnexo::Guia:
        break;
    }
    return QStringLiteral("%1.%2 = :ID_GUIA ORDER BY %1.NUMERO").arg(a, g);
}

// The WHERE of an annex's item query: the guide's items, or those of one annex of it.
QString ondeItensAnexo(TChaveAnexo chave, const QString &i, const QString &g)
{
    // Any key other than Guia narrows by :NUMERO, Lote included: the items have no lot condition
    // and are selected through guide and annex number. With Guia the items of several annexes come
    // in one result, and sorting by NUMERO before SEQUENCIA keeps each annex's items together.
    return QStringLiteral("WHERE %1.%2 = :ID_GUIA ").arg(i, g) +
           (chave == TChaveAnexo::Guia ? QString() : QStringLiteral("AND %1.NUMERO = :NUMERO ").arg(i)) +
           QStringLiteral("ORDER BY %1.NUMERO, %1.SEQUENCIA").arg(i);
}

// The procedure table is joined from outside: an item whose code is not in it
// still comes, and its reader stops the message naming it.
const char *const kItensAnexo =
    "SELECT P.TABELA AS TipoTabela, P.CODIGO AS Codigo, SUBSTRING(P.DESCRICAO FROM 1 FOR 60) AS Descricao, ";

// The items of a chemotherapy or radiotherapy annex (Alias over Tabela): no
// manufacturer's columns, the unit of measure the kind has (Unidade).
QString itensAnexoOncologico(const QString &Alias, const QString &Tabela, const QString &Unidade)
{
    // The empty columns carry the names that the OPME item query also returns, so a reader finds
    // them for each kind of annex. Unidade is pasted in as an SQL expression, either a literal ''
    // or a column. These tables hold the guide id in CODIGO, which is therefore returned again as
    // ID_GUIA.
    return QLatin1String(kItensAnexo)
         + QStringLiteral("'' CodigoBarra, '' CodigoFabricante, '' RegistroAnvisa, '' AutorizacaoFuncionamento, "
                          "%1 UnidadeMedida, %2.*, %2.CODIGO ID_GUIA FROM %3 %2 "
                          "LEFT OUTER JOIN PROCEDIMENTO P ON (P.TABELA = %2.CB_TABELA AND P.CODIGO = %2.CB_CODIGO) "
                          "LEFT OUTER JOIN GUIA G ON (G.ID_GUIA = %2.CODIGO) ")
               .arg(Unidade, Alias, Tabela);
}

} // namespace

// Turns the text of a lot id into the integer the lot queries take. " 42 " gives 42; "", "42A" and
// a number too large for int give -1. The query then still runs, and finds nothing as long as no
// lot has the id -1.
int IdLoteDe(const QString &ID_LOTE)
{
    bool ok = false;
    const int lote = ID_LOTE.trimmed().toInt(&ok);
    return ok ? lote : -1;
}

// NumeroGuiaPrincipal is here the number of the originating guide, whereas anexo and the guide's
// own number use NRO_GUIA_PRESTADOR. Like the other column fragments it has no comma at either
// end; the caller adds them.
QString SQLNumerosGuia()
{
    return QStringLiteral("G.NRO_GUIA_PRESTADOR NumeroGuiaPrestador, G.NRO_GUIA_OPERADORA NumeroGuiaOperadora, "
                          "G.NRO_GUIA_ORIGEM NumeroGuiaPrincipal");
}

// The guide's own columns under the names the readers ask for. A column given as NULL or 0 has no
// source in this query but keeps its name in the result, so a lookup by name still finds a field.
// One source may feed several names: DATAINI_ATENDIMENTO is DataRealizacao, DataAtendimento and
// DataIniFaturamento.
QString SQLCamposGuia()
{
    // Two columns depend on the row. TipoAtendimento comes from the dental column for "OD" and
    // "SO" and from the general one otherwise. The validation fields are passed on only from
    // VERSAO_TISS 340 up: a guide at 330, or with a null version, gets 0 and ''.
    return QStringLiteral(
        "G.ID_GUIA, NULL FILIAL, G.TIPO_GUIA TIPO, NULL CODIGO, G.VERSAO_TISS, G.ID_LOTE, G.ID_OPERADORA, NULL USUARIO, "
        "G.DATA_EMISSAO DataEmissaoGuia, G.DATA_AUTORIZACAO DATAPEDIDO, G.VALIDADE_SENHA DATAVALIDADE, "
        "G.SENHA_AUTORIZACAO SenhaAutorizacao, G.TIPO_DOENCA, G.ACIDENTE INDICADOR_ACIDENTE, G.CID_1 CID, G.CID_2 CID2, "
        "G.CID_3 CID3, G.CID_4 CID4, G.INDICACAO_CLINICA IndicacaoClinica, G.DATAINI_ATENDIMENTO DataRealizacao, "
        "G.DATAINI_ATENDIMENTO DataAtendimento, G.PROCEDIMENTO_TABELA CodigoTabela, "
        "G.PROCEDIMENTO_CODIGO CodigoProcedimento, G.TIPO_CONSULTA TipoConsulta, G.TIPO_SAIDA TipoSaida, "
        "CASE G.TIPO_GUIA WHEN 'OD' THEN Trim(G.TIPO_ATENDIMENTO_ODONTO) WHEN 'SO' THEN Trim(G.TIPO_ATENDIMENTO_ODONTO) "
        "ELSE Trim(G.TIPO_ATENDIMENTO) END TipoAtendimento, G.ATENDIMENTORN AtendimentoRN, "
        "G.COBERTURA_ESPECIAL CoberturaEspecial, G.REGIME_ATENDIMENTO RegimeAtendimento, "
        "G.SAUDE_OCUPACIONAL SaudeOcupacional, G.CARATER_ATENDIMENTO CaraterAtendimento, ACOMODACAO TipoAcomodacao, "
        "G.TIPO_INTERNACAO TIPOINTERNACAO, NULL DATAINTERNACAO, NULL HORAINTERNACAO, NULL DATAALTA, NULL HORAALTA, "
        "NULL TIPO_INTERNACAO_TISS, G.REGIME_INTERNACAO RegimeInternacao, NULL CID_OBITO, NULL DECLARACAO_OBITO, "
        "G.TIPO_INTERNACAO CaraterSolicitacao, G.DATA_SOLICITACAO DataSolicitacao, G.QTD_DIARIA_SOLIC DiasSolicitados, "
        "G.DATA_PROVAVEL_INTERNACAO DataProvavelInternacao, G.INDICADOR_QUIMIO IndicadorQuimio, "
        "G.INDICADOR_OPME IndicadorOPME, IIF(G.VERSAO_TISS >= 340, G.AUSENCIA_COD_VALIDACAO, 0) AusenciaCodValidacao, "
        "IIF(G.VERSAO_TISS >= 340, G.COD_VALIDACAO, '') CodValidacao, G.TIPO_ETAPA_AUTORIZACAO TipoEtapaAutorizacao, "
        "0 StatusSolicitacao, G.ACOMODACAO, NULL EmGestacao, NULL Aborto, NULL TranstornoMaternoRelGravidez, "
        "NULL ComplicacaoPeriodoPuerperio, NULL AtendimentoRNSalaParto, NULL ComplicacaoNeonatal, NULL BaixoPeso, "
        "NULL PartoCesareo, NULL PartoNormal, NULL DeclaracaoNascidoVivo, NULL QtdNascidosVivosTermo, "
        "NULL QtdNascidosMortos, NULL QtdVivosPrematuros, NULL ObitoMulher, G.TIPO_FATURAMENTO TipoFaturamento, "
        "G.DATAINI_ATENDIMENTO DataIniFaturamento, G.HORAINI_ATENDIMENTO HoraIniFaturamento, "
        "G.DATAFIM_ATENDIMENTO DataFimFaturamento, G.HORAFIM_ATENDIMENTO HoraFimFaturamento, "
        "G.DATA_AUTORIZACAO DataAutorizacao, G.VALIDADE_SENHA DataValidadeSenha, "
        "G.DATA_TERMINO_TRATAMENTO DataTerminoTratamento, G.POSICAO_PROFISSIONAL PosicaoProfissional, G.OBSERVACAO, "
        "G.OBSERVACAO JustificativaRevisao, G.TOTAL_GERAL ValorLiberadoGuia, NULL ValorProcessadoGuia, "
        "NULL ValorGlosaGuia");
}

// Idade is the age on the day the query runs, not on the date of the guide, so the same guide can
// show another age later. Years are days divided by 365.25 and cut: 3653 days give 10, 3652 give
// 9, and a null birth date gives null. Weight, height and body surface are constants here, not
// stored values.
QString SQLBeneficiario()
{
    return QStringLiteral("B.ID_BENEFICIARIO CodigoBeneficiario, B.NUMERO_CARTEIRA NumeroCarteira, B.PLANO NomePlano, "
                          "B.VALIDADE_CARTEIRA ValidadeCarteira, B.NOME NomeBeneficiario, "
                          "B.NOME_SOCIAL NomeSocialBeneficiario, B.NUMERO_CNS NumeroCNS, 0.0 Peso, 0.0 Altura, "
                          "0.0 SuperficieCorporal, B.SEXO Sexo, "
                          "TRUNC ((CURRENT_DATE - B.DATA_NASCIMENTO) / 365.25) Idade");
}

// The operator code is looked up with the guide's own keys, so the query needs G as well as CE.
QString SQLContratadoExecutante()
{
    return contratadoExecutante(QStringLiteral("G.ID_CONTRATADO_EXEC"), QStringLiteral("G.ID_OPERADORA"));
}

// The same columns for a query whose main row is RG instead of a guide; that query must supply
// both RG and CE.
QString SQLContratadoExecutanteRecursoGlosa()
{
    return contratadoExecutante(QStringLiteral("RG.ID_CONTRATADO"), QStringLiteral("RG.ID_OPERADORA"));
}

// The alias comes with its dot and the prefix with its underscore: "PE." and "PE_" turn "%1NOME
// %2Nome" into "PE.NOME PE_Nome". The names after the prefix are those contratadoExecutante gives
// after CE_, so provider and contractor rows can be read alike; the address parts are NULL to
// complete that set. The operator code needs G in the query, whatever alias is passed.
QString SQLPrestador(const QString &TableAlias, const QString &Prefix)
{
    const QString &x = TableAlias;
    const QString &p = Prefix;
    QString s = QStringLiteral("%1ID_PRESTADOR_EXECUTANTE %2Codigo, "
                               "COALESCE((SELECT PO.CODIGO FROM PRESTADOR_EXECUTANTE_OPERADORA PO "
                               "WHERE PO.ID_PRESTADOR_EXECUTANTE = %1ID_PRESTADOR_EXECUTANTE "
                               "AND PO.ID_OPERADORA = G.ID_OPERADORA), '') %2CodigoNaOperadora, "
                               "%1NOME %2Nome, %1CONSELHO %2SiglaConselho, %1NUMERO_CONSELHO %2NumeroConselho, "
                               "%1UF_CONSELHO %2UFConselho, ")
                    .arg(x, p);
    // The helpers take whole column expressions, so alias and column are joined before the call,
    // and the result alias and comma are added after it.
    s += tipoPessoa(x + QStringLiteral("ID_PRESTADOR_EXECUTANTE"), x + QStringLiteral("CPF")) + u' ' + p +
         QStringLiteral("TIPOPESSOA, ");
    s += cgcOuCpf(x + QStringLiteral("CPF"), x + QStringLiteral("CNPJ")) + u' ' + p + QStringLiteral("CGCOUCPF, ");
    s += QStringLiteral("%1NUMERO_CNES %2CNES, NULL %2TipoLogradouro, NULL %2Logradouro, NULL %2Numero, "
                        "NULL %2Complemento, NULL %2Municipio, NULL %2CodigoUF, NULL %2CodigoIBGEMunicipio, NULL %2CEP, "
                        "%1TELEFONE %2Telefone, %1EMAIL %2Email, %1CBOS %2CBOS")
             .arg(x, p);
    return s;
}

// Ends in WHERE, leaving the condition and the order to each dataset, so one guide and a lot of
// guides return identical columns. Each alias in the select list needs its join in SQLJuncoesGuia;
// adding a provider role means changing both places.
QString SQLGuiaBase()
{
    return QStringLiteral("SELECT ") + QLatin1String(kDestino) + QStringLiteral(", ") + SQLNumerosGuia() +
           QStringLiteral(", ") + SQLCamposGuia() + QStringLiteral(", ") + SQLBeneficiario() +
           QStringLiteral(", B.NOME_EMPRESA NomeEmpresa, B.TELEFONE NumeroTelefone, B.NOME_TITULAR NomeTitular, "
                          "G.TOTAL_SERVICOS TotalProcedimentos, G.TOTAL_DIARIAS TotalDiarias, G.TOTAL_TAXAS TotalTaxas, "
                          "G.TOTAL_MATERIAIS TotalMateriais, G.TOTAL_MEDICAMENTOS TotalMedicamentos, "
                          "G.TOTAL_GASES TotalGasesMedicinais, G.TOTAL_GERAL TotalGeral, G.TOTAL_OPME TotalOPME, "
                          "G.TOTAL_FRANQUIA TotalFranquia, G.QUANTIDADE_TOTAL_US TotalUS, ") +
           SQLContratadoExecutante() + QStringLiteral(", ") + SQLPrestador(QStringLiteral("PE."), QStringLiteral("PE_")) +
           QStringLiteral(", ") + SQLPrestador(QStringLiteral("CS."), QStringLiteral("CS_")) + QStringLiteral(", ") +
           SQLPrestador(QStringLiteral("PS."), QStringLiteral("PS_")) + QStringLiteral(", ") +
           SQLPrestador(QStringLiteral("LA."), QStringLiteral("LA_")) +
           QStringLiteral(" FROM GUIA G") + SQLJuncoesGuia() + QStringLiteral(" WHERE ");
}

// Starts with a blank, so it can follow the table alias directly. The inner join drops a guide
// that has no operator, while a guide without a beneficiary stays.
QString SQLJuncoesBeneficiarioGuia()
{
    return QStringLiteral(" INNER JOIN OPERADORA OP ON (OP.ID_OPERADORA = G.ID_OPERADORA)"
                          " LEFT OUTER JOIN BENEFICIARIO B ON (B.ID_BENEFICIARIO = G.ID_BENEFICIARIO)");
}

// One provider table is joined four times, once for each role the guide holds a key for: place of
// service, requesting contractor, requesting professional and executing professional. They are
// outer joins, so an unfilled role keeps the guide and gives null columns, for which tipoPessoa
// returns NULL.
QString SQLJuncoesGuia()
{
    return SQLJuncoesBeneficiarioGuia() +
           QStringLiteral(" LEFT OUTER JOIN PRESTADOR_EXECUTANTE LA ON (LA.ID_PRESTADOR_EXECUTANTE = G.ID_LOCAL_ATEND)"
                          " LEFT OUTER JOIN PRESTADOR_EXECUTANTE CS ON (CS.ID_PRESTADOR_EXECUTANTE = G.ID_CONTRATADO_SOLIC)"
                          " LEFT OUTER JOIN PRESTADOR_EXECUTANTE PS ON (PS.ID_PRESTADOR_EXECUTANTE = G.ID_PROFISSIONAL_SOLIC)"
                          " LEFT OUTER JOIN CONTRATADO CE ON (CE.ID_CONTRATADO = G.ID_CONTRATADO_EXEC)"
                          " LEFT OUTER JOIN PRESTADOR_EXECUTANTE PE ON (PE.ID_PRESTADOR_EXECUTANTE = G.ID_PROFISSIONAL_EXEC)");
}

// Numeros must be at least 1, since 0 would leave the parentheses of the FROM empty, and the
// caller has to bind exactly that many values by position. A number shared by several guides
// returns a row for each of them.
QString SQLCorrecaoImpressao(int Numeros, bool SoBeneficiario)
{
    // The guide query's joins with only the columns the correction fills
    // from, by the guide query's aliases: its whole select list (210 columns,
    // four subqueries a row) cost more than the rest of a lot's first page.
    // The numbers come as a small table joined to the guides by the number's
    // index; UNION drops the repeated numbers that fill a short group. The
    // key order makes "the first row" of a number the same on every run.
    QStringList numeros;
    // RDB$DATABASE holds exactly one row, so each SELECT yields one number. The CAST gives the
    // parameter a type, which a bare ? in a select list lacks. Two numbers make two SELECTs with
    // one UNION between them.
    for (int i = 0; i < Numeros; ++i)
        numeros << QStringLiteral("SELECT CAST(? AS VARCHAR(60)) NUMERO FROM RDB$DATABASE");
    // SoBeneficiario is tested twice, for the columns and for the joins, and the two must agree:
    // the name columns use CE, PE, CS, PS and LA, which only SQLJuncoesGuia provides.
    return QStringLiteral("SELECT G.NRO_GUIA_PRESTADOR NumeroGuiaPrestador, G.ATENDIMENTORN AtendimentoRN, ") +
           SQLBeneficiario() +
           (SoBeneficiario ? QString()
                           : QStringLiteral(", CE.NOME CE_Nome, PE.NOME PE_Nome, CS.NOME CS_Nome, PS.NOME PS_Nome, LA.NOME LA_Nome")) +
           QStringLiteral(" FROM (") + numeros.join(QStringLiteral(" UNION ")) +
           QStringLiteral(") L INNER JOIN GUIA G ON (G.NRO_GUIA_PRESTADOR = L.NUMERO)") +
           (SoBeneficiario ? SQLJuncoesBeneficiarioGuia() : SQLJuncoesGuia()) + QStringLiteral(" ORDER BY G.ID_GUIA");
}

// Needs GI and PC in the FROM. The table keeps one quantity and one total, which answer for
// several stages: an item with quantity 2 and total 50.00 reads as 2 requested, authorised, paid
// and performed, and as 50.00 requested, authorised and total. A null unit of measure becomes
// '036', but an empty one stays empty. ID_GUIA_ITEM has to stay in the list because the team query
// selects by it.
QString SQLItensGuia()
{
    return QStringLiteral(
        "PC.TABELA TipoTabela, PC.CODIGO Codigo, SUBSTRING(PC.DESCRICAO FROM 1 FOR 60) Descricao, "
        "GI.TIPO_DESPESA TipoDespesa, GI.CODIGO_BARRA_OPM CodigoBarra, GI.COD_REF_FABRICANTE CodigoFabricante, "
        "GI.REGISTRO_ANVISA RegistroAnvisa, GI.AUTORIZACAO_FUNCIONAMENTO AutorizacaoFuncionamento, "
        "COALESCE(GI.UNIDADE_MEDIDA, '036') UnidadeMedida, GI.QUANTIDADE QuantidadeSolicitada, "
        "GI.VALOR_TOTAL ValorSolicitado, GI.QUANTIDADE QuantidadeAutorizada, GI.VALOR_TOTAL ValorAutorizado, "
        "GI.QUANTIDADE QuantidadePaga, 1 OpcaoFabricante, GI.DATA DataExecucao, GI.HORA_INI HoraInicio, "
        "GI.HORA_FIM HoraFim, GI.QUANTIDADE QuantidadeRealizada, GI.QUANTIDADE_US QuantidadeUS, GI.VIA_ACESSO ViaAcesso, "
        "GI.TECNICA_UTILIZADA TecnicaUtilizada, GI.REDUCAO_ACRESCIMO ReducaoAcrescimo, VALOR_UNITARIO ValorPago, "
        "VALOR_TOTAL ValorTotal, GI.FRANQUIA_COPARTICIPACAO FranquiaCoparticipacao, "
        "GI.GRAU_PARTICIPACAO PosicaoProfissional, NULL JustificativaRevisao, TRIM(GI.DENTE) Dente, "
        "TRIM(GI.REGIAO) Regiao, GI.FACE FACES, GI.AUTORIZADO, GI.ITEM_VINCULADO ItemVinculado, "
        "GI.CENTRO_CONSUMO CentroConsumo, GI.ID_GUIA ID_GUIA, GI.ID_GUIA_ITEM ID_GUIA_ITEM, GI.SEQUENCIA");
}

TDatasetGuiaRavendilo::TDatasetGuiaRavendilo() : TbaseDatasetGuia(SQLGuiaBase() + QStringLiteral("G.ID_GUIA = :ID_GUIA"))
{
}

// The order by guide id makes the sequence of a lot's guides the same on every run.
TDatasetLoteGuiaRavendilo::TDatasetLoteGuiaRavendilo()
    : TbaseDatasetGuia(SQLGuiaBase() + QStringLiteral("G.ID_LOTE = :ID_LOTE ORDER BY G.ID_GUIA"))
{
}

// The outer join keeps an item whose procedure is not in the table, with null table, code and
// description. ID_GUIA_ITEM settles the order of items that share a SEQUENCIA.
TDatasetItensGuiaRavendilo::TDatasetItensGuiaRavendilo()
    : TbaseDatasetTISS(QStringLiteral("SELECT ") + SQLItensGuia() +
                       QStringLiteral(" FROM GUIA_ITEM GI LEFT OUTER JOIN PROCEDIMENTO PC ON (PC.TABELA = "
                                      "GI.PROCEDIMENTO_TABELA AND PC.CODIGO = GI.PROCEDIMENTO_CODIGO) "
                                      "WHERE GI.ID_GUIA = :ID_GUIA ORDER BY GI.SEQUENCIA, GI.ID_GUIA_ITEM"))
{
}

// Installs the conversion of the tooth faces on the opened dataset; without a FACES column there
// is nothing to do.
void TDatasetItensGuiaRavendilo::QueryAfterOpen(Dataset &ds)
{
    TField *faces = ds.FindField(QStringLiteral("FACES"));
    if (!faces) return;
    // The conversion needs the tooth as well as the faces. DENTE is looked up at each call,
    // through the dataset of the field, so it belongs to the row being read; if the column is
    // absent the tooth is passed as empty text.
    faces->OnGetText = [](const TField &f, bool) {
        const TField *dente = f.DataSet().FindField(QStringLiteral("DENTE"));
        return FacesParaTISS(dente ? dente->AsString() : QString(), f.AsString());
    };
}

// The position is padded to two characters, so 1 becomes "01" and 12 stays. GUIA is joined, by way
// of the item, only because SQLPrestador looks up the operator code through G.ID_OPERADORA. A team
// row whose professional is not in the provider table is left out by the inner join.
TDatasetEquipeMedicaRavendilo::TDatasetEquipeMedicaRavendilo()
    : TbaseDatasetTISS(QStringLiteral("SELECT CAST(LPAD(EQ.POSICAO, 2, 0) AS CHAR(2)) GrauParticipacao, ") +
                       SQLPrestador(QStringLiteral("P."), QStringLiteral("ME_")) +
                       QStringLiteral(" FROM GUIA_ITEM_EQUIPE EQ INNER JOIN PRESTADOR_EXECUTANTE P ON "
                                      "(P.ID_PRESTADOR_EXECUTANTE = EQ.ID_PROFISSIONAL) INNER JOIN GUIA_ITEM GI ON "
                                      "(GI.ID_GUIA_ITEM = EQ.ID_GUIA_ITEM) INNER JOIN GUIA G ON (G.ID_GUIA = GI.ID_GUIA) "
                                      "WHERE EQ.ID_GUIA_ITEM = :ID_GUIA_ITEM ORDER BY EQ.POSICAO, EQ.ID_PROFISSIONAL"))
{
}

// Returns the whole row and repeats two of its columns under other names. CID_OBITO is a constant
// NULL in the guide query, so its value has to be read from here.
TDatasetDeclaracoesRavendilo::TDatasetDeclaracoesRavendilo()
    : TbaseDatasetTISS(QStringLiteral("SELECT DCL.*, DCL.CID10_OBITO AS CID_OBITO, DCL.OBITO_RN AS OBITO_NEONATAL "
                                      "FROM GUIA_DECLARACOES DCL WHERE DCL.ID_GUIA = :ID_GUIA ORDER BY DCL.SEQUENCIA"))
{
}

// The initial situation is kept on the guide itself, so there is no annex table to join, and the
// ANEXO_ columns are renamed to plain annex names such as NUMERO. They stand before G.*, which
// brings the guide's own OBSERVACAO as a second column of that name; the order matters to a lookup
// that stops at the first match.
QString SQLAnexoOdontologiaBase()
{
    return QStringLiteral("SELECT ") + QLatin1String(kDestino) +
           QStringLiteral(", G.NRO_GUIA_PRESTADOR NumeroGuiaPrestador, G.NRO_GUIA_OPERADORA NumeroGuiaOperadora, "
                          "G.ANEXO_DOENCA_PERIODONTAL DOENCA_PERIODONTAL, G.ANEXO_OBSERVACAO OBSERVACAO, "
                          "G.ANEXO_NRO_GUIA NUMERO, G.ANEXO_ALTERACAO_TECIDO_MOLE ALTERACAO_TECIDO_MOLE, G.*, ") +
           SQLBeneficiario() + QStringLiteral(", ") + SQLContratadoExecutante() +
           QStringLiteral(", B.NOME_EMPRESA NomeEmpresa, B.TELEFONE NumeroTelefone, B.NOME_TITULAR NomeTitular") +
           QLatin1String(kDeGuia) + QStringLiteral(" WHERE ");
}

// A guide whose annex number is null or blank has no initial situation and returns no row: TRIM of
// a null is null, and the comparison then does not hold.
TDatasetAnexoOdontologiaGuiaRavendilo::TDatasetAnexoOdontologiaGuiaRavendilo()
    : TbaseDatasetAnexoOdontologia(SQLAnexoOdontologiaBase() +
                                   QStringLiteral("G.ID_GUIA = :ID_GUIA AND TRIM(ANEXO_NRO_GUIA) <> ''"))
{
}

// The lot of the initial situations is a column apart from the billing lot G.ID_LOTE, and the
// parameter is called :ID_LOTE_SI, not :ID_LOTE as in the other annex queries. Being stamped with
// the lot is enough here; the annex number is not tested.
TDatasetAnexoOdontologiaLoteRavendilo::TDatasetAnexoOdontologiaLoteRavendilo()
    : TbaseDatasetAnexoOdontologia(SQLAnexoOdontologiaBase() + QStringLiteral("G.ID_LOTE_SI = :ID_LOTE_SI ORDER BY G.ID_GUIA"))
{
}

// The teeth are selected by guide alone, with no annex number, which is why this query can hang
// directly under a guide query.
TDatasetAnexoSituacaoClinicaRavendilo::TDatasetAnexoSituacaoClinicaRavendilo()
    : TbaseDatasetTISS(QStringLiteral("SELECT * FROM ANEXO_SITUACAO_CLINICA WHERE ID_GUIA = :ID_GUIA ORDER BY DENTE"))
{
}

// RAD.CODIGO holds the guide id, so it serves both in the join to GUIA and as the guide column of
// the condition.
TDatasetAnexoRadioterapiaGuiaRavendilo::TDatasetAnexoRadioterapiaGuiaRavendilo(TChaveAnexo aChave)
    : TbaseDatasetAnexoRadioterapia(anexo(QStringLiteral("RAD.*"), QStringLiteral("GUIA_ANEXO_RAD RAD"),
                                          QStringLiteral("G.ID_GUIA = RAD.CODIGO"), false) +
                                    ondeAnexo(aChave, QStringLiteral("RAD"), QStringLiteral("CODIGO")))
{
}

// Radiotherapy items have no unit of measure, so a literal '' is passed as the expression. To
// follow a single annex row, the key has to be GuiaENumero.
TDatasetItensAnexoRadioterapiaRavendilo::TDatasetItensAnexoRadioterapiaRavendilo(TChaveAnexo aChave)
    : TbaseDatasetTISS(itensAnexoOncologico(QStringLiteral("IRAD"), QStringLiteral("GUIA_I_ANEXO_RAD"), QStringLiteral("''")) +
                       ondeItensAnexo(aChave, QStringLiteral("IRAD"), QStringLiteral("CODIGO")))
{
}

// Built like the radiotherapy query, but the last argument of anexo is true, which adds
// NumeroGuiaReferenciada.
TDatasetAnexoQuimioterapiaGuiaRavendilo::TDatasetAnexoQuimioterapiaGuiaRavendilo(TChaveAnexo aChave)
    : TbaseDatasetAnexoQuimioterapia(anexo(QStringLiteral("QUI.*"), QStringLiteral("GUIA_ANEXO_QUI QUI"),
                                           QStringLiteral("G.ID_GUIA = QUI.CODIGO"), true) +
                                     ondeAnexo(aChave, QStringLiteral("QUI"), QStringLiteral("CODIGO")))
{
}

// Unlike radiotherapy, the unit of measure is read from the item's own column.
TDatasetItensAnexoQuimioterapiaRavendilo::TDatasetItensAnexoQuimioterapiaRavendilo(TChaveAnexo aChave)
    : TbaseDatasetTISS(itensAnexoOncologico(QStringLiteral("IQUI"), QStringLiteral("GUIA_I_ANEXO_QUI"),
                                            QStringLiteral("IQUI.Unidade")) +
                       ondeItensAnexo(aChave, QStringLiteral("IQUI"), QStringLiteral("CODIGO")))
{
}

// This table names its guide column ID_GUIA, so both the join and the condition differ from the
// other two annexes.
TDatasetAnexoOPMEGuiaRavendilo::TDatasetAnexoOPMEGuiaRavendilo(TChaveAnexo aChave)
    : TbaseDatasetAnexoOPME(anexo(QStringLiteral("OPM.*"), QStringLiteral("GUIA_ANEXO_OPME OPM"),
                                  QStringLiteral("G.ID_GUIA = OPM.ID_GUIA"), false) +
                            ondeAnexo(aChave, QStringLiteral("OPM"), QStringLiteral("ID_GUIA")))
{
}

TDatasetItensAnexoOPMERavendilo::TDatasetItensAnexoOPMERavendilo(TChaveAnexo aChave)
    : TbaseDatasetTISS(QLatin1String(kItensAnexo) +
                       QStringLiteral("'' CodigoBarra, IOPM.OPCAO_FABRICANTE Opcao_Fabricante, "
                                      "IOPM.CODIGO_FABRICANTE CodigoFabricante, IOPM.REGISTRO_ANVISA RegistroAnvisa, "
                                      "IOPM.AUTORIZACAO_FUNCIONAMENTO AutorizacaoFuncionamento, '' UnidadeMedida, "
                                      "IOPM.Quantidade QtdeSolicitada, IOPM.Valor ValorSolicitado, "
                                      "IOPM.Quantidade QtdeAutorizada, IOPM.Valor ValorAutorizado, IOPM.* "
                                      "FROM GUIA_I_ANEXO_OPME IOPM LEFT OUTER JOIN PROCEDIMENTO P ON (P.TABELA = IOPM.CB_TABELA "
                                      "AND P.CODIGO = IOPM.CB_CODIGO) LEFT OUTER JOIN GUIA G ON (G.ID_GUIA = IOPM.ID_GUIA) "
                                      "") + ondeItensAnexo(aChave, QStringLiteral("IOPM"), QStringLiteral("ID_GUIA")))
{
}

// Selects one document by its id, which also serves as its protocol number. The two receipt
// columns are constant zeros, so they say nothing about what the operator answered.
TDatasetDocumentoRavendilo::TDatasetDocumentoRavendilo()
    : TbaseDatasetTISS(QStringLiteral(
          "SELECT ID_DOCUMENTO AS NUMERO_PROTOCOLO, ID_LOTE AS NUMERO_LOTE, NRO_GUIA_PRESTADOR AS NUMERO_GUIA_PRESTADOR, "
          "NRO_GUIA_OPERADORA AS NUMERO_GUIA_OPERADORA, NRO_DOCUMENTO AS NUMERO_DOCUMENTO, ID_TIPO_GUIA AS NATUREZA_GUIA, "
          "ID_FORMATO_DOCUMENTO AS FORMATO_DOCUMENTO, SEQUENCIA AS SEQ_REFERENCIA_ITEM, ID_TIPO_DOCUMENTO AS TIPO_DOCUMENTO, "
          "CONTEUDO AS DOCUMENTO, OBSERVACAO, ID_OPERADORA, 0 AS NUMERO_PROTOCOLO_RECEBTO, 0 AS CODIGO_GLOSA_RECEBTO "
          "FROM DOCUMENTO WHERE ID_DOCUMENTO = :ID_DOCUMENTO"))
{
}
