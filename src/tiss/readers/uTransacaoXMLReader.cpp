/*
 * Fills a TTransacao from the message header and, when there is one, the epilogo. The constructor
 * creates the two party sub-readers that ReadNode later uses, and the two mandatory header
 * elements are looked up before any field is stored.
 */
#include "tiss/readers/uTransacaoXMLReader.h"

TTransacaoXMLReader320::TTransacaoXMLReader320(const TStrategyContext &aContext)
    : TAbstractTransacaoXMLReader(aContext)
{
    FOrigemReader = TOrigemDestinoXMLReaderFactory::NewOrigemDestinoXMLReader(FContext);
    FDestinoReader = TOrigemDestinoXMLReaderFactory::NewOrigemDestinoXMLReader(FContext);
}

void TTransacaoXMLReader320::ReadNode()
{
    const pugi::xml_node c = FilhoObrigatorio(FXmlNode, "cabecalho");
    const pugi::xml_node i = FilhoObrigatorio(c, "identificacaoTransacao");
    TTransacao &t = *FModel;
    t.Tipo = LerTexto(Filho(i, "tipoTransacao"));
    t.Sequencia = LerTexto(Filho(i, "sequencialTransacao"));
    t.Data = LerData(Filho(i, "dataRegistroTransacao"));
    t.Hora = LerHora(Filho(i, "horaRegistroTransacao"));
    t.Falha = LerInteiro(Filho(c, "falhaNegocio"));
    FOrigemReader->Read(&t.Origem, Filho(c, "origem"), true);
    FDestinoReader->Read(&t.Destino, Filho(c, "destino"), true);
    // Messages after 3.02.01 name it Padrao.
    const pugi::xml_node versao = Filho(c, "versaoPadrao");
    t.Versao = LerTexto(versao ? versao : Filho(c, "Padrao"));
    // Without an epilogo no Hash is written, so it keeps the value Setup left.
    if (const pugi::xml_node e = Filho(FXmlNode, "epilogo")) t.Hash = LerTexto(Filho(e, "hash"));
}
