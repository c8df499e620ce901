#include "core/Versao.h"

// The highest lot whose message was ever stored, kept when the message is
// stored: a deleted lot leaves its number behind, and the last-lot number
// never goes below it. One row per lot, so that workstations storing lots at
// once never wait on each other.
// The insurers' ANS registers as six digits: a shorter number gets its
// leading zeros, an empty one is "000000" (no register), as the insurer
// screen now stores them; any other value is left as it is and named.
void Versao1023(QStringList &Script)
{
    Script.clear();
    Script << QStringLiteral("CREATE TABLE LOTE_GRAVADO (")
           << QStringLiteral("    ID_LOTE INTEGER NOT NULL,")
           << QStringLiteral("    CONSTRAINT PK_LOTE_GRAVADO PRIMARY KEY (ID_LOTE)")
           << QStringLiteral(")^") << QString()
           << QStringLiteral("CREATE DESCENDING INDEX LOTE_GRAVADO_IDX1 ON LOTE_GRAVADO (ID_LOTE)^") << QString()
           << QStringLiteral("INSERT INTO LOTE_GRAVADO (ID_LOTE)")
           << QStringLiteral("SELECT MAX(ID_LOTE) FROM LOTE WHERE XML IS NOT NULL HAVING MAX(ID_LOTE) IS NOT NULL^") << QString()
           << QStringLiteral("CREATE TRIGGER LOTE_AIU_GRAVADO FOR LOTE")
           << QStringLiteral("ACTIVE AFTER INSERT OR UPDATE POSITION 0")
           << QStringLiteral("AS")
           << QStringLiteral("BEGIN")
           << QStringLiteral("  IF (NEW.XML IS NOT NULL AND (INSERTING OR OLD.XML IS NULL)) THEN")
           << QStringLiteral("    UPDATE OR INSERT INTO LOTE_GRAVADO (ID_LOTE) VALUES (NEW.ID_LOTE) MATCHING (ID_LOTE);")
           << QStringLiteral("END^") << QString()
           << QStringLiteral("UPDATE OPERADORA SET REGISTRO_ANS = '000000'")
           << QStringLiteral("WHERE REGISTRO_ANS IS NULL OR TRIM(REGISTRO_ANS) = ''^") << QString()
           << QStringLiteral("UPDATE OPERADORA SET REGISTRO_ANS = LPAD(TRIM(REGISTRO_ANS), 6, '0')")
           << QStringLiteral("WHERE TRIM(REGISTRO_ANS) SIMILAR TO '[0-9]{1,6}' AND REGISTRO_ANS <> LPAD(TRIM(REGISTRO_ANS), 6, '0')^") << QString()
           << QStringLiteral("CREATE EXCEPTION E_REGISTRO_ANS 'Registro ANS inválido'^") << QString()
           << QStringLiteral("EXECUTE BLOCK AS")
           << QStringLiteral("  DECLARE LISTA VARCHAR(1000) = '';")
           << QStringLiteral("  DECLARE ID INTEGER;")
           << QStringLiteral("  DECLARE REGISTRO VARCHAR(6);")
           << QStringLiteral("  DECLARE NOME VARCHAR(80);")
           << QStringLiteral("BEGIN")
           << QStringLiteral("  FOR SELECT ID_OPERADORA, REGISTRO_ANS, NOME_FANTASIA FROM OPERADORA")
           << QStringLiteral("      WHERE NOT (REGISTRO_ANS SIMILAR TO '[0-9]{6}') ORDER BY ID_OPERADORA")
           << QStringLiteral("      INTO :ID, :REGISTRO, :NOME DO")
           << QStringLiteral("    IF (CHAR_LENGTH(LISTA) < 800) THEN")
           << QStringLiteral("      LISTA = LISTA || ', ID ' || ID || ' (' || COALESCE(TRIM(NOME), '') || '): \"' || REGISTRO || '\"';")
           << QStringLiteral("  IF (LISTA <> '') THEN")
           << QStringLiteral("    EXCEPTION E_REGISTRO_ANS 'Registro ANS que não é de seis dígitos; corrija no Cadastro de Operadoras: '")
           << QStringLiteral("      || SUBSTRING(LISTA FROM 3);")
           << QStringLiteral("END^");
}
