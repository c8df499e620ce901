/*
 * Turns one stored document into the documents message. The document row is opened first because
 * it names the insurer; the insurer's row then gives the destination and the TISS version, and the
 * contratado's row the origin. The reader copies the document row into the message's own model,
 * which must be attached to the reader before the read. The message then goes through its sending
 * step or comes back as plain XML.
 */
#include "exchange/uDocumentoDatasetReader.h"

#include "exchange/uDatasetReaderUtil.h"
#include "exchange/uDatasetsRavendilo.h"
#include "exchange/uMensagemTISSXml.h"
#include "exchange/uOrigemDestinoDatasetReader.h"
#include "platform/Errors.h"
#include "registries/udmContratado.h"
#include "registries/udmOperadora.h"

#include <QVariantList>

// Clearing happens here and not in Read, so attaching a model discards whatever it held. A null
// pointer detaches the reader, and the next Read raises.
void TDocumentoDatasetReader::setDocumento(uDocumento::TDocumento *ADocumento)
{
    FDocumento = ADocumento;
    if (FDocumento) FDocumento->Clear();
}

namespace {
QString Texto(const Dataset &ds, const char *campo) { return ds.FieldByName(QString::fromLatin1(campo)).AsString(); }
int Inteiro(const Dataset &ds, const char *campo) { return ds.FieldByName(QString::fromLatin1(campo)).AsInteger(); }
// A key or number of 0 is no value: the element is left out.
QString Numero(const Dataset &ds, const char *campo)
{
    // The value is read as 64 bits, so a key beyond the int range keeps its digits. A null or 0
    // gives an empty text, while 1520 gives "1520".
    const TField &f = ds.FieldByName(QString::fromLatin1(campo));
    if (f.IsNull() || f.AsLargeInt() == 0) return QString();
    return QString::number(f.AsLargeInt());
}
} // namespace

void TDocumentoDatasetReader4NN::Read(const Dataset &ds)
{
    // Both checks come before the first assignment, so a refused read leaves the model untouched.
    if (!FDocumento) throw EVelmorante(QStringLiteral("Leitor de dados sem destino"));
    if (!ds.Active() || ds.IsEmpty()) throw EVelmorante(QStringLiteral("O arquivo de documentos está vazio"));
    uDocumento::TDocumento &d = *FDocumento;
    d.NumeroLote = Numero(ds, "NUMERO_LOTE");
    // The query's NUMERO_PROTOCOLO is the local key of the document, no
    // protocol the insurer gave: the optional element is left out.
    d.NumeroProtocolo.clear();
    d.NumeroGuiaPrestador = Texto(ds, "NUMERO_GUIA_PRESTADOR");
    d.NumeroGuiaOperadora = Texto(ds, "NUMERO_GUIA_OPERADORA");
    d.TipoGuia = Inteiro(ds, "NATUREZA_GUIA");
    d.Formato = Inteiro(ds, "FORMATO_DOCUMENTO");
    d.Sequencial = Inteiro(ds, "SEQ_REFERENCIA_ITEM");
    // Three stored bytes become four characters, "abc" giving "YWJj", so the message grows by
    // about a third over the file.
    const TField &conteudo = ds.FieldByName(QStringLiteral("DOCUMENTO"));
    // Base64 of every byte as stored, without line breaks.
    d.Conteudo = conteudo.IsNull() ? QString() : QString::fromLatin1(conteudo.AsBytes().toBase64());
    d.Numero = Texto(ds, "NUMERO_DOCUMENTO");
    d.Tipo = Inteiro(ds, "TIPO_DOCUMENTO");
    d.Observacao = Texto(ds, "OBSERVACAO");
    d.NumeroProtocoloEnvio = Texto(ds, "NUMERO_PROTOCOLO_RECEBTO");
    d.Status.Codigo = Texto(ds, "CODIGO_GLOSA_RECEBTO");
}

// A document that does not exist also answers 0, where GerarXmlDocumento raises.
int OperadoraDoDocumento(int ID_DOCUMENTO)
{
    TDatasetDocumentoRavendilo q;
    q.Open(QVariantList{ID_DOCUMENTO});
    return q.DataSet().IsEmpty() ? 0 : q.FieldByName(QStringLiteral("ID_OPERADORA")).AsInteger();
}

QString GerarXmlDocumento(int ID_DOCUMENTO, bool IncrementaSequencial)
{
    TDatasetDocumentoRavendilo documento;
    documento.Open(QVariantList{ID_DOCUMENTO});
    if (documento.DataSet().IsEmpty()) throw EVelmorante(QStringLiteral("O arquivo de documentos está vazio"));
    const int idOperadora = documento.FieldByName(QStringLiteral("ID_OPERADORA")).AsInteger();

    TdmOperadora operadora;
    operadora.OpenByPrimaryKey(idOperadora);
    // An insurer key without a row stops here, before anything is filled from an empty dataset.
    if (operadora.DataSet().IsEmpty())
        throw EVelmorante(QStringLiteral("O documento %1 não tem operadora cadastrada.").arg(ID_DOCUMENTO));

    TEnvioDocumentoXml msg;
    msg.IncrementaSequencial = IncrementaSequencial;
    msg.IdOperadora = idOperadora;

    TdmContratado contratado;
    contratado.PreservaContratado();
    contratado.OpenFirst();
    TOrigemRavendiloDatasetReader320(&msg.Origem).Read(contratado.DataSet());
    TDestinoRavendiloDatasetReader320(&msg.Destino).Read(operadora.DataSet());

    // Any value of 0 or below counts as no version and becomes 430.
    const int versao = operadora.FieldByName(QStringLiteral("GUIA_VERSAO_TISS")).AsInteger();
    msg.Context.FVersao = versao > 0 ? versao : 430;

    TDocumentoDatasetReader4NN(&msg.Dados()).Read(documento.DataSet());
    return IncrementaSequencial ? msg.Enviar() : msg.AsXML();
}
