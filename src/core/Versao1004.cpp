/*
 * Builds the script that creates four linked tables, RECURSO_GLOSA, RECURSO_GUIA,
 * RECURSO_GUIA_ITEM and RECURSO_DEFESA, with generated keys. The main list creates generators, a
 * domain, tables and constraints, and then KeyTrigger appends one insert trigger per table to the
 * same list. The lines depend on their order, because a trigger names a generator and a table that
 * must already exist. Deletes cascade downwards: removing a RECURSO_GLOSA row removes its guides,
 * their items and the RECURSO_DEFESA rows that refer to any of them.
 */
#include "core/Versao.h"

namespace {
// Appends a trigger that fills the key of a new row from the generator when the insert leaves it
// null or 0. Any other key is kept and the generator does not advance, so callers that supply
// their own keys must avoid values it will produce later. The names go into the SQL unquoted and
// unescaped, so they must be plain identifiers.
void KeyTrigger(QStringList &s, const char *table, const char *key, const char *generator)
{
    const QString t = QString::fromLatin1(table), k = QString::fromLatin1(key), g = QString::fromLatin1(generator);
    // Each %1 in a string takes the same argument, so table RECURSO_GUIA gives "CREATE TRIGGER
    // RECURSO_GUIA_BI FOR RECURSO_GUIA". The semicolon inside the body belongs to the trigger;
    // only the "^" after END closes the statement.
    s << QStringLiteral("CREATE TRIGGER %1_BI FOR %1").arg(t)
      << QStringLiteral("ACTIVE BEFORE INSERT POSITION 0")
      << QStringLiteral("AS")
      << QStringLiteral("BEGIN")
      << QStringLiteral("  IF ((NEW.%1 IS NULL) OR (NEW.%1 = 0)) THEN").arg(k)
      << QStringLiteral("    NEW.%1 = GEN_ID(%2, 1);").arg(k, g)
      << QStringLiteral("END^")
      << QString();
}
} // namespace

// Appeal (recurso de glosa) tables.
void Versao1004(QStringList &Script)
{
    Script.clear();
    // Foreign keys are added after all the tables and primary keys, since a foreign key needs an
    // existing key to refer to. That is why RECURSO_DEFESA can be created first although it points
    // at the other three tables. Its three references are nullable, so a row may be attached at
    // the level of the appeal, the guide or the item. The quotes around DM_SIMNAO(S/N) are
    // required, because parentheses and a slash are not allowed in a plain SQL identifier.
    Script << QStringLiteral("CREATE GENERATOR GEN_RECURSO_DEFESA_ID^") << QString()
           << QStringLiteral("CREATE GENERATOR GEN_RECURSO_GLOSA_ID^") << QString()
           << QStringLiteral("CREATE GENERATOR GEN_RECURSO_GUIA_ID^") << QString()
           << QStringLiteral("CREATE GENERATOR GEN_RECURSO_GUIA_ITEM_ID^") << QString()
           << QStringLiteral("CREATE DOMAIN DM_TIPOGLOSA AS CHAR(4)^") << QString()
           << QStringLiteral("CREATE TABLE RECURSO_DEFESA (")
           << QStringLiteral("    ID_RECURSO_DEFESA     DB_PRIMARYKEY NOT NULL,")
           << QStringLiteral("    ID_RECURSO_GLOSA      DB_FOREIGNKEY,")
           << QStringLiteral("    ID_RECURSO_GUIA       DB_FOREIGNKEY,")
           << QStringLiteral("    ID_RECURSO_GUIA_ITEM  DB_FOREIGNKEY,")
           << QStringLiteral("    TIPO_GLOSA            DM_TIPOGLOSA,")
           << QStringLiteral("    JUSTIFICATIVA         VARCHAR(150)")
           << QStringLiteral(")^") << QString()
           << QStringLiteral("CREATE TABLE RECURSO_GLOSA (")
           << QStringLiteral("    ID_RECURSO_GLOSA       INTEGER NOT NULL,")
           << QStringLiteral("    ID_OPERADORA           INTEGER,")
           << QStringLiteral("    ID_CONTRATADO          DB_FOREIGNKEY,")
           << QStringLiteral("    ODONTO                 \"DM_SIMNAO(S/N)\",")
           << QStringLiteral("    NRO_RECURSO_PRESTADOR  ST_NUMERO_GUIA,")
           << QStringLiteral("    NRO_RECURSO_OPERADORA  ST_NUMERO_GUIA,")
           << QStringLiteral("    OBJETO_RECURSO         CHAR(1),")
           << QStringLiteral("    NUMERO_LOTE            VARCHAR(12),")
           << QStringLiteral("    NUMERO_PROTOCOLO       VARCHAR(12),")
           << QStringLiteral("    VALOR_TOTAL            ST_VALOR_MONETARIO,")
           << QStringLiteral("    DATA_RECURSO           ST_DATA")
           << QStringLiteral(")^") << QString()
           << QStringLiteral("CREATE TABLE RECURSO_GUIA (")
           << QStringLiteral("    ID_RECURSO_GUIA     DB_PRIMARYKEY NOT NULL,")
           << QStringLiteral("    ID_RECURSO_GLOSA    DB_FOREIGNKEY,")
           << QStringLiteral("    NRO_GUIA_PRESTADOR  ST_NUMERO_GUIA,")
           << QStringLiteral("    NRO_GUIA_OPERADORA  ST_NUMERO_GUIA,")
           << QStringLiteral("    SENHA               VARCHAR(20),")
           << QStringLiteral("    NOME_BENEFICIARIO   VARCHAR(70)")
           << QStringLiteral(")^") << QString()
           << QStringLiteral("CREATE TABLE RECURSO_GUIA_ITEM (")
           << QStringLiteral("    ID_RECURSO_GUIA_ITEM  DB_PRIMARYKEY NOT NULL,")
           << QStringLiteral("    ID_RECURSO_GUIA       DB_FOREIGNKEY,")
           << QStringLiteral("    DATA_INI              ST_DATA,")
           << QStringLiteral("    DATA_FIM              ST_DATA,")
           << QStringLiteral("    PROCEDIMENTO_TABELA   ST_TABELA,")
           << QStringLiteral("    PROCEDIMENTO_CODIGO   ST_PROCEDIMENTO,")
           << QStringLiteral("    GRAU_PARTICIPACAO     ST_POSICAOPROFISSIONAL,")
           << QStringLiteral("    VALOR_RECUSADO        ST_VALOR_MONETARIO,")
           << QStringLiteral("    DENTE                 ST_DENTE,")
           << QStringLiteral("    REGIAO                ST_REGIAO,")
           << QStringLiteral("    FACE                  ST_FACE,")
           << QStringLiteral("    QUANTIDADE            SMALLINT")
           << QStringLiteral(")^") << QString()
           << QStringLiteral("ALTER TABLE RECURSO_DEFESA ADD CONSTRAINT PK_RECURSO_DEFESA PRIMARY KEY (ID_RECURSO_DEFESA)^") << QString()
           << QStringLiteral("ALTER TABLE RECURSO_GLOSA ADD CONSTRAINT PK_RECURSO_GLOSA PRIMARY KEY (ID_RECURSO_GLOSA)^") << QString()
           << QStringLiteral("ALTER TABLE RECURSO_GUIA ADD CONSTRAINT PK_RECURSO_GUIA PRIMARY KEY (ID_RECURSO_GUIA)^") << QString()
           << QStringLiteral("ALTER TABLE RECURSO_GUIA_ITEM ADD CONSTRAINT PK_RECURSO_GUIA_ITEM PRIMARY KEY (ID_RECURSO_GUIA_ITEM)^") << QString()
           << QStringLiteral("ALTER TABLE RECURSO_DEFESA ADD CONSTRAINT FK_RECURSO_DEFESA_1 FOREIGN KEY (ID_RECURSO_GLOSA) REFERENCES RECURSO_GLOSA (ID_RECURSO_GLOSA) ON DELETE CASCADE ON UPDATE CASCADE^") << QString()
           << QStringLiteral("ALTER TABLE RECURSO_DEFESA ADD CONSTRAINT FK_RECURSO_DEFESA_2 FOREIGN KEY (ID_RECURSO_GUIA) REFERENCES RECURSO_GUIA (ID_RECURSO_GUIA) ON DELETE CASCADE ON UPDATE CASCADE^") << QString()
           << QStringLiteral("ALTER TABLE RECURSO_DEFESA ADD CONSTRAINT FK_RECURSO_DEFESA_3 FOREIGN KEY (ID_RECURSO_GUIA_ITEM) REFERENCES RECURSO_GUIA_ITEM (ID_RECURSO_GUIA_ITEM) ON DELETE CASCADE ON UPDATE CASCADE^") << QString()
           << QStringLiteral("ALTER TABLE RECURSO_GUIA ADD CONSTRAINT FK_RECURSO_GUIA_1 FOREIGN KEY (ID_RECURSO_GLOSA) REFERENCES RECURSO_GLOSA (ID_RECURSO_GLOSA) ON DELETE CASCADE ON UPDATE CASCADE^") << QString()
           << QStringLiteral("ALTER TABLE RECURSO_GUIA_ITEM ADD CONSTRAINT FK_RECURSO_GUIA_ITEM_1 FOREIGN KEY (ID_RECURSO_GUIA) REFERENCES RECURSO_GUIA (ID_RECURSO_GUIA) ON DELETE CASCADE ON UPDATE CASCADE^") << QString();
    // The triggers come last because their tables and generators are created above. A new
    // generator starts at 0, so the first row inserted without a key gets 1.
    KeyTrigger(Script, "RECURSO_DEFESA", "ID_RECURSO_DEFESA", "GEN_RECURSO_DEFESA_ID");
    KeyTrigger(Script, "RECURSO_GLOSA", "ID_RECURSO_GLOSA", "GEN_RECURSO_GLOSA_ID");
    KeyTrigger(Script, "RECURSO_GUIA", "ID_RECURSO_GUIA", "GEN_RECURSO_GUIA_ID");
    KeyTrigger(Script, "RECURSO_GUIA_ITEM", "ID_RECURSO_GUIA_ITEM", "GEN_RECURSO_GUIA_ITEM_ID");
}
