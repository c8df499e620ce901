#pragma once
#include <QStringList>
// Helpers shared by the clinical annex modules (OPME, chemotherapy,
// radiotherapy): safe reads of the current row for the checks, the item
// count and the next item number of an annex, and the CID-10 rule.

#include "platform/Currency.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class Connection;
class TdmBaseDataAccess;
class TdmTBL_Cid10;
class Transaction;

namespace AnexoUtil {

// Value of a field of the current row (or of the row being edited); null
// when the module is closed, has no row or has no such field. Never raises.
QVariant Valor(const TdmBaseDataAccess &dm, const QString &campo);
// Null reads as 0.
int Inteiro(const TdmBaseDataAccess &dm, const QString &campo);
Currency Numero(const TdmBaseDataAccess &dm, const QString &campo);
QString Texto(const TdmBaseDataAccess &dm, const QString &campo);
// True for a date the user did not give: null, invalid or the zero date.
bool DataVazia(const TdmBaseDataAccess &dm, const QString &campo);
// True while the current row is being inserted or edited.
bool EmEdicao(const TdmBaseDataAccess &dm);
// What the element of the annex's message (below Anexo, the annex's element
// in a lot) cannot carry of the column's value, in the version of the guide
// Guia; empty when it fits or the column is empty.
QString RecusaDaMensagem(const TdmBaseDataAccess &dm, int Guia, QStringView Anexo, QStringView Pai,
                         QStringView Elemento, const QString &Coluna);

// Items of one annex in an item table whose annex key is keyColumn.
int ContaItens(const QString &itemTable, const QString &keyColumn, int id, const QString &numero);
// Highest SEQUENCIA of the annex plus 1 (1 for an annex without items).
int ProximaSequencia(const QString &itemTable, const QString &alias, const QString &keyColumn, int id,
                     const QString &numero);

// The number of a new item is read and its row written in one transaction
// that holds the annex row locked, so another workstation saving an item
// of the same annex waits and then reads the number just taken.
class TNumeracaoItem {
public:
    TNumeracaoItem();
    ~TNumeracaoItem();
    // Starts the transaction, locks the annex and gives the next number.
    int Inicia(const QString &tabelaAnexo, const QString &tabelaItem, const QString &alias, const QString &chave,
               int id, const QString &numero);
    // The number a new item is stored with, read as Inicia does: the one
    // typed when it is free; the next free one when none was typed, or when
    // the one offered was taken meanwhile by another screen. A typed number
    // that is taken raises (MensagemOcupada) and the screen keeps it.
    int Posicao(const QString &tabelaAnexo, const QString &tabelaItem, const QString &alias, const QString &chave,
                int id, const QString &numero, int Digitada);
    // The number shown on a new item before anything was typed.
    void Oferece(int Numero) { FOferecida = Numero; }
    int Oferecida() const { return FOferecida; }
    static QString MensagemOcupada();
    void Conclui();    // commits (nothing when none was started)
    void Abandona();   // rolls back

private:
    std::unique_ptr<Transaction> FTransacao;
    int FOferecida = 0;
};

// Whether the annex has an item of that number.
bool SequenciaOcupada(const QString &itemTable, const QString &keyColumn, int id, const QString &numero, int sequencia);
// The check of a new item's number: required, and not taken (the one
// offered is drawn again if taken). Database failures are told as such.
QString CheckSequenciaNova(const TdmBaseDataAccess &dm, const TNumeracaoItem &Numeracao, const QString &itemTable,
                           const QString &keyColumn);

// A non-empty code is looked up in TBL_CID10 (the lookup module is reopened
// so a screen shows its description): found, the field takes the code as
// stored; not found, the message and the field keeps its text. Empty: valid.
QString CheckCID(TdmBaseDataAccess &dm, TdmTBL_Cid10 &cid, const QString &campo, const QString &mensagem);

// The procedure-table code of an item (an integer column) as the
// procedure catalogue keys it: two digits ("00", "18").
QString TabelaProcedimento(const TdmBaseDataAccess &dm, const QString &campo);

// An annex stored only so that its items could refer to it, and left by
// the user unsaved: removed with its items, in one transaction. Tipo is the
// annex kind ("QUI", "RAD", "OPM").
void ExcluiAnexoNaoGravado(const QString &Tipo, int Chave, const QString &Numero);
// Every annex of a guide with its items, in the caller's transaction.
void ExcluiAnexosDaGuia(Connection &c, int ID_GUIA);
// The items of one annex, in the caller's transaction.
void ExcluiItensDoAnexo(Connection &c, const QString &Tipo, int Chave, const QString &Numero);
// The items of the annex of the current row (Tipo as above), to be deleted
// with it; empty when the row has no key yet.
std::function<void(Connection &)> ItensDoAnexo(const TdmBaseDataAccess &dm, const QString &Tipo);
// Applies a posted annex row. A new annex first clears leftover items of its
// (key, number), in the transaction that stores it: items are keyed by the
// pair, so orphans of an earlier annex are never read as its items.
void GravaAnexo(TdmBaseDataAccess &dm, const QString &Tipo);

} // namespace AnexoUtil

// The queries the annexes share, over their table and the column holding the guide.
QStringList SqlAnexosDaGuia(const QString &tabela, const QString &chave = QStringLiteral("CODIGO"));
QStringList SqlAnexosDoLote(const QString &tabela, const QString &chave = QStringLiteral("CODIGO"));
// Without a number: the latest annex by diagnosis date.
QStringList SqlAnexoPorChave(const QString &tabela, bool semNumero);
