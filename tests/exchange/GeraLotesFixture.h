/*
 * Builds the starting data and the run that the lot tests share. A test calls guiasSP to commit
 * unsent guides, passes a selection of them to gera, then checks the returned lots against the
 * files under pasta() and the rows counted by semLote and lotesSemXml. Guides must be committed
 * before the selection is made, since gera only cuts what it is handed.
 */
#pragma once
// Guides in no lot stored quickly (one procedure each, any number of them),
// and the lot generator run into the test's own folder.

#include "LoteGuiasFixture.h"

#include "exchange/uEnvioWSDL.h"
#include "exchange/uGeraLotesGuias.h"

#include <QDir>
#include <QFile>

// The send window, recording the messages it was given.
class ViewEnvio : public IEnvioWSDLView {
public:
    explicit ViewEnvio(QList<TMensagemTISS> *m) : m_m(m) {}
    // Appends, so messages from several calls add up in the caller's list, which must outlive this
    // view.
    void Mostrar(const QList<TMensagemTISS> &Mensagens, const QList<TArquivoIgnorado> &) override { *m_m += Mensagens; }

private:
    QList<TMensagemTISS> *m_m;
};

class GeraLotesGuiasTest : public LoteGuiasTest {
protected:
    // Quick SP/SADT guides in no lot, with one procedure each.
    void guiasSP(int primeiro, int quantos, int operadora, int versao = 430, const QString &tipo = QStringLiteral("SP"))
    {
        Transaction tr(GetConfig().Conexao());
        for (int id = primeiro; id < primeiro + quantos; ++id) {
            // The id is zero-padded to five digits: id 22 of type SP gets SP-00022, a number the
            // tests look for in error texts.
            auto c = comuns(0, versao, QStringLiteral("%1-%2").arg(tipo).arg(id, 5, 10, QChar(u'0')));
            c.insert(QStringLiteral("ID_OPERADORA"), operadora);
            c.insert(QStringLiteral("ID_CONTRATADO_SOLIC"), 2);
            c.insert(QStringLiteral("ID_PROFISSIONAL_SOLIC"), 1);
            c.insert(QStringLiteral("CARATER_ATENDIMENTO"), QStringLiteral("N"));
            c.insert(QStringLiteral("TIPO_ATENDIMENTO"), 8);
            if (tipo == u"CS") c.insert(QStringLiteral("ID_PROFISSIONAL_EXEC"), 1);
            if (tipo == u"CS") c.insert(QStringLiteral("TIPO_CONSULTA"), 1);
            guia(id, tipo, c);
            item(id, 1, QStringLiteral("22"), 0, QStringLiteral("35.80"), {{QStringLiteral("DATA"), QDate(2026, 11, 20)},
                                                                           {QStringLiteral("QUANTIDADE"), QVariant::fromValue(moeda("1"))}});
        }
        tr.commit();
    }

    QList<TLoteGerado> gera(const QList<TGuiaParaLote> &guias)
    {
        TGeraLotesGuias g;
        g.PastaLote = [this](const TGuiaParaLote &) { return pasta(); };
        const QList<TLoteGerado> lotes = g.Gerar(guias);
        // A lot that failed has an empty Arquivo and no message to keep; the lot id tells apart
        // the messages of one run.
        for (const TLoteGerado &l : lotes)
            if (!l.Arquivo.isEmpty()) SalvarMensagemDoTeste(LerArquivoMensagem(l.Arquivo), QString::number(l.IdLote));
        return lotes;
    }
    QString pasta() const { return QDir(folder.path()).filePath(QStringLiteral("TRANSMISSAO")); }
    static QByteArray bytes(const QString &arquivo)
    {
        QFile f(arquivo);
        // A file that can't be opened reads as empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // NULL and 0 both count as being in no lot.
    int semLote() { return scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA WHERE COALESCE(ID_LOTE, 0) = 0")).toInt(); }
    int lotesSemXml() { return scalar(QStringLiteral("SELECT COUNT(*) FROM LOTE WHERE XML IS NULL")).toInt(); }
};

