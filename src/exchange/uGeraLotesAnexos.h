#pragma once
// Cutting the clinical annexes of one kind that are in no lot into annex
// lots per insurer: up to 100 initial dental situations ("SID") a lot, one
// chemotherapy ("QUI"), radiotherapy ("RAD") or OPME ("OPM") annex a lot.
// Each lot (its row, the stamps of its annexes, its message, valid against
// the schema of its version) commits with its file written, or not at all;
// a lot that fails is rolled back and reported and the run goes on.

#include "exchange/uEnvioWSDL.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace GerarAnexos {
// The annex kinds of the generator, with the codes "SID", "RAD", "QUI", "OPM".
enum class TTipoAnexo { tpSID, tpRAD, tpQUI, tpOPM };
QString Codigo(TTipoAnexo Tipo);
// "SID" or "tpSID" and so on (exactly); none for any other text.
std::optional<TTipoAnexo> TipoDe(const QString &Texto);
} // namespace GerarAnexos

// One annex in no lot, with its guide and insurer.
struct TAnexoParaLote {
    int IdGuia = 0;        // Codigo: the annex's guide
    QString Numero;        // the annex number (for SID the guide's annex number)
    int Sequencia = 0;
    QString Anexo;         // the kind code
    QString TipoGuia;
    QString NroGuiaPrestador;
    QDate DataEmissao;
    QString Prestador;
    QString Beneficiario;
    QString PrestadorExecutante;
    int VersaoTiss = 0;    // of the annex's guide
    int IdOperadora = 0;
    QString RegistroANS;
    QString CNPJ;
    QString NomeOperadora;   // register, "-" and trade name
    // The insurer has a 'Lote Anexo' endpoint with an address.
    bool WebServices = false;
};

// What became of one annex lot.
struct TLoteAnexoGerado {
    int IdLote = 0;        // 0 when the lot was rolled back
    int IdOperadora = 0;
    QString NomeOperadora;
    QList<TAnexoParaLote> Anexos;   // those stamped with it
    QString Arquivo;       // full path of its file; empty when none was written
    bool WebServices = false;
    QString Erro;          // why it failed; empty when it did not
};

class TGeraLotesAnexos {
public:
    explicit TGeraLotesAnexos(GerarAnexos::TTipoAnexo Tipo) : FTipo(Tipo) {}
    GerarAnexos::TTipoAnexo Tipo() const { return FTipo; }
    QString Codigo() const { return GerarAnexos::Codigo(FTipo); }
    // 100 initial situations a lot, one annex of the other kinds.
    int Limite() const { return FTipo == GerarAnexos::TTipoAnexo::tpSID ? 100 : 1; }

    // The annexes of the kind in no lot, by insurer, guide and number.
    QList<TAnexoParaLote> Seleciona() const;
    // The rows of insurers above 0; of that insurer when IdOperadora is above
    // 0; whose guide number begins with the trimmed NroGuia when it is not empty.
    static QList<TAnexoParaLote> Filtra(const QList<TAnexoParaLote> &Anexos, int IdOperadora, const QString &NroGuia);

    // "ANEXO" + kind + the insurer's name made safe + the annex number made
    // safe (SID: the lot id in nine digits) + ".xml"; for the other kinds "-"
    // and the lot id are added before ".xml" when that name is taken (by a
    // lot of this run, or by a file in the folder).
    QString NomeArquivo(const TAnexoParaLote &Primeiro, int IdLote, const QString &Pasta) const;

    // Folder of the files (created when missing).
    QString Pasta;
    std::function<void(const TAnexoParaLote &)> OnInicioLote;
    std::function<void(const TAnexoParaLote &)> OnAnexoOk;
    std::function<void(const TLoteAnexoGerado &)> OnLoteGerado;

    // Cuts the rows (in their order) into lots and writes them.
    QList<TLoteAnexoGerado> Gerar(const QList<TAnexoParaLote> &Anexos);
    // The files written by the run, and those to send, each with its insurer's key.
    static QStringList Arquivos(const QList<TLoteAnexoGerado> &Lotes);
    static QList<TArquivoEnvio> Envios(const QList<TLoteAnexoGerado> &Lotes);
    static QStringList Erros(const QList<TLoteAnexoGerado> &Lotes);

private:
    TLoteAnexoGerado GeraLote(const QList<TAnexoParaLote> &Anexos, int &Pos);
    GerarAnexos::TTipoAnexo FTipo;
    QSet<QString> FUsados;   // file names of this run
};
