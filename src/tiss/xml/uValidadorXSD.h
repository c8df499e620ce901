#pragma once
// XSD check of a TISS message with libxml2: no network, no DTD loading, no
// external entities; a schema may only include files of its own folder.

#include <QList>
#include <QString>

class TTextoXML;

// One error of the check, at a line and column of the text checked.
struct TErroXML {
    int Linha = 0;
    int Coluna = 0;
    QString Mensagem;
    qint64 Codigo = 0;
    qint64 Posicao = -1;   // bytes of the text (as UTF-8) read when it was met; -1 unknown
};

// The schema folder: the configured one, else "schemas" beside the program,
// else the folder in VELMORANTE_SCHEMA_DIR.
QString PastaSchemasTISS(const QString &Configurada = {});

// The main schema of a version in file form ("4_03_00") inside the folder:
// <pasta>/4.03.00/tissV4_03_00.xsd, or <pasta>/tissV4_03_00.xsd. Empty when
// the version is malformed or the file is missing.
QString ArquivoSchemaTISS(const QString &Pasta, const QString &VersaoArquivo);

// How many schemas this process has compiled so far.
int SchemasCompiladosTISS();

// Every error of the text against the schema file, read as a stream; empty
// when valid. A text that is refused (DOCTYPE, size), too deeply nested or not
// well formed gives that error, at its line, after the validity errors met
// before it. The schema is compiled once per process. Raises EVelmorante when
// the schema itself cannot be read.
QList<TErroXML> ValidarXMLContraSchema(const QString &Xml, const QString &ArquivoSchema);
QList<TErroXML> ValidarTextoContraSchema(const TTextoXML &Texto, const QString &ArquivoSchema);

// What stops a message before it is stored or sent: the first error against
// the schema of its own version, the record (guide, request or annex, by its
// number at the provider) it falls in, and the path of the element refused.
struct TFalhaMensagemTISS {
    TErroXML Erro;
    QString Versao;    // "4.03.00"
    QString Guia;      // the record's number; empty when the error is outside every record
    QString Registro;  // "na guia 123", "no anexo 55"; empty as Guia
    QString Caminho;   // "mensagemTISS/prestadorParaOperadora/.../numeroCarteira"
    // "A mensagem é inválida pelo schema TISS 4.03.00, na guia 123, no elemento
    // <path>: <the error, in Portuguese where its form is known>"
    QString Texto() const;
};

// Checks the message against the schema of the version it declares (read
// from the folder given, the compiled schema kept for the process). Raises
// EVelmorante naming the version and the folder when there is no schema for it.
// Returns false and fills aFalha when the message is not valid: the record
// and the path are looked for only then, in a second pass over the text.
bool MensagemTISSValida(const QString &Xml, const QString &PastaSchemas, TFalhaMensagemTISS &aFalha);

// The numbering road found this very text valid (it differs from the text
// checked only in its number, of the same length): a later check of the same
// text before storing it passes without reading it again.
void LembraMensagemValida(const QString &Xml);

// A libxml2 schema error in Portuguese, for the forms the schemas give
// (lengths, patterns, code lists, misplaced or missing elements, values of
// a type); any other text as it is.
QString ErroSchemaEmPortugues(const QString &Mensagem);
