/*
 * Collects the unassigned annexes of one kind and cuts them into lots, each with its own
 * transaction and XML file. Seleciona reads the rows sorted by insurer and version, Filtra narrows
 * them, and Gerar has GeraLote take one group after another through a shared position. The sorting
 * matters, because a lot takes only neighbouring rows. The static functions at the end draw the
 * files, the items to send and the errors from the results. File names used are remembered in the
 * object, so one object should serve a whole run.
 */
#include "exchange/uGeraLotesAnexos.h"

#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "core/uSQLTemp.h"
#include "exchange/AnexoUtilsRavendiloNovo.h"
#include "exchange/uDatasetAnexoRavendilo.h"
#include "exchange/uArquivosLote.h"
#include "exchange/uGeraLotesGuias.h"
#include "models/udmGUIA.h"
#include "models/udmLote.h"
#include "platform/Errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace GerarAnexos {

namespace {
// One table serves both directions, so Codigo and TipoDe cannot disagree. A new kind needs a row
// here and a case in Seleciona.
const struct {
    TTipoAnexo Tipo;
    const char *Codigo;
    const char *Nome;
} kTipos[] = {{TTipoAnexo::tpSID, "SID", "tpSID"},
              {TTipoAnexo::tpRAD, "RAD", "tpRAD"},
              {TTipoAnexo::tpQUI, "QUI", "tpQUI"},
              {TTipoAnexo::tpOPM, "OPM", "tpOPM"}};
} // namespace

QString Codigo(TTipoAnexo Tipo)
{
    for (const auto &t : kTipos)
        if (t.Tipo == Tipo) return QLatin1String(t.Codigo);
    return QString();
}

std::optional<TTipoAnexo> TipoDe(const QString &Texto)
{
    for (const auto &t : kTipos)
        if (Texto == QLatin1String(t.Codigo) || Texto == QLatin1String(t.Nome)) return t.Tipo;
    return std::nullopt;
}

} // namespace GerarAnexos

namespace GA = GerarAnexos;

QList<TAnexoParaLote> TGeraLotesAnexos::Seleciona() const
{
    // A SID annex lives in the guide row itself, so GUIA is joined to itself as A and G and has
    // its own lot column, ID_LOTE_SI. The other kinds have a table each; RAD and QUI keep the
    // guide's key in CODIGO, OPM in ID_GUIA.
    const bool sid = FTipo == GA::TTipoAnexo::tpSID;
    QString de, juncao, numero = QStringLiteral("A.NUMERO"), onde;
    switch (FTipo) {
    case GA::TTipoAnexo::tpSID:
        de = QStringLiteral("GUIA A");
        juncao = QStringLiteral("G.ID_GUIA = A.ID_GUIA");
        numero = QStringLiteral("A.ANEXO_NRO_GUIA");
        // NULL and 0 both count as no lot. A guide with a blank annex number has no annex to send.
        onde = QStringLiteral("(A.ID_LOTE_SI IS NULL OR A.ID_LOTE_SI = 0) AND COALESCE(TRIM(A.ANEXO_NRO_GUIA), '') <> '' "
                              "AND G.TIPO_GUIA IN ('SO', 'OD')");
        break;
    case GA::TTipoAnexo::tpRAD:
        de = QStringLiteral("GUIA_ANEXO_RAD A");
        juncao = QStringLiteral("G.ID_GUIA = A.CODIGO");
        break;
    case GA::TTipoAnexo::tpQUI:
        de = QStringLiteral("GUIA_ANEXO_QUI A");
        juncao = QStringLiteral("G.ID_GUIA = A.CODIGO");
        break;
    case GA::TTipoAnexo::tpOPM:
        de = QStringLiteral("GUIA_ANEXO_OPME A");
        juncao = QStringLiteral("G.ID_GUIA = A.ID_GUIA");
        break;
    }
    if (!sid) onde = QStringLiteral("(A.ID_LOTE IS NULL OR A.ID_LOTE = 0)");
    // Only the fixed fragments chosen above are inserted. The 14 in ORDER BY is the position of
    // NUMERO in the select list, so adding or removing a column before it means changing that
    // number too. The inner joins drop an annex whose guide lacks its insurer, beneficiary or
    // executing contractor; a missing requesting professional only leaves PRESTADOR empty.
    const QString sql =
        QStringLiteral("SELECT O.REGISTRO_ANS, O.CNPJ, PS.NOME AS PRESTADOR, B.NOME AS BENEFICIARIO, G.DATA_EMISSAO, "
                       "G.TIPO_GUIA, G.NRO_GUIA_PRESTADOR, G.ID_CONTRATADO_EXEC, "
                       "CE.ID_CONTRATADO || '-' || CE.NOME AS PRESTADOR_EXECUTANTE, G.ID_OPERADORA AS CODIGOOPERADORA, "
                       "G.ID_OPERADORA, O.REGISTRO_ANS || '-' || O.NOME_FANTASIA AS NOMEOPERADORA, G.ID_GUIA AS CODIGO, "
                       "%1 AS NUMERO, 0 AS SEQUENCIA, G.VERSAO_TISS, "
                       "(SELECT FIRST 1 'S' FROM OPERADORA_WEBSERVICE OW WHERE OW.ID_OPERADORA = O.ID_OPERADORA "
                       "AND OW.SERVICO = 'Lote Anexo' AND TRIM(COALESCE(OW.ENDERECO, '')) <> '') AS WEBSERVICES "
                       "FROM %2 INNER JOIN GUIA G ON (%3) "
                       "INNER JOIN OPERADORA O ON (O.ID_OPERADORA = G.ID_OPERADORA) "
                       "INNER JOIN BENEFICIARIO B ON (B.ID_BENEFICIARIO = G.ID_BENEFICIARIO) "
                       "INNER JOIN CONTRATADO CE ON (CE.ID_CONTRATADO = G.ID_CONTRATADO_EXEC) "
                       "LEFT OUTER JOIN PRESTADOR_EXECUTANTE PS ON (PS.ID_PRESTADOR_EXECUTANTE = G.ID_PROFISSIONAL_SOLIC) "
                       "WHERE %4 ORDER BY G.ID_OPERADORA, G.VERSAO_TISS, G.ID_GUIA, 14")
            .arg(numero, de, juncao, onde);
    SqlQuery q(GetConfig().Conexao());
    q.exec(sql);
    auto col = [&q](const char *n) { return q.columnIndex(QLatin1String(n)); };
    const int cReg = col("REGISTRO_ANS"), cCnpj = col("CNPJ"), cPrest = col("PRESTADOR"), cBenef = col("BENEFICIARIO"),
              cEmissao = col("DATA_EMISSAO"), cTipo = col("TIPO_GUIA"), cNro = col("NRO_GUIA_PRESTADOR"),
              cExec = col("PRESTADOR_EXECUTANTE"), cOp = col("CODIGOOPERADORA"), cNome = col("NOMEOPERADORA"),
              cCodigo = col("CODIGO"), cNumero = col("NUMERO"), cSeq = col("SEQUENCIA"), cVer = col("VERSAO_TISS"),
              cWs = col("WEBSERVICES");
    QList<TAnexoParaLote> r;
    r.reserve(q.rowCount());
    for (int i = 0; i < q.rowCount(); ++i) {
        TAnexoParaLote a;
        a.RegistroANS = q.value(i, cReg).toString().trimmed();
        a.CNPJ = q.value(i, cCnpj).toString().trimmed();
        a.Prestador = q.value(i, cPrest).toString();
        a.Beneficiario = q.value(i, cBenef).toString();
        a.DataEmissao = q.value(i, cEmissao).toDate();
        a.TipoGuia = q.value(i, cTipo).toString().trimmed();
        a.NroGuiaPrestador = q.value(i, cNro).toString();
        a.PrestadorExecutante = q.value(i, cExec).toString();
        a.IdOperadora = q.value(i, cOp).toInt();
        a.NomeOperadora = q.value(i, cNome).toString();
        a.IdGuia = q.value(i, cCodigo).toInt();
        a.Numero = q.value(i, cNumero).toString();
        a.Sequencia = q.value(i, cSeq).toInt();
        a.VersaoTiss = q.value(i, cVer).toInt();
        a.Anexo = Codigo();
        // The subquery gives NULL when no endpoint has an address, which reads here as false.
        a.WebServices = q.value(i, cWs).toString() == u"S";
        r << a;
    }
    return r;
}

QList<TAnexoParaLote> TGeraLotesAnexos::Filtra(const QList<TAnexoParaLote> &Anexos, int IdOperadora, const QString &NroGuia)
{
    // The typed text is compared with the rows, never put into a filter expression.
    const QString inicio = NroGuia.trimmed();
    // The input order is kept, so a filtered list can still be cut into lots. The number is
    // matched as a text prefix: "12" keeps "12" and "120" but not "012".
    QList<TAnexoParaLote> r;
    for (const TAnexoParaLote &a : Anexos) {
        if (a.IdOperadora <= 0) continue;
        if (IdOperadora > 0 && a.IdOperadora != IdOperadora) continue;
        if (!inicio.isEmpty() && !a.NroGuiaPrestador.startsWith(inicio)) continue;
        r << a;
    }
    return r;
}

QString TGeraLotesAnexos::NomeArquivo(const TAnexoParaLote &Primeiro, int IdLote, const QString &Pasta) const
{
    // Lot 123 becomes "000000123".
    const QString lote = QString::number(IdLote).rightJustified(9, u'0');
    const QString base = QStringLiteral("ANEXO") + Codigo() + TGeraLotesGuias::NomeOperadoraArquivo(Primeiro.NomeOperadora);
    if (FTipo == GA::TTipoAnexo::tpSID) return base + lote + QStringLiteral(".xml");
    // When the name is taken, chopped(4) removes ".xml" before the lot is added: a name ending in
    // "7.xml" then ends in "7-000000123.xml".
    const QString nome = base + TGeraLotesGuias::NomeOperadoraArquivo(Primeiro.Numero) + QStringLiteral(".xml");
    // Two annexes of one number and insurer (of different guides) must not
    // write over each other, nor over a file an earlier run left.
    if (FUsados.contains(nome) || QFileInfo::exists(QDir(Pasta).filePath(nome)))
        return nome.chopped(4) + u'-' + lote + QStringLiteral(".xml");
    return nome;
}

// An empty Pasta means the current directory here and in GeraLote; both must choose the same
// folder, or the recovery would look where no file is written.
QList<TLoteAnexoGerado> TGeraLotesAnexos::Gerar(const QList<TAnexoParaLote> &Anexos)
{
    // What a killed run left where this one writes is put right first.
    RecuperaArquivosLote(Pasta.isEmpty() ? QDir::currentPath() : Pasta);
    return GeraLotesEmSequencia<TLoteAnexoGerado>(
        Anexos, [this](const QList<TAnexoParaLote> &a, int &pos) { return GeraLote(a, pos); }, OnLoteGerado);
}

TLoteAnexoGerado TGeraLotesAnexos::GeraLote(const QList<TAnexoParaLote> &Anexos, int &Pos)
{
    // Pos must point at an existing row; it is not checked here.
    const TAnexoParaLote primeiro = Anexos[Pos];
    // One insurer a lot, and one version: the message is written in the version of its annexes.
    QList<TAnexoParaLote> grupo;
    // With 250 SID rows of one insurer and version the lots hold 100, 100 and 50. Rows of insurers
    // 5, 5, 8, 5 would make three lots, as only neighbours are joined. Pos moves on before the lot
    // is attempted, so a failed group is not tried again.
    while (Pos < Anexos.size() && grupo.size() < Limite() && Anexos[Pos].IdOperadora == primeiro.IdOperadora
           && Anexos[Pos].VersaoTiss == primeiro.VersaoTiss)
        grupo << Anexos[Pos++];

    TLoteAnexoGerado lote;
    lote.IdOperadora = primeiro.IdOperadora;
    lote.NomeOperadora = primeiro.NomeOperadora;
    lote.WebServices = primeiro.WebServices;
    if (OnInicioLote) OnInicioLote(primeiro);
    try {
        Connection &c = GetConfig().Conexao();
        // Opened before the lot row is created, so an exception or an early return undoes that row
        // together with the stamps.
        Transaction tr(c);
        TdmLote dmLote;
        TdmGUIA dmGuia;
        const int idLote = dmLote.CriaLoteExportacao(primeiro.IdOperadora, primeiro.VersaoTiss);
        for (const TAnexoParaLote &a : grupo) {
            if (!dmGuia.AtualizaLoteAnexo(Codigo(), a.IdGuia, a.Numero, idLote)) continue;   // taken by another workstation
            lote.Anexos << a;
            if (OnAnexoOk) OnAnexoOk(a);
            // Repaint only: a click now would run its queries inside this lot's transaction.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        // For the kinds with one annex a lot, a single taken annex leads here. IdLote is still 0
        // and Erro empty, so the result counts neither as a file nor as an error.
        if (lote.Anexos.isEmpty()) return lote;   // rolled back: nothing of it stays
        // The annexes as the lot's message reads them: by their own lot column.
        auto writer = TAnexoWriterFactory::NewAnexoWriter(Codigo());
        // Must follow the stamping: the broker is opened by lot id, so annexes skipped above stay
        // out of the message.
        auto broker = TDSEnvioAnexoFactory::NewEnvioAnexoLote(Codigo());
        broker->Open(QString::number(idLote));
        writer->setDatasetBroker(broker);
        const QString xml = writer->AsXML();
        dmLote.GravaXML(idLote, xml);   // refused unless valid against its version's schema
        const QString pasta = Pasta.isEmpty() ? QDir::currentPath() : Pasta;
        const QString nome = NomeArquivo(primeiro, idLote, pasta);
        lote.Arquivo = CaminhoDentroDe(pasta, nome);
        // Reserved before the file is written, so the name stays used in this run even if the
        // writing fails.
        FUsados << nome;
        lote.IdLote = idLote;
        // Committed: a file not yet in place is told, the lot stays.
        lote.Erro = GravaArquivoEConfirma(tr, idLote, lote.Arquivo, BytesArquivoLote(xml));
        // An error together with an IdLote above 0 means the lot exists but its file is not in
        // place. Clearing the path keeps it out of Arquivos and Envios.
        if (!lote.Erro.isEmpty()) lote.Arquivo.clear();
    } catch (const std::exception &e) {
        // The failure becomes part of the result instead of leaving the function, so the following
        // lots can still run. The insurer's name stays set, because Erros shows it.
        lote.Erro = MensagemDe(e);
        lote.IdLote = 0;
        lote.Anexos.clear();
        lote.Arquivo.clear();
    }
    return lote;
}

QStringList TGeraLotesAnexos::Arquivos(const QList<TLoteAnexoGerado> &Lotes)
{
    QStringList r;
    for (const TLoteAnexoGerado &l : Lotes)
        if (!l.Arquivo.isEmpty()) r << l.Arquivo;
    return r;
}

QList<TArquivoEnvio> TGeraLotesAnexos::Envios(const QList<TLoteAnexoGerado> &Lotes)
{
    QList<TArquivoEnvio> r;
    // A file whose insurer has no endpoint is listed by Arquivos but not here.
    for (const TLoteAnexoGerado &l : Lotes)
        if (!l.Arquivo.isEmpty() && l.WebServices) r.append({l.Arquivo, l.IdOperadora});
    return r;
}

QStringList TGeraLotesAnexos::Erros(const QList<TLoteAnexoGerado> &Lotes)
{
    QStringList r;
    // Lots are named by insurer, as one that was rolled back has no number to show.
    for (const TLoteAnexoGerado &l : Lotes)
        if (!l.Erro.isEmpty()) r << QStringLiteral("%1: %2").arg(l.NomeOperadora, l.Erro);
    return r;
}
