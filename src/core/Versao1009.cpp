/*
 * Builds a script that adds columns to GUIA and BENEFICIARIO, brings code tables up to date,
 * creates further code tables and adds the DOCUMENTO table. A Linha describes one code row;
 * Valores turns it into SQL values, which UpdateOrInsert writes for tables that may already hold
 * the code and Insert writes for rows expected to be new. CreateTuss must come before the Novas
 * call that fills the same table. The step also alters RECURSO_DEFESA, so step 1004 has to be
 * applied first.
 */
#include "core/Versao.h"

namespace {
// One row of a code table, in the column order used by Valores. It holds bare pointers and owns
// nothing, which works because the rows are built from string literals.
struct Linha {
    const char *Codigo;      // written unquoted: a number
    const char *Termo;       // UTF-8
    const char *DataIni;     // SQL date literal or null
    const char *DataFim;
    const char *DataFimImplantacao;
};

// Tests the pointer, so nullptr becomes an unquoted NULL and any other text is put between quotes
// unescaped. It must therefore be given a plain date.
QString Data(const char *d) { return d ? QStringLiteral("'%1'").arg(QString::fromLatin1(d)) : QStringLiteral("NULL"); }

// Gives the five values in the order of the column lists in UpdateOrInsert and Insert; the three
// must change together.
QString Valores(const Linha &l)
{
    // The arguments are replaced in a single pass, so a percent sign followed by a digit in a term
    // would not be taken for a placeholder. Terms are decoded as UTF-8 because they contain
    // accents. Code 06 gives: 06, 'Atendimento Domiciliar', '2005-11-10', '2022-07-31',
    // '2005-11-10'.
    return QStringLiteral("%1, %2, %3, %4, %5")
        .arg(QString::fromLatin1(l.Codigo), SqlLiteral(QString::fromUtf8(l.Termo)), Data(l.DataIni), Data(l.DataFim),
             Data(l.DataFimImplantacao));
}

// MATCHING (CODIGO) makes the statement overwrite the row that has this code, or add one if there
// is none. On an overwrite every listed column is replaced, so a null DataFim also clears an end
// date already stored.
void UpdateOrInsert(QStringList &s, const char *tabela, const Linha &l)
{
    s << QStringLiteral("UPDATE OR INSERT INTO %1 (CODIGO, TERMO, DATAINI_VIGENCIA, DATAFIM_VIGENCIA, DATAFIM_IMPLANTACAO) VALUES (%2) MATCHING (CODIGO)^")
             .arg(QString::fromLatin1(tabela), Valores(l))
      << QString();
}

// Plain insert without a check for an existing code, meant for rows that are not there yet.
void Insert(QStringList &s, const char *tabela, const Linha &l)
{
    s << QStringLiteral("INSERT INTO %1 (CODIGO, TERMO, DATAINI_VIGENCIA, DATAFIM_VIGENCIA, DATAFIM_IMPLANTACAO) VALUES (%2)^")
             .arg(QString::fromLatin1(tabela), Valores(l))
      << QString();
}

// Creates a code table with the columns that Insert fills. With assinatura set it also gets an
// ASSINATURA column, which Insert does not write.
void CreateTuss(QStringList &s, const char *tabela, bool assinatura = false)
{
    s << QStringLiteral("CREATE TABLE %1 (").arg(QString::fromLatin1(tabela))
      << QStringLiteral("    CODIGO               DB_PRIMARYKEY NOT NULL,")
      << QStringLiteral("    TERMO                ST_DESCRICAO128,");
    // The column falls between TERMO and the dates; the inserts name their columns, so its
    // position does not matter to them.
    if (assinatura) s << QStringLiteral("    ASSINATURA           ST_SIMNAO,");
    s << QStringLiteral("    DATAINI_VIGENCIA     ST_DATA,")
      << QStringLiteral("    DATAFIM_VIGENCIA     ST_DATA,")
      << QStringLiteral("    DATAFIM_IMPLANTACAO  ST_DATA")
      << QStringLiteral(")^")
      << QString();
}

// The rows of the new tables all share one validity.
void Novas(QStringList &s, const char *tabela, std::initializer_list<std::pair<const char *, const char *>> rows)
{
    // The null leaves DATAFIM_VIGENCIA open. A pair such as 01 and Gestante becomes 01,
    // 'Gestante', '2021-08-01', NULL, '2022-07-31'.
    for (const auto &r : rows) Insert(s, tabela, {r.first, r.second, "2021-08-01", nullptr, "2022-07-31"});
}

// Complete rows, since each carries its own dates. Rows with an end date are closed rather than
// deleted. Several closed entries reappear in tables created below: 06, 07, 11 and 22 in
// TUSS_REGIME_ATENDIMENTO, and 14 to 19 as 01 to 06 in TUSS_SAUDE_OCUPACIONAL.
const Linha kAtendimento[] = {
    {"01", "Remoção", "2005-11-10", nullptr, "2005-11-10"},
    {"02", "Pequena Cirurgia", "2005-11-10", nullptr, "2005-11-10"},
    {"03", "Outras Terapias", "2005-11-10", nullptr, "2005-11-10"},
    {"04", "Consulta", "2005-11-10", nullptr, "2005-11-10"},
    {"05", "Exame", "2021-08-01", nullptr, "2005-11-10"},
    {"06", "Atendimento Domiciliar", "2005-11-10", "2022-07-31", "2005-11-10"},
    {"07", "Internação", "2005-11-10", "2022-07-31", "2005-11-10"},
    {"08", "Quimioterapia", "2005-11-10", nullptr, "2005-11-10"},
    {"09", "Radioterapia", "2005-11-10", nullptr, "2005-11-10"},
    {"10", "Terapia Renal Substitutiva (TRS)", "2005-11-10", nullptr, "2005-11-10"},
    {"11", "Pronto Socorro", "2012-10-10", "2022-07-31", "2013-11-30"},
    {"13", "Pequeno atendimento (sutura, gesso e outros)", "2012-10-10", nullptr, "2013-11-30"},
    {"14", "Saúde Ocupacional - Admissional", "2013-12-01", "2022-07-31", "2014-08-31"},
    {"15", "Saúde Ocupacional - Demissional", "2013-12-01", "2022-07-31", "2014-08-31"},
    {"16", "Saúde Ocupacional - Periódico", "2013-12-01", "2022-07-31", "2014-08-31"},
    {"17", "Saúde Ocupacional - Retorno ao trabalho", "2013-12-01", "2022-07-31", "2014-08-31"},
    {"18", "Saúde Ocupacional - Mudança de função", "2013-12-01", "2022-07-31", "2014-08-31"},
    {"19", "Saúde Ocupacional - Promoção a saúde", "2013-12-01", "2022-07-31", "2014-08-31"},
    {"20", "Saúde Ocupacional - Beneficiário novo", "2013-12-01", "2022-07-31", "2014-08-31"},
    {"21", "Saúde Ocupacional - Assistência a demitidos", "2013-12-01", "2022-07-31", "2014-08-31"},
    {"22", "TELESSAÚDE", "2020-04-03", "2022-07-31", "2020-04-03"},
};
} // namespace

// TISS 4 fields, TUSS rows and tables, the document table.
void Versao1009(QStringList &Script)
{
    Script.clear();
    QStringList &s = Script;
    s << QStringLiteral("ALTER TABLE GUIA")
      << QStringLiteral("  ADD COBERTURA_ESPECIAL INTEGER,")
      << QStringLiteral("  ADD REGIME_ATENDIMENTO INTEGER,")
      << QStringLiteral("  ADD SAUDE_OCUPACIONAL INTEGER^")
      << QString()
      << QStringLiteral("ALTER TABLE BENEFICIARIO ADD NOME_SOCIAL ST_NOME^")
      << QString();

    // The same dates are written out in Novas and in the TUSS_TIPO_DOCUMENTO insert, so a change
    // here does not reach those rows.
    const char *ini = "2021-08-01", *impl = "2022-07-31";
    UpdateOrInsert(s, "TUSS_CBO", {"11", "Conselho Regional de Biologia (CRBio)", ini, nullptr, impl});
    UpdateOrInsert(s, "TUSS_CBO", {"12", "Conselho Regional de Biomedicina (CRBM)", ini, nullptr, impl});
    UpdateOrInsert(s, "TUSS_CBO", {"13", "Conselho Regional de Educação Física (CREF)", ini, nullptr, impl});
    UpdateOrInsert(s, "TUSS_CBO", {"14", "Conselho Regional de Medicina Veterinária (CRMV)", ini, nullptr, impl});
    UpdateOrInsert(s, "TUSS_CBO", {"15", "Conselho Regional de Técnicos em Radiologia (CRTR)", ini, nullptr, impl});
    UpdateOrInsert(s, "TUSS_STATUS_CANCELA", {"5", "Lote inexistente", ini, nullptr, impl});
    for (const Linha &l : kAtendimento) UpdateOrInsert(s, "TUSS_ATENDIMENTO", l);
    // Has its own dates, with the month as an English abbreviation, a form Firebird also accepts
    // in a date string.
    UpdateOrInsert(s, "TUSS_ORIGEM_EVENTO", {"5", "Prestador Eventual", "10-OCT-2012", nullptr, "30-NOV-2013"});
    UpdateOrInsert(s, "TUSS_TIPO_GUIA", {"3", "Recurso Glosa", ini, nullptr, impl});

    // This table is not created in this step, and the rows go in by plain insert, so codes 3160 to
    // 3166 must not be present beforehand.
    Novas(s, "TUSS_MENSAGEM", {{"3160", "Time Out - tente novamente"},
                               {"3161", "Prazo de envio fora do período contratual acordado entre as partes"},
                               {"3162", "Código do protocolo não encontrado"},
                               {"3163", "Não necessita de imagem"},
                               {"3164", "Arquivo enviado não é de imagem"},
                               {"3165", "Arquivo de imagem corrompido"},
                               {"3166", "Arquivo enviado excede o tamanho máximo permitido"}});

    // Firebird 3 refuses writes to RDB$RELATION_FIELDS: the column takes the
    // wider domain through the definition statement instead.
    s << QStringLiteral("ALTER TABLE RECURSO_DEFESA ALTER JUSTIFICATIVA TYPE ST_DESCRICAO512^") << QString();

    CreateTuss(s, "TUSS_COBERTURA_ESPECIAL");
    Novas(s, "TUSS_COBERTURA_ESPECIAL", {{"00", "Não se Aplica"}, {"01", "Gestante"}, {"02", "Pré-operatório"}, {"03", "Pós-operatório"}});
    CreateTuss(s, "TUSS_REGIME_ATENDIMENTO");
    Novas(s, "TUSS_REGIME_ATENDIMENTO", {{"01", "Ambulatorial"}, {"02", "Domiciliar "}, {"03", "Internação"},
                                         {"04", "Pronto-socorro"}, {"05", "TELESSAÚDE"}});
    CreateTuss(s, "TUSS_SAUDE_OCUPACIONAL");
    Novas(s, "TUSS_SAUDE_OCUPACIONAL", {{"00", "Não se Aplica"}, {"01", "Admissional"}, {"02", "Demissional"},
                                        {"03", "Periódico"}, {"04", "Retorno ao trabalho"}, {"05", "Mudança de função"},
                                        {"06", "Promoção à saúde"}});
    CreateTuss(s, "TUSS_TIPO_PAGAMENTO_DEM");
    Novas(s, "TUSS_TIPO_PAGAMENTO_DEM", {{"01", "Inicial"}, {"02", "Recurso"}});
    CreateTuss(s, "TUSS_FORMA_REMUNERACAO");
    Novas(s, "TUSS_FORMA_REMUNERACAO", {{"01", "Por procedimento (Fee for Service)"}, {"02", "Pacote"}, {"03", "Orçamentação"},
                                        {"04", "Capitation (capitação)"}, {"05", "DRG"}, {"06", "Bundle baseado em episódio"},
                                        {"07", "Bundle por condição clínica"}});
    CreateTuss(s, "TUSS_FORMATO_DOCUMENTO");
    Novas(s, "TUSS_FORMATO_DOCUMENTO", {{"01", "JPG ou JPEG"}, {"02", "PDF"}, {"03", "PNG"}, {"04", "TIFF"}});
    // The only table created with ASSINATURA, which is why its rows bypass Novas and have an
    // insert of their own.
    CreateTuss(s, "TUSS_TIPO_DOCUMENTO", true);
    static const struct { const char *Codigo, *Termo, *Assinatura; } kDocs[] = {
        {"1", "Comprovante de elegibilidade", "N"},
        {"2", "Laudo do profissional de saúde", "S"},
        {"3", "Pedido do profissional de saúde", "S"},
        {"4", "Relatório do profissional de saúde", "S"},
        {"5", "Prescrição do profissional de saúde", "S"},
        {"6", "Comprovante de comparecimento (assinatura)", "N"},
        {"7", "Embalagem/rótulo de materiais e/ou medicamentos", "N"},
        {"8", "Comprovante de entrega de medicamentos", "N"},
        {"9", "Notas fiscais", "N"},
        {"10", "Boletim anestésico", "S"},
        {"11", "Selos hemoterápicos", "N"},
        {"12", "Exames de imagem", "S"},
        {"13", "Exames de análises clínicas", "S"},
        {"14", "Termo de consentimento", "N"},
        {"15", "Guia de cobrança de taxa", "N"},
        {"16", "Autorização prévia ", "N"},
        {"17", "Relatório de Auditoria", "S"},
    };
    // ASSINATURA is quoted by the template itself, while SqlLiteral brings its own quotes for the
    // term. Code 10 gives VALUES (10, 'Boletim anestésico', 'S', '2021-08-01', NULL,
    // '2022-07-31').
    for (const auto &d : kDocs)
        s << QStringLiteral("INSERT INTO TUSS_TIPO_DOCUMENTO (CODIGO, TERMO, ASSINATURA, DATAINI_VIGENCIA, DATAFIM_VIGENCIA, DATAFIM_IMPLANTACAO) VALUES (%1, %2, '%3', '2021-08-01', NULL, '2022-07-31')^")
                 .arg(QString::fromLatin1(d.Codigo), SqlLiteral(QString::fromUtf8(d.Termo)), QString::fromLatin1(d.Assinatura))
          << QString();

    // The domain precedes the table that uses it, and the generator and table precede the trigger.
    // The trigger follows the rule of KeyTrigger in Versao1004.cpp, which is local to that file: a
    // null or 0 key is generated, any other is kept.
    s << QStringLiteral("CREATE DOMAIN DM_DOCUMENTO AS BLOB SUB_TYPE 0 SEGMENT SIZE 2048^") << QString()
      << QStringLiteral("CREATE GENERATOR GEN_DOCUMENTO_ID^") << QString()
      << QStringLiteral("CREATE TABLE DOCUMENTO (")
      << QStringLiteral("    ID_DOCUMENTO          DB_PRIMARYKEY NOT NULL,")
      << QStringLiteral("    ID_LOTE               DB_FOREIGNKEY,")
      << QStringLiteral("    NRO_GUIA_PRESTADOR    ST_NUMERO_GUIA,")
      << QStringLiteral("    NRO_GUIA_OPERADORA    ST_NUMERO_GUIA,")
      << QStringLiteral("    NRO_DOCUMENTO         ST_NUMERO_GUIA,")
      << QStringLiteral("    ID_TIPO_GUIA          DB_FOREIGNKEY,")
      << QStringLiteral("    ID_FORMATO_DOCUMENTO  DB_FOREIGNKEY,")
      << QStringLiteral("    SEQUENCIA             INTEGER,")
      << QStringLiteral("    ID_TIPO_DOCUMENTO     DB_FOREIGNKEY,")
      << QStringLiteral("    CONTEUDO              DM_DOCUMENTO,")
      << QStringLiteral("    OBSERVACAO            ST_DESCRICAO500")
      << QStringLiteral(")^") << QString()
      << QStringLiteral("ALTER TABLE DOCUMENTO ADD CONSTRAINT PK_DOCUMENTO PRIMARY KEY (ID_DOCUMENTO)^") << QString()
      << QStringLiteral("CREATE TRIGGER DOCUMENTO_BI FOR DOCUMENTO")
      << QStringLiteral("ACTIVE BEFORE INSERT POSITION 0")
      << QStringLiteral("AS")
      << QStringLiteral("BEGIN")
      << QStringLiteral("  IF ((NEW.ID_DOCUMENTO IS NULL) OR (NEW.ID_DOCUMENTO = 0)) THEN")
      << QStringLiteral("    NEW.ID_DOCUMENTO = GEN_ID(GEN_DOCUMENTO_ID, 1);")
      << QStringLiteral("END^");
}
