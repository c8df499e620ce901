#pragma once
// Cutting guides that are in no lot into lots and writing each lot: the
// lot row, the stamps of its guides and its message commit together with its
// file written (whole or not at all). A lot that
// fails is rolled back and reported; the run goes on with the next one.
// Shared by the lot generator window and the export of selected guides.
// The file is written whole under a temporary name before the commit and put
// in place after it (uArquivosLote): no lot without its file, no file without its lot.

#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "exchange/uEnvioWSDL.h"
#include "platform/Connection.h"
#include "platform/Errors.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// One selected guide, with its insurer.
struct TGuiaParaLote {
    int IdGuia = 0;
    int IdOperadora = 0;
    QString TipoGuia;
    QString NroGuiaPrestador;
    int VersaoTiss = 0;
    QString RegistroANS;
    QString CNPJ;
    QString NomeOperadora;   // register, "-" and trade name
    // The insurer has an endpoint with an address for this guide's service:
    // 'Solicitacao Procedimento' for a request, 'Lote Guias' for a billing guide.
    bool WebServices = false;
};

// What became of one lot.
struct TLoteGerado {
    int IdLote = 0;             // 0 when the lot was rolled back
    int IdOperadora = 0;
    QString TipoGuia;
    QString NomeOperadora;
    QList<int> Guias;           // the guides stamped with it
    QString Arquivo;            // full path of its file; empty when none was written
    bool WebServices = false;
    QString Erro;               // why it failed; empty when it did not
};

// What a run left: the files written, those whose insurer takes them by web
// service, and one "<insurer> (<type>): <why>" line per failed lot.
struct TResumoLotes {
    QStringList Arquivos;
    QStringList ArquivosWebServices;
    QList<TArquivoEnvio> Envios;   // the same files, each with its insurer's key
    QStringList Erros;
};
TResumoLotes ResumoLotes(const QList<TLoteGerado> &Lotes);

class TGeraLotesGuias {
public:
    // Request types: one guide a lot.
    static bool EhSolicitacao(const QString &TipoGuia);
    static constexpr int kMaxGuiasLote = 100;
    // The endpoint service a lot of this type is sent to.
    static QString ServicoDoTipo(const QString &TipoGuia);
    // The insurer has an endpoint with an address for the service.
    static bool TemServico(int IdOperadora, const QString &Servico);

    // Unsent guides of one version, optionally of one insurer (0 = all),
    // without the excluded types; by CNPJ and type, then guide id.
    static QList<TGuiaParaLote> SelecionaNaoEnviadas(int IdOperadora, const QStringList &TiposExcluidos, int VersaoTiss);
    // The unsent guides among the given ids; by register, insurer, type and version, then guide id.
    static QList<TGuiaParaLote> SelecionaPorIds(const QList<int> &IdGuias);

    // The lot file's name: type, the insurer's name made safe, the lot id in
    // nine digits and, for billing lots, the guide count in parentheses.
    static QString NomeArquivoLote(const QString &TipoGuia, const QString &NomeOperadora, int IdLote, int QtdeGuias);
    // The insurer's name as a file-name part: NomeArquivoValido, without
    // control characters and leading dots.
    static QString NomeOperadoraArquivo(const QString &NomeOperadora);

    // Rows that go into one lot share this key (with at most 100 of them).
    std::function<QString(const TGuiaParaLote &)> ChaveLote = [](const TGuiaParaLote &g) {
        return QString::number(g.IdOperadora) + u'|' + g.TipoGuia;
    };
    // Folder of a lot's file (created when missing); the file must stay inside it.
    std::function<QString(const TGuiaParaLote &)> PastaLote;
    // Progress of the run, for a status display.
    std::function<void(const TGuiaParaLote &)> OnInicioLote;
    std::function<void(const TGuiaParaLote &)> OnGuiaProcessando;
    std::function<void(const TGuiaParaLote &)> OnGuiaOk;
    std::function<void(const TGuiaParaLote &)> OnEscrevendoLote;
    std::function<void(const TLoteGerado &)> OnLoteGerado;

    // Cuts the rows (in their order) into lots and writes them.
    QList<TLoteGerado> Gerar(const QList<TGuiaParaLote> &Guias);

private:
    TLoteGerado GeraLote(const QList<TGuiaParaLote> &Guias, int &Pos);
};

// The lots of a list sorted for them, one after another: GeraLote takes one
// lot's items from Pos on. Each lot must be able to roll back alone, so none
// is made inside another transaction. A lot whose items were all taken by
// another workstation is passed over.
template <class TLote, class TItem, class FGera>
QList<TLote> GeraLotesEmSequencia(const QList<TItem> &Itens, FGera GeraLote,
                                  const std::function<void(const TLote &)> &OnLoteGerado);
// The full path of Nome inside Pasta; raises EVelmorante when it would leave it.
QString CaminhoDentroDe(const QString &Pasta, const QString &Nome);


template <class TLote, class TItem, class FGera>
QList<TLote> GeraLotesEmSequencia(const QList<TItem> &Itens, FGera GeraLote,
                                  const std::function<void(const TLote &)> &OnLoteGerado)
{
    if (GetConfig().Conexao().inTransaction())
        throw EVelmorante(QStringLiteral("Os lotes não podem ser gerados dentro de outra transação"));
    QList<TLote> lotes;
    int pos = 0;
    while (pos < Itens.size()) {
        TLote lote = GeraLote(Itens, pos);
        if (lote.IdLote == 0 && lote.Erro.isEmpty()) continue;
        if (OnLoteGerado) OnLoteGerado(lote);
        lotes << lote;
        QCoreApplication::processEvents();
    }
    return lotes;
}
