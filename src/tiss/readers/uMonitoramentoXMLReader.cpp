/*
 * Reads the ANS return from the top down. The decoder finds ansParaOperadora, the main reader
 * takes either the rejection of the whole file or the processing summary, and the list and record
 * readers fill one TRegistroRejeitado for each rejected record. The outer readers own the inner
 * ones and reuse them from one record to the next.
 */
#include "tiss/readers/uMonitoramentoXMLReader.h"

#include "tiss/readers/uDocumentoTISS.h"

void TContratadoExecutanteANSXMLReader::ReadNode()
{
    const TFilhosXML n(FXmlNode);
    const QString codigo = LerTexto(n["codigoCNPJ_CPF"]);
    // Only the exact text "1" files the code as a CNPJ; with any other text it goes to CPF.
    if (LerTexto(n["identificadorExecutante"]) == u"1")
        FModel->CNPJ = codigo;
    else
        FModel->CPF = codigo;
    FModel->CNES = LerTexto(n["CNES"]);
    FModel->Municipio = LerTexto(n["municipioExecutante"]);
}

void TProcedimentoANSXMLReader::ReadNode()
{
    FModel->Tabela = LerInteiro(Filho(FXmlNode, "codigoTabela"));
    const TFilhosXML p(Filho(FXmlNode, "Procedimento"));
    FModel->Codigo = LerTexto(p["codigoProcedimento"]);
    FModel->Grupo = LerTexto(p["grupoProcedimento"]);
}

namespace {
void LerErro(pugi::xml_node aNo, TIdentificadorErroList &aLista)
{
    TIdentificadorErro *e = aLista.Add();
    const TFilhosXML n(aNo);
    e->IdentificadorCampo = LerTexto(n["identificadorCampo"]);
    e->CodigoErro = LerTexto(n["codigoErro"]);
}
} // namespace

void TRegistroRejeitadoXMLReader320::ReadNode()
{
    TRegistroRejeitado &r = *FModel;
    const TFilhosXML n(FXmlNode);
    FContratadoExecutanteXMLReader->Read(&r.ContratadoExecutante, n["contratadoExecutante"], true);
    r.NumeroGuiaPrestador = LerTexto(n["numeroGuiaPrestador"]);
    r.NumeroGuiaOperadora = LerTexto(n["numeroGuiaOperadora"]);
    r.IdentificadorReembolso = LerTexto(n["identificadorReembolso"]);
    r.DataProcessamento = LerData(n["dataProcessamento"]);
    // The loop below only appends, so both lists are emptied first; a record read into twice would
    // otherwise keep its old errors.
    r.ErrosGuia.Clear();
    r.ErrosItensGuia.Clear();
    // errosGuia and errosItensGuia can repeat, so the children are walked one by one; a lookup by
    // name would give a single node of each.
    for (pugi::xml_node c = FXmlNode.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        if (TemNomeLocal(c, "errosGuia")) {
            LerErro(c, r.ErrosGuia);
        } else if (TemNomeLocal(c, "errosItensGuia")) {
            TErroItemGuia *e = r.ErrosItensGuia.Add();
            const TFilhosXML i(c);
            FProcedimentoXMLReader->Read(&e->Procedimento, i["identProcedimento"], true);
            if (const pugi::xml_node dr = i["denteRegiao"]) {
                e->CodDente = LerTexto(Filho(dr, "codDente"));
                e->CodRegiao = LerTexto(Filho(dr, "codRegiao"));
            }
            e->Face = LerTexto(i["denteFace"]);
            for (pugi::xml_node x = c.first_child(); x; x = x.next_sibling())
                if (x.type() == pugi::node_element && TemNomeLocal(x, "relacaoErros")) LerErro(x, e->RelacaoErros);
        }
    }
}

void TRegistroRejeitadoListXmlReader320::ReadNode()
{
    for (pugi::xml_node c = FXmlNode.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element || !TemNomeLocal(c, "registrosRejeitados")) continue;
        // The shape is told from the content, not from the version: a registrosRejeitados holding
        // three guiaMonitoramento gives three records, while one holding none is itself a single
        // record.
        if (Filho(c, "guiaMonitoramento"))
            LerLista(*FModel, c, *FRegistroRejeitadoXMLReader, "guiaMonitoramento");
        else
            FRegistroRejeitadoXMLReader->Read(FModel->Add(), c, true);
    }
}

void TMonitoramentoANOPXMLReader320::ReadNode()
{
    TMonitoramentoANOP &m = *FModel;
    // A rejected file brings only its name and the rejection code. The early return leaves the
    // counts and records as Decode cleared them.
    if (const pugi::xml_node rejeitado = Filho(FXmlNode, "arquivoRejeitado")) {
        m.NomeArquivo = LerTexto(Filho(rejeitado, "nomeArquivo"));
        m.MotivoRejeicao.Codigo = LerTexto(Filho(rejeitado, "codigoRejeicao"));
        return;
    }
    const pugi::xml_node resumo = Filho(FXmlNode, "resumoProcessamento");
    if (!resumo) return;
    const TFilhosXML n(resumo);
    m.NomeArquivo = LerTexto(n["nomeArquivo"]);
    // The list reader is given resumo, not a registrosRejeitados, because it looks for that
    // repeated element among the children of its node.
    FRegistrosRejeitadosXMLReader->Read(&m.RegistrosRejeitados, resumo, true);
    const TFilhosXML t(n["resumoProcessamentoTotais"]);
    m.RegistrosIncluidos = LerInteiro(t["registrosIncluidos"]);
    m.RegistrosAlterados = LerInteiro(t["registrosAlterados"]);
    m.RegistrosExcluidos = LerInteiro(t["registrosExcluidos"]);
    m.RegistrosComErros = LerInteiro(t["registrosComErros"]);
    m.StatusProcessamento = LerInteiro(n["arquivoProcessadoPelaANS"]);
}

// The target is cleared before the document is checked, so it ends up empty even when the missing
// document raises.
void TMonitoramentoANOPDecoder::Decode()
{
    if (!FMonitoramentoANOP) throw EVelmorante(QStringLiteral("System Error: FMonitoramentoANOP not assigned"));
    FMonitoramentoANOP->Clear();
    if (!FXmlDocument) throw EVelmorante(QStringLiteral("System Error: FXmlDocument not assigned"));
    const pugi::xml_node n = Filho(FilhoObrigatorio(FXmlDocument->Raiz(), "Mensagem"), "ansParaOperadora");
    if (n) TMonitoramentoANOPXMLReaderFactory::NewMonitoramentoANOPXMLReader(FStrategyContext)->Read(FMonitoramentoANOP, n, true);
}
