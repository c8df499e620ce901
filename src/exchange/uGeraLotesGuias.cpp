/*
 * Picks guides that belong to no lot, cuts them into lots and writes a message file for each lot.
 * Both selectors share one query text and one row mapper, and their ordered rows go to Gerar.
 * Gerar first recovers the destination folders, then GeraLotesEmSequencia calls GeraLote until the
 * position reaches the end of the list. GeraLote builds one lot in its own transaction: lot row,
 * guide stamps, annexes, XML, then file and commit together. ResumoLotes sorts the results into
 * files, sends and errors.
 */
#include "exchange/uGeraLotesGuias.h"

#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "core/uUtilTexto.h"
#include "core/uSQLTemp.h"
#include "exchange/GuiaUtils.h"
#include "exchange/uArquivosLote.h"
#include "exchange/WriterGuiasZvq.h"
#include "exchange/uDatasetGuiasRavendilo.h"
#include "models/udmGUIA.h"
#include "models/udmLote.h"
#include "platform/Errors.h"
#include "tiss/xml/uTextoLatin1.h"

#include <QCoreApplication>
#include <algorithm>
#include <tuple>
#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

// The text ends inside the WHERE clause, so callers extend it with " AND ...". A lot id of 0
// counts as no lot, just like NULL. The type list and service names in the CASE repeat
// EhSolicitacao and ServicoDoTipo, so a new request type has to be added in both places.
const QString kColunas = QStringLiteral(
    "SELECT OP.CNPJ, G.TIPO_GUIA, G.ID_CONTRATADO_EXEC, OP.REGISTRO_ANS, OP.ID_OPERADORA AS CODIGOOPERADORA, "
    "OP.REGISTRO_ANS || '-' || OP.NOME_FANTASIA AS NOMEOPERADORA, G.ID_GUIA, G.ID_LOTE, G.NRO_GUIA_PRESTADOR, "
    "G.VERSAO_TISS, "
    // The endpoint of this guide's own service, with an address.
    "(SELECT FIRST 1 'S' FROM OPERADORA_WEBSERVICE OW WHERE OW.ID_OPERADORA = OP.ID_OPERADORA "
    "AND OW.SERVICO = CASE WHEN G.TIPO_GUIA IN ('A', 'SI', 'SO', 'SPR') THEN 'Solicitacao Procedimento' "
    "ELSE 'Lote Guias' END AND TRIM(COALESCE(OW.ENDERECO, '')) <> '') AS WEBSERVICES "
    "FROM GUIA G INNER JOIN OPERADORA OP ON (OP.ID_OPERADORA = G.ID_OPERADORA) "
    "WHERE (G.ID_LOTE IS NULL OR G.ID_LOTE = 0)");

// Expects SQL built on kColunas, since columns are looked up by its aliases. The lookups happen
// once, ahead of the loop, and not again for each row.
QList<TGuiaParaLote> Le(const QString &sql, const QVariantList &valores)
{
    SqlQuery q(GetConfig().Conexao());
    q.exec(sql, valores);
    const int cCnpj = q.columnIndex(QStringLiteral("CNPJ")), cTipo = q.columnIndex(QStringLiteral("TIPO_GUIA")),
              cReg = q.columnIndex(QStringLiteral("REGISTRO_ANS")), cOp = q.columnIndex(QStringLiteral("CODIGOOPERADORA")),
              cNome = q.columnIndex(QStringLiteral("NOMEOPERADORA")), cId = q.columnIndex(QStringLiteral("ID_GUIA")),
              cNro = q.columnIndex(QStringLiteral("NRO_GUIA_PRESTADOR")),
              cVer = q.columnIndex(QStringLiteral("VERSAO_TISS")), cWs = q.columnIndex(QStringLiteral("WEBSERVICES"));
    QList<TGuiaParaLote> r;
    r.reserve(q.rowCount());
    for (int i = 0; i < q.rowCount(); ++i) {
        TGuiaParaLote g;
        g.CNPJ = q.value(i, cCnpj).toString().trimmed();
        // The type is compared exactly in EhSolicitacao and is part of the default lot key, so a
        // padded "A " would otherwise count as a billing type.
        g.TipoGuia = q.value(i, cTipo).toString().trimmed();
        g.RegistroANS = q.value(i, cReg).toString().trimmed();
        g.IdOperadora = q.value(i, cOp).toInt();
        g.NomeOperadora = q.value(i, cNome).toString();
        g.IdGuia = q.value(i, cId).toInt();
        g.NroGuiaPrestador = q.value(i, cNro).toString();
        g.VersaoTiss = q.value(i, cVer).toInt();
        // The subquery gives 'S' or NULL, and NULL reads as an empty text, so an insurer without a
        // usable endpoint ends up false.
        g.WebServices = q.value(i, cWs).toString() == u"S";
        r << g;
    }
    return r;
}

// The broker loads its data by lot id, so the lot row and the guide stamps must be in place before
// the call. Qtde is counted from the broker's own guides and ends up in the file name.
QString EscreveFaturamento(const QString &Tipo, int IdLote, int &Qtde)
{
    auto writer = TWriterGuiasFactory::NewLoteGuias(Tipo);
    auto broker = std::make_shared<TDSEnvioFaturamentoLote>(Tipo);
    broker->Open(QString::number(IdLote));
    writer->setDataBroker(broker);
    const QString xml = writer->GetXML();
    Qtde = broker->GetGuias().RecordCount();
    return xml;
}

} // namespace

bool TGeraLotesGuias::EhSolicitacao(const QString &TipoGuia)
{
    return TipoGuia == u"A" || TipoGuia == u"SI" || TipoGuia == u"SO" || TipoGuia == u"SPR";
}

// A type outside the four request codes, even an empty one, falls to 'Lote Guias', as in the CASE
// of kColunas.
QString TGeraLotesGuias::ServicoDoTipo(const QString &TipoGuia)
{
    return EhSolicitacao(TipoGuia) ? QStringLiteral("Solicitacao Procedimento") : QStringLiteral("Lote Guias");
}

// An endpoint row whose address is NULL or blank does not count.
bool TGeraLotesGuias::TemServico(int IdOperadora, const QString &Servico)
{
    SqlQuery q(GetConfig().Conexao());
    q.exec(QStringLiteral("SELECT COUNT(*) FROM OPERADORA_WEBSERVICE WHERE ID_OPERADORA = ? AND SERVICO = ? "
                          "AND TRIM(COALESCE(ENDERECO, '')) <> ''"),
           {IdOperadora, Servico});
    return q.value(0, 0).toInt() > 0;
}

// Marks and values must grow in the same order, because parameters bind by position. Insurer 7
// with A and SI excluded gives "ID_OPERADORA = ?", "NOT IN (?, ?)" and "VERSAO_TISS = ?", bound to
// 7, A, SI and the version.
QList<TGuiaParaLote> TGeraLotesGuias::SelecionaNaoEnviadas(int IdOperadora, const QStringList &TiposExcluidos,
                                                           int VersaoTiss)
{
    QString sql = kColunas;
    QVariantList valores;
    if (IdOperadora > 0) {
        sql += QStringLiteral(" AND G.ID_OPERADORA = ?");
        valores << IdOperadora;
    }
    // With nothing to exclude the clause is left out, as "NOT IN ()" is not valid SQL.
    if (!TiposExcluidos.isEmpty()) {
        QStringList marcas;
        for (const QString &t : TiposExcluidos) {
            marcas << QStringLiteral("?");
            valores << t;
        }
        sql += QStringLiteral(" AND G.TIPO_GUIA NOT IN (") + marcas.join(QStringLiteral(", ")) + u')';
    }
    sql += QStringLiteral(" AND G.VERSAO_TISS = ? ORDER BY OP.CNPJ, G.TIPO_GUIA, G.ID_GUIA");
    valores << VersaoTiss;
    return Le(sql, valores);
}

QList<TGuiaParaLote> TGeraLotesGuias::SelecionaPorIds(const QList<int> &IdGuias)
{
    QList<TGuiaParaLote> r;
    // In slices: a statement takes a bounded number of parameters.
    constexpr int kFatia = 500;
    // 1200 ids run as three queries, over positions 0-499, 500-999 and 1000-1199. An empty list
    // runs none.
    for (int i = 0; i < IdGuias.size(); i += kFatia) {
        QStringList marcas;
        QVariantList valores;
        for (int j = i; j < qMin<int>(i + kFatia, IdGuias.size()); ++j) {
            marcas << QStringLiteral("?");
            valores << IdGuias[j];
        }
        r += Le(kColunas + QStringLiteral(" AND G.ID_GUIA IN (") + marcas.join(u',') + u')', valores);
    }
    // The slices are queried without an ORDER BY and joined end to end, so the order can be set
    // only here. GeraLote groups neighbouring rows, so rows of one lot must stand together.
    std::sort(r.begin(), r.end(), [](const TGuiaParaLote &a, const TGuiaParaLote &b) {
        // Each insurer's guides together, also of insurers that share a register.
        return std::tie(a.RegistroANS, a.IdOperadora, a.TipoGuia, a.VersaoTiss, a.IdGuia) <
               std::tie(b.RegistroANS, b.IdOperadora, b.TipoGuia, b.VersaoTiss, b.IdGuia);
    });
    // An id given twice in one slice yields one row, but in two different slices it yields two.
    // std::unique drops only adjacent repeats, so this has to follow the sort.
    r.erase(std::unique(r.begin(), r.end(), [](const TGuiaParaLote &a, const TGuiaParaLote &b) { return a.IdGuia == b.IdGuia; }),
            r.end());
    return r;
}

QString TGeraLotesGuias::NomeOperadoraArquivo(const QString &NomeOperadora)
{
    // Control and format characters go first and leading dots and spaces last, so a dot that stood
    // behind an invisible character is stripped too.
    QString r;
    for (QChar c : NomeArquivoValido(NomeOperadora))
        if (c.category() != QChar::Other_Control && c.category() != QChar::Other_Format) r += c;
    while (r.startsWith(u'.') || r.startsWith(u' ')) r.remove(0, 1);
    return r;
}

QString TGeraLotesGuias::NomeArquivoLote(const QString &TipoGuia, const QString &NomeOperadora, int IdLote, int QtdeGuias)
{
    // Lot 42 of type SPR for "123-Abc" gives "SPR123-Abc000000042.xml"; a billing lot of 37 guides
    // ends in "000000042(37).xml". The padding never cuts, so a ten-digit id keeps all its digits.
    QString nome = NomeArquivoValido(TipoGuia) + NomeOperadoraArquivo(NomeOperadora)
                   + QString::number(IdLote).rightJustified(9, u'0');
    if (!EhSolicitacao(TipoGuia)) nome += u'(' + QString::number(QtdeGuias) + u')';
    return nome + QStringLiteral(".xml");
}

TResumoLotes ResumoLotes(const QList<TLoteGerado> &Lotes)
{
    TResumoLotes r;
    for (const TLoteGerado &l : Lotes) {
        // Error and file are tested separately: a lot without a file still gets its error line
        // before the loop moves on.
        if (!l.Erro.isEmpty()) r.Erros << QStringLiteral("%1 (%2): %3").arg(l.NomeOperadora, l.TipoGuia, l.Erro);
        if (l.Arquivo.isEmpty()) continue;
        r.Arquivos << l.Arquivo;
        if (!l.WebServices) continue;
        r.ArquivosWebServices << l.Arquivo;
        r.Envios.append({l.Arquivo, l.IdOperadora});
    }
    return r;
}

// Both paths are made absolute and cleaned before they are compared as text. The slash in the
// prefix test matters: without it "/lotes2" would pass as inside "/lotes". A name of "." collapses
// to the folder itself and is refused by the same test.
QString CaminhoDentroDe(const QString &Pasta, const QString &Nome)
{
    const QString pasta = QDir::cleanPath(QDir(Pasta).absolutePath());
    const QString caminho = QDir::cleanPath(pasta + u'/' + Nome);
    if (Nome.isEmpty() || Nome.contains(u'/') || Nome == u".." || !caminho.startsWith(pasta + u'/'))
        throw EVelmorante(QStringLiteral("Nome de arquivo inválido: \"%1\"").arg(Nome));
    return caminho;
}

QList<TLoteGerado> TGeraLotesGuias::Gerar(const QList<TGuiaParaLote> &Guias)
{
    // What a killed run left where this one writes is put right first.
    QSet<int> operadoras;
    // PastaLote is asked once per insurer, with that insurer's first guide. The set merges
    // insurers that share a folder, so it is recovered once.
    QSet<QString> pastas;
    for (const TGuiaParaLote &g : Guias)
        if (!operadoras.contains(g.IdOperadora)) {
            operadoras << g.IdOperadora;
            pastas << (PastaLote ? PastaLote(g) : QDir::currentPath());
        }
    for (const QString &p : pastas) RecuperaArquivosLote(p);
    // Raises when the connection is already in a transaction, which is checked after the folders
    // were recovered.
    return GeraLotesEmSequencia<TLoteGerado>(
        Guias, [this](const QList<TGuiaParaLote> &g, int &pos) { return GeraLote(g, pos); }, OnLoteGerado);
}

// Takes the run of neighbouring rows with equal key from Pos on, up to the limit: 230 billing
// guides of one key become lots of 100, 100 and 30, while requests go one by one. Pos must be
// inside the list on entry. It moves past the group before any database work, so a failed or empty
// lot cannot make the caller's loop repeat the same rows.
TLoteGerado TGeraLotesGuias::GeraLote(const QList<TGuiaParaLote> &Guias, int &Pos)
{
    // The first row supplies the insurer and type of the whole lot, so a replacement ChaveLote
    // must keep rows that differ in either apart.
    const TGuiaParaLote primeiro = Guias[Pos];
    const QString chave = ChaveLote(primeiro);
    const int limite = EhSolicitacao(primeiro.TipoGuia) ? 1 : kMaxGuiasLote;
    QList<TGuiaParaLote> grupo;
    while (Pos < Guias.size() && grupo.size() < limite && ChaveLote(Guias[Pos]) == chave) grupo << Guias[Pos++];

    TLoteGerado lote;
    lote.IdOperadora = primeiro.IdOperadora;
    lote.TipoGuia = primeiro.TipoGuia;
    lote.NomeOperadora = primeiro.NomeOperadora;
    lote.WebServices = primeiro.WebServices;
    if (OnInicioLote) OnInicioLote(primeiro);
    QString xml, nome;
    try {
        Connection &c = GetConfig().Conexao();
        // Declared inside the try, so it is destroyed, and an uncommitted lot undone, before the
        // catch block fills in the error.
        Transaction tr(c);
        TdmLote dmLote;
        TdmGUIA dmGuia;
        const int idLote = dmLote.CriaLoteExportacao(primeiro.IdOperadora, primeiro.VersaoTiss);
        for (const TGuiaParaLote &g : grupo) {
            // This callback also fires for a guide that is then skipped; OnGuiaOk fires only once
            // the stamp succeeded.
            if (OnGuiaProcessando) OnGuiaProcessando(g);
            if (!dmGuia.AtualizaLoteSoGuia(g.IdGuia, idLote)) continue;   // taken by another workstation
            lote.Guias << g.IdGuia;
            if (OnGuiaOk) OnGuiaOk(g);
            // Repaint only: a click now would run its queries inside this lot's transaction.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        // IdLote is still 0 and Erro empty here, the pair that GeraLotesEmSequencia takes as
        // nothing to report. OnInicioLote has already been called, but OnLoteGerado will not be.
        if (lote.Guias.isEmpty()) return lote;   // rolled back: nothing of it stays
        // The annexes of the lot's guides, a statement per kind for the whole lot.
        dmGuia.AtualizaLoteAnexos(lote.Guias, idLote);
        if (OnEscrevendoLote) OnEscrevendoLote(primeiro);
        if (EhSolicitacao(primeiro.TipoGuia)) {
            // Written from the guide's own row, as a single guide is; stored into the lot.
            auto guia = AbreGuiaParaMensagem(primeiro.IdGuia);
            xml = TGuiaTISSEnviar(guia->DataSet(), nullptr).Enviar2(idLote);
            nome = NomeArquivoLote(primeiro.TipoGuia, primeiro.NomeOperadora, idLote, 1);
        } else {
            // The name needs the count, which is known only after the message is written. Billing
            // messages are stored by the explicit GravaXML below.
            int qtde = 0;
            xml = EscreveFaturamento(primeiro.TipoGuia, idLote, qtde);
            nome = NomeArquivoLote(primeiro.TipoGuia, primeiro.NomeOperadora, idLote, qtde);
            dmLote.GravaXML(idLote, xml);
        }
        // A bad file name raises here, before the file is written or the lot committed, so the
        // whole lot is undone.
        lote.Arquivo = CaminhoDentroDe(PastaLote ? PastaLote(primeiro) : QDir::currentPath(), nome);
        lote.IdLote = idLote;
        // Committed: a file not yet in place is told, the lot stays.
        lote.Erro = GravaArquivoEConfirma(tr, idLote, lote.Arquivo, BytesArquivoLote(xml));
        // The error came back without an exception, so IdLote and Guias stay set for the committed
        // lot. Clearing the path keeps it out of the file and send lists of ResumoLotes.
        if (!lote.Erro.isEmpty()) lote.Arquivo.clear();
    } catch (const std::exception &e) {
        // The result must not claim guides or a file that were rolled back. IdLote 0 together with
        // a filled Erro still reaches OnLoteGerado and the returned list.
        lote.Erro = MensagemDe(e);
        lote.IdLote = 0;
        lote.Guias.clear();
        lote.Arquivo.clear();
        return lote;
    }
    return lote;
}
