#pragma once
// The best way to do the lot generator's work without the program's layers:
// per lot, in one transaction of the client library, the lot row and the
// guides' stamps, the rows read with statements prepared once through the
// client library (guides, items, teams; AncoraFirebird.h), the message
// written with pugixml straight from the rows, its hash, the text stored in
// the lot, the file written, a lot message as the program writes it checked
// against its XSD by libxml2 (the schema compiled once, no tree built) and
// the commit. The time of each step is kept for the report.

#include "AncoraFirebird.h"
#include "BancoLoteSPSADT.h"
#include "exchange/uDatasetsRavendilo.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QSaveFile>
#include <cstdio>
#include <cstring>
#include <libxml/xmlschemas.h>
#include <pugixml.hpp>
#include <map>
#include <string>
#include <vector>

// The lot writer's statements of a guide's items and of an item's team,
// with positional parameters.
inline QString SqlItensDaGuia()
{
    return QStringLiteral("SELECT ") + SQLItensGuia() +
           QStringLiteral(" FROM GUIA_ITEM GI LEFT OUTER JOIN PROCEDIMENTO PC ON (PC.TABELA = "
                          "GI.PROCEDIMENTO_TABELA AND PC.CODIGO = GI.PROCEDIMENTO_CODIGO) "
                          "WHERE GI.ID_GUIA = ? ORDER BY GI.SEQUENCIA, GI.ID_GUIA_ITEM");
}

inline QString SqlEquipeDoItem()
{
    TDatasetEquipeMedicaRavendilo equipe;
    return equipe.SQL().replace(QStringLiteral(":ID_GUIA_ITEM"), QStringLiteral("?"));
}

// The first lot file of a folder, as written; empty when there is none.
inline QByteArray PrimeiraMensagem(const QString &Pasta)
{
    for (const QFileInfo &f : QDir(Pasta).entryInfoList({QStringLiteral("*.xml")}, QDir::Files)) {
        QFile arquivo(f.filePath());
        return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
    }
    return {};
}

// The raw read of the lot writer's rows through the client library, in one
// transaction (the baseline pays no commit per statement), each statement
// prepared once: the guides of the query, each guide's items and each
// item's team. Returns the rows read.
inline qint64 LeLinhasCruasDasGuias(const QString &SqlGuias, const QVariantList &Valores = {})
{
    Connection &c = GetConfig().Conexao();
    using AncoraFirebird::Comando;
    static const auto indice = [](const Comando &q, const char *Nome) {
        for (int k = 0; k < q.Colunas(); ++k)
            if (q.Nome(k).compare(Nome, Qt::CaseInsensitive) == 0) return k;
        std::abort();
    };
    Comando g(c, SqlGuias);
    Comando i(c, SqlItensDaGuia()), e(c, SqlEquipeDoItem());
    for (int k = 0; k < Valores.size(); ++k) g.Liga(k, Valores[k]);
    const int idGuia = indice(g, "ID_GUIA"), idItem = indice(i, "ID_GUIA_ITEM");
    AncoraFirebird::Transacao tr(c);
    qint64 linhas = 0;
    for (const auto &guia : g.Linhas(tr.Handle())) {
        i.Liga(0, guia[size_t(idGuia)].toInt());
        for (const auto &item : i.Linhas(tr.Handle())) {
            e.Liga(0, item[size_t(idItem)].toInt());
            linhas += qint64(e.Linhas(tr.Handle()).size()) + 1;
        }
    }
    tr.Commit();
    return linhas;
}

class AncoraGeraLotes {
public:
    // Mensagem: a lot the program wrote, as its file holds it; Schema: the XSD of its version.
    // Versao and Elemento: the lots' version and their guides' element.
    AncoraGeraLotes(QByteArray Mensagem, const QString &Schema, QString Pasta, int Versao = 430,
                    std::string Elemento = "ans:guiaSP-SADT")
        : FMensagem(std::move(Mensagem)), FPasta(std::move(Pasta)), FVersao(Versao), FElemento(std::move(Elemento))
    {
        xmlSchemaParserCtxtPtr p = xmlSchemaNewParserCtxt(QFile::encodeName(Schema).constData());
        FSchema = xmlSchemaParse(p);
        xmlSchemaFreeParserCtxt(p);
        if (!FSchema) std::abort();
    }
    ~AncoraGeraLotes() { xmlSchemaFree(FSchema); }

    // Every guide in no lot (and of Condicao, when given), in lots of at most
    // GuiasPorLote of one insurer and type.
    void Gera(int GuiasPorLote, const QString &Condicao = {})
    {
        Connection &c = GetConfig().Conexao();
        using AncoraFirebird::Comando;
        // Each lot holds one insurer's guides of one type, as the program cuts them.
        QList<QByteArray> ids, operadoras;
        QList<int> cortes;
        {
            Comando q(c, QStringLiteral("SELECT ID_GUIA, ID_OPERADORA, TIPO_GUIA FROM GUIA WHERE (ID_LOTE IS NULL OR ID_LOTE = 0)")
                             + (Condicao.isEmpty() ? QString() : QStringLiteral(" AND ") + Condicao)
                             + QStringLiteral(" ORDER BY ID_OPERADORA, TIPO_GUIA, ID_GUIA"));
            AncoraFirebird::Transacao tr(c);
            QByteArray chave;
            int noLote = 0;
            for (const auto &linha : q.Linhas(tr.Handle())) {
                const QByteArray k = linha[1] + '|' + linha[2];
                if (k != chave || noLote == GuiasPorLote) {
                    cortes << int(ids.size());
                    chave = k;
                    noLote = 0;
                }
                ++noLote;
                ids << linha[0];
                operadoras << linha[1];
            }
            tr.Commit();
        }
        cortes << int(ids.size());
        Comando numero(c, QStringLiteral("SELECT GEN_ID(GEN_LOTE_ID, 1) FROM RDB$DATABASE"));
        Comando novo(c, QStringLiteral("INSERT INTO LOTE (ID_LOTE, ID_OPERADORA, DATA_GERACAO, VERSAO_TISS) "
                                       "VALUES (?, ?, ?, ?)"));
        Comando carimbo(c, QStringLiteral("UPDATE GUIA SET ID_LOTE = ? WHERE ID_GUIA = ? AND (ID_LOTE IS NULL OR ID_LOTE = 0)"));
        Comando guias(c, SQLGuiaBase() + QStringLiteral("G.ID_LOTE = ? ORDER BY G.ID_GUIA"));
        Comando itens(c, SqlItensDaGuia()), equipe(c, SqlEquipeDoItem());
        Comando grava(c, QStringLiteral("UPDATE LOTE SET XML = ? WHERE ID_LOTE = ?"));
        const int idGuia = Indice(guias, "ID_GUIA"), idItem = Indice(itens, "ID_GUIA_ITEM");

        QElapsedTimer t;
        auto marca = [&](double &parte) {
            parte += double(t.nsecsElapsed()) / 1e6;
            t.restart();
        };
        for (int corte = 0; corte + 1 < cortes.size(); ++corte) {
            const int inicio = cortes[corte], fim = cortes[corte + 1];
            t.start();
            AncoraFirebird::Transacao tr(c);
            const QByteArray lote = numero.Linhas(tr.Handle()).at(0).at(0);
            novo.Liga(0, lote.toInt());
            novo.Liga(1, operadoras[inicio].toInt());
            novo.Liga(2, QDateTime(QDate::currentDate(), QTime()));
            novo.Liga(3, FVersao);
            novo.Executa(tr.Handle());
            for (int i = inicio; i < fim; ++i) {
                carimbo.Liga(0, lote.toInt());
                carimbo.Liga(1, ids[i].toInt());
                carimbo.Executa(tr.Handle());
            }
            marca(Partes.Carimbos);

            guias.Liga(0, lote.toInt());
            pugi::xml_document doc;
            pugi::xml_node raiz = doc.append_child("ans:mensagemTISS");
            raiz.append_attribute("xmlns:ans") = "http://www.ans.gov.br/padroes/tiss/schemas";
            pugi::xml_node cab = raiz.append_child("ans:cabecalho");
            Texto(cab, "ans:tipoTransacao", "ENVIO_LOTE_GUIAS");
            Texto(cab, "ans:numeroLote", lote.toStdString());
            pugi::xml_node lista = raiz.append_child("ans:prestadorParaOperadora").append_child("ans:loteGuias").append_child("ans:guiasTISS");
            for (const auto &g : guias.Linhas(tr.Handle())) {
                pugi::xml_node guia = lista.append_child(FElemento.c_str());
                Colunas(guia, guias, g);
                itens.Liga(0, g[size_t(idGuia)].toInt());
                for (const auto &k : itens.Linhas(tr.Handle())) {
                    pugi::xml_node item = guia.append_child("ans:procedimentoExecutado");
                    Colunas(item, itens, k);
                    equipe.Liga(0, k[size_t(idItem)].toInt());
                    for (const auto &e : equipe.Linhas(tr.Handle())) Colunas(item.append_child("ans:equipeSadt"), equipe, e);
                }
            }
            marca(Partes.LeituraEEscrita);

            // The hash over every text of the message, as the standard's epilogue asks.
            QCryptographicHash md5(QCryptographicHash::Md5);
            for (pugi::xml_node n = raiz; n;) {
                if (n.type() == pugi::node_pcdata) md5.addData(QByteArrayView(n.value()));
                if (n.first_child()) n = n.first_child();
                else {
                    while (n && !n.next_sibling()) n = n.parent();
                    if (n) n = n.next_sibling();
                }
            }
            Texto(raiz.append_child("ans:epilogo"), "ans:hash", md5.result().toHex().toStdString());
            struct Escritor : pugi::xml_writer {
                std::string s;
                void write(const void *d, size_t n) override { s.append(static_cast<const char *>(d), n); }
            } escritor;
            doc.save(escritor, "", pugi::format_raw | pugi::format_no_declaration);
            const QString texto = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>") + QString::fromUtf8(escritor.s);
            marca(Partes.Hash);

            grava.LigaBlob(0, texto.toLatin1(), tr.Handle());
            grava.Liga(1, lote.toInt());
            grava.Executa(tr.Handle());
            marca(Partes.Guardar);

            QSaveFile f(QDir(FPasta).filePath(QStringLiteral("ancora%1.xml").arg(lote)));
            const QByteArray bytes = texto.toLatin1() + "\r\n";
            if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) std::abort();
            TamanhoMensagem = bytes.size();
            marca(Partes.Arquivo);

            if (!Valida()) std::abort();
            marca(Partes.Validacao);

            tr.Commit();
            marca(Partes.Commit);
            ++Partes.Lotes;
        }
    }

    struct TPartes {
        double Carimbos = 0, LeituraEEscrita = 0, Hash = 0, Guardar = 0, Arquivo = 0, Validacao = 0, Commit = 0;
        int Lotes = 0;
    } Partes;
    qsizetype TamanhoMensagem = 0;

    void Imprime(int LotesPorRodada) const
    {
        const double r = Partes.Lotes ? double(LotesPorRodada) / Partes.Lotes : 0;
        std::printf("anchor's steps per %d lots (mean of the rounds): stamps %.0f ms, rows read and message written %.0f ms, "
                    "hash and text %.0f ms, stored %.0f ms, file %.0f ms, XSD check %.0f ms, commit %.0f ms; "
                    "its lot %.2f MB against the program's %.2f MB\n",
                    LotesPorRodada, Partes.Carimbos * r, Partes.LeituraEEscrita * r, Partes.Hash * r, Partes.Guardar * r,
                    Partes.Arquivo * r, Partes.Validacao * r, Partes.Commit * r, double(TamanhoMensagem) / 1e6,
                    double(FMensagem.size()) / 1e6);
    }

private:
    // The parser's events straight into the validator: no tree is built.
    bool Valida() const
    {
        xmlSAXHandler sax{};
        sax.initialized = XML_SAX2_MAGIC;
        struct Fonte {
            const QByteArray *bytes;
            qsizetype pos = 0;
        } fonte{&FMensagem};
        const auto ler = [](void *ctx, char *buffer, int len) -> int {
            auto *f = static_cast<Fonte *>(ctx);
            const int n = int(std::min<qsizetype>(len, f->bytes->size() - f->pos));
            std::memcpy(buffer, f->bytes->constData() + f->pos, size_t(n));
            f->pos += n;
            return n;
        };
        xmlParserCtxtPtr p = xmlCreateIOParserCtxt(&sax, nullptr, ler, nullptr, &fonte, XML_CHAR_ENCODING_NONE);
        xmlCtxtUseOptions(p, XML_PARSE_NONET);
        xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(FSchema);
        xmlSchemaSAXPlugPtr plug = xmlSchemaSAXPlug(v, &p->sax, &p->userData);
        xmlParseDocument(p);
        const bool ok = p->wellFormed && xmlSchemaIsValid(v) == 1;
        xmlSchemaSAXUnplug(plug);
        xmlSchemaFreeValidCtxt(v);
        xmlFreeParserCtxt(p);
        return ok;
    }

    static void Texto(pugi::xml_node pai, const char *nome, const std::string &valor)
    {
        pai.append_child(nome).append_child(pugi::node_pcdata).set_value(valor.c_str());
    }

    // One element per column that has a value, named by the column (the
    // names made once per statement).
    void Colunas(pugi::xml_node pai, const AncoraFirebird::Comando &q, const std::vector<QByteArray> &linha)
    {
        std::vector<std::string> &nomes = FNomes[&q];
        if (nomes.empty())
            for (int c = 0; c < q.Colunas(); ++c) nomes.push_back("ans:" + q.Nome(c).toStdString());
        for (size_t c = 0; c < nomes.size(); ++c) {
            // Nulls and empty texts are left out, as a message leaves out what it has no value for.
            const QByteArray texto = QString::fromLatin1(linha[c]).trimmed().toUtf8();
            if (texto.isEmpty()) continue;
            pai.append_child(nomes[c].c_str()).append_child(pugi::node_pcdata).set_value(texto.constData());
        }
    }

    static int Indice(const AncoraFirebird::Comando &q, const char *Nome)
    {
        for (int c = 0; c < q.Colunas(); ++c)
            if (q.Nome(c).compare(Nome, Qt::CaseInsensitive) == 0) return c;
        std::abort();
    }

    std::map<const AncoraFirebird::Comando *, std::vector<std::string>> FNomes;

    QByteArray FMensagem;
    QString FPasta;
    int FVersao;
    std::string FElemento;
    xmlSchemaPtr FSchema = nullptr;
};
