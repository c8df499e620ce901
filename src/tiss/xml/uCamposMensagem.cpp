/*
 * Maps database columns to the schema elements that carry them, and uses that map to refuse values
 * an element cannot hold. Everything rests on one constant table: a lookup filters its rows by
 * table and context, resolves the complex type each path starts from, and hands type and path to
 * LimiteTISS for the version's limit. RecusaLimiteTISS then words the refusal, and an empty string
 * means there is none. The same rows also serve backwards, from an element name to a caption, so
 * their order matters.
 */
#include "tiss/xml/uCamposMensagem.h"

#include "tiss/xml/uLimitesTISS.h"

namespace {

// The complex type of each guide type's guide.
struct TRaiz {
    const char *Contexto;
    const char *Tipo;
};
constexpr TRaiz kGuias[] = {
    {"CS", "ctm_consultaGuia"},
    {"SP", "ctm_sp-sadtGuia"},
    {"A", "ctm_sp-sadtSolicitacaoGuia"},
    {"HI", "ctm_honorarioIndividualGuia"},
    {"OD", "cto_guiaOdontologia"},
    {"SO", "cto_odontoSolicitacaoGuia"},
    {"SI", "ctm_internacaoSolicitacaoGuia"},
    {"SPR", "ctm_prorrogacaoSolicitacaoGuia"},
    {"RI", "ctm_internacaoResumoGuia"},
};
// "S" selects the dental appeal type and "N" the other one; any other context finds no root for
// the RECURSO_ tables.
constexpr TRaiz kRecursos[] = {{"N", "ctm_recursoGlosa"}, {"S", "cto_recursoGlosaOdonto"}};

// Tipo "*": the guide type's guide (GUIA, GUIA_ITEM) or the appeal's kind
// (the RECURSO tables). Contextos: the contexts the row is for, by blanks;
// empty: every one. Caminhos: alternatives by "|".
struct TLinha {
    const char *Tabela;
    const char *Contextos;
    const char *Coluna;
    const char *Tipo;
    const char *Caminhos;
    const char *Legenda;
};

// Root type shared by the document and request rows. Their paths therefore begin with the element
// of the transaction, as in "cancelaGuia/numeroProtocolo".
constexpr const char *kPedido = "prestadorOperadora";

// Order is part of the meaning: LegendaDoElemento takes the first row that ends in an element, and
// RecusaCampoMensagem reports the first refusal. A column may have several rows when it goes to
// several places, as CNPJ of CONTRATADO does, and each place is then checked.
constexpr TLinha kLinhas[] = {
    // ---- the guide
    {"GUIA", "", "NRO_GUIA_PRESTADOR", "*", "numeroGuiaPrestador", "Número da Guia no Prestador"},
    {"GUIA", "", "NRO_GUIA_OPERADORA", "*", "numeroGuiaOperadora", "Número da Guia na Operadora"},
    {"GUIA", "SP HI RI", "NRO_GUIA_ORIGEM", "*", "numeroGuiaPrincipal|guiaPrincipal|numeroGuiaSolicitacaoInternacao",
     "Número da Guia Principal"},
    {"GUIA", "", "SENHA_AUTORIZACAO", "*", "senha", "Senha"},
    {"GUIA", "", "NUMERO_CARTEIRA", "*", "numeroCarteira", "Número da Carteira"},
    {"GUIA", "", "OBSERVACAO", "*", "observacao", "Observação"},
    {"GUIA", "", "INDICACAO_CLINICA", "*", "indicacaoClinica", "Indicação Clínica"},
    {"GUIA", "", "COD_VALIDACAO", "*", "codValidacao", "Código de Validação"},
    {"GUIA", "OD SO", "ANEXO_NRO_GUIA", "cto_anexoSituacaoInicial", "numeroGuiaAnexo|numeroGuiaPrestador",
     "Número do Anexo"},
    {"GUIA", "OD SO", "ANEXO_NRO_GUIA_OPERADORA", "cto_anexoSituacaoInicial", "numeroGuiaOperadora",
     "Número do Anexo na Operadora"},
    {"GUIA", "OD SO", "ANEXO_OBSERVACAO", "cto_anexoSituacaoInicial", "observacao", "Observação do Anexo"},
    // ---- its lines
    {"GUIA_ITEM", "", "PROCEDIMENTO_CODIGO", "*", "codigoProcedimento|codigoItem", "Código do Procedimento"},
    {"GUIA_ITEM", "", "REGISTRO_ANVISA", "*", "registroANVISA", "Registro ANVISA"},
    {"GUIA_ITEM", "", "COD_REF_FABRICANTE", "*", "codigoRefFabricante", "Referência do Fabricante"},
    {"GUIA_ITEM", "", "AUTORIZACAO_FUNCIONAMENTO", "*", "autorizacaoFuncionamento", "Autorização de Funcionamento"},
    {"GUIA_ITEM", "OD SO", "DENTE", "*", "codDente", "Dente"},
    {"GUIA_ITEM", "OD SO", "REGIAO", "*", "codRegiao", "Região"},
    // ---- the annexes
    {"GUIA_ANEXO_OPME", "", "NUMERO", "ctm_anexoSolicitacaoOPME", "numeroGuiaAnexo|numeroGuiaPrestador", "Número do Anexo"},
    {"GUIA_ANEXO_OPME", "", "JUSTIFICATIVA", "ctm_anexoSolicitacaoOPME", "justificativaTecnica", "Justificativa Técnica"},
    {"GUIA_ANEXO_OPME", "", "ESPECIFICACAO_MATERIAL", "ctm_anexoSolicitacaoOPME", "especificacaoMaterial",
     "Especificação do Material"},
    {"GUIA_ANEXO_QUI", "", "NUMERO", "ctm_anexoSolicitacaoQuimio", "numeroGuiaAnexo|numeroGuiaPrestador", "Número do Anexo"},
    {"GUIA_ANEXO_QUI", "", "DIAG_PLANO_TERAPEUTICO", "ctm_anexoSolicitacaoQuimio", "planoTerapeutico", "Plano Terapêutico"},
    {"GUIA_ANEXO_QUI", "", "DIAG_INFORMACOES", "ctm_anexoSolicitacaoQuimio", "infoRelevantes", "Informações Relevantes"},
    {"GUIA_ANEXO_QUI", "", "HIS_CIRURGIA", "ctm_anexoSolicitacaoQuimio", "cirurgia", "Cirurgia"},
    {"GUIA_ANEXO_QUI", "", "HIS_AREA_IRRADIADA", "ctm_anexoSolicitacaoQuimio", "areaIrradiada", "Área Irradiada"},
    {"GUIA_ANEXO_QUI", "", "OBSERVACAO", "ctm_anexoSolicitacaoQuimio", "observacao", "Observação"},
    {"GUIA_ANEXO_RAD", "", "NUMERO", "ctm_anexoSolicitacaoRadio", "numeroGuiaAnexo|numeroGuiaPrestador", "Número do Anexo"},
    {"GUIA_ANEXO_RAD", "", "DIAG_INFORMACOES", "ctm_anexoSolicitacaoRadio", "infoRelevantes", "Informações Relevantes"},
    {"GUIA_ANEXO_RAD", "", "HIS_CIRURGIA", "ctm_anexoSolicitacaoRadio", "cirurgia", "Cirurgia"},
    {"GUIA_ANEXO_RAD", "", "HIS_QUIMIOTERAPIA", "ctm_anexoSolicitacaoRadio", "quimioterapia", "Quimioterapia"},
    {"GUIA_ANEXO_RAD", "", "OBSERVACAO", "ctm_anexoSolicitacaoRadio", "observacao", "Observação"},
    // ---- the appeals
    {"RECURSO_GLOSA", "", "NRO_RECURSO_PRESTADOR", "*", "numeroGuiaRecGlosaPrestador", "Nº Prestador"},
    {"RECURSO_GLOSA", "", "NRO_RECURSO_OPERADORA", "*", "numeroGuiaRecGlosaOperadora", "Nº Operadora"},
    {"RECURSO_GLOSA", "", "NUMERO_LOTE", "*", "numeroLote", "Nº Lote"},
    {"RECURSO_GLOSA", "", "NUMERO_PROTOCOLO", "*", "numeroProtocolo", "Nº Protocolo"},
    {"RECURSO_GLOSA", "", "CODIGO_OPERADORA", "*", "codigoPrestadorNaOperadora", "Código na Operadora"},
    {"RECURSO_GUIA", "", "NRO_GUIA_PRESTADOR", "*", "recursoGuia/numeroGuiaOrigem|recursoGuia/numeroGuiaPrestador",
     "Guia Prestador"},
    {"RECURSO_GUIA", "", "NRO_GUIA_OPERADORA", "*", "recursoGuia/numeroGuiaOperadora", "Guia Operadora"},
    {"RECURSO_GUIA", "", "SENHA", "*", "recursoGuia/senha", "Senha"},
    {"RECURSO_GUIA", "", "NOME_BENEFICIARIO", "*", "recursoGuia/nomeBeneficiario", "Nome Beneficiário"},
    {"RECURSO_GUIA_ITEM", "N", "GRAU_PARTICIPACAO", "*", "grauParticipacao", "Grau de Participação"},
    {"RECURSO_GUIA_ITEM", "S", "DENTE", "*", "codDente", "Dente"},
    {"RECURSO_GUIA_ITEM", "S", "REGIAO", "*", "codRegiao", "Região"},
    {"RECURSO_GUIA_ITEM", "", "PROCEDIMENTO_CODIGO", "*", "procRecurso/codigoProcedimento", "Procedimento"},
    {"RECURSO_DEFESA", "", "JUSTIFICATIVA", "*",
     "justificativaProtocolo|justificativaGuia|justificativaItem|justificativaProc", "Justificativa"},
    // ---- the documents
    {"DOCUMENTO", "", "NRO_GUIA_PRESTADOR", kPedido, "envioDocumentos/numeroGuiaPrestador", "Nº da GUIA"},
    {"DOCUMENTO", "", "NRO_GUIA_OPERADORA", kPedido, "envioDocumentos/numeroGuiaOperadora", "Nº Guia Operadora"},
    {"DOCUMENTO", "", "NRO_DOCUMENTO", kPedido, "envioDocumentos/numeroDocumento", "Número documento"},
    {"DOCUMENTO", "", "OBSERVACAO", kPedido, "envioDocumentos/observacao", "Observação"},
    // ---- the request screens, by their transaction
    {"VERIFICA_ELEGIBILIDADE", "", "NUMERO_CARTEIRA", kPedido, "verificaElegibilidade/numeroCarteira",
     "Número da Carteira"},
    {"VERIFICA_ELEGIBILIDADE", "", "NOME_BENEFICIARIO", kPedido, "verificaElegibilidade/nomeBeneficiario",
     "Nome do Beneficiário"},
    {"VERIFICA_ELEGIBILIDADE", "", "NUMERO_CNS", kPedido, "verificaElegibilidade/numeroCNS", "Cartão Nacional de Saúde"},
    {"SOLICITA_STATUS_AUTORIZACAO", "", "NUMERO_CARTEIRA", kPedido, "solicitaStatusAutorizacao/numeroCarteira",
     "Número da Carteira"},
    {"SOLICITA_STATUS_AUTORIZACAO", "", "NOME_BENEFICIARIO", kPedido, "solicitaStatusAutorizacao/nomeBeneficiario",
     "Nome do Beneficiário"},
    {"SOLICITA_STATUS_AUTORIZACAO", "", "NUMERO_CNS", kPedido, "solicitaStatusAutorizacao/numeroCNS",
     "Cartão Nacional de Saúde"},
    {"SOLICITA_STATUS_AUTORIZACAO", "", "NUMERO_GUIA_PRESTADOR", kPedido, "solicitaStatusAutorizacao/numeroGuiaPrestador",
     "Número da Guia no Prestador"},
    {"COMUNICACAO_BENEFICIARIO", "", "NUMERO_CARTEIRA", kPedido, "comunicacaoInternacao/numeroCarteira",
     "Número da Carteira"},
    {"COMUNICACAO_BENEFICIARIO", "", "NOME_BENEFICIARIO", kPedido, "comunicacaoInternacao/nomeBeneficiario",
     "Nome do Beneficiário"},
    {"COMUNICACAO_BENEFICIARIO", "", "NUMERO_CNS", kPedido, "comunicacaoInternacao/numeroCNS", "Cartão Nacional de Saúde"},
    {"SOLIC_STATUS_PROTOCOLO", "", "PROTOCOLO", kPedido, "solicitacaoStatusProtocolo/numeroProtocolo", "Número do Protocolo"},
    {"SOLIC_STATUS_RECURSO_GLOSA", "", "PROTOCOLO", kPedido, "solicitacaoStatusRecursoGlosa/numeroProtocolo",
     "Número do Protocolo"},
    {"CANCELA_GUIA", "", "PROTOCOLO", kPedido, "cancelaGuia/numeroProtocolo", "Número do Protocolo"},
    // No screen types it: the identifier type comes only with a beneficiary read from a message.
    {"VERIFICA_ELEGIBILIDADE", "", "TIPO_IDENT", kPedido, "verificaElegibilidade/tipoIdent",
     "Tipo de Identificação do Beneficiário"},
    {"SOLICITA_STATUS_AUTORIZACAO", "", "TIPO_IDENT", kPedido, "solicitaStatusAutorizacao/tipoIdent",
     "Tipo de Identificação do Beneficiário"},
    {"COMUNICACAO_BENEFICIARIO", "", "TIPO_IDENT", kPedido, "comunicacaoInternacao/tipoIdent",
     "Tipo de Identificação do Beneficiário"},
    // ---- the contratado, as the body and the header of every message identify it
    {"CONTRATADO", "", "CNPJ", "ct_contratadoDados", "cnpjContratado", "CNPJ / CPF"},
    {"CONTRATADO", "", "CNPJ", "ct_prestadorIdentificacao", "CNPJ", "CNPJ / CPF"},
    {"CONTRATADO", "", "CPF", "ct_contratadoDados", "cpfContratado", "CNPJ / CPF"},
    {"CONTRATADO", "", "CPF", "ct_prestadorIdentificacao", "CPF", "CNPJ / CPF"},
};

// Whole words are compared, not substrings: "S" does not match a row for "OD SO", though the
// letter occurs in it.
bool temContexto(const TLinha &l, const QString &Contexto)
{
    const QString contextos = QLatin1String(l.Contextos);
    return contextos.isEmpty() || contextos.split(u' ', Qt::SkipEmptyParts).contains(Contexto);
}

// Gives the complex type a row's paths start from: the row's own Tipo, or for "*" the one the
// context selects. An empty result means the context has no such type, and CamposMensagem drops
// the row.
QString raiz(const TLinha &l, const QString &Contexto)
{
    if (QLatin1String(l.Tipo) != QLatin1String("*")) return QLatin1String(l.Tipo);
    const QString tabela = QLatin1String(l.Tabela);
    // The prefix decides which list a "*" row uses. "SOLIC_STATUS_RECURSO_GLOSA" does not start
    // with it and names its type outright, so it never gets here.
    if (tabela.startsWith(QLatin1String("RECURSO_"))) {
        for (const TRaiz &r : kRecursos)
            if (Contexto == QLatin1String(r.Contexto)) return QLatin1String(r.Tipo);
        return {};
    }
    for (const TRaiz &r : kGuias)
        if (Contexto == QLatin1String(r.Contexto)) return QLatin1String(r.Tipo);
    return {};
}

TCampoMensagem campo(const TLinha &l, const QString &Contexto)
{
    // Captions hold accented letters and are decoded as UTF-8; the other columns are plain ASCII,
    // for which Latin-1 is enough.
    return {QLatin1String(l.Tabela), QLatin1String(l.Coluna), raiz(l, Contexto),
            QString::fromLatin1(l.Caminhos).split(u'|', Qt::SkipEmptyParts), QString::fromUtf8(l.Legenda)};
}

} // namespace

// Scans the whole table and keeps its order. Table and context must match exactly, including case.
QList<TCampoMensagem> CamposMensagem(const QString &Tabela, const QString &Contexto)
{
    QList<TCampoMensagem> r;
    for (const TLinha &l : kLinhas)
        if (Tabela == QLatin1String(l.Tabela) && temContexto(l, Contexto)) {
            TCampoMensagem c = campo(l, Contexto);
            // A "*" row without contexts passes temContexto for any text, so an unknown guide type
            // is stopped here, by its missing root type.
            if (!c.Tipo.isEmpty()) r << c;
        }
    return r;
}

// Narrows the list of the table and context to one column. The column name is matched without
// regard to case, unlike the table name.
QList<TCampoMensagem> CamposMensagem(const QString &Tabela, const QString &Contexto, const QString &Coluna)
{
    QList<TCampoMensagem> r;
    for (const TCampoMensagem &c : CamposMensagem(Tabela, Contexto))
        if (c.Coluna.compare(Coluna, Qt::CaseInsensitive) == 0) r << c;
    return r;
}

// Expands each row into one entry per context it applies to. "SENHA_AUTORIZACAO" of GUIA gives
// nine, one for each guide type; "NRO_GUIA_ORIGEM" gives three, for SP, HI and RI; "SENHA" of
// RECURSO_GUIA gives two.
QList<TCampoContexto> TodosCamposMensagem()
{
    QList<TCampoContexto> r;
    for (const TLinha &l : kLinhas) {
        const QString tabela = QLatin1String(l.Tabela);
        QStringList contextos;
        // A row with a fixed type needs no context to find its root, so only the contexts it lists
        // are used: the dental annex rows give OD and SO.
        if (QLatin1String(l.Tipo) != QLatin1String("*")) contextos << QString::fromLatin1(l.Contextos).split(u' ', Qt::SkipEmptyParts);
        else if (tabela.startsWith(QLatin1String("RECURSO_")))
            for (const TRaiz &x : kRecursos) contextos << QLatin1String(x.Contexto);
        else
            for (const TRaiz &x : kGuias) contextos << QLatin1String(x.Contexto);
        // A fixed type with no contexts still needs one entry, made with an empty context.
        if (contextos.isEmpty()) contextos << QString();
        for (const QString &c : std::as_const(contextos))
            if (temContexto(l, c)) r << TCampoContexto{c, campo(l, c)};
    }
    return r;
}

// Checks the value at every place the column goes to and returns the first refusal. For CNPJ of
// CONTRATADO that means cnpjContratado of ct_contratadoDados, then CNPJ of
// ct_prestadorIdentificacao. A column with no row gives an empty result, so it is not checked at
// all.
QString RecusaCampoMensagem(const QString &Tabela, const QString &Contexto, const QString &Coluna, int Versao,
                            const QString &Valor, const QString &Legenda)
{
    const QString valor = Valor.trimmed();
    for (const TCampoMensagem &c : CamposMensagem(Tabela, Contexto, Coluna)) {
        const QString legenda = Legenda.isEmpty() ? c.Legenda : Legenda;
        // Declared inside the loop so that a limit found for one place cannot carry over to the
        // next.
        TLimiteTISS limite;
        for (const QString &caminho : c.Caminhos) {
            // Alternatives are tried from left to right and the first one found wins: with
            // "numeroGuiaAnexo|numeroGuiaPrestador" the second is asked for only when the version
            // lacks the first. If none is found, the last result goes on with Encontrado false.
            limite = LimiteTISS(Versao, c.Tipo, caminho);
            if (limite.Encontrado) break;
        }
        const QString m = RecusaLimiteTISS(limite, valor, legenda, Versao);
        if (!m.isEmpty()) return m;
    }
    return {};
}

// Compares only the last step of each path, so the parent and the root type play no part.
QString LegendaDoElemento(const QString &Elemento)
{
    for (const TLinha &l : kLinhas)
        for (const QString &caminho : QString::fromLatin1(l.Caminhos).split(u'|', Qt::SkipEmptyParts))
            if (caminho.section(u'/', -1) == Elemento) return QString::fromUtf8(l.Legenda);
    return {};
}

// For callers that already know the type and element, so the table supplies only the caption. The
// value is measured as given, without the trimming RecusaCampoMensagem does.
QString RecusaLimiteDoElemento(const QString &Valor, const QString &Tipo, const QString &Elemento, int Versao,
                               const QString &Campo)
{
    const QString m = RecusaLimiteTISS(LimiteTISS(Versao, Tipo, Elemento), Valor, Campo, Versao);
    // The suffix goes only onto a real refusal; added to an empty text it would turn a pass into a
    // failure for the caller.
    return m.isEmpty() ? m : m + QStringLiteral(" (campo \"%1\")").arg(LegendaDoElemento(Elemento));
}
